// The menu built from the page table: every row's button and panel where the row puts
// them, and a table with many more pages than today's still fits the footer and the rail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/FrameFixture.h"
#include "frame/GameManager.h"
#include "frame/Guide.h"
#include "frame/GuideController.h"
#include "frame/MainMenu.h"
#include "frame/PageFrame.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/LayoutMeasure.h"

namespace {

using layout_measure::Inside;
using layout_measure::Overlap;
using layout_measure::Show;
using Text = Korvel::SpecialData::Language::Default;

// Leaves the building to each test, because the page table is what varies between them.
class PageTableTest : public frame_test::SceneTest {
protected:
    // The order matters: the canvas gets its component before the widgets are built against it,
    // and the layout pass comes last, since the tests measure rectangles that are settled only
    // then. The guide is built too, so that a refused page has somewhere to show its text.
    MainMenu& BuildMenu(std::span<const PageInfo> pages) {
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto scope = scene.Construct();
        MainMenu& menu = MainMenu::Build(*canvas, kit, pages);
        Guide::Build(*canvas, kit);
        layout_measure::LayOut(*canvas, canvas->GetComponent<engine::Canvas>()->CanvasRect());
        return menu;
    }
    engine::Rect RectOf(const std::string& path) const { return layout_measure::RectOf(*canvas, path); }

    engine::GameObject* canvas = nullptr;
};

TEST_F(PageTableTest, EveryRowGetsItsButtonAndPanelWhereItSays) {
    MainMenu& menu = BuildMenu(kPageTable);
    for (const PageInfo& page : kPageTable) {
        // A row's name is also the name of its objects: the button under Footer or Rail, and the
        // panel as the name followed by "Page". Two rows with the same name could not be told
        // apart here.
        const std::string name = page.name;
        engine::GameObject* footer = canvas->Find("MainMenu/Footer/" + name);
        engine::GameObject* rail = canvas->Find("MainMenu/Rail/" + name);
        EXPECT_EQ(footer != nullptr, page.entry == PageEntry::Footer) << name;
        EXPECT_EQ(rail != nullptr, page.entry == PageEntry::Rail) << name;
        engine::Button* button = menu.ButtonOf(page.state);
        // A row with no entry place must give null, not a button that is merely hidden.
        EXPECT_EQ(button != nullptr, page.entry != PageEntry::None) << name;
        if (button) {
            EXPECT_EQ(&button->gameObject(), footer ? footer : rail) << name;
        }

        engine::GameObject* panel = canvas->Find("MainMenu/Main/" + name + "Page");
        // A fatal check, because the lines below use the panel. Rows that have no panel pass it
        // and are skipped next.
        ASSERT_EQ(panel != nullptr, page.panel != PagePanel::None) << name;
        if (!panel) continue;
        EXPECT_EQ(panel->GetComponent<PageFrame>()->page, page.state) << name;
        // A panel over the header reaches the top of the screen; one under it stops below it.
        const engine::Rect header = RectOf("MainMenu/Header");
        // Compared in both directions: an OverHeader panel has to overlap the header, and a panel
        // of another kind must not touch it.
        EXPECT_EQ(Overlap(RectOf("MainMenu/Main/" + name + "Page/Root"), header),
                  page.panel == PagePanel::OverHeader)
            << name;
    }
}

TEST_F(PageTableTest, ManyMorePagesFitTheFooterRowsAndTheRail) {
    // Today's pages, seven more in the footer and two more on the rail (five in all).
    std::vector<PageInfo> pages(std::begin(kPageTable), std::end(kPageTable));
    const char* names[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "R1", "R2"};
    for (int i = 0; i < 9; ++i) {
        PageInfo& page = pages.emplace_back();
        // States past the last real one, so none collides with a page of the table. F1 to F7 take
        // offsets 0 to 6, R1 takes 7 and R2 takes 8, which the presses at the end rely on.
        page.state = GameState(GameStateCount + i);
        page.name = names[i];
        page.entry = i < 7 ? PageEntry::Footer : PageEntry::Rail;
        page.icon = "card";
        page.title = Text::Energy;
        // Only R2 is given a lock, so the two new rail pages cover both an open page and a refused
        // one.
        if (i == 8) page.lock = Vector2Int{4, 2};
    }
    MainMenu& menu = BuildMenu(pages);

    const engine::Rect footer = RectOf("MainMenu/Footer");
    const engine::Rect header = RectOf("MainMenu/Header");
    const float rowHeight = kit.theme().Size("footerHeight");
    // Four footer pages of today, seven new ones and the merge button make twelve buttons.
    EXPECT_FLOAT_EQ(footer.height, 3 * rowHeight) << "eleven page buttons and the merge button: three rows";
    const engine::Rect main = RectOf("MainMenu/Main");
    // Y grows upwards, so the sum is the footer's top edge and main.y is the bottom edge of the
    // page area. The area has to shrink as the footer gains rows.
    EXPECT_FLOAT_EQ(main.y, footer.y + footer.height) << "the page area ends on the footer";
    EXPECT_FALSE(Overlap(RectOf("MainMenu/PowerUpHud"), footer));

    std::vector<engine::Rect> footerButtons, railButtons;
    for (const PageInfo& page : pages) {
        if (page.entry == PageEntry::Footer)
            footerButtons.push_back(RectOf(std::string("MainMenu/Footer/") + page.name));
        if (page.entry == PageEntry::Rail)
            railButtons.push_back(RectOf(std::string("MainMenu/Rail/") + page.name));
    }
    // The merge button is not a row of the table, so the loop does not collect it.
    footerButtons.push_back(RectOf("MainMenu/Footer/Merge"));
    for (const engine::Rect& r : footerButtons)
        EXPECT_TRUE(Inside(r, footer)) << Show(r) << " in " << Show(footer);
    for (const engine::Rect& r : railButtons) {
        EXPECT_TRUE(Inside(r, main)) << Show(r) << " in " << Show(main);
        // Lying inside the page area is not enough, as that area also holds panels that reach over
        // the header.
        EXPECT_FALSE(Overlap(r, header)) << Show(r);
    }
    // Starting j at i + 1 compares each pair once and no button with itself: 66 pairs for the
    // twelve footer buttons. The two groups need no check against each other, since the footer's
    // buttons lie in the footer and the rail's in the area above it.
    for (const auto* group : {&footerButtons, &railButtons})
        for (size_t i = 0; i < group->size(); ++i)
            for (size_t j = i + 1; j < group->size(); ++j)
                EXPECT_FALSE(Overlap((*group)[i], (*group)[j]))
                    << Show((*group)[i]) << " / " << Show((*group)[j]);
    // The first row, under the thumb, holds the first buttons; the merge button closes the top one.
    EXPECT_FLOAT_EQ(RectOf("MainMenu/Footer/Merge").y - RectOf("MainMenu/Footer/MainMenu").y, 2 * rowHeight);

    // A rail page opens as a footer page does, and its lock refuses at the rail button.
    menu.Init();
    // Accepts {1, 1} alone, so R2 with {4, 2} is refused, while R1, which was given no lock,
    // opens.
    menu.chekUnlock = [](Vector2Int lock) { return lock == Vector2Int{1, 1}; };
    menu.ButtonOf(GameState(GameStateCount + 7))->Press();
    EXPECT_EQ(GameManager::state(), GameState(GameStateCount + 7));
    EXPECT_FALSE(menu.ButtonOf(GameState(GameStateCount + 7))->interactable());
    EXPECT_TRUE(menu.ButtonOf(GameState::MainMenu)->interactable());
    menu.ButtonOf(GameState(GameStateCount + 8))->Press();
    EXPECT_EQ(GameManager::state(), GameState(GameStateCount + 7)) << "the locked page stays shut";
    // A single bubble shows that opening R1 raised none. The check is fatal because the next line
    // takes the first element.
    ASSERT_EQ(scene.FindObjectsOfType<GuideController>().size(), 1u);
    // The level comes first in the text, so {4, 2} reads 2-4.
    EXPECT_EQ(scene.FindObjectsOfType<GuideController>()[0]->txt->text(), MainMenu::AccessMessage({4, 2}));
}

}  // namespace
