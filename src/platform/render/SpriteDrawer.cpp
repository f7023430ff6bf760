#include "platform/render/SpriteDrawer.h"

namespace engine {

void SpriteDrawer::Draw(IRenderer& renderer, const Sprite& sprite, Rect localRect, const Affine2& toScreen,
                        const SpriteStyle& style) {
    if (style.color.a <= 0) return;
    mesh_.Build(sprite, localRect, style);
    if (mesh_.indices().empty()) return;
    const float flash = Clamp01(style.flash);
    const Color& c = style.color;
    const float keep = 1 - flash;
    const Rgba8 colour = ToRgba8({c.r * keep, c.g * keep, c.b * keep, c.a});
    // A picture opaque to its very edge (a whole painted texture: filtering reads no
    // neighbour) drawn at full alpha hides what lies below: no need to blend with it.
    const bool opaque = style.blend == BlendMode::Normal && colour.a == 255 && sprite.opaqueInside &&
                        !sprite.border.Any() &&
                        sprite.rect == IntRect{0, 0, sprite.textureSize.width, sprite.textureSize.height};
    Emit(renderer, sprite.texture, colour, toScreen, opaque ? BlendMode::Opaque : style.blend);
    if (flash <= 0) return;
    if (const TextureId white = renderer.SilhouetteOf(sprite.texture))
        Emit(renderer, white, ToRgba8({flash, flash, flash, c.a}), toScreen, BlendMode::Additive);
}

void SpriteDrawer::Emit(IRenderer& renderer, TextureId texture, Rgba8 colour, const Affine2& toScreen,
                        BlendMode blend) {
    vertices_.clear();
    for (const SpriteMesh::Point& p : mesh_.points()) vertices_.push_back({toScreen.Apply(p.position), colour, p.uv});
    renderer.DrawGeometry(texture, vertices_, mesh_.indices(), blend);
}

}  // namespace engine
