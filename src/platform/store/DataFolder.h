#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The folder that holds the player's stores, settings and logs.
///
/// By default it is `$XDG_DATA_HOME/forge` (or `~/.local/share/forge`); the program's
/// `--data-dir` replaces it. Store and settings files are fixed names inside it, so no
/// outside text ever becomes part of a path.
class DataFolder {
public:
    /// Resolves the folder (the override when it is not empty) and creates it if needed.
    /// Returns nullopt, with the reason logged as an error, when it cannot be created.
    static std::optional<DataFolder> Open(const std::filesystem::path& overrideDir = {});

    const std::filesystem::path& Path() const { return path_; }
    /// A fixed file name inside the folder.
    std::filesystem::path File(const char* fixedName) const { return path_ / fixedName; }

    /// The default location, without creating it: XDG_DATA_HOME/forge, else
    /// HOME/.local/share/forge; empty when neither variable is set.
    static std::filesystem::path DefaultPath();

private:
    explicit DataFolder(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};

}  // namespace engine
