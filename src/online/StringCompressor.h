#pragma once
#include <optional>
#include <string>
#include <string_view>

/// The save blob's compressed text: standard Base64 of a 4-byte little-endian length (the
/// UTF-8 byte count of the text) followed by one gzip stream of the text.
class StringCompressor {
public:
    static std::string CompressString(std::string_view text);
    /// The text back; nullopt, with the reason in `error`, when the input is not Base64,
    /// not gzip, or does not inflate to exactly the length it announces.
    static std::optional<std::string> DecompressString(std::string_view compressedText, std::string* error = nullptr);
};
