#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// The primary pointer (mouse or first touch) and typed text, as the game sees them in
// one frame. Positions are pixels of the game viewport (the letter-boxed area), origin at
// the bottom left, y up. The host feeds events before the frame and calls EndFrame after.
class Input {
public:
    // Fed by the host (or a script / test).
    void PointerDown(Vec2 position);
    void PointerMove(Vec2 position);
    void PointerUp(Vec2 position);
    void TypeText(const std::string& utf8) { text_ += utf8; }
    void PressBackspace() { ++backspaces_; }
    void PressEnter() { enter_ = true; }
    // Enter or Space outside a text field: a dialog's default button.
    void PressAccept() { accept_ = true; }
    // A mouse wheel turned by `lines` (up positive) with the pointer at `position`.
    void Wheel(Vec2 position, float lines) {
        wheelAt_ = position;
        wheel_ += lines;
    }
    // The back key: Escape, or a phone's back button.
    void PressBack() { back_ = true; }
    void EndFrame();

    // Read by the game.
    bool GetPointerDown() const { return pressedThisFrame_; }  // pressed in this frame
    bool GetPointer() const { return held_; }                  // held
    bool GetPointerUp() const { return releasedThisFrame_; }   // released in this frame
    Vec2 pointerPosition() const { return position_; }
    const std::string& textThisFrame() const { return text_; }
    int backspacesThisFrame() const { return backspaces_; }
    bool enterThisFrame() const { return enter_; }
    bool backThisFrame() const { return back_; }
    bool acceptThisFrame() const { return accept_; }
    float wheelThisFrame() const { return wheel_; }
    Vec2 wheelPosition() const { return wheelAt_; }

    Vec2 viewportSize() const { return viewportSize_; }
    void SetViewportSize(Vec2 size) { viewportSize_ = size; }

private:
    bool held_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    Vec2 position_{};
    std::string text_;
    int backspaces_ = 0;
    bool enter_ = false;
    bool back_ = false;
    bool accept_ = false;
    float wheel_ = 0;
    Vec2 wheelAt_{};
    Vec2 viewportSize_{1080, 1920};
};

}  // namespace engine
