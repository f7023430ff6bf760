/*
 * Switches between the game's pages and fits the header, footer, rail and panels to the page in
 * view. A button press goes through ShowPage, which checks the page's lock, sets the game state
 * and marks the pressed button as selected. The layout is not changed there but in UpdateAction,
 * from the state it is handed. A refused press ends in a Guide bubble at the button instead.
 */
#include "frame/MainMenu.h"

#include <algorithm>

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

// The main page while an event battle runs: the way out of it in the footer's place.
constexpr MenuLayout kEventLayout{.header = true, .cancelling = true, .powerUp = true};

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The centre of a widget in canvas space, where the bubble points.
engine::Vec3 CentreOf(const engine::Button& button) {
    // The transform's position is the pivot, which need not be the middle, so the centre comes
    // from the world rectangle: x 100 and width 60 give 130. The position serves only a button
    // without a RectTransform.
    const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return button.transform().position();
    const engine::Rect r = rect->WorldRect();
    return {r.x + r.width / 2, r.y + r.height / 2, button.transform().position().z};
}

}  // namespace

void MainMenu::Init() {
    ShowMainMenu();
    // The page is copied into each handler, so the handlers do not depend on the entries of
    // pageButtons staying where they are.
    for (const PageButton& entry : pageButtons)
        SetOnlyClick(entry.button, [this, page = entry.page] { ShowPage(page); });
    SetOnlyClick(setting_btn, engine::Callback<>::Bind(this, &MainMenu::ShowSetting));
    SetOnlyClick(_cancelEvent_btn, engine::Callback<>::Bind(this, &MainMenu::OnCancelEvent));
    // Added beside the existing handlers, where SetOnlyClick would replace the merge feature's
    // own.
    if (merge_btn) merge_btn->onClick.Add(engine::Callback<>::Bind(this, &MainMenu::ShowMergeLocked));
}

void MainMenu::ShowMainMenu() {
    ShowPage(State::MainMenu);
}

// The lock is checked before anything changes, so a refused press leaves the state, the selected
// button and the currencies as they were.
void MainMenu::ShowPage(GameState page) {
    const auto entry = std::find_if(pageButtons.begin(), pageButtons.end(),
                                    [page](const PageButton& b) { return b.page == page; });
    // A page without a button is still opened: it has no lock to check, and the null button makes
    // SelectButton release every page button.
    const engine::Button* button = entry != pageButtons.end() ? entry->button.get() : nullptr;
    if (entry != pageButtons.end() && entry->lock && !Reached(*entry->lock))
        return ShowBubble(AccessMessage(*entry->lock), button);
    GameManager::SetState(page);
    SelectButton(button);
    SetShown(_currencies_obj, true);
    // Runs after SelectButton, which makes the merge button interactable; in the other order it
    // would overwrite what mergeInit sets there.
    if (page == State::MainMenu && mergeInit) mergeInit();
}

void MainMenu::ShowSetting() { GameManager::SetState(State::Setting); }

void MainMenu::StartGame() { GameManager::SetState(State::GamePlay); }

void MainMenu::SetHeaderMain(const std::string& title) {
    if (title_txt) title_txt->SetText(title);
}

std::string MainMenu::AccessMessage(Vector2Int lock) {
    // y comes before x: a lock with x = 3 and y = 2 ends in "2-3".
    return AccessText + std::to_string(lock.y) + "-" + std::to_string(lock.x);
}

void MainMenu::UpdateAction(State state) {
    const PageInfo& info = PageOf(state);
    // An overlay leaves the menu laid out for the page beneath it.
    if (info.overlay) return;
    // The running event is looked up on each call and matters for the main page alone; other pages
    // keep their table layout during an event.
    const MenuLayout& layout =
        state == State::MainMenu && eventRunning && eventRunning() ? kEventLayout : info.layout;
    SetShown(header, layout.header);
    if (craftAnimatorPage) craftAnimatorPage->SetBool("Show", layout.forgeShown);
    SetShown(footer, layout.footer);
    SetShown(rail, layout.rail);
    if (setting_btn) setting_btn->gameObject().SetActive(layout.setting);
    SetShown(_cancellingPanel, layout.cancelling);
    SetShown(_powerUpHud, layout.powerUp);
}

// Null also when the page has an entry whose button reference is empty.
engine::Button* MainMenu::ButtonOf(GameState page) const {
    for (const PageButton& entry : pageButtons)
        if (entry.page == page) return entry.button.get();
    return nullptr;
}

void MainMenu::SelectButton(const engine::Button* current) {
    // The selected button cannot be pressed again. With current null the comparison holds for
    // every existing button, so all become interactable.
    for (const PageButton& entry : pageButtons)
        if (entry.button) entry.button->SetInteractable(entry.button.get() != current);
    if (merge_btn) merge_btn->SetInteractable(true);
}

bool MainMenu::Reached(Vector2Int lock) const {
    return !chekUnlock || chekUnlock(lock);
}

void MainMenu::ShowMergeLocked() {
    // The marker is read at the press, so hiding it is enough to stop the bubble and no handler
    // has to be removed.
    if (mergeLock_obj && mergeLock_obj->activeSelf()) ShowBubble(MergeLockedText, merge_btn.get());
}

void MainMenu::ShowBubble(const std::string& text, const engine::Button* at) {
    // Without a button the bubble points at the origin; without a Guide the text goes to the error
    // log.
    const engine::Vec3 position = at ? CentreOf(*at) : engine::Vec3{};
    if (Guide* guide = Guide::Instance())
        guide->Show(text, position);
    else
        engine::Log::Error("MainMenu: no guide for " + text);
}

void MainMenu::OnCancelEvent() {
    if (cancelEvent) cancelEvent();
}
