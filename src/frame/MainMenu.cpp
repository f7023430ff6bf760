/*
 * Switches between pages and fits the surrounding menu to each of them. A page method sets the
 * game state, then disables the button of the page just opened and turns the currencies on;
 * UpdateAction takes a state and applies the layout chosen for it. Locked pages and the locked
 * merge button end in ShowBubble instead, which points the Guide at the button. Unlock checks and
 * event battles are asked of callbacks that may be unset.
 */
#include "frame/MainMenu.h"

#include <optional>

#include "frame/GameManager.h"
#include "frame/Guide.h"
#include "frame/kit/ScreenWiring.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// What each page shows of the menu; the settings page leaves everything as it was.
struct Layout {
    // LayoutFor fills these by position, so a change of order or a new field must be carried into
    // each of its rows.
    bool header, show, footer, setting, cancelling, powerUp;
};

std::optional<Layout> LayoutFor(GameState state, bool eventRunning) {
    switch (state) {
        case GameState::MainMenu:
            // A running event changes this page alone: forge page, footer and settings button go
            // away and the cancel panel takes their place.
            return eventRunning ? Layout{true, false, false, false, true, true}
                                : Layout{true, true, true, true, false, true};
        case GameState::Card:
        case GameState::Upgrade:
            return Layout{false, false, true, false, false, false};
        case GameState::Shop:
            return Layout{true, false, true, false, false, false};
        case GameState::GamePlay:
            return Layout{true, false, false, false, false, true};
        case GameState::Setting:
            return std::nullopt;
    }
    return std::nullopt;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The centre of a widget in canvas space, where the bubble points.
engine::Vec3 CentreOf(const engine::Button& button) {
    const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return button.transform().position();
    // The rectangle is given by its corner: x = 100 with a width of 80 gives 140. The centre does
    // not depend on the button's pivot, as the transform's position would.
    const engine::Rect r = rect->WorldRect();
    return {r.x + r.width / 2, r.y + r.height / 2, button.transform().position().z};
}

}  // namespace

void MainMenu::Init() {
    ShowMainMenu();
    SetOnlyClick(upgrade_btn, engine::Callback<>::Bind(this, &MainMenu::ShowMap));
    SetOnlyClick(mainMenu_btn, engine::Callback<>::Bind(this, &MainMenu::ShowMainMenu));
    SetOnlyClick(card_btn, engine::Callback<>::Bind(this, &MainMenu::ShowCard));
    SetOnlyClick(shop_btn, engine::Callback<>::Bind(this, &MainMenu::ShowShop));
    SetOnlyClick(setting_btn, engine::Callback<>::Bind(this, &MainMenu::ShowSetting));
    SetOnlyClick(_cancelEvent_btn, engine::Callback<>::Bind(this, &MainMenu::OnCancelEvent));
    // Added to the listeners already there, not put in their place, so a second Init would add it
    // twice.
    if (merge_btn) merge_btn->onClick.Add(engine::Callback<>::Bind(this, &MainMenu::ShowMergeLocked));
}

void MainMenu::ShowMainMenu() {
    GameManager::SetState(State::MainMenu);
    SelectButton(mainMenu_btn);
    SetShown(_currencies_obj, true);
    if (mergeInit) mergeInit();
}

void MainMenu::ShowMap() {
    // Leaves before any state changes, so a refused press keeps the current page and its selected
    // button.
    if (!Reached(_unlockShowMap)) return ShowLocked(_unlockShowMap, upgrade_btn);
    GameManager::SetState(State::Upgrade);
    SelectButton(upgrade_btn);
    SetShown(_currencies_obj, true);
}

void MainMenu::ShowCard() {
    GameManager::SetState(State::Card);
    SelectButton(card_btn);
    SetShown(_currencies_obj, true);
}

void MainMenu::ShowShop() {
    if (!Reached(_unlockShop)) return ShowLocked(_unlockShop, shop_btn);
    GameManager::SetState(State::Shop);
    SelectButton(shop_btn);
    SetShown(_currencies_obj, true);
}

// No button is selected here, so the footer keeps marking the page that settings were opened from.
void MainMenu::ShowSetting() { GameManager::SetState(State::Setting); }

void MainMenu::StartGame() { GameManager::SetState(State::GamePlay); }

void MainMenu::SetHeaderMain(const std::string& title) {
    if (title_txt) title_txt->SetText(title);
}

// The level comes first although it is y: a lock of {2, 5} ends in "5-2".
std::string MainMenu::AccessMessage(Vector2Int lock) {
    return AccessText + std::to_string(lock.y) + "-" + std::to_string(lock.x);
}

void MainMenu::UpdateAction(State state) {
    const std::optional<Layout> layout = LayoutFor(state, eventRunning && eventRunning());
    if (!layout) return;
    SetShown(header, layout->header);
    // The forge page is driven by its animator and not switched off, so it can play its way out.
    if (craftAnimatorPage) craftAnimatorPage->SetBool("Show", layout->show);
    SetShown(footer, layout->footer);
    if (setting_btn) setting_btn->gameObject().SetActive(layout->setting);
    SetShown(_cancellingPanel, layout->cancelling);
    SetShown(_powerUpHud, layout->powerUp);
}

// The disabled button marks the open page and cannot be pressed again. No page method passes
// merge_btn, so each call leaves it enabled.
void MainMenu::SelectButton(const engine::Ref<engine::Button>& current) {
    for (const engine::Ref<engine::Button>* button : {&mainMenu_btn, &upgrade_btn, &card_btn, &shop_btn, &merge_btn})
        if (*button) (*button)->SetInteractable(!(*button == current));
}

bool MainMenu::Reached(Vector2Int lock) const { return !chekUnlock || chekUnlock(lock); }

void MainMenu::ShowLocked(Vector2Int lock, const engine::Ref<engine::Button>& at) {
    ShowBubble(AccessMessage(lock), at);
}

void MainMenu::ShowMergeLocked() {
    // Once the marker is hidden this does nothing, and a press is left to the button's other
    // listeners.
    if (mergeLock_obj && mergeLock_obj->activeSelf()) ShowBubble(MergeLockedText, merge_btn);
}

void MainMenu::ShowBubble(const std::string& text, const engine::Ref<engine::Button>& at) {
    // Without a button the bubble points at the origin.
    const engine::Vec3 position = at ? CentreOf(*at) : engine::Vec3{};
    if (Guide* guide = Guide::Instance())
        guide->Show(text, position);
    else
        engine::Log::Error("MainMenu: no guide for " + text);
}

void MainMenu::OnCancelEvent() {
    if (cancelEvent) cancelEvent();
}
