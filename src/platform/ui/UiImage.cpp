#include "platform/ui/UiImage.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace engine {
namespace {
// Stands in for "no sprite" so that the mesh builder makes plain-colour geometry; its
// texture is never drawn (texture 0 is drawn instead).
const Sprite& PlainSprite() {
    static const Sprite plain = Sprite::WholeTexture(~TextureId{0}, {1, 1}, "plain");
    return plain;
}

// One run of a repeated axis: from `from` to `to` in local units, showing the sprite from
// fraction `t0` to `t1` of its width (or height).
struct TileSpan {
    float from, to, t0, t1;
};
// A start fraction in [0, 1) and at most kMaxUvRepeats copies cross at most that many + 1.
struct TileSpans {
    std::array<TileSpan, UiImage::kMaxUvRepeats + 2> spans;
    size_t count = 0;
    void Add(const TileSpan& span) {
        if (count < spans.size()) spans[count++] = span;
    }
    const TileSpan* begin() const { return spans.data(); }
    const TileSpan* end() const { return spans.data() + count; }
};

// Cuts the local range [position, position + length], which shows sprite fractions
// [start, start + size] (negative size: mirrored), wherever the fraction crosses a whole
// number, so that each piece lies within one copy of the sprite.
TileSpans SplitAxis(float position, float length, float start, float size) {
    TileSpans out;
    const double limit = UiImage::kMaxUvRepeats;
    double s = start - std::floor(start);  // a long-scrolled offset keeps its precision
    double w = std::isfinite(size) ? std::clamp(double(size), -limit, limit) : 1.0;
    if (!std::isfinite(s)) s = 0;
    if (w == 0) {  // one texel line stretched over the whole range
        out.Add({position, position + length, float(s), float(s)});
        return out;
    }
    const double end = s + w, step = w > 0 ? 1 : -1;
    for (double a = s; (end - a) * step > 0;) {
        // The next whole number in the direction of travel.
        const double next = w > 0 ? std::floor(a) + 1 : std::ceil(a) - 1;
        const double b = (end - next) * step > 0 ? next : end;
        const double tile = std::floor(std::min(a, b));
        out.Add({float(position + (a - s) / w * length), float(position + (b - s) / w * length),
                 float(a - tile), float(b - tile)});
        a = b;
    }
    return out;
}
}  // namespace

Vec2 UiImage::NativeSize() const {
    if (!sprite.valid()) return {0, 0};
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100;
    return {sprite.rect.w * 100.f / ppu, sprite.rect.h * 100.f / ppu};
}

void UiImage::SetNativeSize() {
    if (sprite.valid()) rectTransform().SetSize(NativeSize());
}

Rect UiImage::DrawnRect(Rect r) {
    if (!preserveAspect || type == Type::Sliced || !sprite.valid() || r.width <= 0 || r.height <= 0) return r;
    const float aspect = float(sprite.rect.w) / float(sprite.rect.h);
    const RectTransform& rt = rectTransform();
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) * rt.pivot().x;
        r.width = w;
    } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) * rt.pivot().y;
        r.height = h;
    }
    return r;
}

bool UiImage::OpaquePart(Rect rect, float groupAlpha, Rect& part) {
    if (ToRgba8(DrawColor(groupAlpha)).a != 255 || rect.width <= 0 || rect.height <= 0) return false;
    if (!sprite.valid()) {  // plain colour: opaque wherever it is drawn
        if (type == Type::Filled) return false;
        part = rect;
        return true;
    }
    if (!sprite.opaqueInside) return false;
    if (type == Type::Sliced && sprite.border.Any()) {
        const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100;
        const float scale = 100.f / ppu * pixelsPerUnitMultiplier;
        const SpriteBorder& b = sprite.border;
        const float left = b.left * scale, right = b.right * scale, bottom = b.bottom * scale,
                    top = b.top * scale;
        if (left + right >= rect.width || bottom + top >= rect.height) return false;  // the borders shrink
        part = {rect.x + left, rect.y + bottom, rect.width - left - right, rect.height - bottom - top};
        return true;
    }
    if (type != Type::Simple || sprite.border.Any() || !(uvRect == Rect{0, 0, 1, 1})) return false;
    part = DrawnRect(rect);
    return true;
}

void UiImage::Draw(const UiDrawContext& context) {
    const Color c = DrawColor(context.alpha);
    if (c.a <= 0) return;
    const bool textured = sprite.valid();
    SpriteStyle style;
    if (type == Type::Filled) style.fill = fill;
    if (type == Type::Sliced && textured) {
        const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100;
        style.sliceScale = 100.f / ppu * pixelsPerUnitMultiplier;
    }
    const Rect rect = DrawnRect(context.rect);
    if (type == Type::Simple && textured && !(uvRect == Rect{0, 0, 1, 1})) {
        DrawTiled(context, rect, ToRgba8(c));
        return;
    }
    SpriteMesh& mesh = context.buffers.mesh;
    mesh.Build(textured ? sprite : PlainSprite(), rect, style);
    const Rgba8 colour = ToRgba8(c);
    // Plain colour at full alpha hides what lies below: no need to blend with it.
    const BlendMode blend = !textured && colour.a == 255 ? BlendMode::Opaque : BlendMode::Normal;
    DrawMesh(context, mesh, textured ? sprite.texture : 0, colour, blend);
}

void UiImage::DrawTiled(const UiDrawContext& context, Rect r, Rgba8 colour) {
    if (r.width <= 0 || r.height <= 0) return;
    const TileSpans columns = SplitAxis(r.x, r.width, uvRect.x, uvRect.width);
    const TileSpans rows = SplitAxis(r.y, r.height, uvRect.y, uvRect.height);
    const UvRect uv = sprite.Uv();  // v grows downwards in the texture, fractions upwards
    const auto u = [&](float t) { return Lerp(uv.u0, uv.u1, t); };
    const auto v = [&](float t) { return Lerp(uv.v1, uv.v0, t); };
    auto& vertices = context.buffers.vertices;
    auto& indices = context.buffers.indices;
    vertices.clear();
    indices.clear();
    const Affine2& m = context.toViewport;
    for (const TileSpan& row : rows)
        for (const TileSpan& column : columns) {
            const auto base = static_cast<uint32_t>(vertices.size());
            vertices.push_back({m.Apply({column.from, row.from}), colour, {u(column.t0), v(row.t0)}});
            vertices.push_back({m.Apply({column.to, row.from}), colour, {u(column.t1), v(row.t0)}});
            vertices.push_back({m.Apply({column.to, row.to}), colour, {u(column.t1), v(row.t1)}});
            vertices.push_back({m.Apply({column.from, row.to}), colour, {u(column.t0), v(row.t1)}});
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    context.renderer.DrawGeometry(sprite.texture, vertices, indices);
}

}  // namespace engine
