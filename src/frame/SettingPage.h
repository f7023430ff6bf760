#pragma once
#include <string>

#include "frame/StateBase.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Toggle;
class UiImage;
}  // namespace engine
class UiKit;

/// The settings page: the sound switch, the two contact links and the two buttons that move
/// the progress to another device (their actions are the owner's: `backup_btn`, `restore_btn`). The switch is saved in
/// the plain store under "Sound" (1 on, 0 off; 1 when never set) and applied to the master
/// mixer. The links open through the platform, which refuses addresses of schemes it does
/// not allow.
///
/// The component lives outside `root`, so hiding the page keeps it listening to the pages.
class SettingPage : public StateBase {
public:
    static constexpr const char* SoundKey = "Sound";

    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Toggle> sound_toggle;
    /// The speaker beside the switch: on or crossed out, as the switch stands.
    engine::Ref<engine::UiImage> sound_icon;
    engine::Ref<engine::Button> back_btn;
    /// The contact addresses on Eitaa and Telegram.
    std::string eitaa;
    std::string telegram;
    engine::Ref<engine::Button> tel_btn;
    engine::Ref<engine::Button> eitaa_btn;
    engine::Ref<engine::Button> backup_btn;
    engine::Ref<engine::Button> restore_btn;

    /// Back to the main menu.
    void MainMenu();
    /// Saves and applies what the switch shows now (the argument is not read).
    void SetSound(bool value);
    /// Opens an address through the platform; an empty one is logged and skipped, and one
    /// the platform cannot open is told to the player in the message box.
    void OpenUrl(const std::string& address);

    /// Also closes on the back key (BackKey).
    void Awake() override;
    void Start() override;
    void UpdateAction(State state) override;

    /// Builds the page under `canvas` (a dialog over a dimmer that takes every tap, with the
    /// title, the sound switch, the two contact buttons, the progress backup and restore
    /// buttons, the back button and the version
    /// label; the dimmer is `root`, the widgets its children) and the SettingPage on a child
    /// "SettingPage" with every reference set; the addresses come from the scene's
    /// engine::Settings service.
    static SettingPage& Build(engine::GameObject& canvas, const UiKit& kit);

    static constexpr const char* LinkFailedText = "این پیوند باز نشد. نشانی را در مرورگر خود باز کنید.";

private:
    void ApplySound(bool on);
    const UiKit* kit_ = nullptr;
};
