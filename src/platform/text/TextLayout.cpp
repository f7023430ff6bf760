/*
 * Builds a mesh in two stages: Build decides where glyphs go, and AddQuads turns the placed glyphs
 * into atlas rectangles. Build strips the tags, shapes paragraphs, breaks them into lines, may
 * repeat both at smaller sizes for a best fit, then places glyphs line by line. Clusters and line
 * ranges index the whole tagless text rather than a paragraph, which is how colours and lines find
 * their characters. A full atlas does not stop the work; it shows up in the returned flag.
 */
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
// Scales the alpha by that of the source, so an outline or shadow fades with the glyph it belongs
// to while keeping its own hue.
Color WithAlphaOf(Color c, const Color& source) {
    c.a *= source.a;
    return c;
}

constexpr float kMaxOutline = 32;
constexpr float kFitTolerance = 0.01f;

// The result is negative when the content is larger than the space: 120 used in 100 gives -10 for
// the middle and -20 for the end, so the overflow spills out on both sides or at the start.
float AlignOffset(float space, float used, int where) {  // where: 0 start, 1 middle, 2 end
    return where == 0 ? 0.f : where == 1 ? (space - used) / 2 : space - used;
}

// One paragraph per line break of the text; an empty text has none, a text ending in a
// break ends in an empty paragraph.
std::vector<ShapedParagraph> ShapeParagraphs(TextShaper& shaper, const Font& font, std::u32string_view text,
                                             BaseDirection direction) {
    std::vector<ShapedParagraph> paragraphs;
    // The bound is inclusive so that a final break yields its empty paragraph. For "a\n" the
    // ranges are [0, 1) and, from start 2, [2, 2); start then becomes 3 and the loop ends. The
    // break itself belongs to no paragraph.
    for (uint32_t start = 0; !text.empty() && start <= text.size();) {
        const size_t newline = text.find(U'\n', start);
        const auto end = static_cast<uint32_t>(newline == std::u32string_view::npos ? text.size() : newline);
        paragraphs.push_back(shaper.Shape(font, text, start, end, direction));
        start = end + 1;
    }
    return paragraphs;
}

struct BrokenLine {
    size_t paragraph;
    LineRange range;
};
struct Broken {
    std::vector<BrokenLine> lines;
    float width = 0;  // of the widest line
};

// Lines come out in logical order, and each remembers its paragraph because its range alone does
// not tell which shaping to read. The callers pass a maxWidth of 0 when wrapping is off.
Broken BreakParagraphs(const std::vector<ShapedParagraph>& paragraphs, std::u32string_view text, float maxWidth) {
    Broken out;
    for (size_t p = 0; p < paragraphs.size(); ++p)
        for (const LineRange& range : BreakLines(paragraphs[p], text, maxWidth)) {
            out.lines.push_back({p, range});
            out.width = std::max(out.width, paragraphs[p].Width(range.start, range.end));
        }
    return out;
}

// A negative spacing counts as 0, which puts all baselines at the same height instead of stacking
// lines upwards.
float LineAdvance(const Font& font, const TextRequest& request) {
    return font.LineHeight() * std::max(request.lineSpacing, 0.f);
}

// Spacing applies between baselines only, so the first ascender and last descender stay unscaled.
// The descender is negative below the baseline: 3 lines at an advance of 40 with ascender 30 and
// descender -10 take 2 * 40 + 30 + 10 = 120.
float ContentHeight(size_t lineCount, float lineAdvance, const Font& font) {
    if (lineCount == 0) return 0;
    return static_cast<float>(lineCount - 1) * lineAdvance + font.Ascender() - font.Descender();
}

// A box side of 0 or less sets no limit. The tolerance keeps float rounding from rejecting text
// that fills the box exactly.
bool Fits(float width, float height, Vec2 box) {
    return (box.x <= 0 || width <= box.x + kFitTolerance) && (box.y <= 0 || height <= box.y + kFitTolerance);
}

// The largest pixel size in [smallest, font's size] at which the text fits the box, found
// from the shaping at the font's size: unhinted advances and line heights scale with the
// size, so breaking at a box widened by the inverse scale tells how the text breaks there.
// The smallest size when none fits.
int FitPixelSize(const std::vector<ShapedParagraph>& paragraphs, std::u32string_view text, const Font& font,
                 const TextRequest& request, int smallest) {
    const int largest = font.PixelSize();
    const float wrapWidth = request.wrap ? request.box.x : 0;
    int low = smallest, high = largest, best = smallest;
    // Binary search that relies on smaller sizes fitting whenever a larger one does. Every size
    // that fits is remembered in best before larger ones are tried.
    while (low <= high) {
        const int size = low + (high - low) / 2;
        const float k = static_cast<float>(size) / static_cast<float>(largest);
        // Instead of shrinking the glyphs, the box is widened: at size 16 of 32, k is 0.5 and a
        // 200 pixel box breaks like one of 400. The resulting width and height are then multiplied
        // by k to compare with the real box.
        const Broken broken = BreakParagraphs(paragraphs, text, wrapWidth > 0 ? wrapWidth / k : 0);
        const float height = ContentHeight(broken.lines.size(), LineAdvance(font, request), font) * k;
        if (Fits(broken.width * k, height, request.box)) {
            best = size;
            low = size + 1;
        } else {
            high = size - 1;
        }
    }
    return best;
}

}  // namespace

bool TextLayout::Build(const TextRequest& request, TextMesh& mesh) {
    mesh = {};
    // Stamped before the early returns, so that an empty mesh also counts as current for
    // TextEngine::IsCurrent.
    mesh.atlasGeneration = atlas_.Generation();
    const Font* font = fonts_.Get(request.font, request.pixelSize);
    if (!font) {
        Log::Warning("TextLayout: no font " + std::to_string(request.font) + " at " +
                     std::to_string(request.pixelSize) + " px; text not shown");
        // True, since a missing font is no lack of atlas room; false would make TextEngine clear
        // the atlas and build again.
        return true;
    }
    RichText rich = ParseRichText(request.text, request.color);
    mesh.text = std::move(rich.text);
    // A view into mesh.text, which must therefore stay unchanged for the rest of the build.
    const std::u32string_view text = mesh.text;
    const float wrapWidth = request.wrap ? request.box.x : 0;

    std::vector<ShapedParagraph> paragraphs = ShapeParagraphs(shaper_, *font, text, request.direction);
    Broken broken = BreakParagraphs(paragraphs, text, wrapWidth);
    if (request.bestFit && !paragraphs.empty() &&
        !Fits(broken.width, ContentHeight(broken.lines.size(), LineAdvance(*font, request), *font), request.box)) {
        // A minimum above the font's size is lowered to it: 40 with a 32 pixel font gives 32. The
        // loop below then does not run and the text keeps its size.
        const int smallest = std::clamp(request.minPixelSize, 1, font->PixelSize());
        // Rounded metrics can make the estimate a pixel too large: step down until it fits.
        constexpr int kMaxSteps = 4;
        int size = FitPixelSize(paragraphs, text, *font, request, smallest);
        // Each step shapes and breaks again with the real font of that size, because the mesh must
        // hold that font's own advances. It ends at the first fit, at the smallest size or after
        // kMaxSteps tries, and the last size tried is kept even if it does not fit.
        for (int step = 0; step < kMaxSteps && size < font->PixelSize(); ++step, --size) {
            const Font* smaller = fonts_.Get(request.font, size);
            if (!smaller) break;
            font = smaller;
            paragraphs = ShapeParagraphs(shaper_, *font, text, request.direction);
            broken = BreakParagraphs(paragraphs, text, wrapWidth);
            const float height = ContentHeight(broken.lines.size(), LineAdvance(*font, request), *font);
            if (size <= smallest || Fits(broken.width, height, request.box)) break;
        }
    }
    mesh.pixelSize = font->PixelSize();
    if (broken.lines.empty()) return true;

    const float contentWidth = broken.width;
    const float lineAdvance = LineAdvance(*font, request);
    const float contentHeight = ContentHeight(broken.lines.size(), lineAdvance, *font);
    const float boxWidth = request.box.x > 0 ? request.box.x : contentWidth;
    const float boxHeight = request.box.y > 0 ? request.box.y : contentHeight;
    const int hWhere = request.hAlign == HAlign::Left ? 0 : request.hAlign == HAlign::Center ? 1 : 2;
    const int vWhere = request.vAlign == VAlign::Top ? 0 : request.vAlign == VAlign::Middle ? 1 : 2;
    const float top = AlignOffset(boxHeight, contentHeight, vWhere);

    for (size_t i = 0; i < broken.lines.size(); ++i) {
        const BrokenLine& laid = broken.lines[i];
        const ShapedParagraph& paragraph = paragraphs[laid.paragraph];
        // Glyphs are already in left-to-right order here, so the pen moves right for right-to-left
        // text as well.
        const std::vector<ShapedGlyph> glyphs = VisualOrder(paragraph, laid.range);
        const float width = paragraph.Width(laid.range.start, laid.range.end);
        TextLine line{.start = laid.range.start,
                      .end = laid.range.end,
                      .x = AlignOffset(boxWidth, width, hWhere),
                      .baseline = top + font->Ascender() + static_cast<float>(i) * lineAdvance,
                      .width = width,
                      .firstGlyph = static_cast<uint32_t>(mesh.glyphs.size()),
                      .glyphCount = static_cast<uint32_t>(glyphs.size())};
        float pen = line.x;
        for (const ShapedGlyph& g : glyphs) {
            // The shaper's vertical offset points up while mesh y points down, hence the
            // subtraction. Offsets shift the glyph alone and do not move the pen.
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
    // Outline width in 1/64 pixel, so 1.5 becomes 96 and the limit of 32 becomes 2048, well inside
    // 16 bits. A width that rounds to 0 drops the outline pass, since key 0 stands for the plain
    // glyph.
    const auto outline = static_cast<uint16_t>(std::lround(std::clamp(style.outlineWidth, 0.f, kMaxOutline) * 64));
    const bool hasOutline = style.HasOutline() && outline > 0;
    bool complete = true;

    // Glyph images sit at whole pixels vertically and at quarter pixels horizontally, so
    // joined letters meet within an eighth of a pixel of where the shaper put them.
    const auto emit = [&](QuadLayer layer, uint16_t outlineKey, Vec2 shift, const Color& color, uint32_t index) {
        const PlacedGlyph& g = mesh.glyphs[index];
        const auto quarters = static_cast<long>(std::floor(g.x * kSteps + 0.5f));
        // Division rounded towards minus infinity, so that the remainder in the key is not
        // negative left of the box. With four steps, x = -0.3 gives quarters -1, whole -1 and
        // remainder 3, which is -1 + 3/4 = -0.25.
        const long whole = quarters >= 0 ? quarters / kSteps : -((-quarters + kSteps - 1) / kSteps);
        const GlyphKey key{font.Id(), g.glyphId, outlineKey, static_cast<uint8_t>(quarters - whole * kSteps)};
        const auto image = rasterizer_.Get(atlas_, font, key);
        // Only this quad is left out; the remaining glyphs are still tried, as their images may
        // already be in the atlas.
        if (!image) {
            complete = false;
            return;
        }
        // An image without width, such as a space may have, needs no quad and does not make the
        // mesh incomplete.
        if (image->width == 0) return;
        const float x = static_cast<float>(whole + image->left) + shift.x;
        // The baseline is rounded before the image's top is taken off, so glyphs on one baseline
        // stay level: 29.6 becomes 30, and a top of 20 puts the quad at 10.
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
    // Within a layer the quads are grouped by page, so a drawer needs one call per page and
    // layer at most; their order inside a layer does not show.
    const auto layer = [&](auto&& emitGlyph) {
        const auto first = static_cast<ptrdiff_t>(mesh.quads.size());
        for (uint32_t i = 0; i < count; ++i) emitGlyph(i);
        // Sorting starts at this layer's first quad; sorting the whole vector by page would mix
        // the layers and break the shadow, outline, fill order.
        std::stable_sort(mesh.quads.begin() + first, mesh.quads.end(),
                         [](const GlyphQuad& a, const GlyphQuad& b) { return a.page < b.page; });
    };
    // The shadow is cast by what is seen of the glyph: its outline when it has one.
    if (style.HasShadow())
        layer([&](uint32_t i) {
            emit(QuadLayer::Shadow, hasOutline ? outline : 0, style.shadowOffset,
                 WithAlphaOf(style.shadowColor, mesh.glyphs[i].color), i);
        });
    if (hasOutline)
        layer([&](uint32_t i) {
            emit(QuadLayer::Outline, outline, {0, 0}, WithAlphaOf(style.outlineColor, mesh.glyphs[i].color), i);
        });
    layer([&](uint32_t i) { emit(QuadLayer::Fill, 0, {0, 0}, mesh.glyphs[i].color, i); });
    return complete;
}

}  // namespace engine
