#pragma once
#include <string>

#include "platform/core/Math.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class UiKit;

/// The frame of the online screens' dialogs: a dimmer that takes every tap, a box with
/// a title band and a close button. `window` is what shows and hides.
struct OnlineDialog {
    engine::GameObject& root;
    engine::GameObject& window;
    engine::GameObject& box;
    engine::Button& close;

    static OnlineDialog Make(engine::GameObject& parent, const UiKit& kit, std::string name, std::string title,
                             engine::Vec2 size);
};
