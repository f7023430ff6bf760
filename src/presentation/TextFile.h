#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

/// The whole of a small authored file; nullopt with `error` = "<file>: <reason>" when it
/// cannot be read or is larger than `maxBytes`.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                        std::string& error);
