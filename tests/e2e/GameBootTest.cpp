#include <filesystem>
#include <memory>

#include "battle/Characater.h"
#include "battle/FriendManager.h"
#include "battle/Gun.h"
#include "e2e/GameFixture.h"
#include "forge/craft/SystemCraft.h"
#include "platform/core/GameObject.h"
#include "support/LogCapture.h"

namespace {

using GameBootTest = GameFixture;

TEST_F(GameBootTest, BootsIntoTheGameSceneAndKeepsItsFilesInTheDataFolder) {
    EXPECT_NE(scene().FindObject("Canvas"), nullptr);
    EXPECT_NE(scene().FindObject("Main Camera"), nullptr);
    EXPECT_TRUE(std::filesystem::exists(data / "settings.json"));
    Seconds(3);
    Restart();
    EXPECT_NE(scene().FindObject("Canvas"), nullptr);
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.sqlite"));
}

// The shipped content and pictures fit together: a start logs no warning and no error (a
// missing picture, head or weapon would), and the hero holds the forge's weapon from its
// first frame with the health the forge computes.
class CleanStartTest : public GameFixture {
protected:
    void SetUp() override {
        Close();  // the fixture's first boot; each case boots under the capture
    }
};

TEST_F(CleanStartTest, NewAndReturningStartsLogNoWarningsAndArmTheHeroFromTheForge) {
    for (const char* start : {"new", "returning"}) {
        SCOPED_TRACE(start);
        auto log = std::make_unique<LogCapture>();
        Boot();
        Seconds(4);
        for (const std::string& line : log->warnings) ADD_FAILURE() << "warning: " << line;
        for (const std::string& line : log->errors) ADD_FAILURE() << "error: " << line;
        log.reset();

        FriendManager* side = scene().FindObjectOfType<FriendManager>(true);
        SystemCraft* forge = scene().FindObjectOfType<SystemCraft>(true);
        ASSERT_TRUE(side && side->character && forge);
        const Characater& hero = *side->character;
        ASSERT_NE(hero.gun, nullptr);
        const ItemCategoryData::Item* weapon = forge->Equipped(SystemCraft::Type::Gun);
        ASSERT_TRUE(weapon && weapon->item && weapon->item->gun);
        EXPECT_EQ(hero.gun->gameObject().name(), weapon->item->gun->name);
        EXPECT_DOUBLE_EQ(hero.maxHp().ToDouble(), forge->CalculateHPDamage(forge->playerInventory, {}).first.ToDouble());
        Close();
    }
}

}  // namespace
