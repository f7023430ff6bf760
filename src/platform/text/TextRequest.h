#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Math.h"

namespace engine {

/// Handle of a font file registered with TextEngine::LoadFont; 0 is none.
using FontId = uint32_t;
inline constexpr FontId kNoFont = 0;

enum class HAlign : uint8_t { Left, Center, Right };
enum class VAlign : uint8_t { Top, Middle, Bottom };
/// Base direction of each paragraph. Auto takes the first strong letter and falls back to
/// right-to-left when there is none.
enum class BaseDirection : uint8_t { RightToLeft, LeftToRight, Auto };

/// How glyphs are painted: fill tint, optional outline under the fill, optional drop shadow
/// under both. Sizes are pixels of the laid-out text.
struct TextStyle {
    /// Multiplies every glyph's colour (a black face turns all text black, tags included).
    Color faceColor = Color::White();
    float outlineWidth = 0;
    Color outlineColor = Color::Black();
    /// Shadow offset, y down; a zero offset or a transparent colour means no shadow.
    Vec2 shadowOffset{0, 0};
    Color shadowColor = Color::Clear();

    bool HasOutline() const { return outlineWidth > 0 && outlineColor.a > 0; }
    bool HasShadow() const { return shadowColor.a > 0 && (shadowOffset.x != 0 || shadowOffset.y != 0); }
    bool operator==(const TextStyle&) const = default;

    /// The three looks a language offers its labels: plain, black outline with a shadow
    /// (scaled to the pixel size so it reads the same at every size), plain black.
    static TextStyle Plain() { return {}; }
    static TextStyle BlackOutlineShadow(int pixelSize);
    static TextStyle PlainBlack() { return {.faceColor = Color::Black()}; }
};

/// Everything a layout depends on; equal requests share one cached layout.
///
/// Animate a label's fade or tint at draw time (multiply the mesh colours) rather than
/// through `color`, or every frame of the animation lays the text out afresh.
struct TextRequest {
    /// UTF-8 with the colour tags <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, </color>.
    std::string text;
    FontId font = kNoFont;
    int pixelSize = 32;
    /// Width 0: lines as wide as they come, aligned on the widest. Height 0: the box is as
    /// tall as the text, so vertical alignment has no effect.
    Vec2 box{0, 0};
    HAlign hAlign = HAlign::Right;
    VAlign vAlign = VAlign::Top;
    /// Multiplies the font's line height.
    float lineSpacing = 1;
    /// Colour of text outside colour tags.
    Color color = Color::White();
    TextStyle style;
    BaseDirection direction = BaseDirection::RightToLeft;
    /// Break lines at spaces to stay inside the box width (when it has one). Off: only line
    /// breaks in the text start new lines, and a long line overflows the box.
    bool wrap = true;
    /// Shrink the text, down to `minPixelSize`, until it fits the box (lines no wider than a
    /// box width, all lines no taller than a box height). `pixelSize` is the largest size
    /// tried; TextMesh::pixelSize tells the one chosen.
    bool bestFit = false;
    int minPixelSize = 10;

    bool operator==(const TextRequest&) const = default;
};

struct TextRequestHash {
    size_t operator()(const TextRequest& request) const;
};

}  // namespace engine
