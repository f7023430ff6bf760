#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/text/BidiReorder.h"
#include "platform/text/LineBreaking.h"
#include "platform/text/RichText.h"

namespace engine {
namespace {

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color WithAlphaOf(Color c, const Color& source) {
    c.a *= source.a;
    return c;
}

constexpr float kMaxOutline = 32;

struct LaidLine {
    LineRange range;
    std::vector<ShapedGlyph> glyphs;
    float width = 0;
};

float AlignOffset(float space, float used, int where) {  // where: 0 start, 1 middle, 2 end
    return where == 0 ? 0.f : where == 1 ? (space - used) / 2 : space - used;
}

}  // namespace

bool TextLayout::Build(const TextRequest& request, TextMesh& mesh) {
    mesh = {};
    mesh.atlasGeneration = atlas_.Generation();
    const Font* font = fonts_.Get(request.font, request.pixelSize);
    if (!font) {
        Log::Warning("TextLayout: no font " + std::to_string(request.font) + " at " +
                     std::to_string(request.pixelSize) + " px; text not shown");
        return true;
    }
    RichText rich = ParseRichText(request.text, request.color);
    mesh.text = std::move(rich.text);
    const std::u32string_view text = mesh.text;

    std::vector<LaidLine> lines;
    for (uint32_t start = 0; !text.empty() && start <= text.size();) {
        const size_t newline = text.find(U'\n', start);
        const auto end = static_cast<uint32_t>(newline == std::u32string_view::npos ? text.size() : newline);
        const ShapedParagraph paragraph = shaper_.Shape(*font, text, start, end, request.direction);
        for (const LineRange& range : BreakLines(paragraph, text, request.box.x)) {
            LaidLine line{range, VisualOrder(paragraph, range), 0};
            for (const ShapedGlyph& g : line.glyphs) line.width += g.advance;
            lines.push_back(std::move(line));
        }
        start = end + 1;
    }
    if (lines.empty()) return true;

    float contentWidth = 0;
    for (const LaidLine& line : lines) contentWidth = std::max(contentWidth, line.width);
    const float lineAdvance = font->LineHeight() * std::max(request.lineSpacing, 0.f);
    const float contentHeight =
        static_cast<float>(lines.size() - 1) * lineAdvance + font->Ascender() - font->Descender();
    const float boxWidth = request.box.x > 0 ? request.box.x : contentWidth;
    const float boxHeight = request.box.y > 0 ? request.box.y : contentHeight;
    const int hWhere = request.hAlign == HAlign::Left ? 0 : request.hAlign == HAlign::Center ? 1 : 2;
    const int vWhere = request.vAlign == VAlign::Top ? 0 : request.vAlign == VAlign::Middle ? 1 : 2;
    const float top = AlignOffset(boxHeight, contentHeight, vWhere);

    for (size_t i = 0; i < lines.size(); ++i) {
        const LaidLine& laid = lines[i];
        TextLine line{.start = laid.range.start,
                      .end = laid.range.end,
                      .x = AlignOffset(boxWidth, laid.width, hWhere),
                      .baseline = top + font->Ascender() + static_cast<float>(i) * lineAdvance,
                      .width = laid.width,
                      .firstGlyph = static_cast<uint32_t>(mesh.glyphs.size()),
                      .glyphCount = static_cast<uint32_t>(laid.glyphs.size())};
        float pen = line.x;
        for (const ShapedGlyph& g : laid.glyphs) {
            mesh.glyphs.push_back({.glyphId = g.glyphId,
                                   .cluster = g.cluster,
                                   .x = pen + g.offsetX,
                                   .y = line.baseline - g.offsetY,
                                   .advance = g.advance,
                                   .line = static_cast<uint32_t>(i),
                                   .color = Multiply(rich.colors[g.cluster], request.style.faceColor)});
            pen += g.advance;
        }
        mesh.lines.push_back(line);
    }
    mesh.size = {contentWidth, contentHeight};
    return AddQuads(*font, request.style, mesh);
}

bool TextLayout::AddQuads(const Font& font, const TextStyle& style, TextMesh& mesh) {
    constexpr int kSteps = GlyphRasterizer::kSubpixelSteps;
    const auto outline = static_cast<uint16_t>(std::lround(std::clamp(style.outlineWidth, 0.f, kMaxOutline) * 64));
    const bool hasOutline = style.HasOutline() && outline > 0;
    bool complete = true;

    // Glyph images sit at whole pixels vertically and at quarter pixels horizontally, so
    // joined letters meet within an eighth of a pixel of where the shaper put them.
    const auto emit = [&](QuadLayer layer, uint16_t outlineKey, Vec2 shift, const Color& color, uint32_t index) {
        const PlacedGlyph& g = mesh.glyphs[index];
        const auto quarters = static_cast<long>(std::floor(g.x * kSteps + 0.5f));
        const long whole = quarters >= 0 ? quarters / kSteps : -((-quarters + kSteps - 1) / kSteps);
        const GlyphKey key{font.Id(), g.glyphId, outlineKey, static_cast<uint8_t>(quarters - whole * kSteps)};
        const auto image = rasterizer_.Get(atlas_, font, key);
        if (!image) {
            complete = false;
            return;
        }
        if (image->width == 0) return;
        const float x = static_cast<float>(whole + image->left) + shift.x;
        const float y = std::round(g.y) - static_cast<float>(image->top) + shift.y;
        mesh.quads.push_back({.dest = {x, y, static_cast<float>(image->width), static_cast<float>(image->height)},
                              .source = {static_cast<float>(image->x), static_cast<float>(image->y),
                                         static_cast<float>(image->width), static_cast<float>(image->height)},
                              .page = image->page,
                              .layer = layer,
                              .glyph = index,
                              .color = color});
    };
    const auto count = static_cast<uint32_t>(mesh.glyphs.size());
    // The shadow is cast by what is seen of the glyph: its outline when it has one.
    if (style.HasShadow())
        for (uint32_t i = 0; i < count; ++i)
            emit(QuadLayer::Shadow, hasOutline ? outline : 0, style.shadowOffset,
                 WithAlphaOf(style.shadowColor, mesh.glyphs[i].color), i);
    if (hasOutline)
        for (uint32_t i = 0; i < count; ++i)
            emit(QuadLayer::Outline, outline, {0, 0}, WithAlphaOf(style.outlineColor, mesh.glyphs[i].color), i);
    for (uint32_t i = 0; i < count; ++i) emit(QuadLayer::Fill, 0, {0, 0}, mesh.glyphs[i].color, i);
    return complete;
}

}  // namespace engine
