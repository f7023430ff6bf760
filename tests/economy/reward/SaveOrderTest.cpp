// The save holds everything in flight whatever order the scene's objects were created in:
// the GameManager, the currency registry, both reward showers and a manager with a running
// craft are built in every order, then the game pauses, loses focus or quits.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "RewardFixture.h"
#include "economy/reward/GlobalRewardShower.h"
#include "frame/GameManager.h"
#include "frame/SavePipeline.h"
#include "platform/core/GameObject.h"

namespace {

using namespace reward_test;
using Manager = GameStartup::Manager;
using Calls = std::vector<std::string>;

BigDouble Coins() { return CurrencyManager::Instance()->CountCurrency(0); }

// A manager holding value in flight: 5 coins credited when its craft is settled.
struct Crafter : engine::Component {
    bool running = true;
    void Settle() {
        // Clears the flag and tests its old value in one go, so a second settle adds nothing.
        if (!std::exchange(running, false)) return;
        CurrencyManager::Instance()->AddCurrency(0, BigDouble(5.0), "", "");
    }
};

class World : public CurrencyScene {
public:
    // Builds the parts in the order `order` gives, in one construction scope as the scene
    // builder does.
    explicit World(const std::array<int, 4>& order) : kit(MakeKit()) {
        scene.SetService<UiKit>(&kit);
        // The hooks go in before any object exists, so they are in place whichever part is built
        // first.
        GameStartup::Hooks& hooks = scene.Statics<GameStartup>().Register<Crafter>(Manager::SystemCraft);
        hooks.settle = GameStartup::Call(&Crafter::Settle);
        // Records the balance at the moment of writing. Value settled too late would be missing
        // from this text, even if the balance were right afterwards.
        hooks.save = [this](engine::Component&) { calls.push_back("save " + Coins().ToString()); };
        SavePipeline::Of(scene).SetFlush([this] { calls.push_back("flush"); });
        SavePipeline::Of(scene).SetKeep([this] { calls.push_back("keep"); });

        // One scope spans all four parts; the one opened by MakeManager nests inside it.
        auto scope = scene.Construct();
        canvas = &scene.CreateObject("Canvas");
        // An order is a list of indexes into this array: 0 the GameManager, 1 the registry, 2 the
        // bar and both showers, 3 the craft. {3, 2, 1, 0} thus builds the craft first and the
        // GameManager last.
        const std::array<std::function<void()>, 4> parts = {
            [this] { scene.CreateObject("GameManager").AddComponent<GameManager>(); },
            [this] { MakeManager(); },
            [this] {
                CurrencyShowerController::Build(*canvas, kit, Kind::Coin);
                icons = &Korvel::system::Currency::RewardShower::Build(*canvas, kit);
                simple = &::RewardShower::Build(*canvas, kit);
            },
            [this] { scene.CreateObject("Forge").AddComponent<Crafter>(); },
        };
        for (int part : order) parts[size_t(part)]();
    }

    UiKit kit;
    engine::GameObject* canvas = nullptr;
    Korvel::system::Currency::RewardShower* icons = nullptr;
    ::RewardShower* simple = nullptr;
    Calls calls;
};

struct Trigger {
    const char* name;
    std::function<void(engine::Scene&)> raise;
};

const Trigger Triggers[] = {
    {"Pause", [](engine::Scene& s) { s.SendApplicationPause(true); }},
    {"FocusLost", [](engine::Scene& s) { s.SendApplicationFocus(false); }},
    {"Quit", [](engine::Scene& s) { s.SendApplicationQuit(); }},
};

TEST(SaveOrderTest, EveryCreationOrderSavesWhatIsInFlightThenFlushes) {
    for (const Trigger& trigger : Triggers) {
        // next_permutation visits every order only from a sorted start: 4! = 24 orders, and 72
        // worlds over the three triggers.
        std::array<int, 4> order{0, 1, 2, 3};
        do {
            const std::string what = std::string(trigger.name) + " order " + std::to_string(order[0]) +
                                     std::to_string(order[1]) + std::to_string(order[2]) + std::to_string(order[3]);
            // Built anew for each order, so no balance, call or save count carries over.
            World world(order);
            engine::Scene& scene = world.scene;
            while (scene.time().time < SavePipeline::SaveGuardSeconds) scene.Step(Frame);
            CurrencyManager::Instance()->AddCurrency(CurrencyNeeded(Kind::Coin, 80.0), engine::Vec3{}, "", "", 8);
            for (int frame = 0; frame < 1000 && Coins() < BigDouble(30.0); ++frame) scene.Step(0.01f);
            ASSERT_EQ(Coins(), BigDouble(30.0)) << what << ": three icons of eight landed";
            // Counts completed simple flights. Their 100 coins are credited by the action alone,
            // so a skipped or repeated action changes both this count and the balance.
            int arrived = 0;
            for (int i = 0; i < 3; ++i)
                world.simple->Show({}, {100, 100}, {900, 1800}, [&arrived] {
                    ++arrived;
                    CurrencyManager::Instance()->AddCurrency(0, BigDouble(100.0), "", "");
                });
            scene.Step(Frame);
            ASSERT_EQ(arrived, 0) << what;

            // Drops whatever was recorded while stepping past the guard, leaving just the calls of
            // the trigger.
            world.calls.clear();
            trigger.raise(scene);
            // 80 from the icons, 300 from the simple flights, 5 from the craft.
            EXPECT_EQ(world.calls, (Calls{"save " + BigDouble(385.0).ToString(), "flush", "keep"})) << what;
            // Crediting coins during the save must not start another write or another blob save.
            EXPECT_EQ(SavePipeline::Of(scene).counts().writes, 1) << what;
            EXPECT_EQ(SavePipeline::Of(scene).counts().blobSaves, 1) << what;

            // 8 s let every flight run out; only a second credit could move the balance from 385.
            for (int frame = 0; frame < 400; ++frame) scene.Step(Frame);
            EXPECT_EQ(Coins(), BigDouble(385.0)) << what << ": nothing credited twice";
            EXPECT_EQ(arrived, 3) << what;
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

// The guard holds back the write, not the settling. With 0.04 s on the clock, the pause credits 80
// from the icons and 5 from the craft.
TEST(SaveOrderTest, InTheStartUpGuardWhatIsInFlightIsCreditedAndTheStoresFlushedWithoutAWrite) {
    World world({3, 2, 1, 0});
    world.scene.Step(Frame);
    CurrencyManager::Instance()->AddCurrency(CurrencyNeeded(Kind::Coin, 80.0), engine::Vec3{}, "", "", 8);
    world.scene.Step(Frame);
    world.scene.SendApplicationPause(true);
    EXPECT_EQ(Coins(), BigDouble(85.0));
    // Neither the save hook nor the keep step runs, only the flush.
    EXPECT_EQ(world.calls, Calls{"flush"});
    EXPECT_EQ(SavePipeline::Of(world.scene).counts().writes, 0);
    // The request is counted as a save although its write was held back.
    EXPECT_EQ(SavePipeline::Of(world.scene).counts().saves, 1);
}

TEST(SaveOrderTest, ADestroyedSettlerIsDroppedAndItsLastFlightsAreCreditedOnce) {
    World world({0, 1, 2, 3});
    while (world.scene.time().time < SavePipeline::SaveGuardSeconds) world.scene.Step(Frame);
    CurrencyManager::Instance()->AddCurrency(CurrencyNeeded(Kind::Coin, 80.0), engine::Vec3{}, "", "", 8);
    world.scene.Step(Frame);
    world.scene.Destroy(world.icons->gameObject());
    // The destroyed layer credits its 80 as the frame ends. The craft isn't settled by this, so
    // its 5 are still missing below.
    world.scene.Step(Frame);
    EXPECT_EQ(Coins(), BigDouble(80.0));
    world.scene.SendApplicationPause(true);
    // The pause settles only what is left, 80 + 5 = 85, and the save completes without the
    // destroyed shower.
    EXPECT_EQ(world.calls, (Calls{"save " + BigDouble(85.0).ToString(), "flush", "keep"}));
}

}  // namespace
