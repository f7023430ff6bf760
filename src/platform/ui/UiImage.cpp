#include "platform/ui/UiImage.h"

#include "platform/ui/RectTransform.h"

namespace engine {
namespace {
// Stands in for "no sprite" so that the mesh builder makes plain-colour geometry; its
// texture is never drawn (texture 0 is drawn instead).
const Sprite& PlainSprite() {
    static const Sprite plain = Sprite::WholeTexture(~TextureId{0}, {1, 1}, "plain");
    return plain;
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

Rect UiImage::DrawnRect() {
    Rect r = rectTransform().rect();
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
    SpriteMesh& mesh = context.buffers.mesh;
    mesh.Build(textured ? sprite : PlainSprite(), DrawnRect(), style);
    DrawMesh(context, mesh, textured ? sprite.texture : 0, ToRgba8(c));
}

}  // namespace engine
