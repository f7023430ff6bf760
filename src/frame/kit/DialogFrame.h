#pragma once
#include <string>

#include "platform/core/Math.h"

namespace engine {
class Button;
class GameObject;
class RecyclingList;
}  // namespace engine

class UiKit;

/// The frame every dialog of the game stands in: a dimmer that takes every tap, and a box
/// with a title band and a close button at its left end. `window` (dimmer and box) is what
/// shows and hides, and is hidden when made; `root` fills the parent and stays active, the
/// place for a component that must run while the dialog is closed.
struct DialogFrame {
    engine::GameObject& root;
    engine::GameObject& window;
    engine::GameObject& box;
    engine::Button& close;

    static constexpr float TitleHeight = 130;
    static DialogFrame Make(engine::GameObject& parent, const UiKit& kit, std::string name, std::string title,
                            engine::Vec2 size);
};

/// A vertical list in `parent` whose rows a recycling list makes and reuses as it scrolls:
/// a masked viewport named `name`, `top` units below the parent's top edge.
engine::RecyclingList& MakeScrollList(engine::GameObject& parent, const UiKit& kit, std::string name,
                                      engine::Vec2 size, float top, float rowHeight, float spacing);
