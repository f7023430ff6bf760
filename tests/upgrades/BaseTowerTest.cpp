/*
 * Checks buildings that produce a currency, store it, or are levelled up for a price. Each test
 * describes a building in a DataTower, attaches it to a component with Build and usually steps the
 * scene once so that Start runs. Stock and level are then followed through taps, purchases and
 * restarts, by way of the balances and the secure store.
 */
#include <gtest/gtest.h>

#include "economy/timer/Timer.h"
#include "support/DeviceFixture.h"
#include "support/LogCapture.h"
#include "upgrades/BaseTower.h"
#include "upgrades/DataTower.h"

using Korvel::SpecialData::NameCurrency;
using Korvel::system::Currency::CurrencyNeeded;

namespace {

// A producer of `item` making `value` an hour up to `capacity`, with a second level.
DataTower Tower(const std::string& name, NameCurrency item, int value, int capacity) {
    DataTower data;
    data.assetName = name;
    data.item.type = int(item);
    DataTower::LevelConfig first;
    first.value = value;
    first.capecity = capacity;
    first.priceLvlUp = {CurrencyNeeded(NameCurrency::Gem, BigDouble(20.0)),
                        CurrencyNeeded(NameCurrency::Potk, BigDouble(5.0))};
    DataTower::LevelConfig second;
    // Twice the first level's value and capacity, so a test can tell which level is in force. This
    // level has no price list.
    second.value = value * 2;
    second.capecity = capacity * 2;
    data.lvls = {first, second};
    return data;
}

}  // namespace

class BaseTowerTest : public DeviceFixture {
protected:
    // Sets the fields inside the construct scope, before a test's first Step runs Start. The tower
    // keeps the address of `data`, so the caller's DataTower has to stay alive while the tower is
    // in use.
    template <class T>
    T& Build(DataTower& data, Vector2Int unlock = {1, 1}) {
        auto scope = scene->Construct();
        T& tower = scene->CreateObject("Building").AddComponent<T>();
        tower.data = &data;
        tower._unlcok = unlock;
        return tower;
    }
    int clicks = 0;
};

TEST_F(BaseTowerTest, AProducerOfTwelveAnHourMakesAUnitEveryFiveMinutesAlsoWhileClosed) {
    DataTower data = Tower("Mine", NameCurrency::Gem, 12, 100);
    Producer& mine = Build<Producer>(data);
    scene->Step(0);                               // Start: the timer begins
    EXPECT_EQ(mine.gameObject().name(), "Mine");  // the object takes the asset's name
    auto* timer = mine.gameObject().GetComponent<Korvel::Tool::Timer::Timer>();
    ASSERT_NE(timer, nullptr);
    // 3600 s / 12 units = 300 s for each unit.
    EXPECT_EQ(int(timer->period), 300);
    EXPECT_EQ(mine.nowValue(), 0);

    // 25 minutes are 1500 s, five periods of 300 s, hence the 5 units below.
    Restart(25 * 60);
    DataTower again = Tower("Mine", NameCurrency::Gem, 12, 100);
    Producer& reopened = Build<Producer>(again);
    scene->Step(0);
    EXPECT_EQ(reopened.nowValue(), 5);
    EXPECT_EQ(secure->GetInt("NowValueMine", 0), 5);
}

TEST_F(BaseTowerTest, StockStopsAtTheCapacityAndATapCollectsIt) {
    DataTower data = Tower("Mint", NameCurrency::Gem, 3600, 4);  // one a second, four at most
    Producer& mint = Build<Producer>(data);
    engine::GameObject& marker = scene->CreateObject("Ready");
    mint.readyReward = &marker;
    scene->Step(0);
    EXPECT_FALSE(marker.activeSelf());
    mint.Make(3);
    EXPECT_TRUE(marker.activeSelf());
    // 3 + 3 would be 6; the capacity of 4 cuts it.
    mint.Make(3);
    EXPECT_EQ(mint.nowValue(), 4);
    mint.callClick.Add([this] { ++clicks; });

    const BigDouble before = Balance(NameCurrency::Gem);
    LogCapture log;  // no flying icons here: granted at once
    mint.OnClick();
    EXPECT_EQ(Balance(NameCurrency::Gem), before + BigDouble(4.0));
    EXPECT_EQ(mint.nowValue(), 0);
    EXPECT_FALSE(marker.activeSelf());
    EXPECT_EQ(clicks, 0);  // a collection opens no page
}

TEST_F(BaseTowerTest, AnEmptyProducerTapBehavesLikeAnyBuilding) {
    // Campaign {1, 2} just meets the first tower's {1, 2}. It falls short of the second tower's
    // {2, 1} in the first number, although its own second number is higher.
    Campaign(1, 2);
    DataTower open = Tower("Open", NameCurrency::Gem, 1, 10);
    Producer& near = Build<Producer>(open, {1, 2});
    DataTower closed = Tower("Closed", NameCurrency::Gem, 1, 10);
    Producer& far = Build<Producer>(closed, {2, 1});
    scene->Step(0);
    near.callClick.Add([this] { ++clicks; });
    far.callClick.Add([this] { ++clicks; });
    near.OnClick();
    EXPECT_EQ(clicks, 1);
    LogCapture log;
    // The stock is empty, so the tap is handled as a plain click, and the closed building answers
    // with its access message instead of callClick.
    far.OnClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.HasError("BaseTower: no guide for the access message"));
}

TEST_F(BaseTowerTest, ALevelUpSpendsTheWholePriceListAndStopsAtTheLastLevel) {
    DataTower data = Tower("Mint", NameCurrency::Gem, 10, 10);
    int updates = 0;
    SetBalance(NameCurrency::Gem, 30);
    // The 30 Gems would cover their 20, but they must stay untouched while Potk is short: the
    // whole list is checked before anything is spent.
    SetBalance(NameCurrency::Potk, 4);  // one short
    data.Upgrade([&] { ++updates; });
    EXPECT_EQ(data.index, 0);
    EXPECT_EQ(Balance(NameCurrency::Gem), BigDouble(30.0));

    SetBalance(NameCurrency::Potk, 5);
    data.Upgrade([&] { ++updates; });
    EXPECT_EQ(data.index, 1);
    EXPECT_EQ(updates, 1);
    // 30 - 20 = 10 Gems, and 5 - 5 leaves no Potk.
    EXPECT_EQ(Balance(NameCurrency::Gem), BigDouble(10.0));
    EXPECT_TRUE(Balance(NameCurrency::Potk).IsZero());
    EXPECT_EQ(secure->GetInt("Mint_index", -1), 1);
    EXPECT_TRUE(data.isMax());

    // At the last level a further call neither runs the callback nor moves the index.
    data.Upgrade([&] { ++updates; });
    EXPECT_EQ(updates, 1);
    DataTower reloaded = Tower("Mint", NameCurrency::Gem, 10, 10);
    reloaded.Load();
    EXPECT_EQ(reloaded.index, 1);
}

TEST_F(BaseTowerTest, AStorageSetsItsCurrencysMaximum) {
    DataTower data = Tower("Vault", NameCurrency::Upgrade, 1, 250);
    // Stored before the tower is built, so that the level is there when the tower reads it.
    secure->SetInt("Vault_index", 1);  // its second level: 500
    Build<Storage>(data);
    // 250 x 2 = 500, already in force without a scene step.
    EXPECT_EQ(currencies->GetCurrency(int(NameCurrency::Upgrade))->max, BigDouble(500.0));
    currencies->AddCurrency(int(NameCurrency::Upgrade), BigDouble(1000.0), "", "");
    EXPECT_EQ(Balance(NameCurrency::Upgrade), BigDouble(500.0));
}
