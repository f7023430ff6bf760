#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>

#include "core/Vector2Int.h"
#include "presentation/LanguageIds.h"

// The game's pages, declared once: the state machine, the footer and rail buttons, the
// locks, the page frames, the menu's layout, the battle HUD, the camera, the save flag,
// the banner and the analytics names all read this table.
//
// How to add a page:
//   1. Append its state to GameState (values are fixed; never renumber) and its row to
//      kPageTable, at the same index (a static_assert below checks the order).
//   2. Give the row an entry (Footer or Rail), its icon and title, its lock (stage, level)
//      when it opens later, a panel when the frame should build its empty page under
//      "Canvas/MainMenu/Main/<name>Page", the menu parts it shows and the camera framing.
//   3. Build the page's screen in its own subsystem and put it, from `src/game`, under the
//      page's "Root/Content" (switching "Content/Placeholder" off).
// Nothing else changes: the buttons, the bubble of a locked page and the layout follow
// the row.

/// The full-screen page on show (GameManager::State).
enum class GameState : int32_t {
    MainMenu = 0,
    Card = 1,
    Upgrade = 2,
    Shop = 3,
    GamePlay = 4,
    Setting = 5,
    Energy = 6,
    Achivment = 7,
    Spiner = 8,
};

/// Where the button that opens a page sits: none (opened from elsewhere), the footer, or
/// the rail of round buttons at the side of the main page.
enum class PageEntry { None, Footer, Rail };

/// The empty page the frame builds for a page: none (the page is made elsewhere), a panel
/// in the page area below the header, or one that also takes the header's place.
enum class PagePanel { None, UnderHeader, OverHeader };

/// How the camera looks at the world on a page: where it was, the main menu's view of the
/// fight, the battle page's closer view, the map below the battlefield, or the
/// battlefield straight on.
enum class PageFraming { Keep, Menu, Battle, Map, Field };

/// What the menu shows around a page.
struct MenuLayout {
    bool header = false;
    bool forgeShown = false;  // the forge page's "Show"
    bool footer = false;
    bool setting = false;     // the settings button
    bool cancelling = false;  // the way out of an event battle
    bool powerUp = false;     // the special-power bar
    bool rail = false;
    constexpr bool operator==(const MenuLayout&) const = default;
};

struct PageInfo {
    GameState state = GameState::MainMenu;
    /// Object names ("Canvas/MainMenu/Footer/<name>", "<name>Page") and the analytics name.
    const char* name = "";
    PageEntry entry = PageEntry::None;
    /// Atlas sprite of its button and of the empty page's placeholder.
    const char* icon = "";
    /// Label of its button and title of its empty page.
    Korvel::SpecialData::Language::Default title = Korvel::SpecialData::Language::Default::Mainmenu;
    /// The stage (x) and level (y) that open it; none: always open.
    std::optional<Vector2Int> lock;
    PagePanel panel = PagePanel::None;
    MenuLayout layout;
    PageFraming framing = PageFraming::Keep;
    /// The battle HUD shows on it.
    bool battleHud = false;
    /// It opens over the page on show and changes nothing of it: not the menu, the camera,
    /// the HUD, the page panels, the save flag nor the banner.
    bool overlay = false;
};

namespace page_table_detail {
using Text = Korvel::SpecialData::Language::Default;
}

// Each row names only what differs from the defaults above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
inline constexpr PageInfo kPageTable[] = {
    {.state = GameState::MainMenu,
     .name = "MainMenu",
     .entry = PageEntry::Footer,
     .icon = "forge",
     .title = page_table_detail::Text::Mainmenu,
     .layout =
         {.header = true, .forgeShown = true, .footer = true, .setting = true, .powerUp = true, .rail = true},
     .framing = PageFraming::Menu},
    {.state = GameState::Card,
     .name = "Card",
     .entry = PageEntry::Footer,
     .icon = "card",
     .title = page_table_detail::Text::Cards,
     .panel = PagePanel::OverHeader,
     .layout = {.footer = true}},
    {.state = GameState::Upgrade,
     .name = "Upgrade",
     .entry = PageEntry::Footer,
     .icon = "map",
     .title = page_table_detail::Text::Upgrades,
     .lock = Vector2Int{1, 3},
     .panel = PagePanel::OverHeader,
     .layout = {.footer = true},
     .framing = PageFraming::Map},
    {.state = GameState::Shop,
     .name = "Shop",
     .entry = PageEntry::Footer,
     .icon = "shop",
     .title = page_table_detail::Text::Shop,
     .lock = Vector2Int{2, 1},
     .panel = PagePanel::UnderHeader,
     .layout = {.header = true, .footer = true},
     .framing = PageFraming::Field},
    {.state = GameState::GamePlay,
     .name = "GamePlay",
     .title = page_table_detail::Text::Battle,
     .layout = {.header = true, .powerUp = true},
     .framing = PageFraming::Battle,
     .battleHud = true},
    {.state = GameState::Setting,
     .name = "Setting",
     .title = page_table_detail::Text::Setting,
     .overlay = true},
    // The economy's dialogs, opened from the rail over the main page.
    {.state = GameState::Energy,
     .name = "Energy",
     .entry = PageEntry::Rail,
     .icon = "time",
     .title = page_table_detail::Text::Energy,
     .overlay = true},
    {.state = GameState::Achivment,
     .name = "Achivment",
     .entry = PageEntry::Rail,
     .icon = "trophy",
     .title = page_table_detail::Text::Achivments,
     .overlay = true},
    {.state = GameState::Spiner,
     .name = "Spiner",
     .entry = PageEntry::Rail,
     .icon = "wheel",
     .title = page_table_detail::Text::Spiner,
     .overlay = true},
};
#pragma GCC diagnostic pop

inline constexpr int GameStateCount = int(std::size(kPageTable));

static_assert(
    [] {
        for (int i = 0; i < GameStateCount; ++i)
            if (int(kPageTable[i].state) != i) return false;
        return true;
    }(),
    "kPageTable lists the pages in the order of GameState");

/// The table's row for `state`; a value that names no page gets the main menu's row.
constexpr const PageInfo& PageOf(GameState state) {
    const int i = int(state);
    return i >= 0 && i < GameStateCount ? kPageTable[i] : kPageTable[0];
}
