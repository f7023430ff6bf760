#include "platform/ui/Text.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/text/TextEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GlyphTextures.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Text::SetText(std::string utf8) {
    if (utf8 == request_.text) return;
    request_.text = std::move(utf8);
    textChanged_ = true;
    hasTags_ = request_.text.find("<color") != std::string::npos;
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
    r.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * unitsToPixels)));
    r.box = {wrap ? std::max(0.f, boxUnits.x * unitsToPixels) : 0.f,
             std::max(0.f, boxUnits.y * unitsToPixels)};
    r.hAlign = hAlign;
    r.vAlign = vAlign;
    r.lineSpacing = lineSpacing;
    // Without tags the colour is applied when drawing, so fades and tints cost no layout.
    r.color = hasTags_ ? Color{color.r, color.g, color.b, 1} : Color::White();
    r.style = style;
    r.style.outlineWidth *= unitsToPixels;
    r.style.shadowOffset = r.style.shadowOffset * unitsToPixels;
    r.direction = direction;
}

const TextMesh* Text::LayOut(float unitsToPixels, Vec2 boxUnits) {
    TextEngine* engine = Engine();
    if (!engine || unitsToPixels <= 0) return nullptr;
    TextRequest inputs;  // everything but the text, which SetText tracks itself
    FillRequest(inputs, unitsToPixels, boxUnits);
    if (mesh_ && !textChanged_ && inputs == lastInputs_ && engine->IsCurrent(*mesh_)) return mesh_.get();
    lastInputs_ = inputs;
    FillRequest(request_, unitsToPixels, boxUnits);
    mesh_ = engine->Layout(request_);
    layoutScale_ = unitsToPixels;
    textChanged_ = false;
    return mesh_.get();
}

float Text::PreferredWidth() {
    TextEngine* engine = Engine();
    if (!engine) return 0;
    const float scale = CanvasScale();
    TextRequest r;
    FillRequest(r, scale, {0, 0});
    r.box = {0, 0};
    r.text = request_.text;
    return engine->Layout(r)->size.x / scale;
}

float Text::PreferredHeight() {
    TextEngine* engine = Engine();
    if (!engine) return 0;
    const float scale = CanvasScale();
    TextRequest r;
    FillRequest(r, scale, {rectTransform().rect().width, 0});
    r.text = request_.text;
    return engine->Layout(r)->size.y / scale;
}

void Text::Prepare(const UiDrawContext& context) {
    const Rect r = rectTransform().rect();
    LayOut(context.unitsToPixels, {r.width, r.height});
}

void Text::Draw(const UiDrawContext& context) {
    const Rect r = rectTransform().rect();
    DrawLayout(context, {r.x, r.y + r.height});
}

void Text::DrawLayout(const UiDrawContext& context, Vec2 topLeft) const {
    if (!mesh_ || mesh_->quads.empty() || layoutScale_ <= 0) return;
    const Color c = DrawColor(context.alpha);
    if (c.a <= 0) return;
    const float inv = 1 / layoutScale_;
    Affine2 m = context.toViewport * Affine2{inv, 0, 0, -inv, topLeft.x, topLeft.y};
    // Unscaled, unrotated labels start on a whole pixel: the glyph images are placed
    // relative to a whole-pixel origin, so they stay sharp.
    constexpr float eps = 1e-4f;
    if (std::abs(m.a - 1) < eps && std::abs(m.d - 1) < eps && std::abs(m.b) < eps && std::abs(m.c) < eps) {
        m.tx = std::round(m.tx);
        m.ty = std::round(m.ty);
    }
    const Color t = tint();
    const Color fillTint = hasTags_ ? t : Color{c.r, c.g, c.b, 1};

    auto& vertices = context.buffers.vertices;
    auto& indices = context.buffers.indices;
    auto flush = [&](uint16_t page) {
        if (!indices.empty()) context.renderer.DrawGeometry(context.glyphs.Page(page), vertices, indices);
        vertices.clear();
        indices.clear();
    };
    vertices.clear();
    indices.clear();
    uint16_t page = mesh_->quads.front().page;
    PixelSize pageSize = context.glyphs.PageSize(page);
    for (const GlyphQuad& q : mesh_->quads) {
        if (q.page != page) {
            flush(page);
            page = q.page;
            pageSize = context.glyphs.PageSize(page);
        }
        if (pageSize.width <= 0 || pageSize.height <= 0) continue;
        const Color& k = q.layer == QuadLayer::Fill ? fillTint : t;
        const Rgba8 colour = ToRgba8({q.color.r * k.r, q.color.g * k.g, q.color.b * k.b, q.color.a * c.a});
        const float u0 = q.source.x / pageSize.width, v0 = q.source.y / pageSize.height;
        const float u1 = (q.source.x + q.source.width) / pageSize.width;
        const float v1 = (q.source.y + q.source.height) / pageSize.height;
        const Rect& d = q.dest;
        const auto base = static_cast<uint32_t>(vertices.size());
        vertices.push_back({m.Apply({d.x, d.y}), colour, {u0, v0}});
        vertices.push_back({m.Apply({d.x + d.width, d.y}), colour, {u1, v0}});
        vertices.push_back({m.Apply({d.x + d.width, d.y + d.height}), colour, {u1, v1}});
        vertices.push_back({m.Apply({d.x, d.y + d.height}), colour, {u0, v1}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    flush(page);
}

}  // namespace engine
