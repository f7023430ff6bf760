#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class RectTransform;

/// A value 0..1 shown by how far a fill rectangle reaches across its parent: progress,
/// health and energy bars. On every change the fill's anchors are written: from the start
/// edge to `value` along the slider's axis, the whole parent across it. Its size delta stays
/// as built, so a fill made with Stretch() covers exactly its part of the parent (a
/// negative size delta leaves a margin).
///
/// The slider itself takes no pointer input, so a bar inside a button or a scroll view lets
/// presses and drags through to them. A SliderDrag on the same object lets the player set
/// the value.
class Slider final : public Component {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    /// Told the new value after every change (also from SetValue unless asked not to).
    Event<float> onValueChanged;

    float value() const { return value_; }
    /// Clamped to 0..1; a value that is not a number shows an empty bar.
    void SetValue(float value, bool notify = true);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);
    /// The rectangle that shows the value (null: none); its anchors are written at once.
    void SetFillRect(RectTransform* fill);
    RectTransform* fillRect() const { return fill_.get(); }

    /// The value a canvas-space point stands for: its place along the slider's own
    /// rectangle from the start edge, clamped to 0..1 (the current value for an empty
    /// rectangle).
    float ValueAt(Vec2 canvasPoint);

private:
    bool Horizontal() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft; }
    bool Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
    void UpdateFill();

    float value_ = 0;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_;
};

}  // namespace engine
