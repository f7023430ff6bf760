// The forge screens as built, measured on the reference canvas: every widget inside the box
// that frames it, no two widgets of a group on top of each other, no label too small to read
// on the smallest supported screen (540 x 960 shows the canvas at half size).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forge/ui/ForgeScreenFixture.h"
#include "platform/ui/Canvas.h"
#include "support/LayoutMeasure.h"

namespace forge_ui_test {
namespace {

using layout_measure::Inside;
using layout_measure::LayOut;
using layout_measure::Show;

using layout_measure::Group;

// Adds an opened and laid out state to the screen fixture. The tests name widgets by paths below
// the canvas and read rectangles, so a hidden or unmeasured dialog would give them nothing useful
// to compare.
class ForgeScreenLayoutTest : public ForgeScreenFixture {
protected:
    // The base SetUp has to come first: it builds the canvas and the dialogs that Find then looks
    // up.
    void SetUp() override {
        ForgeScreenFixture::SetUp();
        // The dialogs are hidden until asked for; the test measures them open.
        for (const char* dialog : {"SellEquipItem", "DetailItem", "UpgardeForgeUi", "AutoCraftPanel"})
            Find(std::string("ForgeDialogs/") + dialog).SetActive(true);
        // Layout runs after the dialogs are switched on, so that it works on the state the tests
        // measure. A test that changes what is shown afterwards has to lay out again, as the era
        // row test does.
        LayOut(*canvas, canvas->GetComponent<engine::Canvas>()->CanvasRect());
    }

    engine::Rect RectOf(const std::string& path) { return layout_measure::RectOf(*canvas, path); }
    void Check(const std::vector<Group>& groups) { layout_measure::CheckGroups(*canvas, groups); }
};

// Waiting and Craft take turns on the page, so they may share space and are listed in separate
// groups. The second group measures Waiting against the widgets that stay beside it. A new widget
// on the page belongs in both groups unless it also takes turns with one of them.
TEST_F(ForgeScreenLayoutTest, TheForgeScreenKeepsItsSlotsAnvilAndButtonsApart) {
    Check({
        {"ForgePage", "",
         {"Gun", "Helmet", "Body", "Shoes", "Bundle_01", "Bundle_02", "Bundle_03", "Bundle_04", "Power", "Anvil", "Craft",
          "UpgradeForge", "AutoCraft"}},
        {"ForgePage", "", {"Waiting", "UpgradeForge", "AutoCraft", "Anvil", "Power"}},
        {"ForgePage/Power", "", {"Icon", "Caption", "Figure", "Change"}},
        {"ForgePage/Craft", "", {"CraftButton"}},
        {"ForgePage/Craft/CraftButton", "", {"Icon", "Text", "Count"}},
        {"ForgePage/Waiting", "", {"Offer", "Items"}},
        {"ForgePage/UpgradeForge", "", {"Icon", "Text"}},
        {"ForgePage/AutoCraft", "", {"Icon", "Text"}},
        {"ForgePage/Gun", "", {"Badge", "Icon"}},
    });
}

TEST_F(ForgeScreenLayoutTest, TheDialogsFitTheScreenAndKeepTheirRowsApart) {
    const engine::Rect screenRect = canvas->GetComponent<engine::Canvas>()->CanvasRect();
    for (const char* window : {"SellEquipItem", "DetailItem", "UpgardeForgeUi", "AutoCraftPanel"}) {
        const engine::Rect rect = RectOf(std::string("ForgeDialogs/") + window + "/Window");
        // The window must keep 16 units from each screen edge, hence 32 off the width and the
        // height. On a 1080 x 1920 canvas the allowed box is 1048 x 1888, starting 16 units in
        // from the corner.
        EXPECT_TRUE(Inside(rect, {screenRect.x + 16, screenRect.y + 16, screenRect.width - 32, screenRect.height - 32}))
            << window << " " << Show(rect);
    }
    // Skip stands in for Upgrade while the timer runs, so the two are measured in different
    // groups, each with Close. Levels and Abilities are sampled by two rows each, and the columns
    // inside a row by Row0.
    Check({
        {"ForgeDialogs/SellEquipItem/Window", "", {"TitleBand", "New", "Equipped", "Equip", "Sell"}},
        {"ForgeDialogs/SellEquipItem/Window/Sell", "", {"Text", "Coin", "Price"}},
        {"ForgeDialogs/SellEquipItem/Window/New/Card", "", {"Tile", "Name", "Era", "Lines"}},
        {"ForgeDialogs/SellEquipItem/Window/New/Card/Lines/DamageLine", "", {"Icon", "Text", "Arrow"}},
        {"ForgeDialogs/DetailItem/Window", "", {"TitleBand", "Card", "Levels", "Abilities", "Back"}},
        {"ForgeDialogs/DetailItem/Window/Levels", "", {"Title", "Row0", "Row4"}},
        {"ForgeDialogs/DetailItem/Window/Levels/Row0", "", {"Icon", "Name", "Range", "Chance"}},
        {"ForgeDialogs/DetailItem/Window/Abilities", "", {"Title", "Row0", "Row6"}},
        {"ForgeDialogs/DetailItem/Window/Abilities/Row0", "", {"Icon", "Name", "Range", "Chance"}},
        {"ForgeDialogs/UpgardeForgeUi/Window", "", {"TitleBand", "Head", "Rows", "Progress", "Upgrade", "Close"}},
        {"ForgeDialogs/UpgardeForgeUi/Window", "", {"Skip", "Close"}},
        {"ForgeDialogs/UpgardeForgeUi/Window/Head", "", {"Era", "NowLvl", "NextLvl"}},
        {"ForgeDialogs/UpgardeForgeUi/Window/Skip", "", {"Title", "CurrencyGroupShower"}},
        {"ForgeDialogs/AutoCraftPanel/Window", "", {"TitleBand", "Rows", "KeepBetter", "Count", "Active", "Close"}},
        {"ForgeDialogs/AutoCraftPanel/Window/KeepBetter", "", {"Name", "Toggle"}},
        {"ForgeDialogs/AutoCraftPanel/Window/Count", "", {"Name", "DropDown"}},
    });
}

TEST_F(ForgeScreenLayoutTest, EraRowsKeepTheirColumnsApartInBothPanels) {
    // The rows come from pools: show a level's rows in both panels, then measure the first.
    Press("ForgePage/UpgradeForge");
    // Set before the press, since it is the press that opens the panel and fills its rows.
    autoCraft->unlock = {1, 1};
    Press("ForgePage/AutoCraft");
    // The two presses changed what is shown after SetUp had laid out the canvas, so the rows need
    // a pass of their own before they are measured.
    LayOut(*canvas, canvas->GetComponent<engine::Canvas>()->CanvasRect());
    Check({
        {"ForgeDialogs/UpgardeForgeUi/Window/Rows/UpgradeForgeUiItem0", "", {"Colour", "Name", "Now", "Next"}},
        {"ForgeDialogs/AutoCraftPanel/Window/Rows/UpgradeForgeUiItemToggle0", "", {"Colour", "Name", "Now", "Toggle"}},
    });
}

TEST_F(ForgeScreenLayoutTest, EveryLabelReadsOnTheSmallestScreen) {
    // The limit comes from the theme, so changing textSmall moves the limit along with it. At half
    // size a label of 24 units would be drawn 12 pixels high.
    const float smallest = kit.theme().Size("textSmall");
    for (engine::Text* label : scene->FindObjectsOfType<engine::Text>(true)) {
        // A label at the root has no parent, so the failure message falls back to an empty name.
        const engine::Transform* parent = label->transform().parent();
        EXPECT_GE(label->fontSize, smallest)
            << label->gameObject().name() << " under " << (parent ? parent->gameObject().name() : std::string());
    }
}

}  // namespace
}  // namespace forge_ui_test
