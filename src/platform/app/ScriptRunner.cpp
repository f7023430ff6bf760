/*
 * Reads a play script into a flat list of steps and plays them against a host. Command names,
 * argument counts, the pairing of repeat and end, and the numbers of wait and repeat are checked
 * while reading, so playing uses them without checking again. Blocks are not nested data: repeat
 * and end hold indexes into the list, and playing moves its loop index between them. Among the
 * built-in steps only wait, tap and screenshot run frames; the expect steps and type act on the
 * scene as the last frame left it.
 */
#include "platform/app/ScriptRunner.h"

#include <sstream>

#include "platform/app/AppHost.h"
#include "platform/app/UiPointer.h"
#include "platform/core/GameObject.h"
#include "platform/core/NumberText.h"
#include "platform/core/Scene.h"
#include "platform/core/TextFile.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

struct Builtin {
    const char* name;
    size_t arguments;
};
// A script is a hand-written list of steps; anything larger is not one.
constexpr std::uintmax_t kMaxScriptBytes = 1 << 20;

constexpr Builtin kCommands[] = {{"wait", 1},       {"tap", 1},    {"expect-text", 2}, {"expect-active", 2},
                                 {"screenshot", 1}, {"repeat", 1}, {"end", 0},         {"type", 2}};
// Nobody means a script to run for a day; a typo in a count should not make it.
constexpr double kMaxRepeat = 100000;

// Dropping "\r" as well lets scripts with Windows line ends parse, since getline leaves it on the
// line.
std::string Trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    return s.substr(begin, s.find_last_not_of(" \t\r") - begin + 1);
}

}  // namespace

std::optional<ScriptRunner> ScriptRunner::Load(const std::filesystem::path& file, std::string& error,
                                               std::vector<Command> extra) {
    const auto text = ReadTextFile(file, kMaxScriptBytes, error);
    if (!text) {
        error = "the script " + error;
        return std::nullopt;
    }
    return Parse(*text, file.string(), error, std::move(extra));
}

std::optional<ScriptRunner> ScriptRunner::Parse(const std::string& text, const std::string& name, std::string& error,
                                                std::vector<Command> extra) {
    ScriptRunner script;
    script.name_ = name;
    script.extra_ = std::move(extra);
    // Holds indexes into steps_, innermost last, so an `end` pairs with the nearest open repeat.
    std::vector<size_t> open;  // the repeats not yet ended
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // The cut at '#' comes before any splitting, so no argument can contain that character.
        // Blank and comment lines make no step but still count in `number`.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        Step step;
        step.line = number;
        const auto space = line.find(' ');
        step.command = line.substr(0, space);
        std::string rest = space == std::string::npos ? "" : Trim(line.substr(space));
        const std::string where = name + ":" + std::to_string(number) + ": ";
        std::optional<size_t> arguments;
        for (const Builtin& c : kCommands)
            if (step.command == c.name) arguments = c.arguments;
        // Searched after the built-ins, and the last match sets the count. Names added by a
        // program should differ from the built-in ones, because Run tests those first.
        for (const Command& c : script.extra_)
            if (step.command == c.name) arguments = c.arguments;
        if (!arguments) {
            error = where + "unknown command \"" + step.command + "\"";
            return std::nullopt;
        }
        // Split at spaces; the last argument keeps the rest of the line.
        while (step.args.size() + 1 < *arguments && !rest.empty()) {
            const auto split = rest.find(' ');
            if (split == std::string::npos) break;
            step.args.push_back(rest.substr(0, split));
            rest = Trim(rest.substr(split));
        }
        // With two arguments, "expect-text a/b Hello big world" gives "a/b" and "Hello big world".
        // An empty text cannot be written: the step then has one argument and is refused below. A
        // word after `end` is refused the same way.
        if (!rest.empty()) step.args.push_back(rest);
        if (step.args.size() != *arguments) {
            error = where + step.command + " takes " + std::to_string(*arguments) + " argument(s)";
            return std::nullopt;
        }
        double value = 0;
        if (step.command == "wait" && (!ParseNumber(step.args[0], value) || value < 0)) {
            error = where + "wait takes a number of seconds";
            return std::nullopt;
        }
        if (step.command == "repeat") {
            // The range is tested before the cast, as converting a double that int cannot hold is
            // undefined. 2.5 fails against 2; 0 is allowed and skips the block.
            if (!ParseNumber(step.args[0], value) || value < 0 || value > kMaxRepeat || value != int(value)) {
                error = where + "repeat takes a whole count up to " + NumberText(kMaxRepeat);
                return std::nullopt;
            }
            open.push_back(script.steps_.size());
        }
        if (step.command == "end") {
            if (open.empty()) {
                error = where + "end without repeat";
                return std::nullopt;
            }
            step.jump = open.back();
            // The `end` itself is pushed below at index size(), so size() + 1 is the step after
            // it. For repeat, tap, end at 0, 1, 2 the repeat gets jump 3 and the end gets jump 0.
            script.steps_[open.back()].jump = script.steps_.size() + 1;
            open.pop_back();
        }
        script.steps_.push_back(std::move(step));
    }
    if (!open.empty()) {
        error = name + ":" + std::to_string(script.steps_[open.back()].line) + ": repeat without end";
        return std::nullopt;
    }
    return script;
}

bool ScriptRunner::Run(AppHost& host, Scene& scene, std::string& error) const {
    return Run(host, [&scene]() -> Scene& { return scene; }, error);
}

bool ScriptRunner::Run(AppHost& host, const std::function<Scene&()>& scene, std::string& error) const {
    // Local to the call, so the script itself stays unchanged and can be played again.
    std::vector<int> left;  // rounds still to play of each open repeat, innermost last
    for (size_t i = 0; i < steps_.size(); ++i) {
        const Step& step = steps_[i];
        const std::string where = name_ + ":" + std::to_string(step.line) + ": ";
        if (step.command == "repeat") {
            double count = 0;
            ParseNumber(step.args[0], count);
            if (count < 1) {
                // The loop's ++i follows, hence the - 1. Inner repeats are jumped over too and
                // push nothing on `left`.
                i = step.jump - 1;  // nothing to play: on after the end
                continue;
            }
            left.push_back(int(count));
        } else if (step.command == "end") {
            // The round just played is counted off here. A count of 3 goes 2, 1, 0: two jumps back
            // and then the pop, so the block plays three times. Jumping to the repeat's own index
            // is right because ++i steps past it, which keeps the count from being pushed again.
            if (--left.back() > 0)
                i = step.jump;  // the first step of the block again
            else
                left.pop_back();
        } else if (step.command == "wait") {
            double seconds = 0;
            ParseNumber(step.args[0], seconds);  // checked when the script was read
            // Rounds up to whole frames: 0.02 seconds runs two frames and 0 runs none. The scene
            // is asked for in each round, so a wait carries on in a scene that replaced the old
            // one.
            for (double t = 0; t < seconds; t += AppHost::HeadlessFrameTime) host.Frame(scene(), AppHost::HeadlessFrameTime);
        } else if (step.command == "tap") {
            if (!UiPointer::Tap(host, scene(), step.args[0])) {
                error = where + "nothing active to tap at " + step.args[0];
                return false;
            }
        } else if (step.command == "expect-text") {
            // Whether the object is active is not checked here, unlike for tap and type.
            GameObject* object = scene().FindObject(step.args[0]);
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
            GameObject* object = scene().FindObject(step.args[0]);
            // A path that finds nothing counts as not active, so "expect-active PATH no" also
            // passes for an object that does not exist.
            const bool active = object && object->activeInHierarchy();
            if (active != (step.args[1] == "yes")) {
                error = where + step.args[0] + (active ? " is active" : " is not active");
                return false;
            }
        } else if (step.command == "type") {
            GameObject* object = scene().FindObject(step.args[0]);
            InputField* field = object && object->activeInHierarchy() ? object->GetComponent<InputField>() : nullptr;
            if (!field) {
                error = where + "no active text entry at " + step.args[0];
                return false;
            }
            // Sets the text directly, without key events, and runs no frame; a `wait` after it
            // gives the game time to react.
            field->SetText(step.args[1]);
        } else if (step.command == "screenshot") {
            // The request has to come before the frame, since the host writes the next frame it
            // draws.
            host.ScreenshotNextFrame(step.args[0]);
            host.Frame(scene(), AppHost::HeadlessFrameTime);
        } else {
            // Parse let only known names through, so whatever reaches this branch is an added
            // command. Its own message gets the script name and line put in front.
            for (const Command& c : extra_)
                if (c.name == step.command && !c.run(host, scene(), step.args, error)) {
                    error = where + error;
                    return false;
                }
        }
    }
    return true;
}

}  // namespace engine
