/*
 * Places and draws the bar at the end of an input field's text. Prepare reads the label's mesh, or
 * its alignment when there are no glyphs, and stores a rectangle in the label's local space. Draw
 * turns that rectangle into a quad when the field says the caret is shown, so it relies on Prepare
 * having run first.
 */
#include "platform/ui/InputCaret.h"

#include <algorithm>

#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {
// Judges a single character by its code point range, without bidi resolution.
bool IsRightToLeft(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}
}  // namespace

void InputCaret::Prepare(const UiDrawContext& /*context*/) {
    InputField* f = field.get();
    Text* text = f ? f->textComponent() : nullptr;
    if (!text) return;
    const Rect r = text->rectTransform().rect();
    const TextMesh* mesh = text->mesh();
    // Glyph positions are divided by the layout scale to get label units; 1 stands in when the
    // scale is not positive.
    const float scale = text->layoutScale() > 0 ? text->layoutScale() : 1;
    const float size = text->fontSize;
    // Pen position and baseline in units from the label box's top-left corner (y down).
    float x = 0, baseline = 0;
    if (mesh && !mesh->glyphs.empty()) {
        // The end of the text is after its last logical character, on that character's
        // trailing side: the left one for right-to-left letters.
        const auto last = std::max_element(
            mesh->glyphs.begin(), mesh->glyphs.end(),
            [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.cluster < b.cluster; });
        const bool rtl = last->cluster < mesh->text.size() && IsRightToLeft(mesh->text[last->cluster]);
        // With x 90, advance 20 and scale 2, the bar goes to 55 after a left-to-right letter and
        // to 45 after a right-to-left one.
        x = (rtl ? last->x : last->x + last->advance) / scale;
        baseline = last->y / scale;
    } else {
        x = text->hAlign == HAlign::Right ? r.width : text->hAlign == HAlign::Center ? r.width / 2 : 0;
        // Without glyphs the baseline is estimated from the font size: size 40 in a box 100 high,
        // aligned to the middle, gives 50 + 14 = 64.
        baseline = text->vAlign == VAlign::Top      ? size
                   : text->vAlign == VAlign::Bottom ? r.height - size * 0.25f
                                                    : r.height / 2 + size * 0.35f;
    }
    const float top = baseline - size * 0.85f, bottom = baseline + size * 0.25f;
    // Flips from y down to y up, so `bottom` becomes the rectangle's lower edge. A baseline of 64
    // at size 40 spans 30 to 74, a bar 44 high.
    rect_ = {r.x + x - f->caretWidth / 2, r.y + r.height - bottom, f->caretWidth, bottom - top};
}

void InputCaret::Draw(const UiDrawContext& context) {
    InputField* f = field.get();
    if (!f || !f->CaretShown()) return;
    color = f->caretColor;
    const Color c = DrawColor(context.alpha);
    if (c.a <= 0) return;
    auto& v = context.buffers.vertices;
    const Rgba8 colour = ToRgba8(c);
    const Affine2& m = context.toViewport;
    const Rect& q = rect_;
    v.assign({{m.Apply({q.x, q.y}), colour, {0, 0}},
              {m.Apply({q.x + q.width, q.y}), colour, {0, 0}},
              {m.Apply({q.x + q.width, q.y + q.height}), colour, {0, 0}},
              {m.Apply({q.x, q.y + q.height}), colour, {0, 0}}});
    static constexpr uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    context.renderer.DrawGeometry(0, v, kQuad);
}

}  // namespace engine
