#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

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
/// page as the page table says and refuses a locked page until its stage and level are
/// reached, with the access bubble of the Guide at the pressed button.
class MainMenu : public StateBase {
public:
    /// Text of the access bubble, before the lock's level and stage.
    static constexpr const char* AccessText = " دسترسی ";
    /// Text of the bubble at the merge button while the merge feature is locked.
    static constexpr const char* MergeLockedText = "تکامل هنوز قفل است";
    /// Footer buttons side by side; more make a further row above.
    static constexpr int FooterPerRow = 5;

    /// A button that opens a page (in the footer or on the rail), with the page's lock.
    struct PageButton {
        GameState page = GameState::MainMenu;
        std::optional<Vector2Int> lock;
        engine::Ref<engine::Button> button;
    };

    engine::Ref<engine::GameObject> header;
    engine::Ref<engine::GameObject> main;
    engine::Ref<engine::GameObject> footer;
    /// The column of round page buttons at the side of the main page.
    engine::Ref<engine::GameObject> rail;
    /// The forge page's animator, driven through its bool "Show"; may be absent.
    engine::Ref<engine::Animator> craftAnimatorPage;
    engine::Ref<engine::Text> title_txt;
    engine::Ref<engine::GameObject> _currencies_obj;
    engine::Ref<engine::Button> setting_btn;
    /// The footer's and the rail's page buttons, in the page table's order.
    std::vector<PageButton> pageButtons;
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
    /// The page of a page button, or the access bubble at its button while it is locked.
    void ShowPage(GameState page);
    void ShowSetting();
    void StartGame();
    /// The page title (the battle sets the level's title here).
    void SetHeaderMain(const std::string& title);
    /// The button that opens `page`; null when it has none.
    engine::Button* ButtonOf(GameState page) const;

    /// " دسترسی " followed by the lock's level, "-" and its stage.
    static std::string AccessMessage(Vector2Int lock);

    void UpdateAction(State state) override;

    /// Builds the header (currency bar, title, settings button), the page area with the
    /// pages' empty panels, the power bar, the event-cancel panel, the footer and the rail
    /// with the buttons of `pages` under `canvas`, and the MainMenu on a child "MainMenu"
    /// with every reference set.
    static MainMenu& Build(engine::GameObject& canvas, const UiKit& kit,
                           std::span<const PageInfo> pages = kPageTable);

private:
    // Every page button interactable except `current`'s (none: all).
    void SelectButton(const engine::Button* current);
    bool Reached(Vector2Int lock) const;
    void ShowMergeLocked();
    void ShowBubble(const std::string& text, const engine::Button* at);
    void OnCancelEvent();
};
