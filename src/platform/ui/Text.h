#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/text/TextMesh.h"
#include "platform/text/TextRequest.h"
#include "platform/ui/Graphic.h"

namespace engine {

class TextEngine;

/// A right-to-left label laid out by the scene's TextEngine service (the rich-text colour
/// tags and "\n" included) inside the object's rectangle. Sizes are canvas units; the text
/// is laid out at the viewport's pixel size so it stays crisp, and laid out again only when
/// something it depends on changes.
///
/// `color` fades and tints the label at draw time; a text with colour tags is laid out
/// with the colour's hue (tags replace it), so only its alpha is free to animate.
class Text : public Graphic {
public:
    FontId font = kNoFont;
    float fontSize = 40;
    HAlign hAlign = HAlign::Right;
    VAlign vAlign = VAlign::Middle;
    float lineSpacing = 1;
    /// Outline and shadow, sizes in canvas units (TextStyle presets are made per size).
    TextStyle style;
    BaseDirection direction = BaseDirection::RightToLeft;
    /// Break lines at the rectangle's width; off: one line per paragraph, as wide as it is.
    bool wrap = true;

    const std::string& text() const { return request_.text; }
    void SetText(std::string utf8);

    /// Unwrapped width and the height at the current width, in canvas units (0 without a
    /// TextEngine service or font).
    float PreferredWidth();
    float PreferredHeight();
    /// The layout drawn last (null before the first draw).
    const TextMesh* mesh() const { return mesh_.get(); }
    /// Viewport pixels per unit of the last layout.
    float layoutScale() const { return layoutScale_; }

    void Prepare(const UiDrawContext& context) override;
    void Draw(const UiDrawContext& context) override;

protected:
    /// Lays the text out for a box (units) at `unitsToPixels`; reuses the last layout when
    /// nothing changed. Null without an engine.
    const TextMesh* LayOut(float unitsToPixels, Vec2 boxUnits);
    TextEngine* Engine() const;

private:
    void FillRequest(TextRequest& request, float unitsToPixels, Vec2 boxUnits) const;
    float CanvasScale() const;
    // A layout measured this label: its settings are watched and a new text marks the layout.
    void Measured();
    static uint64_t MeasureKey(const Component& text);

    TextRequest request_;
    TextRequest lastInputs_;  // request_ without its text, as last laid out
    bool textChanged_ = true;
    std::shared_ptr<const TextMesh> mesh_;
    float layoutScale_ = 1;
    bool hasTags_ = false;
    bool measured_ = false;
};

}  // namespace engine
