#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The whole of a small text file (content, settings, scripts), read as bytes.
/// Returns nullopt, with `error` set to "<file>: <reason>", when the file is missing or
/// unreadable, or larger than `maxBytes`; an oversized file is refused before reading.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                        std::string& error);

}  // namespace engine
