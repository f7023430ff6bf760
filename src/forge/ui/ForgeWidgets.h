#pragma once
#include <string>

#include "forge/catalogue/ItemCategoryData.h"
#include "platform/core/Math.h"

class UiKit;
namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// Pieces the forge screens share: the dialog frame they open in, their animators, and the
// small texts and pictures of equipment.
namespace forge_ui {

/// A dialog: `root` covers the screen with a dimmer that takes every tap (so nothing
/// behind changes under it) and holds `window`, a panel of the given size centred on the
/// canvas with `title` across its top. `root` carries the "Popup" animator (fade and pop);
/// it starts hidden.
struct Dialog {
    engine::GameObject* root = nullptr;
    engine::GameObject* window = nullptr;
    engine::Animator* animator = nullptr;
};
Dialog MakeDialog(const UiKit& kit, engine::GameObject& parent, const std::string& name, engine::Vec2 size,
                  const std::string& title);
/// Shows a dialog's root and plays its opening.
void OpenDialog(engine::GameObject& root);

/// An animator on `object` running the library's controller `controller` (logged when
/// missing: the object then stays still).
engine::Animator& AddAnimator(engine::GameObject& object, const char* controller);

/// The small picture of an ability (empty for None).
std::string AbilitySprite(ItemCategoryData::Ability ability);
/// A chance in percent with at most one decimal, then "%" ("40%", "12.5%").
std::string PercentText(float percent);
/// The silhouette of an empty equipment slot.
std::string SlotSprite(LevelItemDataType part);

}  // namespace forge_ui
