#include "platform/core/TextFile.h"

#include <fstream>

namespace engine {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                        std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = file.string() + ": cannot be read (" + ec.message() + ")";
        return std::nullopt;
    }
    if (size > maxBytes) {
        error = file.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read (cannot be opened)";
        return std::nullopt;
    }
    std::string text(static_cast<size_t>(size), '\0');
    // A file that shrank or grew since its size was taken is refused rather than cut.
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size())) ||
        in.peek() != std::ifstream::traits_type::eof()) {
        error = file.string() + ": cannot be read (it changed while being read)";
        return std::nullopt;
    }
    return text;
}

}  // namespace engine
