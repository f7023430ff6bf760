/*
 * Runs one reusable message box, either a notice with a single button or a question with submit
 * and cancel. Build makes the box and stores its references, Awake hides it and registers it with
 * the back key, and each Show replaces the text, the handlers and the visible buttons of the one
 * before. ShowDetail adds a smaller text to the message now showing. There is no queue: a second
 * Show takes over the box at once.
 */
#include "frame/MessageController.h"

#include "frame/BackKey.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

void MessageController::Awake() {
    Hide();
    // The back key cancels as the cancel button would, or only closes a box without one.
    BackKey::AddDialog(
        *this, [this] { return panel && panel->activeInHierarchy(); },
        [this] {
            // Show switches the cancel button off for a notice but leaves its old handlers in
            // place, so its active flag has to be checked before pressing it. Otherwise the back
            // key could run the cancel action of an earlier question.
            if (cancel_btn && cancel_btn->gameObject().activeSelf())
                cancel_btn->Press();
            else
                Hide();
        },
        [this] {
            if (submit_btn) submit_btn->Press();
        });
}

// A cancelAction turns the box into a question: it brings up the cancel button and changes the
// submit label. With allowHideSubmit false a press on submit leaves the box open, and closing it
// is up to the caller.
void MessageController::Show(const std::string& message, engine::Callback<> submitAction, bool allowHideSubmit,
                             engine::Callback<> cancelAction) {
    if (panel) panel->SetActive(true);
    if (message_txt) message_txt->SetText(message);
    // Removes the detail of the previous message and gives the message its full height again.
    // ShowDetail therefore has to be called after Show.
    SetDetailShown(false);
    if (submit_btn) {
        // The box is shared, so handlers left from the last message would run again with the new
        // ones.
        submit_btn->onClick.Clear();
        // Hide is added ahead of the action so that the action may call Show for a follow-up box,
        // which a later Hide would close again.
        if (allowHideSubmit) submit_btn->onClick.Add(engine::Callback<>::Bind(this, &MessageController::Hide));
        if (submitAction) submit_btn->onClick.Add(std::move(submitAction));
    }
    // A question has yes and no; a notice alone (an error, a result) is acknowledged.
    if (submit_btn)
        if (engine::GameObject* label = submit_btn->gameObject().Find("Text"))
            if (auto* text = label->GetComponent<engine::Text>())
                text->SetText(cancelAction ? "بله" : "باشه");
    if (!cancel_btn) return;
    // The submit label and this line test cancelAction, so both have to come before it is moved
    // into the button.
    cancel_btn->gameObject().SetActive(static_cast<bool>(cancelAction));
    if (cancelAction) {
        cancel_btn->onClick.Clear();
        cancel_btn->onClick.Add(std::move(cancelAction));
        // Cancelling closes the box whatever allowHideSubmit says; that flag is for submit alone.
        cancel_btn->onClick.Add(engine::Callback<>::Bind(this, &MessageController::Hide));
    }
}

void MessageController::ShowDetail(const std::string& detail) {
    if (!detail_txt) return;
    detail_txt->SetText(detail);
    SetDetailShown(true);
}

// The message gives the lower part of its area to the detail while one shows.
void MessageController::SetDetailShown(bool shown) {
    // Both labels are needed, since the height is shared between them.
    if (!detail_txt || !message_txt) return;
    detail_txt->gameObject().SetActive(shown);
    if (auto* rect = message_txt->gameObject().GetComponent<engine::RectTransform>()) {
        engine::Vec2 size = rect->sizeDelta();
        // Worked out from the stored full height and not from the current one, so repeated calls
        // do not shrink the message further. With a full height of 460 and a detail of 200 the
        // message gets 260 while the detail shows, and 460 again afterwards.
        size.y = messageHeight_ - (shown ? detailHeight_ : 0);
        rect->SetSizeDelta(size);
    }
}

void MessageController::Hide() {
    if (panel) panel->SetActive(false);
}

MessageController& MessageController::Build(engine::GameObject& parent, const UiKit& kit) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float buttonHeight = theme.Size("buttonHeight");
    const engine::Vec2 boxSize{theme.Size("dialogWidth"), 620};
    // Two buttons, the spacing between them and a padding at each side fill the box: a width of
    // 800 with padding 20 and spacing 10 gives 375 for each button.
    const engine::Vec2 buttonSize{(boxSize.x - 2 * pad - theme.Size("spacing")) / 2, buttonHeight};

    engine::GameObject& root = kit.MakeRect(parent, "MessageBox", {0, 0});
    UiKit::Fill(root);
    // The window is the part that is shown and hidden. The controller goes on root above it, so
    // Hide never switches off the object that carries the component.
    engine::GameObject& window = kit.MakeRect(root, "Window", {0, 0});
    UiKit::Fill(window);
    // The dimmer takes every tap, so nothing behind the box can be pressed.
    auto& dim = kit.MakeFill(window, "Dim", theme.Color("shadow"), {0, 0});
    UiKit::Fill(dim.gameObject());

    auto& box = kit.MakePanel(window, "Panel", theme.Color("panel"), boxSize);
    UiKit::Place(box.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, boxSize);
    // The three paddings lie above the text, between text and buttons, and below the buttons.
    const engine::Vec2 textSize{boxSize.x - 2 * pad, boxSize.y - buttonHeight - 3 * pad};
    auto& text = kit.MakeLabel(box.gameObject(), "Message", "", theme.Size("textNormal"), theme.Color("text"),
                               textSize);
    UiKit::Place(text.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -pad}, textSize);
    const engine::Vec2 detailSize{textSize.x, 200};
    auto& detail = kit.MakeLabel(box.gameObject(), "Detail", "", theme.Size("textSmall"),
                                 theme.Color("textDim"), detailSize, engine::HAlign::Center);
    // The detail stands one padding above the buttons, on the same lower edge as the full message.
    // The message hangs from its top edge, so once shortened by the detail's height it ends
    // exactly where the detail begins.
    UiKit::Place(detail.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, buttonHeight + 2 * pad}, detailSize);
    if (kit.fonts().latinDigits != engine::kNoFont) detail.font = kit.fonts().latinDigits;
    // The detail runs left to right, unlike the Persian message, and takes the Latin digit font
    // when the kit has one.
    detail.direction = engine::BaseDirection::LeftToRight;
    detail.gameObject().SetActive(false);

    // Right to left: the submit button stands on the right.
    auto& submit = kit.MakeButton(box.gameObject(), "Submit", "بله", theme.Color("buttonGreen"), buttonSize);
    UiKit::Place(submit.gameObject(), {1, 0}, {1, 0}, {-pad, pad}, buttonSize);
    auto& cancel = kit.MakeButton(box.gameObject(), "Cancel", "خیر", theme.Color("buttonRed"), buttonSize);
    UiKit::Place(cancel.gameObject(), {0, 0}, {0, 0}, {pad, pad}, buttonSize);

    auto& controller = root.AddComponent<MessageController>();
    controller.panel = window;
    controller.message_txt = text;
    controller.detail_txt = detail;
    // These heights are what SetDetailShown calculates with, so they must match the sizes the two
    // labels were built with.
    controller.messageHeight_ = textSize.y;
    controller.detailHeight_ = detailSize.y;
    controller.submit_btn = submit;
    controller.cancel_btn = cancel;
    return controller;
}
