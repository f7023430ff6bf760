/*
 * Builds the settings dialog and runs its sound switch, contact links and way back to the main
 * menu. Build creates the objects and fills the component's fields; Start then hides the dialog,
 * restores the saved sound choice and binds the clicks. Showing and hiding follow the game state
 * through UpdateAction, so closing the dialog means asking GameManager for the main menu. A flick
 * of the switch goes through SetSound, which stores the choice, to ApplySound, which sets the icon
 * and the mixer.
 */
#include "frame/SettingPage.h"

#include "frame/BackKey.h"
#include "frame/GameManager.h"
#include "frame/MessageController.h"
#include "frame/VersionShowe.h"
#include "frame/kit/ScreenWiring.h"
#include "frame/kit/UiKit.h"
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

void SettingPage::Awake() {
    // The dialog counts as open while root is active, and the back key closes it as the back
    // button does, through MainMenu.
    BackKey::AddDialog(*this, [this] { return root && root->activeSelf(); }, [this] { MainMenu(); });
}

void SettingPage::Start() {
    if (root) root->SetActive(false);
    engine::PlainStore* store = scene().Service<engine::PlainStore>();
    // Sound is on when nothing has been saved or the scene has no store; a stored value other than
    // 1 means off.
    const bool on = (store ? store->GetInt(SoundKey, 1) : 1) == 1;
    if (sound_toggle) {
        sound_toggle->SetIsOn(on, false);
        sound_toggle->onValueChanged.Clear();
        // Bound after the stored value is set, so restoring the choice does not run SetSound and
        // save it again.
        sound_toggle->onValueChanged.Add(engine::Callback<bool>::Bind(this, &SettingPage::SetSound));
    }
    ApplySound(sound_toggle ? sound_toggle->isOn() : on);
    SetOnlyClick(eitaa_btn, [this] { OpenUrl(eitaa); });
    SetOnlyClick(tel_btn, [this] { OpenUrl(telegram); });
    SetOnlyClick(back_btn, engine::Callback<>::Bind(this, &SettingPage::MainMenu));
}

void SettingPage::UpdateAction(State state) {
    if (!root) return;
    // States other than these two leave the dialog as it is.
    if (state == State::MainMenu) root->SetActive(false);
    if (state == State::Setting) root->SetActive(true);
}

// Changes the game state alone; the dialog goes away when UpdateAction receives MainMenu.
void SettingPage::MainMenu() { GameManager::SetState(State::MainMenu); }

void SettingPage::SetSound(bool /*value*/) {
    if (!sound_toggle) return;
    // The switch itself is read, not the argument, so what is saved matches what it shows.
    const bool on = sound_toggle->isOn();
    if (engine::PlainStore* store = scene().Service<engine::PlainStore>())
        store->SetInt(SoundKey, on ? 1 : 0);
    else
        engine::Log::Error("SettingPage: no plain store, the sound choice is not saved");
    ApplySound(on);
}

void SettingPage::ApplySound(bool on) {
    if (sound_icon && kit_) sound_icon->SetSprite(kit_->SpriteNamed(on ? "sound_on" : "sound_off"));
    SoundController* sound = SoundController::Instance();
    // Without a controller the icon has already been changed and the mixer is left alone.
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
    if (platform->OpenUrl(address)) return;  // refusals are logged by the platform
    if (MessageController* box = MessageController::instance()) {
        // Show has to come first because it hides the detail line. With neither a submit nor a
        // cancel action the box has one button, which just closes it.
        box->Show(LinkFailedText, nullptr);
        box->ShowDetail(address);
    }
}

SettingPage& SettingPage::Build(engine::GameObject& canvas, const UiKit& kit) {
    const UiTheme& theme = kit.theme();
    const float padding = theme.Size("padding");
    const float spacing = theme.Size("spacing");
    const float buttonHeight = theme.Size("buttonHeight");

    engine::GameObject& pageObject = kit.MakeRect(canvas, "SettingPage", {0, 0});
    UiKit::Fill(pageObject);
    auto& page = pageObject.AddComponent<SettingPage>();
    if (const engine::Settings* settings = canvas.scene().Service<engine::Settings>()) {
        page.eitaa = settings->eitaa;
        page.telegram = settings->telegram;
    }

    // A dialog over the dimmed screen: the dimmer takes every tap, so the footer cannot
    // change the page under it (only the main menu closes it).
    engine::UiImage& dimmer = kit.MakeFill(pageObject, "Root", theme.Color("shadow"), {0, 0});
    UiKit::Fill(dimmer.gameObject());
    // Root is a child of the page object, so hiding the dialog leaves the object that carries this
    // component active.
    page.root = &dimmer.gameObject();
    engine::GameObject& body = dimmer.gameObject();

    // Rows from the top down; the dialog is as tall as they are.
    const float width = theme.Size("dialogWidth");
    const float inner = width - 2 * padding;
    const float rowHeight = buttonHeight + 2 * spacing;
    const float smallRow = 2 * theme.Size("textSmall");
    // This sum must match the steps y takes below, plus a padding at the top and bottom; a new row
    // has to be added to both. With padding 20, spacing 10, button height 100 and small text 30
    // the height is 940: y starts at 450, and the version row runs from -390 to -450, 20 above the
    // bottom edge.
    const float height = padding + buttonHeight + spacing + rowHeight + 2 * spacing + 2 * (buttonHeight + buttonHeight) +
                         padding + 3 * padding + buttonHeight + spacing + smallRow + padding;
    engine::UiImage& frame = kit.MakePanel(body, "Dialog", theme.Color("panel"), {width, height});
    UiKit::Place(frame.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, height});
    float y = height / 2 - padding;
    // Captures y by reference, so a call uses the cursor's current value as the row's top edge.
    // Positions count from the centre of body, which is also the dialog's centre.
    auto row = [&](engine::GameObject& object, engine::Vec2 size, float x = 0, float pivotX = 0.5f) {
        UiKit::Place(object, {0.5f, 0.5f}, {pivotX, 1}, {x, y}, size);
    };

    engine::Text& title = kit.MakeLabel(body, "Title", "", theme.Size("textTitle"), theme.Color("accent"),
                                        {inner, buttonHeight}, engine::HAlign::Center, true, true);
    row(title.gameObject(), {inner, buttonHeight});
    Localise(title, Default::Setting);
    y -= buttonHeight + spacing;

    // The sound row: icon and name at the right, the switch at the left.
    engine::UiImage& soundRow = kit.MakePanel(body, "SoundRow", theme.Color("panelLight"), {inner, rowHeight});
    row(soundRow.gameObject(), {inner, rowHeight});
    const float icon = theme.Size("iconMedium");
    const engine::Vec2 switchSize{2 * buttonHeight, buttonHeight - spacing};
    engine::UiImage& speaker = kit.MakeIcon(soundRow.gameObject(), "Icon", "sound_on", {icon, icon});
    UiKit::Place(speaker.gameObject(), {1, 0.5f}, {1, 0.5f}, {-2 * padding, 0}, {icon, icon});
    // Takes the width left between icon and switch: 3 paddings and the icon on the right, 3
    // paddings and the switch on the left. With inner 860, padding 20, icon 60 and a switch 200
    // wide, the name gets 480.
    const engine::Vec2 nameSize{inner - 6 * padding - icon - switchSize.x, rowHeight};
    engine::Text& soundName = kit.MakeLabel(soundRow.gameObject(), "Name", "", theme.Size("textTitle"),
                                            theme.Color("text"), nameSize, engine::HAlign::Right, true, true);
    UiKit::Place(soundName.gameObject(), {1, 0.5f}, {1, 0.5f}, {-3 * padding - icon, 0}, nameSize);
    Localise(soundName, Default::Sound);
    engine::Toggle& toggle = kit.MakeToggle(soundRow.gameObject(), "SoundToggle", switchSize);
    UiKit::Place(toggle.gameObject(), {0, 0.5f}, {0, 0.5f}, {2 * padding, 0}, switchSize);
    page.sound_toggle = &toggle;
    page.sound_icon = &speaker;
    // Kept as a pointer for ApplySound to look up sprites, so the kit must outlive the page.
    page.kit_ = &kit;
    y -= rowHeight + 2 * spacing;

    engine::Text& contact = kit.MakeLabel(body, "ContactTitle", "", theme.Size("textTitle"), theme.Color("textDim"),
                                          {inner, buttonHeight}, engine::HAlign::Center, true, true);
    row(contact.gameObject(), {inner, buttonHeight});
    Localise(contact, Default::Contact_US);
    y -= buttonHeight;

    // Right to left: Telegram first, at the right.
    const engine::Vec2 linkSize{(inner - spacing) / 2, buttonHeight};
    engine::Button& telegramButton = MakeLocalisedButton(kit, body, "Telegram", Default::Telegram,
                                                         theme.Color("buttonBlue"), linkSize, "chat");
    // The pivot of 1 puts the button's right edge at inner / 2, and the other link mirrors it with
    // pivot 0. With inner 860 and spacing 10 both are 425 wide, leaving the 10 between them.
    row(telegramButton.gameObject(), linkSize, inner / 2, 1);
    page.tel_btn = &telegramButton;
    engine::Button& eitaaButton = MakeLocalisedButton(kit, body, "Eitaa", Default::Ieita, theme.Color("button"),
                                                      linkSize, "chat");
    row(eitaaButton.gameObject(), linkSize, -inner / 2, 0);
    page.eitaa_btn = &eitaaButton;
    y -= buttonHeight + padding;

    // Moving the progress to another device: the code goes out (backup) and comes in (restore).
    engine::Text& transfer = kit.MakeLabel(body, "TransferTitle", "انتقال پیشرفت به دستگاه دیگر", theme.Size("textTitle"),
                                           theme.Color("textDim"), {inner, buttonHeight}, engine::HAlign::Center, true,
                                           true);
    row(transfer.gameObject(), {inner, buttonHeight});
    y -= buttonHeight;
    // Shares linkSize and the edges of the contact links, so the two pairs line up in columns.
    engine::Button& backupButton =
        kit.MakeButton(body, "Backup", "پشتیبان‌گیری", theme.Color("buttonBlue"), linkSize, "arrow_up");
    row(backupButton.gameObject(), linkSize, inner / 2, 1);
    page.backup_btn = &backupButton;
    engine::Button& restoreButton =
        kit.MakeButton(body, "Restore", "بازیابی", theme.Color("button"), linkSize, "arrow_down");
    row(restoreButton.gameObject(), linkSize, -inner / 2, 0);
    page.restore_btn = &restoreButton;
    y -= buttonHeight + 3 * padding;

    const engine::Vec2 backSize{inner, buttonHeight};
    engine::Button& back = MakeLocalisedButton(kit, body, "Back", Default::Mainmenu, theme.Color("buttonGreen"),
                                               backSize, "castle");
    row(back.gameObject(), backSize);
    page.back_btn = &back;
    y -= buttonHeight + spacing;

    VersionShowe& version = VersionShowe::Build(body, kit);
    row(version.gameObject(), {inner, smallRow});
    // Root is still active at this point; Start hides it.
    return page;
}
