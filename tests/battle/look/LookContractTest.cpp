/*
 * Holds the shipped animations and baked sprites to the names the battle code asks for, so that a
 * renamed state, event or picture fails here. The fixture loads the animation library afresh for
 * each test, and its tests look up controllers, states, parameters and events by name. The sprite
 * test compares picture names with the set of baked names. The last test covers how a weapon's
 * kind is taken from its template name.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/look/FighterLook.h"
#include "battle/look/LookSprites.h"
#include "battle/look/WeaponLook.h"
#include "platform/anim/AnimationLibrary.h"
#include "support/StyleSprites.h"

namespace {

namespace fs = std::filesystem;

class ShippedLooks : public ::testing::Test {
protected:
    ShippedLooks() {
        std::string error;
        loaded = library.LoadDirectory(fs::path(std::getenv("FORGE_SOURCE_DIR")) / "assets/anim", error);
        // A constructor cannot use the ASSERT macros, because they return from the function, so a
        // failed load is reported here and the test body still runs.
        EXPECT_TRUE(loaded) << error;
    }
    // Gives false for a missing controller, state or clip as well as for a missing event, so a
    // failure does not tell which link is broken.
    bool HasEvent(const std::string& controller, const std::string& state, const std::string& event) const {
        auto c = library.Controller(controller);
        if (!c) return false;
        const int index = c->FindState(state);
        if (index < 0) return false;
        const auto& clip = c->states()[size_t(index)].clip;
        if (!clip) return false;
        for (const auto& e : clip->events())
            if (e.name == event) return true;
        return false;
    }
    engine::AnimationLibrary library;
    bool loaded = false;
};

// The battle plays "Damage" on a weapon and waits for its hit moment; a kind without
// one would never deal damage.
TEST_F(ShippedLooks, EveryWeaponKindStrikesAtItsHitMoment) {
    for (const char* kind : {"sword", "axe", "hammer", "spear", "bow", "crossbow", "musket", "cannon", "pistol", "tank", "laser"})
        EXPECT_TRUE(HasEvent("Weapon_" + std::string(kind), "Damage", "SubmitDamage")) << kind;
}

TEST_F(ShippedLooks, FightersWalkLungeAndFallAndHeadsFallWithThem) {
    auto fighter = library.Controller("Fighter");
    ASSERT_NE(fighter, nullptr);
    // A search that finds nothing gives a negative index, so 0 already counts as found.
    for (const char* state : {"Idle", "Move", "Attack", "Dead"}) EXPECT_GE(fighter->FindState(state), 0) << state;
    EXPECT_GE(fighter->FindParameter("Walk"), 0);
    // "Attack" is needed twice, as a state and as a parameter, and the two are looked up
    // separately.
    EXPECT_GE(fighter->FindParameter("Attack"), 0);
    auto head = library.Controller("Head");
    ASSERT_NE(head, nullptr);
    EXPECT_GE(head->FindState("Dead"), 0);
    EXPECT_NE(library.Controller("LevelBanner"), nullptr);
}

TEST(LookSprites, EveryPictureTheLooksUseIsBaked) {
    const auto baked = StyleSpriteNames();
    for (int i = 0; i < FighterLook::HeadPictureCount; ++i)
        EXPECT_TRUE(baked.count(EmojiSprite(FighterLook::HeadPictures[i]))) << FighterLook::HeadPictures[i];
    // These pictures go through EmojiSprite to get their baked name, while the plain shapes below
    // are looked up under their own name.
    for (const char* picture : {"castle", "bomb", FighterLook::HeroHead})
        EXPECT_TRUE(baked.count(EmojiSprite(picture))) << picture;
    for (const char* shape : {"pill", "circle", "glow", "white", "bar", "sparkles"}) EXPECT_TRUE(baked.count(shape)) << shape;
}

TEST(WeaponLook, KindsComeFromTheTemplateNames) {
    // The "Gun_" prefix is dropped and the rest put in lower case; a name without the prefix, such
    // as "bow", comes back unchanged. "Gun_Crossbow" must not be mistaken for a bow because of its
    // ending.
    EXPECT_EQ(WeaponLook::KindOf("Gun_Sword"), "sword");
    EXPECT_EQ(WeaponLook::KindOf("Gun_Crossbow"), "crossbow");
    EXPECT_EQ(WeaponLook::KindOf("bow"), "bow");
    EXPECT_TRUE(WeaponLook::IsMelee("spear"));
    EXPECT_FALSE(WeaponLook::IsMelee("cannon"));
}

}  // namespace
