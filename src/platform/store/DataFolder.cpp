/*
 * Settles which folder holds the player's data and makes it ready for use. Open takes the override
 * or falls back on DefaultPath, creates the folder, limits it to its owner, and only then hands
 * out a DataFolder.
 */
#include "platform/store/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {

std::filesystem::path DataFolder::DefaultPath() {
    // Set but empty counts as unset; otherwise the result would be the relative path "forge",
    // under the current directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "forge";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "forge";
    return {};
}

std::optional<DataFolder> DataFolder::Open(const std::filesystem::path& overrideDir) {
    const std::filesystem::path path = overrideDir.empty() ? DefaultPath() : overrideDir;
    if (path.empty()) {
        Log::Error("Data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir");
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // create_directories returns false for a folder that already exists, so success is judged by
    // the error code and is_directory instead.
    if (error || !std::filesystem::is_directory(path, error)) {
        Log::Error("Data folder: cannot create " + path.string() + ": " +
                   (error ? error.message() : std::string("not a folder")));
        return std::nullopt;
    }
    // The player's progress and settings are theirs alone to read.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    // Not fatal: the folder exists, so Open still returns it.
    if (error) Log::Warning("Data folder: cannot make " + path.string() + " private: " + error.message());
    return DataFolder(path);
}

}  // namespace engine
