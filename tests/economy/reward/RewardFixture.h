/*
 * Builds a ready display scene before each test body runs. The base class sets up the scene, blob
 * and analytics first; the constructor then registers the kit, creates the manager and builds the
 * bar and icon layer on the canvas.
 */
#pragma once
// The scene shared by the reward display tests: a canvas root with the currency registry,
// a Coin balance bar and the flying icons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "../currency/CurrencyTestSupport.h"
#include "frame/kit/UiKit.h"
#include "economy/reward/CurrencyShowerController.h"
#include "economy/reward/RewardShower.h"
#include "platform/ui/Text.h"

namespace reward_test {

using namespace Korvel::system::Currency;
using Kind = Korvel::SpecialData::NameCurrency;
// Fifty steps make a second, so a loop of 400 covers 8 s.
constexpr float Frame = 0.02f;

inline UiKit MakeKit() {
    // FORGE_SOURCE_DIR has to be set in the environment, as the path is built straight from it.
    std::string error;
    std::optional<UiTheme> theme = UiTheme::Load(std::filesystem::path(std::getenv("FORGE_SOURCE_DIR")) / "assets" /
                                                     "style.json",
                                                 error);
    // A theme that won't load fails the test with the loader's message, yet a default theme lets
    // set-up finish.
    EXPECT_TRUE(theme) << error;
    return UiKit(theme.value_or(UiTheme{}), nullptr, {});
}

class RewardFixture : public ::testing::Test, protected CurrencyScene {
protected:
    RewardFixture() : kit(MakeKit()) {
        scene.SetService<UiKit>(&kit);
        MakeManager();
        canvas = &scene.CreateObject("Canvas");
        bar = &CurrencyShowerController::Build(*canvas, kit, Kind::Coin);
        shower = &RewardShower::Build(*canvas, kit);
    }
    BigDouble Coins() { return CurrencyManager::Instance()->CountCurrency(0); }
    std::string BarText() { return bar->shower_Txt->text(); }

    UiKit kit;
    // These point to objects created in the scene and are valid only while those objects exist
    // there.
    engine::GameObject* canvas = nullptr;
    CurrencyShowerController* bar = nullptr;
    RewardShower* shower = nullptr;
};

}  // namespace reward_test
