/*
 * Checks that a grant still on its way is credited in full, and once, when its flight is cut short
 * by a pause, lost focus, quitting or destruction of the icon layer. The parameterised tests start
 * a grant, step to a chosen moment, apply one cut and compare the balance at once, then again
 * after the flight would have ended. A probe component saves on the application hooks and records
 * the balance at write time, which shows that the credit came before the write.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "RewardFixture.h"
#include "economy/reward/GlobalRewardShower.h"
#include "frame/SavePipeline.h"
#include "platform/core/GameObject.h"

namespace {

using namespace reward_test;

// Stands in for the GameManager: it runs the save pipeline on the application hooks, and
// its write step records the balance the save writes.
class SaveProbe final : public engine::Component {
public:
    void Awake() override {
        // The balance is read when the write step runs, not when it is registered, so the record
        // shows what had been credited by then.
        SavePipeline::Of(scene()).AddWrite(*this, [this] { saved.push_back(CurrencyManager::Instance()->CountCurrency(0)); });
    }
    void OnApplicationPause(bool paused) override {
        // Only leaving saves; the hook is also called with false on return.
        if (paused) SavePipeline::Of(scene()).Save(scene());
    }
    void OnApplicationFocus(bool focused) override {
        if (!focused) SavePipeline::Of(scene()).Save(scene());
    }
    void OnApplicationQuit() override { SavePipeline::Of(scene()).Save(scene()); }

    std::vector<BigDouble> saved;
};

struct CutShort {
    std::string name;
    // Ends the flight in one particular way; it gets the icon layer's object because destruction
    // needs a target.
    std::function<void(engine::Scene&, engine::GameObject& showerObject)> cut;
    bool saves;  // an application hook, seen by the probe
};

// GoogleTest finds this by name and prints the case name instead of the raw bytes of the struct.
void PrintTo(const CutShort& c, std::ostream* os) { *os << c.name; }

// Becomes the last part of the test name, so case names must be unique and hold only letters,
// digits or underscores.
std::string CaseName(const ::testing::TestParamInfo<CutShort>& info) { return info.param.name; }

const std::vector<CutShort> CutsShort = {
    {"Pause", [](engine::Scene& s, engine::GameObject&) { s.SendApplicationPause(true); }, true},
    {"FocusLost", [](engine::Scene& s, engine::GameObject&) { s.SendApplicationFocus(false); }, true},
    {"Quit", [](engine::Scene& s, engine::GameObject&) { s.SendApplicationQuit(); }, true},
    {"Destroyed",
     [](engine::Scene& s, engine::GameObject& o) {
         s.Destroy(o);
         s.Step(Frame);  // destruction happens at the end of the frame
     },
     false},
};

class RewardInFlightTest : public RewardFixture, public ::testing::WithParamInterface<CutShort> {
protected:
    RewardInFlightTest() {
        probe = &scene.CreateObject("GameManager").AddComponent<SaveProbe>();
        while (scene.time().time < SavePipeline::SaveGuardSeconds) scene.Step(Frame);  // past the save's guard
    }

    // Steps small frames until the balance reaches `coins`.
    void StepUntilCoins(double coins) {
        // Gives up after 10 s. The exact comparison below also fails if a step credits more than
        // one part past the goal. A failed ASSERT here leaves only this helper, not the calling
        // test.
        for (int frame = 0; frame < 1000 && Coins() < BigDouble(coins); ++frame) scene.Step(0.01f);
        ASSERT_EQ(Coins(), BigDouble(coins));
    }
    void StepSeconds(float seconds) {
        for (float t = 0; t < seconds; t += Frame) scene.Step(Frame);
    }

    SaveProbe* probe = nullptr;
};

TEST_P(RewardInFlightTest, PartsInTheAirAreCreditedOnceBeforeTheSave) {
    CurrencyManager::Instance()->AddCurrency(CurrencyNeeded(Kind::Coin, 80.0), engine::Vec3{}, "Shop", "x", 8);
    StepUntilCoins(30);  // three of eight landed, five in the air
    // Each part is worth 80 / 8 = 10. Three have landed for 30, so the cut itself must bring the
    // other 50.
    GetParam().cut(scene, shower->gameObject());
    EXPECT_EQ(Coins(), BigDouble(80.0));
    if (GetParam().saves) {
        // A single entry of 80 proves both that one save was written and that the parts were
        // credited ahead of it.
        EXPECT_EQ(probe->saved, std::vector<BigDouble>{BigDouble(80.0)});
    }
    // Longer than a whole flight, so a part credited by the cut and again on landing would show.
    StepSeconds(8);
    EXPECT_EQ(Coins(), BigDouble(80.0));
    ASSERT_EQ(analytics.resources.size(), 8u);  // one event per part, none twice
    for (const auto& event : analytics.resources) EXPECT_FLOAT_EQ(event.amount, 10);
}

TEST_P(RewardInFlightTest, PartsNotYetLaunchedAreCreditedToo) {
    CurrencyManager::Instance()->AddCurrency(CurrencyNeeded(Kind::Coin, 80.0), engine::Vec3{}, "", "", 8);
    // After 0.12 s, launches 0.05 s apart have let about three icons go; the waiting ones have to
    // be credited by the cut as well.
    scene.Step(0.06f);
    scene.Step(0.06f);  // a few icons out, the others still waiting for their launch
    GetParam().cut(scene, shower->gameObject());
    EXPECT_EQ(Coins(), BigDouble(80.0));
    StepSeconds(8);
    EXPECT_EQ(Coins(), BigDouble(80.0));
}

// The leading colons pick the global RewardShower, a different type from the currency one the
// fixture builds. It credits nothing itself and only runs the action passed to Show.
TEST_P(RewardInFlightTest, SimpleEffectRunsEachCompletionActionOnce) {
    ::RewardShower& simple = ::RewardShower::Build(*canvas, kit);
    scene.Step(Frame);
    // Sized before the loop, because the actions keep references to its elements.
    std::vector<int> runs(3, 0);
    for (int& count : runs) simple.Show({}, {100, 100}, {900, 1800}, [&count] { ++count; });
    scene.Step(0.5f);
    GetParam().cut(scene, simple.gameObject());
    EXPECT_EQ(runs, (std::vector<int>{1, 1, 1}));
    StepSeconds(8);
    EXPECT_EQ(runs, (std::vector<int>{1, 1, 1}));
}

// Runs each parameterised test once per cut, twelve tests in all.
INSTANTIATE_TEST_SUITE_P(CutShort, RewardInFlightTest, ::testing::ValuesIn(CutsShort), CaseName);

class RewardCutShortTest : public RewardFixture {};

TEST_F(RewardCutShortTest, ResumingCutsNothingShort) {
    CurrencyManager::Instance()->AddCurrency(CurrencyNeeded(Kind::Coin, 80.0), engine::Vec3{}, "", "", 8);
    scene.Step(Frame);
    // The same hooks with the opposite values mean coming back, and must leave the icons flying.
    scene.SendApplicationPause(false);
    scene.SendApplicationFocus(true);
    EXPECT_EQ(Coins(), BigDouble(0.0));
    for (int frame = 0; frame < 250; ++frame) scene.Step(Frame);  // 5 s: still in the air
    EXPECT_EQ(Coins(), BigDouble(0.0));
    // Brings the total to about 7 s, past the last landing near 6.35 s.
    for (int frame = 0; frame < 100; ++frame) scene.Step(Frame);
    EXPECT_EQ(Coins(), BigDouble(80.0));
}

TEST_F(RewardCutShortTest, DestroyingOneIconCreditsOnlyItsPart) {
    CurrencyManager::Instance()->AddCurrency(CurrencyNeeded(Kind::Coin, 80.0), engine::Vec3{}, "", "", 8);
    // 0.6 s lies between the last launch at 0.35 s and the first landing at about 6 s.
    for (int frame = 0; frame < 30; ++frame) scene.Step(Frame);  // all launched, none landed
    ItemRewardShower* icon = shower->pool.Items.at(0).get();
    ASSERT_TRUE(icon && icon->GetState());
    scene.Destroy(icon->gameObject());
    // Destruction takes effect at the end of the frame, so the credit is visible only after a
    // step.
    scene.Step(Frame);
    EXPECT_EQ(Coins(), BigDouble(10.0));
    for (int frame = 0; frame < 400; ++frame) scene.Step(Frame);
    // The other seven icons land normally and add 70.
    EXPECT_EQ(Coins(), BigDouble(80.0));
}

TEST_F(RewardCutShortTest, GrantsGivenToAnInactiveShowerArriveAtOnce) {
    shower->gameObject().SetActive(false);
    // Called on the shower directly, since the manager lets go of a deactivated shower. The grant
    // is still split into eight parts, each with its own event.
    shower->Show(CurrencyNeeded(Kind::Coin, 80.0), "Shop", "x", {}, {}, 8);
    EXPECT_EQ(Coins(), BigDouble(80.0));
    EXPECT_EQ(analytics.resources.size(), 8u);

    ::RewardShower& simple = ::RewardShower::Build(*canvas, kit);
    simple.gameObject().SetActive(false);
    int runs = 0;
    simple.Show({}, {}, {}, [&runs] { ++runs; });
    EXPECT_EQ(runs, 1);
    // Switching it back on must not replay an action that has already run.
    simple.gameObject().SetActive(true);
    for (int frame = 0; frame < 400; ++frame) scene.Step(Frame);
    EXPECT_EQ(runs, 1);

    // Active again, the icons fly as before.
    shower->gameObject().SetActive(true);
    shower->Show(CurrencyNeeded(Kind::Coin, 80.0), "", "", {}, {}, 8);
    scene.Step(Frame);
    // Still 80 after a frame: the second grant is in the air, not credited at once.
    EXPECT_EQ(Coins(), BigDouble(80.0));
    for (int frame = 0; frame < 400; ++frame) scene.Step(Frame);
    EXPECT_EQ(Coins(), BigDouble(160.0));
}

}  // namespace
