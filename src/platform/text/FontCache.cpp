/*
 * Loads font files into memory and hands out FreeType-backed fonts by file and pixel size.
 * LoadFile turns a path into an id, and Get turns that id and a size into a Font built over the
 * stored bytes. Ids are positions in files_ plus one, so entries must stay in place once added.
 */
#include "platform/text/FontCache.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace engine {

std::unique_ptr<FontCache> FontCache::Create() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        Log::Error("FontCache: FreeType failed to start");
        return nullptr;
    }
    return std::unique_ptr<FontCache>(new FontCache(library));
}

FontCache::~FontCache() {
    fonts_.clear();  // faces before the library that made them
    FT_Done_FreeType(library_);
}

FontId FontCache::LoadFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    // Paths are compared as text, so two spellings of one file get separate ids.
    for (size_t i = 0; i < files_.size(); ++i)
        if (files_[i].path == name) return static_cast<FontId>(i + 1);

    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("FontCache: cannot open " + name);
        return kNoFont;
    }
    auto bytes = std::make_shared<std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                        std::istreambuf_iterator<char>());
    // Probe the file once, so a bad file is refused here rather than at every size.
    FT_Face probe = nullptr;
    if (FT_New_Memory_Face(library_, bytes->data(), static_cast<FT_Long>(bytes->size()), 0, &probe) != 0) {
        Log::Error("FontCache: " + name + " is not a font");
        return kNoFont;
    }
    const bool scalable = FT_IS_SCALABLE(probe);
    FT_Done_Face(probe);
    if (!scalable) {
        Log::Error("FontCache: " + name + " is not a scalable font");
        return kNoFont;
    }
    files_.push_back({name, std::move(bytes)});
    return static_cast<FontId>(files_.size());
}

Font* FontCache::Get(FontId font, int pixelSize) {
    if (font == kNoFont || font > files_.size()) return nullptr;
    // Clamping precedes the key, so requests for 600 and 512 share one Font.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const auto key = std::make_pair(font, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    const File& file = files_[font - 1];
    // A failed creation is not remembered: the next Get tries again, with a new number.
    auto made = Font::Create(library_, file.bytes, file.path, pixelSize, nextFontId_++);
    if (!made) return nullptr;
    // The map holds owning pointers, so later insertions leave the returned address valid.
    return fonts_.emplace(key, std::move(made)).first->second.get();
}

}  // namespace engine
