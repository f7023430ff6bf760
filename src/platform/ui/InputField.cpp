/*
 * Holds the text of an entry field and keeps its label, placeholder and caret in step with it.
 * SetText and ProcessInput both sanitize, cut at the limit and refresh through Show before they
 * notify, so listeners find the label already updated. BeginEdit and EndEdit bracket the focus,
 * outside which ProcessInput ignores typing.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/InputCaret.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TypedText.h"

namespace engine {

void InputField::SetText(std::string_view utf8, bool notify) {
    std::string clean = SanitizeTypedText(utf8);
    if (characterLimit > 0) clean = std::string(FirstCharacters(clean, size_t(characterLimit)));
    // Compared after cleaning, so input that cleans to the present text raises no event.
    if (clean == text_) return;
    text_ = std::move(clean);
    Show();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetTextComponent(Text* text) {
    text_component_ = text;
    Show();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    Show();
}

void InputField::Start() {
    Show();
}

void InputField::Show() {
    if (Text* t = text_component_.get()) t->SetText(text_);
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

bool InputField::CaretShown() const {
    // A period of zero or less gives a steady caret and keeps zero out of the fmod below.
    if (!focused_ || caretBlinkPeriod <= 0) return focused_;
    const double t = time().unscaledTime - blinkStart_;
    // With a period of 1 the bar shows from 0 to 0.5 seconds and hides until 1.
    return std::fmod(t, double(caretBlinkPeriod)) < caretBlinkPeriod * 0.5;
}

void InputField::EnsureCaret() {
    Text* text = text_component_.get();
    if (caret_ || !text) return;
    GameObject& object = text->gameObject().CreateChild("Caret");
    RectTransform& rt = RectTransform::Of(object);
    // The caret's local space is the label's: anchored at the label's pivot, no offset.
    rt.SetAnchors(text->rectTransform().pivot());
    rt.SetAnchoredPosition({0, 0});
    rt.SetSizeDelta({0, 0});
    InputCaret& caret = object.AddComponent<InputCaret>();
    caret.field = this;
    // The bar must not stop pointer rays over the label.
    caret.raycastTarget = false;
    caret_ = &caret;
}

void InputField::BeginEdit() {
    if (focused_) return;
    focused_ = true;
    blinkStart_ = time().unscaledTime;
    EnsureCaret();
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls EndEdit again returns at once.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

bool InputField::ProcessInput(const Input& input) {
    if (!focused_ || !IsInteractable()) return false;
    std::string next = text_;
    for (int i = 0; i < input.backspacesThisFrame(); ++i) EraseLastCharacter(next);
    next += SanitizeTypedText(input.textThisFrame());
    if (characterLimit > 0) next = std::string(FirstCharacters(next, size_t(characterLimit)));
    // Edits are made on a copy, so a frame with no net change neither notifies nor restarts the
    // blink.
    if (next != text_) {
        text_ = std::move(next);
        blinkStart_ = time().unscaledTime;
        Show();
        onValueChanged.Invoke(text_);
    }
    // Enter is only reported; the field stays focused until EndEdit is called.
    return input.enterThisFrame();
}

}  // namespace engine
