/*
 * Checks a tutorial of two steps, Click (0) and End (1): how the manager advances and saves, and
 * which events a controller bound to one step fires. Next names the step being completed. If that
 * is the current one, the manager reports it to analytics, and if another step follows, it saves
 * the new number and tells its listeners. The tests make the manager before any controller,
 * because a controller is told the current step as soon as it is enabled.
 */
#include <gtest/gtest.h>

#include "frame/TutorialController.h"
#include "frame/TutorialManager.h"
#include "frame/FrameFixture.h"
#include "platform/core/GameObject.h"
#include "support/LogCapture.h"

namespace {

using Step = TutorialManager::Step;

class TutorialTest : public frame_test::SceneTest {
protected:
    // The step has been taken from the save blob by the time this returns, so a test that needs a
    // saved step must write it to the blob first.
    TutorialManager& MakeManager() {
        auto& m = scene.CreateObject("Tutorial").AddComponent<TutorialManager>();
        m.tutorials = {{"Click"}, {"End"}};
        m.Init();
        return m;
    }
    // A controller for `step` whose events write into `fired`.
    TutorialController& MakeController(Step step, std::vector<std::string>& fired, bool active = true) {
        auto& object = scene.CreateObject("Step" + std::to_string(int(step)));
        // Stays inactive until the step and the four events are set. Enabled earlier, the
        // controller would hear the current step before its listeners were in place. The listeners
        // hold `fired` by reference, so the list must outlive their last call.
        object.SetActive(false);
        auto& c = object.AddComponent<TutorialController>();
        c.state = step;
        c.inState.Add([&fired] { fired.push_back("in"); });
        c.notState.Add([&fired] { fired.push_back("not"); });
        c.tutorialState.Add([&fired] { fired.push_back("tutorial"); });
        c.normalState.Add([&fired] { fired.push_back("normal"); });
        object.SetActive(active);
        return c;
    }
    LogCapture log;
};

TEST_F(TutorialTest, NextCompletesOnlyTheCurrentStepAndStopsAtTheLast) {
    TutorialManager& manager = MakeManager();
    std::vector<Step> told;
    manager.AddAction([&](Step s) { told.push_back(s); });
    ASSERT_EQ(told, std::vector<Step>{Step::Click}) << "a new listener hears the current step at once";

    manager.Next(Step::End);  // not the current step
    EXPECT_TRUE(analytics.designEvents.empty());
    EXPECT_FALSE(blob.Has(TutorialManager::SaveKey));

    manager.Next(Step::Click);
    EXPECT_EQ(manager.state, Step::End);
    EXPECT_EQ(told, (std::vector<Step>{Step::Click, Step::End}));
    // The event carries the completed step, number 0 and name Click, while the blob holds the step
    // now reached, 1.
    EXPECT_EQ(analytics.designEvents, std::vector<std::string>{"Tutorial:0_Click"});
    EXPECT_EQ(blob.GetInt(TutorialManager::SaveKey, -1), 1);

    manager.Next(Step::Click);  // already past it: nothing, not even analytics
    EXPECT_EQ(analytics.designEvents.size(), 1u);

    manager.Next(Step::End);
    EXPECT_EQ(manager.state, Step::End);
    EXPECT_TRUE(log.Has("Edn Tutorial"));
    EXPECT_EQ(analytics.designEvents.back(), "Tutorial:1_End");
    EXPECT_EQ(told.size(), 2u) << "the last step does not advance, so no one is told";
    EXPECT_EQ(blob.GetInt(TutorialManager::SaveKey, -1), 1);
}

TEST_F(TutorialTest, TheStepIsReadFromTheSaveBlob) {
    blob.SetInt(TutorialManager::SaveKey, 1);
    EXPECT_EQ(MakeManager().state, Step::End);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(TutorialTest, ANegativeSavedStepReadsAsTheFirstWithAnError) {
    // Taken as it stands, -4 would match no step, so the manager falls back to step 0 and logs an
    // error.
    blob.SetInt(TutorialManager::SaveKey, -4);
    EXPECT_EQ(MakeManager().state, Step::Click);
    EXPECT_FALSE(log.errors.empty());
}

TEST_F(TutorialTest, AControllerFiresItsEventsForEachStep) {
    TutorialManager& manager = MakeManager();
    std::vector<std::string> endFired, clickFired;
    MakeController(Step::End, endFired);
    MakeController(Step::Click, clickFired);
    // The first event says whether the controller's step is the current one. The second is
    // "tutorial" where that step still lies ahead, as End does during Click, and "normal" once it
    // is reached or passed.
    EXPECT_EQ(endFired, (std::vector<std::string>{"not", "tutorial"})) << "enabled before its step";
    EXPECT_EQ(clickFired, (std::vector<std::string>{"in", "normal"}));

    endFired.clear();
    clickFired.clear();
    manager.Next(Step::Click);
    EXPECT_EQ(endFired, (std::vector<std::string>{"in", "normal"}));
    EXPECT_EQ(clickFired, (std::vector<std::string>{"not", "normal"}));
}

TEST_F(TutorialTest, ADisabledControllerHearsNothingAndOutlivesItsManager) {
    TutorialManager& manager = MakeManager();
    std::vector<std::string> fired;
    TutorialController& controller = MakeController(Step::End, fired);
    // Drops the events fired on enabling, so the empty check below covers the step change alone.
    fired.clear();
    controller.gameObject().SetActive(false);
    manager.Next(Step::Click);
    EXPECT_TRUE(fired.empty());

    controller.gameObject().SetActive(true);
    EXPECT_EQ(fired, (std::vector<std::string>{"in", "normal"})) << "told the current step on return";
    // After the following frame the manager is gone, so switching the controller off has to cope
    // with having nothing left to unsubscribe from.
    scene.Destroy(manager.gameObject());
    Frame();
    controller.gameObject().SetActive(false);  // must not reach the freed manager
    EXPECT_EQ(TutorialManager::Instance(), nullptr);
}

}  // namespace
