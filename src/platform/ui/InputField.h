#pragma once
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Input;
class InputCaret;
class Text;

/// A one-line text entry: a press focuses it (the UiSystem routes typed text to the
/// focused field), typing appends at the end, backspace removes the last character, Enter
/// or a press elsewhere ends the edit. Typed text is sanitized (SanitizeTypedText), so
/// Persian typed on an Arabic layout reads as Persian. A blinking caret follows the end of
/// the text while focused; the placeholder shows while the text is empty.
class InputField : public Selectable {
public:
    /// After each change of the text.
    Event<const std::string&> onValueChanged;
    /// When an edit ends (Enter, a press elsewhere, the field hidden).
    Event<const std::string&> onEndEdit;
    /// Most characters kept; 0 = no limit.
    int characterLimit = 0;
    Color caretColor = Color::Black();
    float caretWidth = 4;
    /// Seconds of one blink (shown, then hidden).
    float caretBlinkPeriod = 1;

    const std::string& text() const { return text_; }
    /// Replaces the text (sanitized and cut at the limit), tells onValueChanged when it
    /// changed and `notify`.
    void SetText(std::string_view utf8, bool notify = true);
    void SetTextComponent(Text* text);
    Text* textComponent() const { return text_component_.get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool isFocused() const { return focused_; }
    bool CaretShown() const;

    /// Called by the UiSystem.
    void BeginEdit();
    void EndEdit();
    /// Applies this frame's typing; true when Enter asked to end the edit.
    bool ProcessInput(const Input& input);

    void Start() override;

private:
    void Show();
    void EnsureCaret();

    std::string text_;
    Ref<Text> text_component_;
    Ref<Graphic> placeholder_;
    Ref<InputCaret> caret_;
    bool focused_ = false;
    double blinkStart_ = 0;
};

}  // namespace engine
