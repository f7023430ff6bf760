#include <gtest/gtest.h>

#include <vector>

#include "BattleFixture.h"

namespace {

class EnemyManagerTest : public BattleFixture {};

// Where each soldier of a wave spawns, relative to the enemy side at (4, 0), with no random
// spread: 2 units in front of the side plus its pivot, the pivots drawn in proportion when
// the wave reaches deeper than the side allows.
TEST_F(EnemyManagerTest, AWaveDeeperThanAllowedIsDrawnCloserInOrder) {
    struct Case {
        const char* what;
        float depth;
        std::vector<engine::Vec2> pivots;
        std::vector<engine::Vec2> spawns;
    } cases[] = {
        {"as authored without a limit", 0, {{0, 0}, {1, 0}, {4.5f, 0.3f}}, {{2, 0}, {3, 0}, {6.5f, 0.3f}}},
        {"within the limit: as authored", 2, {{0, 0}, {0.9f, -0.3f}, {1.8f, 0.3f}}, {{2, 0}, {2.9f, -0.3f}, {3.8f, 0.3f}}},
        {"exactly the limit", 1.8f, {{0, 0}, {1.8f, 0}}, {{2, 0}, {3.8f, 0}}},
        {"twice the limit: halved, heights kept", 1, {{0, 0.3f}, {1, -0.3f}, {2, 0.3f}}, {{2, 0.3f}, {2.5f, -0.3f}, {3, 0.3f}}},
        {"out of order", 1, {{4, 0}, {0, 0}, {2, 0}}, {{3, 0}, {2, 0}, {2.5f, 0}}},
        {"pivots behind the front are never stretched", 1, {{-1, 0}, {0.5f, 0}}, {{1, 0}, {2.5f, 0}}},
    };
    enemy->rangeMakeX = {0, 0};
    enemy->rangeMakeY = {0, 0};
    for (const Case& c : cases) {
        enemy->depth = c.depth;
        std::vector<StageEnemyData::SoldierInfo> soldiers;
        for (engine::Vec2 pivot : c.pivots) soldiers.push_back(Soldier(10, 1, pivot));
        Start(Level(soldiers));
        ASSERT_EQ(enemy->alives.size(), c.spawns.size()) << c.what;
        for (size_t i = 0; i < c.spawns.size(); ++i) {
            const engine::Vec3 at = enemy->alives[i]->transform().position();
            EXPECT_NEAR(at.x, 4 + c.spawns[i].x, 1e-5f) << c.what << ", soldier " << i;
            EXPECT_NEAR(at.y, c.spawns[i].y, 1e-5f) << c.what << ", soldier " << i;
        }
    }
}

}  // namespace
