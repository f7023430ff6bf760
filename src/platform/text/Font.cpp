/*
 * Builds a sized FreeType face over shared font bytes, puts a HarfBuzz font on it and reads the
 * line metrics once. Create does all that can fail, so the constructor only takes over handles
 * that are ready.
 */
#include "platform/text/Font.h"

#include <hb-ft.h>

#include "platform/core/Log.h"

namespace engine {

std::unique_ptr<Font> Font::Create(FT_Library library, Bytes bytes, const std::string& name, int pixelSize,
                                   uint32_t id) {
    FT_Face face = nullptr;
    if (!bytes || FT_New_Memory_Face(library, bytes->data(), static_cast<FT_Long>(bytes->size()), 0, &face) != 0) {
        Log::Error("Font: cannot read " + name);
        return nullptr;
    }
    // Width 0 means the same as the height. From here on the face exists, so a failure has to
    // release it.
    if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        Log::Error("Font: " + name + " cannot be sized to " + std::to_string(pixelSize) + " px");
        FT_Done_Face(face);
        return nullptr;
    }
    // The HarfBuzz font takes its scale from the face's size, so it must come after sizing;
    // it holds its own reference to the face.
    hb_font_t* hbFont = hb_ft_font_create_referenced(face);
    return std::unique_ptr<Font>(new Font(std::move(bytes), face, hbFont, pixelSize, id));
}

Font::Font(Bytes bytes, FT_Face face, hb_font_t* hbFont, int pixelSize, uint32_t id)
    : bytes_(std::move(bytes)), face_(face), hbFont_(hbFont), pixelSize_(pixelSize), id_(id) {
    // FreeType gives these in 1/64 pixel: 1152 becomes 18.
    const FT_Size_Metrics& m = face_->size->metrics;
    ascender_ = static_cast<float>(m.ascender) / 64.f;
    descender_ = static_cast<float>(m.descender) / 64.f;
    lineHeight_ = static_cast<float>(m.height) / 64.f;
}

Font::~Font() {
    // Each call drops one reference to the face; the bytes, as a member, are released only after
    // both.
    hb_font_destroy(hbFont_);
    FT_Done_Face(face_);
}

}  // namespace engine
