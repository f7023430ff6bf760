#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

/// Which pass a quad belongs to; quads come sorted shadow, outline, fill, so outlines never
/// cut across the joins of neighbouring letters.
enum class QuadLayer : uint8_t { Shadow, Outline, Fill };

/// One textured rectangle: `dest` in pixels relative to the label box's top-left (y down),
/// `source` in pixels of atlas page `page`. The atlas holds coverage: draw it as white with
/// that alpha, tinted by `color`.
struct GlyphQuad {
    Rect dest;
    Rect source;
    uint16_t page = 0;
    QuadLayer layer = QuadLayer::Fill;
    /// Index into TextMesh::glyphs.
    uint32_t glyph = 0;
    Color color;
};

/// A shaped glyph at its place, in visual (left-to-right) order within its line.
struct PlacedGlyph {
    uint32_t glyphId = 0;
    /// Index into TextMesh::text of the first character this glyph draws.
    uint32_t cluster = 0;
    /// Pen position (x) and baseline (y) relative to the box, and the advance, in pixels.
    float x = 0, y = 0, advance = 0;
    uint32_t line = 0;
    Color color;
};

struct TextLine {
    /// Logical range [start, end) of TextMesh::text shown on this line.
    uint32_t start = 0, end = 0;
    float x = 0, baseline = 0, width = 0;
    uint32_t firstGlyph = 0, glyphCount = 0;
};

struct TextMesh {
    /// The text without its tags, in logical order (what clusters index).
    std::u32string text;
    std::vector<PlacedGlyph> glyphs;
    std::vector<GlyphQuad> quads;
    std::vector<TextLine> lines;
    /// Size of the laid-out text (widest line, all lines' height), which may exceed the box.
    Vec2 size{0, 0};
    /// The pixel size the text was laid out at (below the request's after a best fit).
    int pixelSize = 0;
    /// The atlas generation the quads refer to; a mesh from an older generation is stale.
    uint32_t atlasGeneration = 0;
};

}  // namespace engine
