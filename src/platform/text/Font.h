#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// One font file at one pixel size: a FreeType face for rasterising and a HarfBuzz font on
/// top of it for shaping. Faces are made from bytes shared by every size of the file.
class Font {
public:
    using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

    /// Null (with a logged error) when the bytes are no usable scalable font.
    static std::unique_ptr<Font> Create(FT_Library library, Bytes bytes, const std::string& name,
                                        int pixelSize, uint32_t id);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Unique for each (file, size) pair while the cache lives: names the font in atlas keys.
    uint32_t Id() const { return id_; }
    int PixelSize() const { return pixelSize_; }
    /// Above the baseline, positive.
    float Ascender() const { return ascender_; }
    /// Below the baseline, negative.
    float Descender() const { return descender_; }
    /// Baseline-to-baseline distance.
    float LineHeight() const { return lineHeight_; }

    FT_Face Face() const { return face_; }
    hb_font_t* Shaper() const { return hbFont_; }

private:
    Font(Bytes bytes, FT_Face face, hb_font_t* hbFont, int pixelSize, uint32_t id);

    Bytes bytes_;  // FreeType reads the face from these for as long as it lives
    FT_Face face_;
    hb_font_t* hbFont_;
    int pixelSize_;
    uint32_t id_;
    float ascender_, descender_, lineHeight_;
};

}  // namespace engine
