#include "platform/app/ScriptRunner.h"

#include <sstream>

#include "platform/app/AppHost.h"
#include "platform/app/UiPointer.h"
#include "platform/core/GameObject.h"
#include "platform/core/NumberText.h"
#include "platform/core/Scene.h"
#include "platform/core/TextFile.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

struct Command {
    const char* name;
    size_t arguments;
};
// A script is a hand-written list of steps; anything larger is not one.
constexpr std::uintmax_t kMaxScriptBytes = 1 << 20;

constexpr Command kCommands[] = {{"wait", 1}, {"tap", 1}, {"expect-text", 2}, {"expect-active", 2}, {"screenshot", 1}};

std::string Trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    return s.substr(begin, s.find_last_not_of(" \t\r") - begin + 1);
}

}  // namespace

std::optional<ScriptRunner> ScriptRunner::Load(const std::filesystem::path& file, std::string& error) {
    const auto text = ReadTextFile(file, kMaxScriptBytes, error);
    if (!text) {
        error = "the script " + error;
        return std::nullopt;
    }
    return Parse(*text, file.string(), error);
}

std::optional<ScriptRunner> ScriptRunner::Parse(const std::string& text, const std::string& name, std::string& error) {
    ScriptRunner script;
    script.name_ = name;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        Step step;
        step.line = number;
        const auto space = line.find(' ');
        step.command = line.substr(0, space);
        std::string rest = space == std::string::npos ? "" : Trim(line.substr(space));
        const Command* known = nullptr;
        for (const Command& c : kCommands)
            if (step.command == c.name) known = &c;
        if (!known) {
            error = name + ":" + std::to_string(number) + ": unknown command \"" + step.command + "\"";
            return std::nullopt;
        }
        if (known->arguments == 2) {
            const auto split = rest.find(' ');
            if (split != std::string::npos) step.args = {rest.substr(0, split), Trim(rest.substr(split))};
        } else if (!rest.empty()) {
            step.args = {rest};
        }
        if (step.args.size() != known->arguments) {
            error = name + ":" + std::to_string(number) + ": " + step.command + " takes " +
                    std::to_string(known->arguments) + " argument(s)";
            return std::nullopt;
        }
        if (step.command == "wait") {
            double seconds = 0;
            if (!ParseNumber(step.args[0], seconds) || seconds < 0) {
                error = name + ":" + std::to_string(number) + ": wait takes a number of seconds";
                return std::nullopt;
            }
        }
        script.steps_.push_back(std::move(step));
    }
    return script;
}

bool ScriptRunner::Run(AppHost& host, Scene& scene, std::string& error) const {
    for (const Step& step : steps_) {
        const std::string where = name_ + ":" + std::to_string(step.line) + ": ";
        if (step.command == "wait") {
            double seconds = 0;
            ParseNumber(step.args[0], seconds);  // checked when the script was read
            for (double t = 0; t < seconds; t += AppHost::HeadlessFrameTime) host.Frame(scene, AppHost::HeadlessFrameTime);
        } else if (step.command == "tap") {
            if (!UiPointer::Tap(host, scene, step.args[0])) {
                error = where + "nothing active to tap at " + step.args[0];
                return false;
            }
        } else if (step.command == "expect-text") {
            GameObject* object = scene.FindObject(step.args[0]);
            Text* label = object ? object->GetComponent<Text>() : nullptr;
            if (!label) {
                error = where + "no label at " + step.args[0];
                return false;
            }
            if (label->text() != step.args[1]) {
                error = where + step.args[0] + " shows \"" + label->text() + "\", not \"" + step.args[1] + "\"";
                return false;
            }
        } else if (step.command == "expect-active") {
            GameObject* object = scene.FindObject(step.args[0]);
            const bool active = object && object->activeInHierarchy();
            if (active != (step.args[1] == "yes")) {
                error = where + step.args[0] + (active ? " is active" : " is not active");
                return false;
            }
        } else if (step.command == "screenshot") {
            host.ScreenshotNextFrame(step.args[0]);
            host.Frame(scene, AppHost::HeadlessFrameTime);
        }
    }
    return true;
}

}  // namespace engine
