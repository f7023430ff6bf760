#pragma once
#include "platform/text/FontCache.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/GlyphRasterizer.h"
#include "platform/text/TextMesh.h"
#include "platform/text/TextRequest.h"
#include "platform/text/TextShaper.h"

namespace engine {

/// Turns one request into a mesh: colour tags out, paragraphs at line breaks, bidi and
/// shaping per paragraph, breaking inside the box width, each line reordered to visual
/// order and aligned, then quads for the shadow, outline and fill passes.
class TextLayout {
public:
    TextLayout(FontCache& fonts, GlyphAtlas& atlas, GlyphRasterizer& rasterizer, TextShaper& shaper)
        : fonts_(fonts), atlas_(atlas), rasterizer_(rasterizer), shaper_(shaper) {}

    /// False when the atlas ran out of room: the glyphs that did not fit have no quads.
    /// An unknown font gives an empty mesh (logged).
    bool Build(const TextRequest& request, TextMesh& mesh);

private:
    bool AddQuads(const Font& font, const TextStyle& style, TextMesh& mesh);

    FontCache& fonts_;
    GlyphAtlas& atlas_;
    GlyphRasterizer& rasterizer_;
    TextShaper& shaper_;
};

}  // namespace engine
