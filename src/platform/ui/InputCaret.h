#pragma once
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"

namespace engine {

class InputField;

/// The blinking bar an InputField shows at the end of its text while focused. Made by the
/// field on a child of its label, whose local space it shares.
class InputCaret final : public Graphic {
public:
    Ref<InputField> field;

    void Prepare(const UiDrawContext& context) override;
    void Draw(const UiDrawContext& context) override;
    /// Where the bar was placed last, in the label's local space.
    Rect caretRect() const { return rect_; }

private:
    Rect rect_{};
};

}  // namespace engine
