#pragma once
#include <functional>
#include <string>

#include "frame/StateBase.h"
#include "core/Vector2Int.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace engine
class UiKit;

/// The header, footer and page buttons around every page. It lays the menu out for each
/// page and refuses the upgrade page and the shop until their stage and level are reached,
/// with the access bubble of the Guide at the pressed button.
class MainMenu : public StateBase {
public:
    /// Text of the access bubble, before the lock's level and stage.
    static constexpr const char* AccessText = " دسترسی ";
    /// Text of the bubble at the merge button while the merge feature is locked.
    static constexpr const char* MergeLockedText = "تکامل هنوز قفل است";

    engine::Ref<engine::GameObject> header;
    engine::Ref<engine::GameObject> main;
    engine::Ref<engine::GameObject> footer;
    /// The forge page's animator, driven through its bool "Show"; may be absent.
    engine::Ref<engine::Animator> craftAnimatorPage;
    /// Stage (x) and level (y) that open the upgrade page and the shop.
    Vector2Int _unlockShowMap{1, 1};
    Vector2Int _unlockShop{1, 1};
    engine::Ref<engine::Text> title_txt;
    engine::Ref<engine::GameObject> _currencies_obj;
    engine::Ref<engine::Button> setting_btn;
    engine::Ref<engine::Button> mainMenu_btn;
    engine::Ref<engine::Button> upgrade_btn;
    engine::Ref<engine::Button> card_btn;
    engine::Ref<engine::Button> shop_btn;
    engine::Ref<engine::Button> merge_btn;
    /// The lock marker on the merge button; while it shows, a press gives the locked bubble.
    engine::Ref<engine::GameObject> mergeLock_obj;
    engine::Ref<engine::GameObject> _cancellingPanel;
    engine::Ref<engine::Button> _cancelEvent_btn;
    engine::Ref<engine::GameObject> _powerUpHud;

    // What the menu asks of the layers above the frame; the scene assembly sets them.
    /// Whether a lock's stage and level have been reached; unset: every page is open.
    std::function<bool(Vector2Int)> chekUnlock;
    /// Whether an event battle (a dungeon level) is running.
    std::function<bool()> eventRunning;
    /// Abandons the event battle at once (the battle's defeat without delay).
    std::function<void()> cancelEvent;
    /// Refreshes the merge button.
    std::function<void()> mergeInit;

    /// Once at start-up: shows the main menu, then gives each page button its one action;
    /// the merge button (wired by the merge feature) gets the locked bubble besides.
    void Init();
    void ShowMainMenu();
    /// The upgrade page, or the access bubble while it is locked.
    void ShowMap();
    void ShowCard();
    /// The shop, or the access bubble while it is locked.
    void ShowShop();
    void ShowSetting();
    void StartGame();
    /// The page title (the battle sets the level's title here).
    void SetHeaderMain(const std::string& title);

    /// " دسترسی " followed by the lock's level, "-" and its stage.
    static std::string AccessMessage(Vector2Int lock);

    void UpdateAction(State state) override;

    /// Builds the header (currency bar, title, settings button), the page area, the power
    /// bar, the event-cancel panel and the footer with the page buttons under `canvas`, and
    /// the MainMenu on a child "MainMenu" with every reference set.
    static MainMenu& Build(engine::GameObject& canvas, const UiKit& kit);

private:
    // Every page button interactable except `current` (none: all).
    void SelectButton(const engine::Ref<engine::Button>& current);
    bool Reached(Vector2Int lock) const;
    void ShowLocked(Vector2Int lock, const engine::Ref<engine::Button>& at);
    void ShowMergeLocked();
    void ShowBubble(const std::string& text, const engine::Ref<engine::Button>& at);
    void OnCancelEvent();
};
