#include "platform/input/Input.h"

namespace engine {

void Input::PointerDown(Vec2 position) {
    position_ = position;
    held_ = true;
    pressedThisFrame_ = true;
}

void Input::PointerMove(Vec2 position) { position_ = position; }

void Input::PointerUp(Vec2 position) {
    position_ = position;
    // A press and release inside one frame still count as both.
    held_ = false;
    releasedThisFrame_ = true;
}

void Input::EndFrame() {
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
    text_.clear();
    backspaces_ = 0;
    enter_ = false;
    back_ = false;
    accept_ = false;
    wheel_ = 0;
}

}  // namespace engine
