/*
 * Builds the sprites and animators that the battle looks are made of. LookSprite adds a child
 * object with its own renderer and scales it to the wanted world size; LookAnimator adds an
 * animator and looks its controller up in the scene's library; EmojiSprite turns a picture name
 * into its atlas name, to be passed on to LookSprite.
 */
#include "battle/look/LookSprites.h"

#include "frame/kit/UiKit.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

engine::SpriteRenderer& LookSprite(engine::GameObject& parent, const UiKit& kit, std::string name,
                                   const std::string& spriteName, engine::Vec2 at, float width, engine::Color color,
                                   int order, float height) {
    engine::GameObject& object = parent.CreateChild(std::move(name));
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = kit.SpriteNamed(spriteName);
    renderer.color = color;
    renderer.sortingOrder = order;
    const engine::Vec2 natural = renderer.sprite.UnitSize();
    // A picture without a size keeps its default scale, which avoids dividing by zero. Otherwise a
    // 2 by 1 picture with width 0.5 and no height gets scale 0.25 on both axes and is drawn 0.5 by
    // 0.25.
    if (natural.x > 0 && natural.y > 0) {
        const float sx = width / natural.x;
        const float sy = height > 0 ? height / natural.y : sx;
        object.transform().localScale = {sx, sy, 1};
    }
    object.transform().localPosition = {at.x, at.y, 0};
    return renderer;
}

void LookAnimator(engine::GameObject& object, const std::string& controller) {
    // Added before the lookup, so callers can fetch the animator even when the controller is
    // missing.
    auto& animator = object.AddComponent<engine::Animator>();
    if (const auto* library = object.scene().Service<engine::AnimationLibrary>()) {
        if (auto c = library->Controller(controller))
            animator.SetController(c);
        else
            engine::Log::Error("Battle look: no \"" + controller + "\" animation");
    }
}

std::string EmojiSprite(const std::string& picture) {
    // Pictures whose plain name is taken by an icon are baked under "<name>_picture".
    if (picture == "castle" || picture == "crown" || picture == "fire" || picture == "sparkles" || picture == "shield")
        return picture + "_picture";
    return picture;
}
