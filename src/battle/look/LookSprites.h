#pragma once
#include <string>

#include "platform/core/Math.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class UiKit;

/// A child sprite of the battlefield's looks: `spriteName` from the kit's atlas drawn
/// `width` world units wide (its height from the picture's aspect, or `height` when
/// given), centred at `at`, in sorting layer 0 with `order`.
engine::SpriteRenderer& LookSprite(engine::GameObject& parent, const UiKit& kit, std::string name,
                                   const std::string& spriteName, engine::Vec2 at, float width, engine::Color color,
                                   int order, float height = 0);

/// The animator of `object` playing the named controller from the scene's animation
/// library (logged when missing).
void LookAnimator(engine::GameObject& object, const std::string& controller);

/// The atlas name of a coloured flat picture (fluent-emoji name, "ogre").
std::string EmojiSprite(const std::string& picture);
