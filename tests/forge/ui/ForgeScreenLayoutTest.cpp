// The forge screens as built, measured on the reference canvas: every widget inside the box
// that frames it, no two widgets of a group on top of each other, no label too small to read
// on the smallest supported screen (540 x 960 shows the canvas at half size).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forge/ui/ForgeScreenFixture.h"
#include "platform/ui/Canvas.h"

namespace forge_ui_test {
namespace {

constexpr float kSlack = 0.5f;

struct Group {
    const char* frame;                 // the box the widgets must stay inside
    const char* parent;                // where the widgets are (the frame when empty)
    std::vector<const char*> widgets;  // none may overlap another
};

class ForgeScreenLayoutTest : public ForgeScreenFixture {
protected:
    void SetUp() override {
        ForgeScreenFixture::SetUp();
        // The dialogs are hidden until asked for; the test measures them open.
        for (const char* dialog : {"SellEquipItem", "DetailItem", "UpgardeForgeUi", "AutoCraftPanel"})
            Find(std::string("ForgeDialogs/") + dialog).SetActive(true);
        LayOut(*canvas, canvas->GetComponent<engine::Canvas>()->CanvasRect());
    }

    static void LayOut(engine::GameObject& object, engine::Rect parentRect) {
        engine::Rect rect = parentRect;
        if (auto* rt = object.GetComponent<engine::RectTransform>()) {
            rt->Apply(parentRect);
            rect = rt->ComputeRect(parentRect);
        }
        for (const auto& child : object.children()) LayOut(*child, rect);
    }
    engine::Rect RectOf(const std::string& path) {
        engine::GameObject* object = canvas->Find(path);
        EXPECT_TRUE(object) << path;
        return object ? engine::RectTransform::Of(*object).WorldRect() : engine::Rect{};
    }
    static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
        return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
               inner.x + inner.width <= outer.x + outer.width + kSlack &&
               inner.y + inner.height <= outer.y + outer.height + kSlack;
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
               b.y + kSlack < a.y + a.height;
    }
    static std::string Show(const engine::Rect& r) {
        return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
               std::to_string(r.height) + ")";
    }
    void Check(const std::vector<Group>& groups) {
        for (const Group& group : groups) {
            const engine::Rect frame = RectOf(group.frame);
            const std::string parent = *group.parent ? group.parent : group.frame;
            std::vector<engine::Rect> rects;
            for (const char* widget : group.widgets) {
                rects.push_back(RectOf(parent + "/" + widget));
                EXPECT_TRUE(Inside(rects.back(), frame)) << parent << "/" << widget << " " << Show(rects.back())
                                                         << " leaves " << group.frame << " " << Show(frame);
            }
            for (size_t i = 0; i < rects.size(); ++i)
                for (size_t j = i + 1; j < rects.size(); ++j)
                    EXPECT_FALSE(Overlap(rects[i], rects[j])) << parent << ": " << group.widgets[i] << " "
                                                              << Show(rects[i]) << " overlaps " << group.widgets[j] << " "
                                                              << Show(rects[j]);
        }
    }
};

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
        EXPECT_TRUE(Inside(rect, {screenRect.x + 16, screenRect.y + 16, screenRect.width - 32, screenRect.height - 32}))
            << window << " " << Show(rect);
    }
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
    autoCraft->unlock = {1, 1};
    Press("ForgePage/AutoCraft");
    LayOut(*canvas, canvas->GetComponent<engine::Canvas>()->CanvasRect());
    Check({
        {"ForgeDialogs/UpgardeForgeUi/Window/Rows/UpgradeForgeUiItem0", "", {"Colour", "Name", "Now", "Next"}},
        {"ForgeDialogs/AutoCraftPanel/Window/Rows/UpgradeForgeUiItemToggle0", "", {"Colour", "Name", "Now", "Toggle"}},
    });
}

TEST_F(ForgeScreenLayoutTest, EveryLabelReadsOnTheSmallestScreen) {
    const float smallest = kit.theme().Size("textSmall");
    for (engine::Text* label : scene.FindObjectsOfType<engine::Text>(true)) {
        const engine::Transform* parent = label->transform().parent();
        EXPECT_GE(label->fontSize, smallest)
            << label->gameObject().name() << " under " << (parent ? parent->gameObject().name() : std::string());
    }
}

}  // namespace
}  // namespace forge_ui_test
