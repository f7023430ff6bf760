#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "economy/currency/CurrencyTestSupport.h"
#include "economy/spiner/Spiner.h"
#include "economy/spiner/SpinerContent.h"
#include "economy/timer/TimerLoop.h"
#include "platform/content/ContentReader.h"
#include "platform/core/Clock.h"
#include "platform/core/Transform.h"

namespace {

using Kind = Korvel::SpecialData::NameCurrency;
using Korvel::system::Spiner::Spiner;
using State = Spiner::State;

// A wheel of two prizes (chances 10 and 30) with its timer, on an open (active) object; the
// save blob lives across launches.
class Wheel : public testing::Test {
protected:
    Wheel() { Launch(); }

    void Launch() {
        auto blob = world ? world->blob : FakeSaveBlob{};
        world = std::make_unique<CurrencyScene>();
        world->blob = blob;
        world->scene.SetClock(&clock);
        world->MakeManager();
        auto scope = world->scene.Construct();
        engine::GameObject& object = world->scene.CreateObject("Wheel");
        wheel = &object.AddComponent<Spiner>();
        wheel->packages = {{"Coins", {Kind::Coin, BigDouble(100)}, 10, 0},
                           {"Hammers", {Kind::Potk, BigDouble(7)}, 30, 0}};
        auto& loop = object.AddComponent<Korvel::Tool::Timer::TimerLoop>();
        loop.SetInformation(3600);
        wheel->timer = &loop;
        wheel->audio = [this] { ++ticks; };
        wheel->video = [this](std::function<void()> reward) {
            ++videos;
            reward();
        };
    }
    void Frames(float seconds, float frame = 1.f / 60) {
        for (float t = 0; t < seconds; t += frame) world->scene.Step(frame);
    }
    BigDouble Balance(Kind kind) {
        return Korvel::system::Currency::CurrencyManager::Instance()->CountCurrency(static_cast<int>(kind));
    }

    engine::FakeClock clock;
    std::unique_ptr<CurrencyScene> world;
    Spiner* wheel = nullptr;
    int ticks = 0;
    int videos = 0;
};

TEST_F(Wheel, PrizesAreDrawnInTheRatioOfTheirChances) {
    world->scene.random().Seed(11);
    int first = 0;
    const int spins = 8000;
    for (int i = 0; i < spins; ++i) {
        wheel->Spin();
        first += wheel->index == 0;
        wheel->rolling = false;
    }
    EXPECT_NEAR(double(first) / spins, 0.25, 0.02);
}

// One spin: `time` seconds, 7 to 9 turns, stopping inside the prize's sector a little off its
// middle, a tick at most every 45 degrees, the prize granted once, then the video state.
TEST_F(Wheel, ASpinLastsItsTimeAndStopsOnThePrizeSector) {
    wheel->Init();
    Frames(0.1f);  // first active: the prizes take their angles
    wheel->packages[1].degree = -180;
    world->scene.random().Seed(3);
    const BigDouble coins = Balance(Kind::Coin), hammers = Balance(Kind::Potk);
    wheel->CallSpin();
    ASSERT_TRUE(wheel->rolling);
    const float target = wheel->targetDegree;
    const float turnsAndOffset = target - wheel->packages[size_t(wheel->index)].degree;
    const int turns = int(std::lround(turnsAndOffset / 360));
    const float offset = turnsAndOffset - 360.f * float(turns);
    EXPECT_GE(turns, 7);
    EXPECT_LE(turns, 9);
    EXPECT_GE(std::abs(offset), 10);
    EXPECT_LE(std::abs(offset), 89) << "inside a sector of 180 degrees";
    Frames(wheel->time - 0.1f);
    EXPECT_TRUE(wheel->rolling) << "still turning before its time";
    Frames(0.2f);
    EXPECT_FALSE(wheel->rolling);
    EXPECT_FLOAT_EQ(wheel->nowDegree, target);
    // At most one tick per 45 degrees (fewer while one frame turns it further than that).
    EXPECT_LE(ticks, int(target / Spiner::TickDegrees) + 1);
    EXPECT_GT(ticks, 10);
    const bool coin = wheel->index == 0;
    EXPECT_EQ(Balance(Kind::Coin), coin ? coins + BigDouble(100) : coins);
    EXPECT_EQ(Balance(Kind::Potk), coin ? hammers : hammers + BigDouble(7));
    EXPECT_EQ(wheel->state, State::SeeFree);
    EXPECT_EQ(world->blob.GetInt(wheel->SaveKey(), -1), int(State::SeeFree));
}

TEST_F(Wheel, TheSecondSpinNeedsAVideoAndThenTheWheelWaits) {
    wheel->Init();
    wheel->CallSpin();
    Frames(wheel->time + 0.1f);
    wheel->CallSpin();
    EXPECT_EQ(videos, 1);
    Frames(wheel->time + 0.1f);
    EXPECT_EQ(wheel->state, State::SeeAds);
    wheel->CallSpin();
    EXPECT_FALSE(wheel->rolling) << "a press while waiting does nothing";
    EXPECT_EQ(videos, 1);
}

// The period that ends while the game is closed gives the free spin back at the next start.
TEST_F(Wheel, APeriodPassedWhileClosedMakesTheWheelReady) {
    wheel->Init();
    wheel->state = State::SeeFree;
    wheel->Nextstate();  // SeeAds, saved
    Launch();
    wheel->Init();
    EXPECT_EQ(wheel->state, State::SeeAds);
    Launch();
    clock.Advance(3601);
    wheel->Init();
    EXPECT_EQ(wheel->state, State::Ready);
}

TEST_F(Wheel, ClosingIsRefusedWhileItTurns) {
    wheel->Init();
    wheel->Show();
    wheel->Spin();
    wheel->Hide();
    EXPECT_TRUE(wheel->show);
    Frames(wheel->time + 0.1f);
    wheel->Hide();
    EXPECT_FALSE(wheel->show);
}

TEST(SpinerContentFile, TheGamesWheelLoads) {
    engine::ContentReader reader(std::filesystem::path(std::getenv("FORGE_SOURCE_DIR")) / "assets" / "data");
    const auto content = SpinerContent::Load(reader);
    ASSERT_TRUE(content) << reader.Report();
    EXPECT_GE(content->packages.size(), 2u);
}

}  // namespace
