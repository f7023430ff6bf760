#include <gtest/gtest.h>

#include "companions/CompanionsFixture.h"
#include "companions/SummonTable.h"
#include "platform/core/Random.h"

namespace companions_test {
namespace {

TEST(SummonTable, DrawFallsInTheFirstRowWhoseRunningSumExceedsIt) {
    const std::vector<float> weights{30, 0, 70};
    struct Case {
        float r;
        size_t row;
    } cases[] = {{0, 0}, {29.99f, 0}, {30, 2}, {99.9f, 2}, {100, 2}};
    for (const Case& c : cases) EXPECT_EQ(SummonTable::RowOf(weights, c.r), c.row) << c.r;
    // A draw equal to the total takes the last row of positive weight, not a zero row after it.
    EXPECT_EQ(SummonTable::RowOf(std::vector<float>{40, 60, 0}, 100), 1u);
    engine::Random random(3);
    EXPECT_FALSE(SummonTable::Draw(std::vector<float>{0, 0}, random));
}

TEST(SummonTable, WeightsAndCountsPastTheEndReadTheLastEntry) {
    const std::vector<float> weights{5, 7};
    EXPECT_EQ(SummonTable::WeightAt(weights, 0), 5);
    EXPECT_EQ(SummonTable::WeightAt(weights, 9), 7);
    const std::vector<int32_t> need{2, 3, 5};
    EXPECT_EQ(SummonTable::Clamped(need, 0), 2);
    EXPECT_EQ(SummonTable::Clamped(need, 1), 3);
    EXPECT_EQ(SummonTable::Clamped(need, 2), 5);
    EXPECT_EQ(SummonTable::Clamped(need, 7), 5);
}

using PowerUpSummon = CompanionsFixture;

TEST_F(PowerUpSummon, UpgradeSpendsTheCopiesOfEachLevel) {
    PowerUpData& data = *pw("a1")._data;
    data.Add(1);
    EXPECT_FALSE(data.Upgrade()) << "level 0 needs 2";
    EXPECT_EQ(data.Count(), 1);
    data.Add(1);
    EXPECT_TRUE(data.Upgrade());
    EXPECT_EQ(data.Lvl(), 1);
    EXPECT_EQ(data.Count(), 0);
    data.Add(3);
    EXPECT_EQ(data.CountString(), "3/3");
    EXPECT_TRUE(data.Upgrade());
    data.Add(9);
    EXPECT_TRUE(data.Upgrade());  // level 2: 5
    EXPECT_TRUE(data.Upgrade() == false);
    EXPECT_EQ(data.Lvl(), 3);
    EXPECT_EQ(data.Count(), 4);
    EXPECT_EQ(data.GetCountNeed(3), 5) << "past the end: the last entry";
    // The hero bonuses follow the level.
    EXPECT_EQ(data.Hp(), BigDouble(25.0));
    EXPECT_EQ(data.Damage(), BigDouble(5.0));
    EXPECT_EQ(data.ExtraChanace(), "صدمه:5  +  سلامتی:25");
}

TEST_F(PowerUpSummon, SummonLevelRisingAfterTheFirstDrawChangesTheLaterDraws) {
    secure->SetInt(PowerUpManager::CountKey, 2);
    Started();
    const BigDouble books = Balance(Kind::Book);
    powers->Make();
    EXPECT_EQ(Balance(Kind::Book), books - BigDouble(10.0));
    EXPECT_EQ(powers->Lvl(), 1);
    EXPECT_EQ(powers->Count(), 4);
    // The first draw was at level 0 (row A only), the four others at level 1 (row B only).
    EXPECT_EQ(pw("a1")._data->Count() + pw("a2")._data->Count(), 1);
    EXPECT_EQ(pw("b1")._data->Count(), 4);
}

TEST_F(PowerUpSummon, NothingIsDrawnWithoutThePrice) {
    Currency(Kind::Book, Balance(Kind::Book)).Use("", "");
    Steps(1);
    powers->Make();
    EXPECT_EQ(powers->Count(), 0);
    for (const auto& p : powers->PowerUps()) EXPECT_EQ(p._data->Count(), 0);
}

TEST_F(PowerUpSummon, TheSelectionIsSavedAsThreeEntriesAndReadBack) {
    Steps(1);
    ASSERT_TRUE(pw("a2").Equip());
    powers->Save();
    SavePoint();
    EXPECT_EQ(secure->GetString(PowerUpManager::SelectionKey), R"(["a2",null,null])");
    ASSERT_EQ(powers->SellectedPowerUps().size(), 1u);
    EXPECT_GT(heroRefreshes, 0) << "the hero is rebuilt with the selection";
    // An unknown name is ignored; the known one is selected again after a restart.
    secure->SetString(PowerUpManager::SelectionKey, R"(["gone","b1",null])");
    Launch();
    Steps(1);
    EXPECT_FALSE(pw("a2")._isSellected);
    EXPECT_TRUE(pw("b1")._isSellected);
    // A damaged text selects nothing and does not stop the manager.
    secure->SetString(PowerUpManager::SelectionKey, "[\"a1\"");
    Launch();
    Steps(1);
    EXPECT_TRUE(powers->SellectedPowerUps().empty());
}

TEST_F(PowerUpSummon, EquipIsRefusedWithThreeSelectedAndAtALockedSlot) {
    Steps(1);
    ASSERT_TRUE(pw("a1").Equip());
    ASSERT_TRUE(pw("a2").Equip());
    // Slot 3 opens at stage 2, level 5: the bubble names level-stage.
    EXPECT_FALSE(pw("b1").Equip());
    EXPECT_FALSE(pw("b1")._isSellected);
    reached = {2, 5};
    EXPECT_TRUE(pw("b1").Equip());
    // With three selected no slot is left, whatever is reached.
    reached = {9, 9};
    EXPECT_FALSE(powers->AllowSellect());
    EXPECT_EQ(PowerUpManager::AccessMessage({2, 5}), " دسترسی در 5-2");
}

TEST_F(PowerUpSummon, SelectingStartsACooldownOfTheRunningTime) {
    Steps(1);
    PowerUpManager::PW& p = pw("a1");
    p._state = PowerUpManager::PW::State::Running;
    ASSERT_TRUE(p.Equip());
    EXPECT_EQ(p._state, PowerUpManager::PW::State::ColdDown);
    EXPECT_FLOAT_EQ(p._period, 0.5f);
    powers->Restart();
    EXPECT_FLOAT_EQ(p._period, 2.f) << "a battle start waits the start delay";
    EXPECT_EQ(p._state, PowerUpManager::PW::State::ColdDown);
}

}  // namespace
}  // namespace companions_test
