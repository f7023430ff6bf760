#pragma once
#include <string>

#include "core/SceneSingleton.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class UiKit;

/// The modal message box with a submit and an optional cancel button; one per scene (a
/// second one removes itself, see SceneSingleton).
class MessageController
    : public Korvel::Helper::Singleton::SceneSingleton<MessageController, Korvel::Helper::Singleton::FindInScene> {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> message_txt;
    /// A line under the message for what the player may need to type (a file path): Latin
    /// digits, left to right, cut inside long words; hidden unless ShowDetail gives one.
    engine::Ref<engine::Text> detail_txt;
    engine::Ref<engine::Button> submit_btn;
    engine::Ref<engine::Button> cancel_btn;

    /// The current scene's message box, once it has been created.
    static MessageController* instance() { return Instance(); }

    /// Shows `message`. Submit runs Hide (when `allowHideSubmit`) and then `submitAction`;
    /// without a `cancelAction` the cancel button is hidden, otherwise it runs
    /// `cancelAction` and then Hide. Earlier actions of both buttons are dropped. Submit
    /// reads "بله" (yes) beside a cancel button and "باشه" (OK) alone.
    void Show(const std::string& message, engine::Callback<> submitAction, bool allowHideSubmit = true,
              engine::Callback<> cancelAction = nullptr);
    void Hide();
    /// Adds `detail` under the message of the box shown now (Show hides it again).
    void ShowDetail(const std::string& detail);

    void Awake() override;

    /// The box under `parent`: "MessageBox" (holding the controller) with the hidden
    /// full-screen "Window": a dimmer and a panel with the message, "Submit" and "Cancel".
    static MessageController& Build(engine::GameObject& parent, const UiKit& kit);

private:
    void SetDetailShown(bool shown);
    float messageHeight_ = 0, detailHeight_ = 0;
};
