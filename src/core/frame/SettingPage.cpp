/*
 * Builds the settings page in code and runs it. Build creates the widgets and stores pointers to
 * them in the page; Start then restores the saved sound choice and wires the buttons. UpdateAction
 * shows or hides the panel as the game state changes. A click on the switch goes through SetSound
 * to the plain store and on to the sound controller, while the contact buttons go through OpenUrl
 * to the device platform.
 */
#include "core/frame/SettingPage.h"

#include "core/frame/GameManager.h"
#include "core/frame/ScreenWiring.h"
#include "core/frame/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/device/IDevicePlatform.h"
#include "platform/settings/Settings.h"
#include "platform/store/PlainStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "presentation/SoundController.h"

using Korvel::Client::Sound::SoundController;
using Korvel::SpecialData::Language::Default;

// Hides the panel, not the page's own object, so the component stays active to react to state
// changes. SetSound is bound only after the switch holds the saved value, so restoring the choice
// does not run it and write the value back.
void SettingPage::Start() {
    if (root) root->SetActive(false);
    engine::PlainStore* store = scene().Service<engine::PlainStore>();
    // With no saved choice or no store the sound is on; a stored value other than 1 means off.
    const bool on = (store ? store->GetInt(SoundKey, 1) : 1) == 1;
    if (sound_toggle) {
        sound_toggle->SetIsOn(on, false);
        sound_toggle->onValueChanged.Clear();
        sound_toggle->onValueChanged.Add(engine::Callback<bool>::Bind(this, &SettingPage::SetSound));
    }
    // Applied at once, so a saved mute takes effect before the page is ever opened.
    ApplySound(sound_toggle ? sound_toggle->isOn() : on);
    // The lambdas read the address at the click, so a value assigned to the field after Start
    // still counts.
    SetOnlyClick(eitaa_btn, [this] { OpenUrl(eitaa); });
    SetOnlyClick(tel_btn, [this] { OpenUrl(telegram); });
    SetOnlyClick(back_btn, engine::Callback<>::Bind(this, &SettingPage::MainMenu));
}

// States other than these two leave the panel as it is.
void SettingPage::UpdateAction(State state) {
    if (!root) return;
    if (state == State::MainMenu) root->SetActive(false);
    if (state == State::Setting) root->SetActive(true);
}

void SettingPage::MainMenu() { GameManager::SetState(State::MainMenu); }

// Reads the switch itself rather than the argument. Without a store the choice still reaches the
// mixer, but is lost when the game closes.
void SettingPage::SetSound(bool /*value*/) {
    if (!sound_toggle) return;
    const bool on = sound_toggle->isOn();
    if (engine::PlainStore* store = scene().Service<engine::PlainStore>())
        store->SetInt(SoundKey, on ? 1 : 0);
    else
        engine::Log::Error("SettingPage: no plain store, the sound choice is not saved");
    ApplySound(on);
}

// Without a sound controller nothing is muted or unmuted; the saved choice is not touched, so a
// later Start can still apply it.
void SettingPage::ApplySound(bool on) {
    SoundController* sound = SoundController::Instance();
    if (!sound) return;
    if (on)
        sound->UnMuteMasterMixer();
    else
        sound->MuteMasterMixer();
}

void SettingPage::OpenUrl(const std::string& address) {
    if (address.empty()) {
        engine::Log::Warning("SettingPage: no contact address set");
        return;
    }
    engine::IDevicePlatform* platform = scene().Service<engine::IDevicePlatform>();
    if (!platform) {
        engine::Log::Error("SettingPage: no device platform to open " + address);
        return;
    }
    platform->OpenUrl(address);  // refusals are logged by the platform
}

// The new page belongs to its game object and is returned by reference. Start works with the
// pointers and addresses set here, so they must be in place before it runs.
SettingPage& SettingPage::Build(engine::GameObject& canvas, const UiKit& kit) {
    const UiTheme& theme = kit.theme();
    const float padding = theme.Size("padding");
    const float header = theme.Size("headerHeight");
    const float footer = theme.Size("footerHeight");

    engine::GameObject& pageObject = kit.MakeRect(canvas, "SettingPage", {0, 0});
    UiKit::Fill(pageObject);
    auto& page = pageObject.AddComponent<SettingPage>();
    // Without the settings service both addresses keep their initial values; OpenUrl answers an
    // empty one with a warning.
    if (const engine::Settings* settings = canvas.scene().Service<engine::Settings>()) {
        page.eitaa = settings->eitaa;
        page.telegram = settings->telegram;
    }

    // Between the header and the footer, which stay as they were when the page opened.
    engine::UiImage& panel = kit.MakePanel(pageObject, "Root", theme.Color("panel"), {0, 0});
    UiKit::Fill(panel.gameObject(), padding, footer + padding, padding, header + padding);
    page.root = &panel.gameObject();
    engine::GameObject& body = panel.gameObject();

    const float width = 880;
    engine::Text& title = kit.MakeLabel(body, "Title", "", theme.Size("textTitle"), theme.Color("accent"), {width, 130},
                                        engine::HAlign::Center, true, true);
    UiKit::Place(title.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -padding}, {width, 130});
    Localise(title, Default::Setting);

    // The sound row: icon and name at the right, the switch at the left.
    const float rowHeight = 140;
    engine::UiImage& row = kit.MakePanel(body, "SoundRow", theme.Color("panelLight"), {width, rowHeight});
    // Vertical offsets count down from the panel's top: this row covers 200 to 340, the contact
    // title 400 to 510, and the link buttons start at 530. A taller row means moving everything
    // below it.
    UiKit::Place(row.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -200}, {width, rowHeight});
    const float icon = theme.Size("iconMedium");
    engine::UiImage& speaker = kit.MakeIcon(row.gameObject(), "Icon", "sound_on", {icon, icon});
    UiKit::Place(speaker.gameObject(), {1, 0.5f}, {1, 0.5f}, {-padding, 0}, {icon, icon});
    engine::Text& soundName = kit.MakeLabel(row.gameObject(), "Name", "", theme.Size("textTitle"), theme.Color("text"),
                                            {400, rowHeight}, engine::HAlign::Right, true, true);
    // Skips the icon and the padding on both sides of it, so the name ends one padding to the left
    // of the icon.
    UiKit::Place(soundName.gameObject(), {1, 0.5f}, {1, 0.5f}, {-2 * padding - icon, 0}, {400, rowHeight});
    Localise(soundName, Default::Sound);
    engine::Toggle& toggle = kit.MakeToggle(row.gameObject(), "SoundToggle", {200, 96});
    UiKit::Place(toggle.gameObject(), {0, 0.5f}, {0, 0.5f}, {2 * padding, 0}, {200, 96});
    page.sound_toggle = &toggle;

    engine::Text& contact = kit.MakeLabel(body, "ContactTitle", "", theme.Size("textTitle"), theme.Color("textDim"),
                                          {width, 110}, engine::HAlign::Center, true, true);
    UiKit::Place(contact.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -400}, {width, 110});
    Localise(contact, Default::Contact_US);

    // The two links sit half a padding either side of the centre line. With a padding of 24 each
    // is 416 wide and the gap is 24, so the pair takes 856 of the 880.
    const engine::Vec2 linkSize{width / 2 - padding, theme.Size("buttonHeight")};
    engine::Button& telegramButton = MakeLocalisedButton(kit, body, "Telegram", Default::Telegram,
                                                         theme.Color("buttonBlue"), linkSize, "chat");
    UiKit::Place(telegramButton.gameObject(), {0.5f, 1}, {1, 1}, {-padding / 2, -530}, linkSize);
    page.tel_btn = &telegramButton;
    engine::Button& eitaaButton = MakeLocalisedButton(kit, body, "Eitaa", Default::Ieita, theme.Color("button"),
                                                      linkSize, "chat");
    UiKit::Place(eitaaButton.gameObject(), {0.5f, 1}, {0, 1}, {padding / 2, -530}, linkSize);
    page.eitaa_btn = &eitaaButton;

    const engine::Vec2 backSize{560, theme.Size("buttonHeight")};
    engine::Button& back = MakeLocalisedButton(kit, body, "Back", Default::Mainmenu, theme.Color("buttonGreen"),
                                               backSize, "castle");
    // Anchored to the bottom edge, unlike the rows above, so its distance from the footer stays
    // the same when the panel height changes.
    UiKit::Place(back.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 2 * padding}, backSize);
    page.back_btn = &back;
    return page;
}
