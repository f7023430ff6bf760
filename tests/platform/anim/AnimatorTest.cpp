/*
 * Drives an animator frame by frame through small JSON clips and controllers, and checks the
 * values it writes, the events it sends and the state it is in. Each test calls Use with a
 * document and the name of a controller in it; Frame then advances the scene by a length in
 * seconds. Event handlers run in the middle of a frame, so they can read the pose at the event's
 * moment or call back into the animator and scene. Lengths such as 0.125 and 0.25 are exact in
 * binary, which is why times and positions can be compared with EXPECT_EQ.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// A clip of 1 s moving x from 0 to 8, with an event half-way; played once, then Idle.
const char* kMove = R"({
  "clips": {
    "Move": { "length": 1, "curves": [{ "property": "position.x", "keys": [[0, 0], [1, 8]] }],
              "events": [{ "time": 0.5, "name": "Hit" }] }
  },
  "controllers": {
    "Move": { "states": [{ "name": "Move", "clip": "Move" }] }
  }
})";

using EventTimes = AnimatorFixture;

TEST_F(EventTimes, EventFiresOnceWhenAFrameJumpsPastIt) {
    Use(kMove, "Move");
    float xAtHit = -1;
    // Starts at -1, a value the clip can't produce, so a handler that never ran can't pass for one
    // that saw x = 0.
    events.onEvent = [&](std::string_view) { xAtHit = X(); };
    Frame(0.25f);
    Frame(0.125f);
    EXPECT_TRUE(events.names.empty());
    Frame(0.25f);  // 0.375 -> 0.625 passes 0.5 without landing on it
    ASSERT_EQ(events.names, std::vector<std::string>{"Hit"});
    EXPECT_EQ(events.at[0], 0.5);
    EXPECT_EQ(xAtHit, 4) << "the handler sees the clip at the event's moment";
    EXPECT_EQ(X(), 5) << "and the frame ends at its own time";
    // 2.5 s more on a clip that has 0.375 s left: time past the end must neither repeat the event
    // nor move x beyond its last key.
    for (int i = 0; i < 10; ++i) Frame(0.25f);  // held at the end: nothing more
    EXPECT_EQ(events.Count("Hit"), 1);
    EXPECT_EQ(X(), 8);
}

TEST_F(EventTimes, EventsAtTheStartAndTheEndOfAClipFireOnce) {
    // The events are listed end first, so the order checked below has to come from their times and
    // not from the document.
    Use(R"({
      "clips": { "Once": { "length": 0.5, "events": [{ "time": 0.5, "name": "End" }, { "time": 0, "name": "Begin" }] } },
      "controllers": { "Once": { "states": [{ "name": "Once", "clip": "Once" }] } }
    })",
        "Once");
    // Time 0 counts as passed by the first frame; a test for "after the old time, up to the new
    // one" alone would miss Begin.
    Frame(0.125f);
    EXPECT_EQ(events.names, std::vector<std::string>{"Begin"});
    Frame(0.25f);
    Frame(0.125f);  // lands exactly on the end
    EXPECT_EQ(events.names, (std::vector<std::string>{"Begin", "End"}));
    // The frame before stopped on 0.5 itself. Starting from there must not count the end a second
    // time.
    Frame(0.125f);
    EXPECT_EQ(events.names, (std::vector<std::string>{"Begin", "End"}));
}

// Loop of 1/8 s with events at its start, middle and end; frames of 1/4 s cross two loops.
const char* kLoop = R"({
  "clips": { "Spin": { "length": 0.125, "loop": true,
      "events": [{ "time": 0.0625, "name": "M" }, { "time": 0, "name": "S" }, { "time": 0.125, "name": "E" }] } },
  "controllers": { "Spin": { "states": [{ "name": "Spin", "clip": "Spin" }] } }
})";

TEST_F(EventTimes, LoopedClipFiresItsEventsOncePerLoopPassedInOrder) {
    Use(kLoop, "Spin");
    Frame(0.25f);
    // Loop 0 and 1 whole, then the start of loop 2; each loop's end comes before the next start.
    EXPECT_EQ(events.names, (std::vector<std::string>{"S", "M", "E", "S", "M", "E", "S"}));
    events.names.clear();
    // Runs from 0.25 to 0.5. The S at 0.25 went out with the frame before, so this one opens with
    // M and closes with the S at 0.5.
    Frame(0.25f);
    EXPECT_EQ(events.names, (std::vector<std::string>{"M", "E", "S", "M", "E", "S"}));
    // State time is not wrapped at the loop: 0.5 s over a length of 0.125 s reads as 4 loops
    // played.
    EXPECT_EQ(animator.stateTime(), 0.5);
    EXPECT_EQ(animator.normalizedTime(), 4);
}

TEST_F(EventTimes, FastAnimatorOnALongFrameStillFiresEveryLoop) {
    Use(kLoop, "Spin");
    animator.speed = 8;
    Frame(0.25f);  // 2 s of clip: 16 loops
    // One more S than M or E: 16 loops each have a start, and the frame stops exactly on the start
    // of the next.
    EXPECT_EQ(events.Count("S"), 17);
    EXPECT_EQ(events.Count("M"), 16);
    EXPECT_EQ(events.Count("E"), 16);
}

TEST_F(EventTimes, HandlerThatRestartsTheAnimatorDropsTheRestOfTheFrame) {
    Use(R"({
      "clips": { "Two": { "length": 1, "events": [{ "time": 0.25, "name": "A" }, { "time": 0.375, "name": "B" }] } },
      "controllers": { "Two": { "states": [{ "name": "Idle" }, { "name": "Two", "clip": "Two" }], "defaultState": "Two" } }
    })",
        "Two");
    // Play is called while the animator is still sending this frame's events, so the state changes
    // under the loop that called the handler.
    events.onEvent = [&](std::string_view name) {
        if (name == "A") animator.Play("Idle");
    };
    Frame(0.5f / 1.5f);  // one frame across both events
    EXPECT_EQ(events.names, std::vector<std::string>{"A"});
    EXPECT_TRUE(animator.IsInState("Idle"));
    // The frame runs on after A at 0.25, but that remainder is not handed to the new state: Idle
    // begins at 0.
    EXPECT_EQ(animator.stateTime(), 0);
}

TEST_F(EventTimes, HandlerThatDestroysTheObjectEndsItsEvents) {
    Use(kLoop, "Spin");
    std::vector<std::string> told;  // the hero is freed at the end of the frame
    events.onEvent = [&](std::string_view name) {
        told.emplace_back(name);
        scene.Destroy(hero);
    };
    // A second receiver on the same object. It hears nothing, not even the S being sent when the
    // first one destroys the hero, so the check is needed between receivers as well as between
    // events.
    hero.AddComponent<EventLog>().onEvent = [&](std::string_view name) { told.push_back("second " + std::string(name)); };
    Frame(0.25f);  // seven events were due
    EXPECT_EQ(told, std::vector<std::string>{"S"});
}

TEST_F(EventTimes, EventWithoutReceiverIsLoggedOnceAndPlayGoesOn) {
    LogCapture log;
    Use(kLoop, "Spin");
    hero.GetComponent<EventLog>()->SetEnabled(false);  // disabled components are not offered events
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_TRUE(events.names.empty());
    // S comes up five times in the two frames (at 0, 0.125, 0.25, 0.375 and 0.5), yet the message
    // appears once.
    EXPECT_EQ(log.Count("Animator on Hero: nothing handles the event 'S'"), 1);
    EXPECT_EQ(animator.stateTime(), 0.5);
}

// Idle, a trigger to Attack (from any state) which exits at its end, and a bool for Walk.
const char* kStates = R"({
  "clips": {
    "Attack": { "length": 0.5, "curves": [{ "property": "rotation", "keys": [[0, 0], [0.5, 90]] }],
                "events": [{ "time": 0.5, "name": "Done" }] },
    "Walk": { "length": 1, "loop": true, "curves": [{ "property": "position.x", "keys": [[0, 0], [1, 4]] }] }
  },
  "controllers": {
    "Hero": {
      "parameters": [{ "name": "Fire", "type": "trigger" }, { "name": "Walking", "type": "bool" },
                     { "name": "Alive", "type": "bool", "default": true }],
      "states": [{ "name": "Idle" }, { "name": "Attack", "clip": "Attack" }, { "name": "Walk", "clip": "Walk" }],
      "transitions": [
        { "from": "Any", "to": "Attack", "conditions": [{ "trigger": "Fire" }] },
        { "from": "Attack", "to": "Idle", "hasExitTime": true },
        { "from": "Idle", "to": "Walk", "conditions": [{ "bool": "Walking", "equals": true }, { "bool": "Alive", "equals": true }] },
        { "from": "Walk", "to": "Idle", "conditions": [{ "bool": "Walking", "equals": false }] }
      ]
    }
  }
})";

using States = AnimatorFixture;

TEST_F(States, TriggerEntersItsStateOnceAndIsConsumed) {
    Use(kStates, "Hero");
    Frame(0.125f);
    EXPECT_TRUE(animator.IsInState("Idle"));
    animator.SetTrigger("Fire");
    Frame(0.125f);
    EXPECT_TRUE(animator.IsInState("Attack"));
    // The transition is taken before time advances, so Attack receives the whole 0.125 s of the
    // frame it was entered in.
    EXPECT_EQ(animator.stateTime(), 0.125);
    Frame(0.25f);
    // From 0.375 this would reach 0.625. Attack is cut at 0.5, and its Done event at that same
    // moment still fires before the state is left.
    Frame(0.25f);  // the exit at 0.5
    EXPECT_TRUE(animator.IsInState("Idle"));
    Frame(0.25f);
    EXPECT_TRUE(animator.IsInState("Idle")) << "the trigger was used up by the first attack";
    EXPECT_EQ(events.Count("Done"), 1);
}

TEST_F(States, TriggerSetDuringItsOwnStateWaitsForTheNextChance) {
    Use(kStates, "Hero");
    animator.SetTrigger("Fire");
    Frame(0.125f);
    animator.SetTrigger("Fire");  // "Any" may not restart Attack: the trigger stays set
    Frame(0.25f);
    EXPECT_TRUE(animator.IsInState("Attack"));
    Frame(0.25f);  // Attack ends -> Idle; next frame the waiting trigger starts it again
    Frame(0.125f);
    EXPECT_TRUE(animator.IsInState("Attack"));
    EXPECT_EQ(animator.stateTime(), 0.125);
    // Attack is at 0.125 here. A third and an eighth of a second more take it to about 0.583, past
    // its end at 0.5, and with no trigger set it stays in Idle.
    animator.ResetTrigger("Fire");
    Frame(0.5f / 1.5f);
    Frame(0.125f);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(States, BoolsSwitchStatesBothWaysAndAllConditionsMustHold) {
    Use(kStates, "Hero");
    EXPECT_TRUE(animator.GetBool("Alive"));
    // Alive is true by default, so Walking is the only condition still missing for Idle to Walk.
    animator.SetBool("Walking", true);
    Frame(0.25f);
    EXPECT_TRUE(animator.IsInState("Walk"));
    EXPECT_EQ(X(), 1);
    animator.SetBool("Walking", false);
    Frame(0.25f);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_EQ(X(), 0) << "Idle puts back what Walk moved";
    // Now Walking holds and Alive does not; a controller that accepted either condition would
    // enter Walk.
    animator.SetBool("Alive", false);
    animator.SetBool("Walking", true);
    Frame(0.25f);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(States, ExitStopsTheStateExactlyAtItsExitPoint) {
    Use(R"({
      "clips": { "Half": { "length": 1, "curves": [{ "property": "position.x", "keys": [[0, 0], [1, 8]] }],
                           "events": [{ "time": 0.5, "name": "Mid" }, { "time": 0.75, "name": "Late" }] } },
      "controllers": { "C": {
        "states": [{ "name": "Half", "clip": "Half" }, { "name": "Next" }],
        "transitions": [{ "from": "Half", "to": "Next", "hasExitTime": true, "exitTime": 0.5 }] } }
    })",
        "C");
    float xAtMid = -1;
    events.onEvent = [&](std::string_view) { xAtMid = X(); };
    Frame(0.25f);
    // An event at the exit point belongs to the state being left, so Mid fires, with x at 8 * 0.5
    // = 4.
    Frame(0.5f / 1.5f);  // would reach 0.583 and pass "Late" later, but the state leaves at 0.5
    EXPECT_EQ(events.names, std::vector<std::string>{"Mid"});
    EXPECT_EQ(events.at[0], 0.5);
    EXPECT_EQ(xAtMid, 4);
    EXPECT_TRUE(animator.IsInState("Next"));
    // 1.25 s more, enough for a clip still running unseen from 0.5 to pass Late at 0.75.
    for (int i = 0; i < 5; ++i) Frame(0.25f);
    EXPECT_EQ(events.Count("Late"), 0);
}

TEST_F(States, PlayEntersAStateAtAPointOfItsClip) {
    Use(kStates, "Hero");
    // Half-way through a 1 s clip that moves x from 0 to 4 gives 2, without a Frame in between.
    EXPECT_TRUE(animator.Play("Walk", 0.5f));
    EXPECT_EQ(X(), 2) << "applied at once";
    LogCapture log;
    // A failed Play reports false and leaves the current state running, so callers need not
    // restore anything.
    EXPECT_FALSE(animator.Play("Fly"));
    EXPECT_TRUE(log.HasError("Animator on Hero: no state named 'Fly'"));
    EXPECT_TRUE(animator.IsInState("Walk"));
}

TEST_F(States, UnknownParametersAreLoggedAndChangeNothing) {
    LogCapture log;
    Use(kStates, "Hero");
    // Parameters are matched by type as well as name. If this set the trigger, the Frame below
    // would enter Attack.
    animator.SetBool("Fire", true);  // a trigger, not a bool
    animator.SetTrigger("Jump");
    animator.SetTrigger("Jump");
    // Reading an unknown bool gives false.
    EXPECT_FALSE(animator.GetBool("Jump"));
    Frame(0.125f);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_EQ(log.Count("Animator on Hero: no trigger parameter 'Jump'"), 1);
    EXPECT_TRUE(log.Has("Animator on Hero: no bool parameter 'Fire'"));
}

using Speed = AnimatorFixture;

TEST_F(Speed, AnimatorAndStateSpeedsMultiply) {
    Use(R"({
      "clips": { "Move": { "length": 1, "curves": [{ "property": "position.x", "keys": [[0, 0], [1, 8]] }],
                           "events": [{ "time": 0.5, "name": "Hit" }] } },
      "controllers": { "Slow": { "states": [{ "name": "Move", "clip": "Move", "speed": 0.5 }] } }
    })",
        "Slow");
    animator.speed = 4;  // x 0.5 = twice real time
    // 0.125 s of real time is 0.25 s of clip, so x is 8 * 0.25 = 2; the next frame lands on the
    // event at 0.5.
    Frame(0.125f);
    EXPECT_EQ(X(), 2);
    Frame(0.125f);
    EXPECT_EQ(events.names, std::vector<std::string>{"Hit"});
    EXPECT_EQ(animator.normalizedTime(), 0.5f);
}

TEST_F(Speed, ZeroOrNegativeSpeedFreezesTimeButNotConditions) {
    Use(kStates, "Hero");
    animator.SetBool("Walking", true);
    Frame(0.25f);
    animator.speed = 0;
    Frame(0.25f);
    EXPECT_EQ(X(), 1);
    // A negative speed counts as zero: Walk must not run backwards from x = 1.
    animator.speed = -3;
    Frame(0.25f);
    EXPECT_EQ(X(), 1);
    // Conditions are still looked at while time stands still, so Attack is entered, but its clock
    // stays at 0.
    animator.SetTrigger("Fire");
    Frame(0.25f);
    EXPECT_TRUE(animator.IsInState("Attack"));
    EXPECT_EQ(animator.stateTime(), 0);
}

TEST_F(Speed, ScaledAnimatorStopsWithTheGameClockAndUnscaledDoesNot) {
    Use(kStates, "Hero");
    animator.SetBool("Walking", true);
    scene.time().timeScale = 0;
    Frame(0.25f);
    EXPECT_EQ(animator.stateTime(), 0);
    // Unscaled takes the real length of the frame, so the clock moves although timeScale is still
    // 0.
    animator.updateMode = Animator::UpdateMode::Unscaled;
    Frame(0.25f);
    EXPECT_EQ(animator.stateTime(), 0.25);
}

TEST_F(Speed, DisabledOrInactiveAnimatorIsFrozenAndGoesOnWhereItWas) {
    Use(kMove, "Move");
    Frame(0.25f);
    animator.SetEnabled(false);
    Frame(0.25f);
    EXPECT_EQ(X(), 2);
    animator.SetEnabled(true);
    hero.SetActive(false);
    Frame(0.25f);
    hero.SetActive(true);
    // Only the first and last of the four frames count: 0.25 + 0.25 = 0.5, so x is 4 and Hit fires
    // once. Catching up on the skipped frames would have put x at 8.
    Frame(0.25f);
    EXPECT_EQ(X(), 4);
    EXPECT_EQ(events.Count("Hit"), 1);
}

using Values = AnimatorFixture;

TEST_F(Values, ColourAndAlphaOfAChildByPath) {
    Use(R"({
      "clips": { "Flash": { "length": 1, "curves": [
          { "path": "Body", "property": "color.g", "keys": [[0, 1], [1, 0]] },
          { "path": "Body", "property": "alpha", "interpolation": "step", "keys": [[0, 1], [0.5, 0.25]] } ] } },
      "controllers": { "Flash": { "states": [{ "name": "Flash", "clip": "Flash" }] } }
    })",
        "Flash");
    // Both curves write into one colour and must keep each other's part. Green falls evenly to
    // 0.75, while the step curve holds alpha at 1 until its key at 0.5.
    Frame(0.25f);
    EXPECT_EQ(tint.color, (Color{1, 0.75f, 1, 1}));
    Frame(0.25f);
    EXPECT_EQ(tint.color, (Color{1, 0.5f, 1, 0.25f}));
}

TEST_F(Values, EnteringAStatePutsBackWhatItsClipLeavesAlone) {
    Use(R"({
      "clips": { "Right": { "length": 1, "curves": [{ "property": "position.x", "keys": [[0, 0], [1, 8]] }] },
                 "Up": { "length": 1, "curves": [{ "property": "position.y", "keys": [[0, 0], [1, 8]] }] } },
      "controllers": { "C": { "states": [{ "name": "Right", "clip": "Right" }, { "name": "Up", "clip": "Up" }] } }
    })",
        "C");
    hero.transform().localPosition = {3, 5, 0};  // start values, read when the animator first plays
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_EQ(X(), 4);
    // Up has no curve for x, so x returns from 4 to its start value 3; y takes Up's first key, 0,
    // and not its start value 5.
    animator.Play("Up");
    EXPECT_EQ(hero.transform().localPosition, (Vec3{3, 0, 0}));
}

TEST_F(Values, TargetsBuiltAfterTheControllerIsSetAreFound) {
    Use(R"({
      "clips": { "Sway": { "length": 1, "curves": [{ "path": "Late/Arm", "property": "rotation", "keys": [[0, 0], [1, 40]] }] } },
      "controllers": { "C": { "states": [{ "name": "Sway", "clip": "Sway" }] } }
    })",
        "C");
    // The path is looked up when the clip first plays, not when the controller is set, so children
    // made in between are found. A slash steps down one child.
    GameObject& arm = hero.CreateChild("Late").CreateChild("Arm");
    Frame(0.25f);
    EXPECT_EQ(arm.transform().localRotation, 10);
}

TEST_F(Values, MissingTargetIsLoggedOnceAndTheRestStillAnimates) {
    LogCapture log;
    Use(R"({
      "clips": { "Both": { "length": 1, "curves": [
          { "path": "Nowhere", "property": "position.x", "keys": [[0, 0], [1, 8]] },
          { "property": "color.r", "keys": [[0, 0], [1, 8]] },
          { "property": "position.y", "keys": [[0, 0], [1, 8]] } ] } },
      "controllers": { "C": { "states": [{ "name": "Both", "clip": "Both" }] } }
    })",
        "C");
    // Two frames, so that a lookup failing in each of them would log twice.
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_EQ(hero.transform().localPosition.y, 4);
    EXPECT_EQ(log.Count("Animator on Hero: no object 'Nowhere' to animate"), 1);
    EXPECT_EQ(log.Count("Animator on Hero: nothing coloured on 'Hero' for color.r"), 1);
}

TEST_F(Values, DestroyedTargetIsSkipped) {
    Use(R"({
      "clips": { "Fade": { "length": 1, "curves": [{ "path": "Body", "property": "alpha", "keys": [[0, 1], [1, 0]] }] } },
      "controllers": { "C": { "states": [{ "name": "Fade", "clip": "Fade" }] } }
    })",
        "C");
    Frame(0.25f);
    // The fade curve was already bound to Body. From here the animator has to notice that its
    // target is gone, while its clock runs on to 0.75.
    scene.Destroy(body);
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_EQ(animator.stateTime(), 0.75);
}

using Rebind = AnimatorFixture;

TEST_F(Rebind, PutsBackStartValuesResetsParametersAndEntersTheDefaultState) {
    Use(kStates, "Hero");
    hero.transform().localPosition.x = 3;
    // Walking must be true for the Frame below to stay in Walk; otherwise the transition back to
    // Idle would be taken at once. Both bools now differ from their defaults, so the reset shows
    // on each.
    animator.SetBool("Walking", true);
    animator.SetBool("Alive", false);
    animator.Play("Walk");
    Frame(0.25f);
    EXPECT_EQ(X(), 1);
    // Left set on purpose: a trigger that survived Rebind would start Attack in the last frame.
    animator.SetTrigger("Fire");
    animator.Rebind();
    EXPECT_EQ(X(), 3);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_FALSE(animator.GetBool("Walking"));
    EXPECT_TRUE(animator.GetBool("Alive"));
    Frame(0.25f);
    EXPECT_TRUE(animator.IsInState("Idle")) << "the trigger was cleared";
}

TEST_F(Rebind, RestartsEventsAndFindsNewTargets) {
    Use(R"({
      "clips": { "Sway": { "length": 1, "curves": [{ "path": "Arm", "property": "rotation", "keys": [[0, 0], [1, 40]] }],
                           "events": [{ "time": 0, "name": "Begin" }] } },
      "controllers": { "C": { "states": [{ "name": "Sway", "clip": "Sway" }] } }
    })",
        "C");
    {
        LogCapture quiet;
        Frame(0.25f);  // no arm yet: logged and skipped
    }
    GameObject& arm = hero.CreateChild("Arm");
    // Looks the paths up again and sets the clock to 0. The next frame therefore turns the arm to
    // 40 * 0.25 = 10, where a clock that ran on would give 20, and Begin fires a second time.
    animator.Rebind();
    Frame(0.25f);
    EXPECT_EQ(arm.transform().localRotation, 10);
    EXPECT_EQ(events.Count("Begin"), 2);
}

TEST_F(Rebind, NewControllerPutsBackWhatTheOldOneMoved) {
    Use(kMove, "Move");
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_EQ(X(), 4);
    // Spin has no curves, so only the change of controller itself can bring x back from 4 to 0.
    // That and entering the default state happen before any Frame.
    Use(kLoop, "Spin");
    EXPECT_EQ(X(), 0);
    EXPECT_TRUE(animator.IsInState("Spin"));
}

}  // namespace
