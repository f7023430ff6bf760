#include <gtest/gtest.h>

#include "GameFixture.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/mission/DailyMission.h"
#include "forge/craft/SystemCraft.h"
#include "platform/core/Scene.h"

namespace {

using Kind = Korvel::SpecialData::NameCurrency;

class EconomyPlay : public GameFixture {
protected:
    template <class T>
    T& Find() {
        T* found = scene().FindObjectOfType<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }
};

// The missions count what the game really does: the battle's kills and the forge's crafts.
TEST_F(EconomyPlay, MissionsCountTheBattlesKillsAndTheForgesCrafts) {
    DailyMission& missions = Find<DailyMission>();
    ASSERT_FALSE(missions.missionSelected.empty()) << "a new game has today's missions";
    missions.missionSelected = {{"Defeat_Enemy", "", 0, 1000}, {"Craft_Item", "", 0, 2}};
    Seconds(20);
    EXPECT_GT(missions.missionSelected.front().now, 0) << "kills count";
    missions.missionSelected.erase(missions.missionSelected.begin());
    Find<SystemCraft>().Craft();
    Seconds(2);
    EXPECT_EQ(missions.missionSelected.front().now, 1) << "a craft counts";
}

}  // namespace
