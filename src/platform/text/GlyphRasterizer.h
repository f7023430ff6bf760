#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/text/Font.h"
#include "platform/text/GlyphAtlas.h"

#include FT_STROKER_H

namespace engine {

/// Renders glyph images with FreeType into a GlyphAtlas on first use: the fill, or the glyph
/// grown by an outline width (FreeType's stroker, outer border only) to lie under the fill.
class GlyphRasterizer {
public:
    static constexpr int kSubpixelSteps = 4;

    /// Null (logged) when the stroker cannot be made.
    static std::unique_ptr<GlyphRasterizer> Create(FT_Library library);
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    /// The atlas entry of `key` (its font must be `font`), rendering it when new. Nullopt
    /// when the atlas is full; a glyph FreeType cannot render is stored as nothing to draw.
    std::optional<AtlasGlyph> Get(GlyphAtlas& atlas, const Font& font, const GlyphKey& key);

private:
    explicit GlyphRasterizer(FT_Stroker stroker) : stroker_(stroker) {}
    GlyphBitmap Render(const Font& font, const GlyphKey& key, FT_Glyph& glyph);

    FT_Stroker stroker_;
};

}  // namespace engine
