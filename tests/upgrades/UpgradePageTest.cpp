/*
 * Drives an UpgradePage over a three-level building and checks the texts, bar fills and visibility
 * it ends up with. The fixture builds the page's widgets by hand and points the Producer at its
 * own DataTower, so the page, the building and the assertions share one data object. The test
 * first shows the page at level one, then pays for upgrades until the last level is reached. The
 * second half depends on the state left by the first.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "support/DeviceFixture.h"
#include "upgrades/BaseTower.h"
#include "upgrades/DataTower.h"
#include "upgrades/ProgesBarFactory.h"
#include "upgrades/UpgradePage.h"

using Korvel::SpecialData::NameCurrency;
using Korvel::system::Currency::CurrencyNeeded;

// The building page with bare widgets: a title, both bars, one price row and the button.
class UpgradePageTest : public DeviceFixture {
protected:
    UpgradePageTest() {
        data.assetName = "Mint";
        data.persianName = "ضرابخانه";
        data.item.type = int(NameCurrency::Coin);
        // Level i holds value 10 * i and capacity 100 * i. Levels 1 and 2 cost 5 and 10 Gem to
        // leave; level 3 has no price because nothing follows it.
        for (int i = 1; i <= 3; ++i) {
            DataTower::LevelConfig level;
            level.value = 10 * i;
            level.capecity = 100 * i;
            if (i < 3) level.priceLvlUp = {CurrencyNeeded(NameCurrency::Gem, BigDouble(5.0 * i))};
            data.lvls.push_back(level);
        }
        engine::GameObject& object = scene->CreateObject("Page");
        page = &object.AddComponent<UpgradePage>();
        page->root = &object.CreateChild("Root");
        page->title_txt = &object.CreateChild("Title").AddComponent<engine::Text>();
        page->upgrade_btn = &object.CreateChild("Upgrade").AddComponent<engine::Button>();
        page->progesbar_1 = &Bar(object, "ValueBar");
        page->progesbar_2 = &Bar(object, "CapacityBar");
        // One price row is enough, since no level here asks for more than one currency.
        page->price[0] = &Bar(object, "Price0");
        auto scope = scene->Construct();
        tower = &scene->CreateObject("Building").AddComponent<Producer>();
        // A pointer to the fixture's member, not a copy: that is how the test can read the new
        // level through data after an upgrade.
        tower->data = &data;
    }
    ProgesBarFactory& Bar(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& object = parent.CreateChild(name);
        auto& bar = object.AddComponent<ProgesBarFactory>();
        bar.progesbarNow_img = &object.CreateChild("Now").AddComponent<engine::UiImage>();
        bar.progesbarUpgraded_img = &object.CreateChild("Upgraded").AddComponent<engine::UiImage>();
        bar.value_txt = &object.CreateChild("Value").AddComponent<engine::Text>();
        return bar;
    }

    DataTower data;
    UpgradePage* page = nullptr;
    Producer* tower = nullptr;
};

TEST_F(UpgradePageTest, ShowsTheGainOfTheNextLevelAndHidesTheButtonAtTheLast) {
    page->Show(*tower);
    EXPECT_EQ(page->title_txt->text(), "ضرابخانه");
    EXPECT_EQ(page->progesbar_1->value_txt->text(), "10<color=green> + 10</color>");
    // Fills are shares of the last level's value, 30: now 10 / 30, and after the upgrade (10 + 10)
    // / 30.
    EXPECT_FLOAT_EQ(page->progesbar_1->progesbarNow_img->fillAmount(), 10.f / 30.f);
    EXPECT_FLOAT_EQ(page->progesbar_1->progesbarUpgraded_img->fillAmount(), 20.f / 30.f);
    EXPECT_EQ(page->progesbar_2->value_txt->text(), "100<color=green> + 100</color>");
    EXPECT_EQ(page->price[0]->value_txt->text(), "5");
    EXPECT_TRUE(page->upgrade_btn->gameObject().activeSelf());

    // Exactly the two prices together, 5 + 10, so both upgrades succeed and the balance ends at
    // zero.
    SetBalance(NameCurrency::Gem, 15);
    int upgraded = 0;
    page->upgraded = [&](BaseTower&) { ++upgraded; };
    page->Upgrade();
    page->Upgrade();
    EXPECT_EQ(upgraded, 2);
    EXPECT_TRUE(Balance(NameCurrency::Gem).IsZero());
    EXPECT_TRUE(data.isMax());
    // At the last level the gain disappears from the text and the second fill drops to zero.
    EXPECT_EQ(page->progesbar_1->value_txt->text(), "30");
    EXPECT_FLOAT_EQ(page->progesbar_1->progesbarUpgraded_img->fillAmount(), 0.f);
    EXPECT_EQ(page->progesbar_2->value_txt->text(), "300");
    EXPECT_FALSE(page->upgrade_btn->gameObject().activeSelf());
    EXPECT_FALSE(page->price[0]->gameObject().activeSelf());
}
