/*
 * Renders single glyphs to coverage bitmaps and stores them in an atlas. Get returns a known entry
 * at once; otherwise Render loads the outline, strokes it if asked, shifts it by the subpixel
 * phase and rasterizes it. The bitmap borrows its pixels from the FT_Glyph, which Get therefore
 * frees only after Insert has copied them.
 */
#include "platform/text/GlyphRasterizer.h"

#include <string>

#include "platform/core/Log.h"

namespace engine {

std::unique_ptr<GlyphRasterizer> GlyphRasterizer::Create(FT_Library library) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(library, &stroker) != 0) {
        Log::Error("GlyphRasterizer: FreeType stroker unavailable");
        return nullptr;
    }
    return std::unique_ptr<GlyphRasterizer>(new GlyphRasterizer(stroker));
}

GlyphRasterizer::~GlyphRasterizer() { FT_Stroker_Done(stroker_); }

std::optional<AtlasGlyph> GlyphRasterizer::Get(GlyphAtlas& atlas, const Font& font, const GlyphKey& key) {
    if (auto known = atlas.Find(key)) return known;
    FT_Glyph glyph = nullptr;
    const GlyphBitmap bitmap = Render(font, key, glyph);
    auto placed = atlas.Insert(key, bitmap);
    if (glyph) FT_Done_Glyph(glyph);
    return placed;
}

GlyphBitmap GlyphRasterizer::Render(const Font& font, const GlyphKey& key, FT_Glyph& glyph) {
    // Unhinted, like the shaper's advances: hinting would move the joining strokes of
    // connected letters by different amounts and open gaps between them.
    FT_Face face = font.Face();
    if (FT_Load_Glyph(face, key.glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Get_Glyph(face->glyph, &glyph) != 0) {
        Log::Warning("GlyphRasterizer: cannot load glyph " + std::to_string(key.glyph));
        // Null tells Get that there is nothing to free; the later early returns leave the glyph
        // set for Get to release.
        glyph = nullptr;
        return {};
    }
    if (glyph->format != FT_GLYPH_FORMAT_OUTLINE) return {};
    if (key.outline > 0) {
        // The radius is in 1/64 px, the unit of key.outline, so 128 grows the shape by 2 px on
        // each side.
        FT_Stroker_Set(stroker_, key.outline, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph_StrokeBorder(&glyph, stroker_, /*inside=*/false, /*destroy=*/true);
    }
    // Phase 3 of 4 gives 48/64, a shift of 0.75 px.
    FT_Vector shift{static_cast<FT_Pos>(key.subpixel) * (64 / kSubpixelSteps), 0};
    FT_Glyph_Transform(glyph, nullptr, &shift);
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, /*destroy=*/true) != 0) return {};

    const auto* image = reinterpret_cast<FT_BitmapGlyph>(glyph);
    // The atlas stores one byte per pixel, so other pixel modes count as empty.
    if (image->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return {};
    return {.width = static_cast<int>(image->bitmap.width),
            .height = static_cast<int>(image->bitmap.rows),
            .pitch = image->bitmap.pitch,
            .pixels = image->bitmap.buffer,
            .left = image->left,
            .top = image->top};
}

}  // namespace engine
