// One order for the whole screen: a reward icon in flight is drawn over the menus and
// under every open dialog, and pointer bubbles over the dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/GameFixture.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/currency/CurrencyNeeded.h"
#include "frame/kit/ScreenLayers.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

namespace {

using Korvel::SpecialData::NameCurrency;
using Korvel::system::Currency::CurrencyManager;
using Korvel::system::Currency::CurrencyNeeded;

// The graphics of the canvas in the order the UI draws them (depth first, in sibling
// order), each with the canvas child it belongs to.
void DrawOrder(const engine::GameObject& object, const std::string& branch,
               std::vector<std::pair<std::string, const engine::GameObject*>>& out) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components())
        if (dynamic_cast<const engine::Graphic*>(c.get()) && c->enabled()) out.emplace_back(branch, &object);
    for (const auto& child : object.children()) DrawOrder(*child, branch, out);
}

class ScreenLayersTest : public GameFixture {
protected:
    std::vector<std::pair<std::string, const engine::GameObject*>> Drawn() {
        std::vector<std::pair<std::string, const engine::GameObject*>> out;
        for (const auto& child : scene().FindObject("Canvas")->children())
            DrawOrder(*child, child->name(), out);
        return out;
    }
    // The place of the first and of the last graphic drawn for a canvas child; -1 if none.
    std::pair<int, int> Span(const std::string& branch) {
        const auto drawn = Drawn();
        int first = -1, last = -1;
        for (int i = 0; i < int(drawn.size()); ++i)
            if (drawn[size_t(i)].first == branch) {
                if (first < 0) first = i;
                last = i;
            }
        return {first, last};
    }
};

TEST_F(ScreenLayersTest, AFlyingCoinIsNeverDrawnOverAnOpenDialog) {
    ASSERT_TRUE(Tap("Canvas/MainMenu/Header/Setting"));
    Frames(2);
    // Coins set off from the middle of the open settings dialog.
    CurrencyManager::Instance()->AddCurrency(CurrencyNeeded(NameCurrency::Coin, 50),
                                             engine::Vec3{540, 960, 0}, "Test", "Layers", 5);
    Frames(3);
    const auto [coinsFirst, coinsLast] = Span("RewardShower");
    const auto [dialogFirst, dialogLast] = Span("SettingPage");
    const auto [menuFirst, menuLast] = Span("MainMenu");
    ASSERT_GE(coinsFirst, 0) << "coins in flight";
    ASSERT_GE(dialogFirst, 0) << "the settings dialog is open";
    EXPECT_LT(coinsLast, dialogFirst) << "every coin drawn before (under) the dialog";
    EXPECT_GT(coinsFirst, menuLast) << "and after (over) the menus";
}

// A screen added without a layer would be drawn under the flying rewards like a menu,
// dialog or not: every child of the canvas is listed.
TEST_F(ScreenLayersTest, EveryPartOfTheScreenHasItsLayer) {
    const auto* layers = scene().FindObject("Canvas")->GetComponent<ScreenLayers>();
    ASSERT_TRUE(layers);
    for (const auto& child : scene().FindObject("Canvas")->children())
        EXPECT_TRUE(std::any_of(layers->layers.begin(), layers->layers.end(),
                                [&](const auto& entry) { return entry.first == child->name(); }))
            << child->name() << " has no layer in the screen's order";
}

TEST_F(ScreenLayersTest, TheCanvasStaysInLayerOrderWhenSomethingIsMovedToTheTop) {
    engine::GameObject* canvas = scene().FindObject("Canvas");
    const auto* layers = canvas->GetComponent<ScreenLayers>();
    ASSERT_TRUE(layers);
    // A builder that puts its object last does not lift it over a higher layer.
    scene().FindObject("Canvas/RewardShower")->SetAsLastSibling();
    Frames(1);
    ScreenLayer previous = ScreenLayer::BattleMarkers;
    for (const auto& child : canvas->children()) {
        const ScreenLayer layer = layers->LayerOf(child->name());
        EXPECT_GE(int(layer), int(previous)) << child->name() << " drawn above a higher layer";
        previous = layer;
    }
    EXPECT_LT(scene().FindObject("Canvas/RewardShower")->siblingIndex(),
              scene().FindObject("Canvas/MessageBox")->siblingIndex());
    EXPECT_GT(scene().FindObject("Canvas/Guide")->siblingIndex(),
              scene().FindObject("Canvas/MessageBox")->siblingIndex());
}

}  // namespace
