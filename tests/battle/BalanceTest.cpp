#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "BattleFixture.h"
#include "battle/campaign/CampaignData.h"
#include "forge/catalogue/EquipmentCatalogue.h"

namespace {

namespace fs = std::filesystem;

// The shipped campaign fought by heroes of the first era's equipment at a given item
// level, without pictures: how far a player gets with the starting items and with forged ones.
class BalanceTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        engine::ContentReader reader(fs::path(std::getenv("FORGE_SOURCE_DIR")) / "assets/data");
        catalogue = EquipmentCatalogue::Load(reader);
        ASSERT_TRUE(catalogue) << reader.Report();
        auto loaded = CampaignData::Load(reader, *catalogue);
        ASSERT_TRUE(loaded) << reader.Report();
        campaign = std::move(*loaded);
    }

    // One item of the first era's category for `slot`, of part `part`, at `level`.
    ItemCategoryData::Item Make(const std::string& category, const std::string& part, int level) {
        for (const ItemCategoryData& c : catalogue->categories())
            if (c.assetName == category) {
                ItemCategoryData::Item item;
                item.part = c.part;
                item.item = catalogue->FindPart(part);
                item.lvl = level;
                c.UpdateValue(item);
                return item;
            }
        ADD_FAILURE() << category;
        return {};
    }
    // The hero's base stats as the forge sums them (ranged guns count 0.75 of their damage).
    void Equip(std::vector<ItemCategoryData::Item> items) {
        equipment = HeroEquipment{BigDouble(0.0), BigDouble(0.0), {}};
        for (const auto& item : items) {
            equipment.hp += item.hp;
            equipment.damage += item.Damage();
        }
        equipment.items = std::move(items);
        if (inited) friendSide->Refresh();
    }
    // Fights one level with a fresh hero (three minutes at most); true when won.
    bool Fight(int stage, int level) {
        const int won = wins, lost = losses;
        Start(campaign.stages.at(size_t(stage)).levels.at(size_t(level)));
        for (int step = 0; step < 3 * 60 * 50 && wins == won && losses == lost; ++step) Steps(1);
        EXPECT_TRUE(wins != won || losses != lost) << "the battle of " << stage << "-" << level << " never ended";
        if (std::getenv("FORGE_BALANCE_LOG"))
            std::printf("stage %d level %d: %s after %.1f s, hero %.0f of %.0f\n", stage + 1, level + 1,
                        wins != won ? "won" : "lost", scene.time().time, hero().nowHp.ToDouble(),
                        hero().maxHp().ToDouble());
        return wins != won;
    }
    // How many levels of a stage the hero wins in a row from its first.
    int LevelsWon(int stage) {
        int won = 0;
        for (int l = 0; l < int(campaign.stages.at(size_t(stage)).levels.size()); ++l) {
            if (!Fight(stage, l)) break;
            ++won;
        }
        return won;
    }

    std::unique_ptr<EquipmentCatalogue> catalogue;
    CampaignData campaign;
};

TEST_F(BalanceTest, TheStartingItemsWinTheFirstLevelsButNotTheWholeFirstStage) {
    Equip({Make("S01_Gun", "Starter_Gun", 1), Make("S01_Body", "Starter_Body", 1)});
    const int won = LevelsWon(0);
    EXPECT_GE(won, 2);
    EXPECT_LT(won, int(campaign.stages[0].levels.size()));
}

TEST_F(BalanceTest, ForgedFirstEraItemsPassTheFirstStage) {
    const int level = 8;
    Equip({Make("S01_Gun", "S01_Gun_1", level), Make("S01_Body", "S01_Body_1", level),
           Make("S01_Helmet", "S01_Helmet_1", level), Make("S01_Shoes", "S01_Shoes_1", level)});
    EXPECT_EQ(LevelsWon(0), int(campaign.stages[0].levels.size()));
    // No wall at the seam: the same hero goes on into the second stage, which it cannot clear.
    const int second = LevelsWon(1);
    EXPECT_GE(second, 2);
    EXPECT_LT(second, int(campaign.stages[1].levels.size()));
}

}  // namespace
