/*
 * Assembles a projectile's picture from a few tinted sprites under one "Arrow" child, chosen by
 * the kind string. The caller gets that child back and can turn or lift it as a whole without
 * touching the projectile's own object.
 */
#include "battle/look/ProjectileLook.h"

#include "battle/look/LookSprites.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

ProjectileLook ProjectileLook::Build(engine::GameObject& projectile, const UiKit& kit, const std::string& kind) {
    using engine::Color;
    ProjectileLook look;
    engine::GameObject& arrow = projectile.CreateChild("Arrow");
    look.arrow = &arrow;
    // Every look points along +x, the direction the flight turns it to.
    if (kind == "arrow") {
        // The shaft is 0.5 long and centred, so it spans x from -0.25 to 0.25. The tip therefore
        // sits at 0.25 and the feather near the back end, both with order 9 to draw over the
        // shaft's 8.
        engine::SpriteRenderer& shaft =
            LookSprite(arrow, kit, "Shaft", "white", {0, 0}, 0.5f, Color{0.55f, 0.36f, 0.2f, 1}, 8, 0.045f);
        (void)shaft;
        LookSprite(arrow, kit, "Tip", "circle", {0.25f, 0}, 0.1f, Color{0.75f, 0.78f, 0.82f, 1}, 9, 0.07f);
        LookSprite(arrow, kit, "Feather", "pill", {-0.23f, 0}, 0.14f, Color{0.95f, 0.9f, 0.85f, 1}, 9, 0.09f);
    } else if (kind == "shot") {
        LookSprite(arrow, kit, "Glow", "glow", {0, 0}, 0.55f, Color{1, 0.8f, 0.35f, 0.8f}, 8);
        LookSprite(arrow, kit, "Ball", "circle", {0, 0}, 0.16f, Color{1, 0.95f, 0.7f, 1}, 9);
    } else if (kind == "shell") {
        LookSprite(arrow, kit, "Trail", "glow", {-0.12f, 0}, 0.5f, Color{1, 0.55f, 0.2f, 0.6f}, 8);
        LookSprite(arrow, kit, "Bomb", EmojiSprite("bomb"), {0, 0}, 0.36f, Color::White(), 9);
    } else {
        // An unknown kind still gets a plain white ball, so the projectile stays visible.
        engine::Log::Warning("ProjectileLook: unknown projectile kind \"" + kind + "\"");
        LookSprite(arrow, kit, "Ball", "circle", {0, 0}, 0.16f, Color::White(), 9);
    }
    return look;
}
