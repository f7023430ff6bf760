#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The whole of a small text file (content, settings, scripts), read as bytes.
/// Returns nullopt, with `error` set to "<file>: <reason>", when the file is missing or
/// unreadable, or larger than `maxBytes`; an oversized file is refused before reading.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                        std::string& error);

/// Replaces `file` whole or not at all: the text goes to a side file (mode 0600) that is
/// synced and then renamed over it, and the folder is synced so that the rename lasts.
/// False, with `error` set to "<file>: <reason>", when a step fails; `file` is then as it was.
bool WriteTextFileAtomically(const std::filesystem::path& file, std::string_view text, std::string& error);

/// Makes a rename or removal in `folder` last (best effort: a folder that cannot be opened
/// is left as it is).
void SyncFolder(const std::filesystem::path& folder);

}  // namespace engine
