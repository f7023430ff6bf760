#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// A text file of the data folder that is replaced whole or not at all.
class CodeFile {
public:
    /// Writes a synced side file (mode 0600) and renames it over `file`, then syncs the
    /// folder. False, with the reason logged, when any step fails; `file` is then untouched.
    static bool Write(const std::filesystem::path& file, std::string_view text);
    /// The file's text; nullopt when it is absent, unreadable (logged) or over `limit` bytes
    /// (logged).
    static std::optional<std::string> Read(const std::filesystem::path& file, size_t limit);
    /// Makes the folder's list of names (a rename or removal in it) last.
    static void SyncFolder(const std::filesystem::path& folder);
};
