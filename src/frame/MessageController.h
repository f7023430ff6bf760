#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class UiKit;

/// The modal message box with a submit and an optional cancel button.
class MessageController : public engine::Component {
public:
    struct Statics {
        engine::Ref<MessageController> instance;
    };

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> message_txt;
    engine::Ref<engine::Button> submit_btn;
    engine::Ref<engine::Button> cancel_btn;

    /// The current scene's message box, once it has been created.
    static MessageController* instance();

    /// Shows `message`. Submit runs Hide (when `allowHideSubmit`) and then `submitAction`;
    /// without a `cancelAction` the cancel button is hidden, otherwise it runs
    /// `cancelAction` and then Hide. Earlier actions of both buttons are dropped.
    void Show(const std::string& message, engine::Callback<> submitAction, bool allowHideSubmit = true,
              engine::Callback<> cancelAction = nullptr);
    void Hide();

    void Awake() override;
    void OnDestroy() override;

    /// The box under `parent`: "MessageBox" (holding the controller) with the hidden
    /// full-screen "Window": a dimmer and a panel with the message, "Submit" and "Cancel".
    static MessageController& Build(engine::GameObject& parent, const UiKit& kit);
};
