#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/Font.h"
#include "platform/text/TextRequest.h"

namespace engine {

/// Owns the FreeType library, the font files read so far and one Font per (file, size).
class FontCache {
public:
    /// Null (logged) when FreeType cannot start.
    static std::unique_ptr<FontCache> Create();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// Reads a font file once; the same path gives the same id. kNoFont (logged) when the
    /// file is missing or no usable font.
    FontId LoadFile(const std::filesystem::path& path);
    /// The file at a pixel size (clamped to 1 .. kMaxPixelSize), made on first use; null
    /// for an unknown id.
    Font* Get(FontId font, int pixelSize);

    FT_Library Library() const { return library_; }

    static constexpr int kMaxPixelSize = 512;

private:
    explicit FontCache(FT_Library library) : library_(library) {}

    struct File {
        std::string path;
        Font::Bytes bytes;
    };
    FT_Library library_;
    std::vector<File> files_;  // FontId - 1
    std::map<std::pair<FontId, int>, std::unique_ptr<Font>> fonts_;
    uint32_t nextFontId_ = 1;
};

}  // namespace engine
