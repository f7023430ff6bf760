#pragma once
#include <filesystem>

namespace engine {

/// Flushes a file or a folder (its list of names) to the disk; false when it cannot be
/// opened or synced.
bool SyncToDisk(const std::filesystem::path& path);

/// Copies `from` to `to` (replacing it, mode 0600) byte for byte, without syncing: the
/// caller syncs what must last.
bool CopyBytes(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace engine
