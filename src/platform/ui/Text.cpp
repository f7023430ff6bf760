/*
 * Lays a label out as a mesh in pixels and draws it scaled back into its rectangle. Prepare has to
 * run before Draw: it refreshes mesh_ and layoutScale_ through LayOut, and Draw only reads them.
 * PreferredWidth and PreferredHeight lay out requests of their own and leave the drawn mesh alone,
 * but the first such call puts the label under the LayoutTracker's watch.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/text/TextEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutKey.h"
#include "platform/ui/LayoutTracker.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Text::SetText(std::string utf8) {
    if (utf8 == request_.text) return;
    request_.text = std::move(utf8);
    // LayOut compares its inputs without the text, so this flag alone tells it that the text is
    // new.
    textChanged_ = true;
    hasTags_ = request_.text.find("<color") != std::string::npos;
    if (measured_) rectTransform().MarkLayoutDirty();
}

void Text::Measured() {
    if (measured_) return;
    measured_ = true;
    LayoutTracker::Of(scene()).Watch(*this, &MeasureKey);
}

// Folds the settings that shape the preferred sizes into one value. Colour and alignment are left
// out, and SetText reports the text itself; a new setting that affects size belongs here.
uint64_t Text::MeasureKey(const Component& component) {
    const auto& t = static_cast<const Text&>(component);
    return (LayoutKey() << t.font << t.fontSize << t.lineSpacing << t.wrap << t.direction << t.style.outlineWidth
                        << t.style.shadowOffset)
        .value();
}

TextEngine* Text::Engine() const {
    return scene().Service<TextEngine>();
}

float Text::CanvasScale() const {
    if (auto* canvas = gameObject().GetComponentInParent<Canvas>()) return canvas->scaleFactor();
    return 1;
}

void Text::FillRequest(TextRequest& r, float unitsToPixels, Vec2 boxUnits) const {
    r.font = font;
    // 40 units at a scale of 0.5 ask for 20 pixels; a tiny scale still asks for 1.
    r.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * unitsToPixels)));
    // A width of 0 asks for unwrapped lines.
    r.box = {wrap ? std::max(0.f, boxUnits.x * unitsToPixels) : 0.f,
             std::max(0.f, boxUnits.y * unitsToPixels)};
    r.hAlign = hAlign;
    r.vAlign = vAlign;
    r.lineSpacing = lineSpacing;
    // Without tags the colour is applied when drawing, so fades and tints cost no layout.
    r.color = hasTags_ ? Color{color.r, color.g, color.b, 1} : Color::White();
    r.style = style;
    // The style was copied afresh just above, so the scaling does not pile up when request_ is
    // filled again.
    r.style.outlineWidth *= unitsToPixels;
    r.style.shadowOffset = r.style.shadowOffset * unitsToPixels;
    r.direction = direction;
}

const TextMesh* Text::LayOut(float unitsToPixels, Vec2 boxUnits) {
    TextEngine* engine = Engine();
    if (!engine || unitsToPixels <= 0) return nullptr;
    TextRequest inputs;  // everything but the text, which SetText tracks itself
    FillRequest(inputs, unitsToPixels, boxUnits);
    // A mesh the engine no longer calls current is laid out again even when the inputs are equal.
    if (mesh_ && !textChanged_ && inputs == lastInputs_ && engine->IsCurrent(*mesh_)) return mesh_.get();
    lastInputs_ = inputs;
    FillRequest(request_, unitsToPixels, boxUnits);
    mesh_ = engine->Layout(request_);
    layoutScale_ = unitsToPixels;
    textChanged_ = false;
    return mesh_.get();
}

float Text::PreferredWidth() {
    Measured();
    TextEngine* engine = Engine();
    if (!engine) return 0;
    const float scale = CanvasScale();
    TextRequest r;
    FillRequest(r, scale, {0, 0});
    // Cleared after FillRequest, so the width is the unwrapped one even with wrap on.
    r.box = {0, 0};
    r.text = request_.text;
    return engine->Layout(r)->size.x / scale;
}

float Text::PreferredHeight() {
    Measured();
    TextEngine* engine = Engine();
    if (!engine) return 0;
    const float scale = CanvasScale();
    TextRequest r;
    // With wrap on, the height depends on the rectangle's present width, so that width must be
    // settled before this is called.
    FillRequest(r, scale, {rectTransform().rect().width, 0});
    r.text = request_.text;
    return engine->Layout(r)->size.y / scale;
}

void Text::Prepare(const UiDrawContext& context) {
    const Rect& r = context.rect;
    LayOut(context.unitsToPixels, {r.width, r.height});
}

void Text::Draw(const UiDrawContext& context) {
    TextEngine* engine = Engine();
    if (!engine || !mesh_ || mesh_->quads.empty() || layoutScale_ <= 0) return;
    const Color c = DrawColor(context.alpha);
    if (c.a <= 0) return;
    // The mesh is in layout pixels from the box's top-left corner, y down; the rectangle is
    // in units, y up.
    const Rect& r = context.rect;
    // At scale 2 in a rectangle at (-50, -20) of height 40, mesh point (0, 0) lands on (-50, 20),
    // the top-left corner, and (100, 80) on (0, -20).
    const float inv = 1 / layoutScale_;
    const Affine2 boxToViewport = context.toViewport * Affine2{inv, 0, 0, -inv, r.x, r.y + r.height};
    // A tagged text carries its hues in the mesh: only the state tint and the fade apply.
    const Color t = tint();
    // The outline takes this colour with or without tags, so the label's own hue is not applied to
    // it.
    const Color rim{t.r, t.g, t.b, c.a};
    engine->DrawTransformed(context.renderer, *mesh_, boxToViewport, {.fill = hasTags_ ? rim : c, .outline = rim});
}

}  // namespace engine
