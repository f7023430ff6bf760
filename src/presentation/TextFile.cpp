/*
 * Reads a whole file into memory, measuring it first so that an oversized one is refused before
 * any of it is loaded.
 */
#include "presentation/TextFile.h"

#include <fstream>
#include <iterator>

std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                        std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = file.string() + ": cannot be read (" + ec.message() + ")";
        return std::nullopt;
    }
    if (size > maxBytes) {
        error = file.string() + ": too large (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A stream that failed to open reads as empty text, so for a file with content the length
    // comparison catches it, as it does a file that grew or shrank after it was measured.
    if (in.bad() || text.size() != size) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    return text;
}
