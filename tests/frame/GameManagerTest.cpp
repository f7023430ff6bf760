#include <gtest/gtest.h>

#include "frame/GameManager.h"
#include "frame/MainMenu.h"
#include "frame/TutorialManager.h"
#include "frame/FrameFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "support/LogCapture.h"

namespace {

using frame_test::CallLog;
using Manager = GameStartup::Manager;
using State = GameManager::State;

// A manager of a higher layer, one type per slot, recording what the frame calls.
template <int Slot>
struct FakeManager : engine::Component {
    // Filled in by AddFake once the component exists. The hooks dereference it, so start-up must
    // not reach this manager before then.
    CallLog* calls = nullptr;
    std::string label;
    void Init() { calls->push_back(label + ".Init"); }
    void Save() { calls->push_back(label + ".Save"); }
    void Load() { calls->push_back(label + ".Load"); }
};

// Keeps each page in the order it was told, repeats included, so a page set twice can be told from
// a page set once.
struct RecordingState : StateBase {
    std::vector<State> seen;
    void UpdateAction(State state) override { seen.push_back(state); }
};

class GameManagerTest : public frame_test::SceneTest {
protected:
    // Registers the fake's type for its slot and fills in only the hooks asked for, so a log entry
    // can come only from a step the test wanted. The type depends on the slot number, which lets
    // several fakes live in one scene without being taken for each other.
    template <int Slot>
    FakeManager<Slot>& AddFake(const std::string& label, bool init, bool save = false, bool load = false) {
        GameStartup::Hooks& hooks = scene.Statics<GameStartup>().Register<FakeManager<Slot>>(Manager(Slot));
        if (init) hooks.init = GameStartup::Call(&FakeManager<Slot>::Init);
        if (save) hooks.save = GameStartup::Call(&FakeManager<Slot>::Save);
        if (load) hooks.load = GameStartup::Call(&FakeManager<Slot>::Load);
        auto& fake = scene.CreateObject(label).AddComponent<FakeManager<Slot>>();
        fake.calls = &calls;
        fake.label = label;
        return fake;
    }

    // The frame as the game scene has it: a listener created first, the manager under a
    // holder object, the menu, the tutorial, and the save-relevant managers.
    void Build() {
        GameStartup& startup = scene.Statics<GameStartup>();
        startup.hideBanner = [this] { ++bannerHides; };
        // Held until Build() returns, so start-up finds the menu, the tutorial and the managers
        // although they are created after the GameManager.
        auto scope = scene.Construct();
        listener = &scene.CreateObject("Listener").AddComponent<RecordingState>();
        holder = &scene.CreateObject("Managers");
        manager = &holder->CreateChild("GameManager").AddComponent<GameManager>();
        manager->ShowLog = false;
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        menu = &MainMenu::Build(canvas, kit);
        scene.CreateObject("Tutorial").AddComponent<TutorialManager>().tutorials = {{"Click"}, {"End"}};
        // This one can only save, while the energy manager can also load; that is why regaining
        // focus leaves a single load in the log.
        AddFake<int(Manager::SystemCraft)>("SystemCraft", false, true);
        AddFake<int(Manager::EnergySystem)>("EnergySystem", false, true, true);
    }

    LogCapture log;
    RecordingState* listener = nullptr;
    engine::GameObject* holder = nullptr;
    GameManager* manager = nullptr;
    MainMenu* menu = nullptr;
    int bannerHides = 0;
};

TEST_F(GameManagerTest, StartUpInitialisesInOrderSkipsAbsentManagersAndEndsOnTheMainMenu) {
    GameStartup& startup = scene.Statics<GameStartup>();
    // Registered out of order on purpose: the frame's order must win.
    AddFake<int(Manager::GamePlayController)>("GamePlay", true);
    AddFake<int(Manager::DailyMission)>("DailyMission", true);
    AddFake<int(Manager::EffectManager)>("Effect", true);
    AddFake<int(Manager::CardController)>("Card", true);
    // Registered, but the scene has no such object: its steps are skipped.
    startup.Register<FakeManager<int(Manager::CameraShake)>>(Manager::CameraShake).init =
        [this](engine::Component&) { calls.push_back("CameraShake.Init"); };
    // The tutorial's real step is copied before it is replaced, then called from the wrapper, so
    // its turn is logged and its work still gets done. The wrapper refers to this local, so
    // start-up has to run before the test returns.
    const GameStartup::Step tutorialInit = startup[Manager::TutorialManager].init;
    startup.hooks[size_t(Manager::TutorialManager)].init = [&](engine::Component& c) {
        calls.push_back("Tutorial.Init");
        tutorialInit(c);
    };
    Build();

    // The main menu's Init sets the page once; the listener made before the manager hears it.
    EXPECT_EQ(calls, (CallLog{"Tutorial.Init", "Card.Init", "Effect.Init", "DailyMission.Init", "GamePlay.Init"}));
    EXPECT_EQ(listener->seen, (std::vector<State>{State::MainMenu}));
    EXPECT_EQ(manager->gameObject().parent(), nullptr) << "the manager moves to the scene root";
    EXPECT_EQ(GameManager::mainMenu(), menu);
    EXPECT_NE(GameManager::tutorial(), nullptr);
    // A registered slot without an object gives null, and the missing "CameraShake.Init" above
    // shows its step was not run either.
    EXPECT_EQ(GameManager::manager<FakeManager<int(Manager::CameraShake)>>(Manager::CameraShake), nullptr);
    EXPECT_EQ(analytics.initializeCalls, 1);
    EXPECT_TRUE(log.Has("--------GAAAAAAAA"));

    Frame();  // first active: the page is set again for everyone
    EXPECT_EQ(listener->seen, (std::vector<State>{State::MainMenu, State::MainMenu}));
    EXPECT_EQ(GameManager::state(), State::MainMenu);
}

// The guard keeps pause and focus storms right after launch from writing; a quit there is
// the last chance to keep what was played, and every manager has read its values by then.
TEST_F(GameManagerTest, NoPauseOrFocusSaveInTheFirstThreeSecondsOfGameTimeButAQuitSaves) {
    Build();
    // Stops just short of 3 s, because RunUntil may pass its target by a rounding error; the
    // assert confirms the clock is still inside the guard.
    RunUntil(2.98);
    ASSERT_LT(scene.time().time, GameManager::SaveGuardSeconds);
    scene.SendApplicationPause(true);
    scene.SendApplicationFocus(false);
    GameManager::SaveData();
    // The blob logs its writes as "Data" in the same list, so an empty list rules out manager
    // saves and blob writes alike.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(blob.saves, 0);
    scene.SendApplicationQuit();
    EXPECT_EQ(calls, (CallLog{"SystemCraft.Save", "EnergySystem.Save", "Data"}));
    EXPECT_EQ(blob.saves, 1);
}

TEST_F(GameManagerTest, TriggersAfterTheGuardSaveEquipmentEnergyThenTheBlob) {
    Build();
    // RunUntil steps until the clock is no longer below 3.0, so each trigger below falls outside
    // the guard.
    RunUntil(3.0);
    struct Case {
        const char* what;
        std::function<void()> raise;
        CallLog expected;
    };
    // The managers in start-up order, then the blob, so a manager's blob writes are in it.
    const CallLog full{"SystemCraft.Save", "EnergySystem.Save", "Data"};
    // Going away saves everything; coming back from a pause does nothing, and regaining focus only
    // reloads the energy. All cases share one scene, so the log is cleared before each.
    const Case cases[] = {
        {"paused", [&] { scene.SendApplicationPause(true); }, full},
        {"resumed", [&] { scene.SendApplicationPause(false); }, {}},
        {"focus lost", [&] { scene.SendApplicationFocus(false); }, full},
        {"focus regained", [&] { scene.SendApplicationFocus(true); }, {"EnergySystem.Load"}},
        {"quit", [&] { scene.SendApplicationQuit(); }, full},
        {"direct call", [&] { GameManager::SaveData(); }, full},
        {"scene wiring", [&] { manager->SaveData("ignored"); }, full},
    };
    for (const Case& c : cases) {
        calls.clear();
        c.raise();
        EXPECT_EQ(calls, c.expected) << c.what;
    }
}

TEST_F(GameManagerTest, MainMenuAfterAnotherPageWritesTheBlobAloneOnce) {
    Build();
    Frame();
    EXPECT_EQ(blob.saves, 0) << "start-up entries into the main menu write nothing";
    // Opening another page raises the save flag; coming back to the main menu writes the blob and
    // lowers it again.
    menu->ButtonOf(State::Card)->Press();
    EXPECT_TRUE(manager->save);
    menu->ButtonOf(State::MainMenu)->Press();
    EXPECT_EQ(calls, CallLog{"Data"}) << "no equipment or energy save, and no start-up guard";
    EXPECT_FALSE(manager->save);
    // Entering the main menu twice more, by button and by call, finds the flag down and writes
    // nothing, so the count stays at 1.
    menu->ButtonOf(State::MainMenu)->Press();
    GameManager::SetState(State::MainMenu);
    EXPECT_EQ(blob.saves, 1);

    // Each trip away and back writes once: 1 + 3 = 4.
    for (State page : {State::Upgrade, State::Shop, State::GamePlay}) {
        GameManager::SetState(page);
        GameManager::SetState(State::MainMenu);
    }
    EXPECT_EQ(blob.saves, 4);
}

TEST_F(GameManagerTest, SettingChangesNeitherBannerNorSaveFlag) {
    Build();
    Frame();
    // The main menu leaves the flag down and the card page raises it, so the settings page is
    // tried with both values. The card page must come last, because the write expected after the
    // loop relies on its flag.
    for (State before : {State::MainMenu, State::Card}) {
        GameManager::SetState(before);
        // Both values are read after the page is set, since that call itself hides the banner and
        // may change the flag.
        const bool flag = manager->save;
        const int hides = bannerHides;
        GameManager::SetState(State::Setting);
        EXPECT_EQ(manager->save, flag);
        EXPECT_EQ(bannerHides, hides);
    }
    GameManager::SetState(State::MainMenu);
    EXPECT_EQ(blob.saves, 1) << "the card page's flag survived the settings page";
}

TEST_F(GameManagerTest, EveryPageButSettingHidesTheBanner) {
    Build();
    for (State page : {State::MainMenu, State::Card, State::Upgrade, State::Shop, State::GamePlay}) {
        const int hides = bannerHides;
        GameManager::SetState(page);
        EXPECT_EQ(bannerHides, hides + 1) << int(page);
    }
}

TEST_F(GameManagerTest, ListenersRunInOrderAndAReentrantChangeIsDeliveredWholeFirst) {
    // No GameManager object is created here: listeners and the current page work through static
    // calls alone.
    std::vector<std::string> heard;
    // Changes the page only on Card, so the nested call for Shop does not start another and the
    // recursion ends after one level.
    const engine::Callback<State> first = [&](State s) {
        heard.push_back("first:" + std::to_string(int(s)));
        if (s == State::Card) GameManager::SetState(State::Shop);
    };
    const engine::Callback<State> second = [&](State s) { heard.push_back("second:" + std::to_string(int(s))); };
    GameManager::AddAction(first);
    GameManager::AddAction(second);

    GameManager::SetState(State::Card);
    // Card is 1 and Shop is 3. The first listener hears 1 and sets 3, both hear 3, and only then
    // does the second get the 1 it was still owed. The last number a listener hears may therefore
    // not be the current page; state() is.
    EXPECT_EQ(heard, (std::vector<std::string>{"first:1", "first:3", "second:3", "second:1"}));
    EXPECT_EQ(GameManager::state(), State::Shop) << "the inner change is the last one made";

    heard.clear();
    GameManager::SetState(State::Shop);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:3", "second:3"})) << "the current page is told again";

    // Removal needs the same callback objects that were added, hence the named locals. They must
    // go before the test ends, because they write to a local list.
    GameManager::RemoveAction(first);
    GameManager::RemoveAction(second);
    heard.clear();
    GameManager::SetState(State::Card);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(GameManager::state(), State::Card);
}

TEST_F(GameManagerTest, ADisabledStateBaseMissesChangesAndIsNotToldOnReturn) {
    auto& object = scene.CreateObject("Page");
    auto& page = object.AddComponent<RecordingState>();
    GameManager::SetState(State::Card);
    page.SetEnabled(false);
    GameManager::SetState(State::Shop);
    page.SetEnabled(true);
    GameManager::SetState(State::GamePlay);
    EXPECT_EQ(page.seen, (std::vector<State>{State::Card, State::GamePlay}));
}

// Overrides OnEnable and OnDisable without calling the base, and changes the page in both.
struct CarelessState : StateBase {
    // Points outside the component, because the record has to be read after the component is
    // destroyed.
    std::vector<State>* seen = nullptr;
    void UpdateAction(State state) override { seen->push_back(state); }
    void OnEnable() override { GameManager::SetState(State::Upgrade); }
    void OnDisable() override { GameManager::SetState(State::Setting); }
};

TEST_F(GameManagerTest, AStateBaseListensWhileEnabledWhateverItsSubclassOverrides) {
    std::vector<State> seen;
    auto& object = scene.CreateObject("Page");
    // Inactive while the component is added, so that `seen` is set before OnEnable runs. OnEnable
    // changes the page at once, and the resulting UpdateAction would otherwise write through a
    // null pointer.
    object.SetActive(false);
    object.AddComponent<CarelessState>().seen = &seen;
    // Enabling is heard as Upgrade, then comes Card; disabling is heard as Setting, and Shop is
    // missed. The second enabling gives Upgrade and the destruction Setting, after which GamePlay
    // reaches no one: five entries in all.
    object.SetActive(true);
    GameManager::SetState(State::Card);
    object.SetActive(false);
    GameManager::SetState(State::Shop);
    object.SetActive(true);
    scene.Destroy(object);
    // Lets the destruction finish before the last page change, which must find no listener left.
    Frame();
    GameManager::SetState(State::GamePlay);
    // Registered before its OnEnable runs and until its OnDisable has run, also when destroyed.
    EXPECT_EQ(seen, (std::vector<State>{State::Upgrade, State::Card, State::Setting, State::Upgrade, State::Setting}));
}

TEST_F(GameManagerTest, ANumberThatNamesNoPageIsIgnored) {
    GameManager::SetState(State::Card);
    // The count is one past the last page and -1 one before the first. Each logs one error and
    // leaves the page as it was.
    GameManager::SetState(GameStateCount);
    GameManager::SetState(-1);
    EXPECT_EQ(GameManager::state(), State::Card);
    EXPECT_EQ(log.errors.size(), 2u);
    // A plain number inside the range works like the named page it stands for.
    GameManager::SetState(3);
    EXPECT_EQ(GameManager::state(), State::Shop);
}

TEST_F(GameManagerTest, VibrateLogsEveryLevelAndPulsesOnlyTheThreeKnownOnes) {
    // -1 and 3 sit just outside the three known strengths 0 to 2, so both edges of the range are
    // tried.
    for (int level : {-1, 0, 1, 2, 3}) GameManager::Vibrate(level);
    EXPECT_EQ(haptics.pulses, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(log.Has("Vibrate_3"));
    EXPECT_TRUE(log.Has("Vibrate_-1"));
}

TEST_F(GameManagerTest, TheAnalyticsClientOutlivesTheSceneWithoutCallingIntoIt) {
    {
        // The analytics client belongs to the fixture and outlives this scene, so a subscription
        // tied to the first manager would be left pointing at freed memory when the block ends.
        engine::Scene first;
        first.MakeCurrent();
        first.SetService<engine::IAnalytics>(&analytics);
        first.CreateObject("GameManager").AddComponent<GameManager>().ShowLog = false;
    }
    // The inner scene had taken over as the current one, so the fixture's scene must be made
    // current again before a second manager is created in it.
    scene.MakeCurrent();
    scene.CreateObject("GameManager").AddComponent<GameManager>().ShowLog = false;
    // One subscription for both managers, and none into the freed one.
    EXPECT_EQ(analytics.initialized.Count(), 1u);
    // Both managers wrote their start-up line, which shows that the second one really started
    // although it added no subscription.
    EXPECT_EQ(log.Count("--------GAAAAAAAA"), 2);
}

}  // namespace
