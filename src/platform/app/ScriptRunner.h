#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AppHost;
class Scene;

/// A play script (`--script FILE`): one command a line, `#` starts a comment.
///
///     wait SECONDS              let game time run
///     tap PATH                  press and release the UI object at PATH
///     expect-text PATH TEXT     the label at PATH shows TEXT (the rest of the line)
///     expect-active PATH yes|no the object at PATH is active in the scene or not
///     screenshot FILE           write the next frame as PNG
///     repeat COUNT              play the steps up to the matching `end` COUNT times
///     end
///
/// A program adds commands of its own (`Command`), named and checked like these. The run
/// stops at the first failed step; the program then exits non-zero.
class ScriptRunner {
public:
    struct Step {
        std::string command;
        std::vector<std::string> args;  // expect-text keeps its text whole in args[1]
        int line = 0;
        size_t jump = 0;  // repeat: the step after its end; end: its repeat
    };
    /// A command the program adds: its arguments are split at spaces, the last one keeps
    /// the rest of the line. `run` returns false with `error` set when the step fails.
    struct Command {
        std::string name;
        size_t arguments = 0;
        std::function<bool(AppHost&, Scene&, const std::vector<std::string>&, std::string& error)> run;
    };

    /// nullopt with `error` ("FILE:LINE: reason") for a missing file or unknown command.
    static std::optional<ScriptRunner> Load(const std::filesystem::path& file, std::string& error,
                                            std::vector<Command> extra = {});
    static std::optional<ScriptRunner> Parse(const std::string& text, const std::string& name, std::string& error,
                                             std::vector<Command> extra = {});

    /// Plays every step; false with `error` set at the first that fails.
    bool Run(AppHost& host, Scene& scene, std::string& error) const;
    /// The same, on the scene `scene` gives before each step and frame: a program whose
    /// scene can be replaced mid-script (a restart) goes on in the new one.
    bool Run(AppHost& host, const std::function<Scene&()>& scene, std::string& error) const;
    const std::vector<Step>& steps() const { return steps_; }

private:
    std::string name_;
    std::vector<Step> steps_;
    std::vector<Command> extra_;
};

}  // namespace engine
