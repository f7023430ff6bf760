/*
 * Checks the loading of animation files and then plays the game's own clips. The first half feeds
 * JSON text or temporary files to a library and compares error texts, pointers and what a refused
 * load leaves behind. The second half loads the assets folder into the animator fixture, starts
 * states by Play or by trigger, and steps frames of 20 ms while the event log and the animated
 * objects are read. Times are therefore counted in whole frames, and the checks on them allow for
 * that.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AnimTestSupport.h"
#include "support/CaseName.h"
#include "support/LogCapture.h"

using namespace engine;
using nlohmann::json;

namespace {

// CTest sets FORGE_SOURCE_DIR; run by hand, look upwards from the working folder.
std::filesystem::path SourceDir() {
    // A set variable wins without a check that the folder holds the assets.
    if (const char* dir = std::getenv("FORGE_SOURCE_DIR")) return dir;
    // The loop ends at the root, which is its own parent; the empty path returned then makes
    // ShippedClips fail in SetUp.
    for (auto dir = std::filesystem::current_path(); dir != dir.parent_path(); dir = dir.parent_path())
        if (std::filesystem::exists(dir / "assets/anim")) return dir;
    return {};
}

// The content must be valid JSON, since it is parsed before Load sees it; the error is compared in
// full, including the file name in front.
struct BadCase {
    const char* content;
    const char* error;
};

class BadContent : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadContent, IsRefusedWithThePlaceAndTheReasonAndAddsNothing) {
    AnimationLibrary library;
    std::string error;
    EXPECT_FALSE(library.Load(json::parse(GetParam().content), "bad.json", error));
    EXPECT_EQ(error, GetParam().error);
    // Several cases hold a valid clip A and fail only later, in a controller. A must be missing
    // even then, so a load adds everything or nothing.
    EXPECT_EQ(library.Clip("A"), nullptr);
    EXPECT_TRUE(library.ControllerNames().empty());
}

// Each case has one fault, and its error gives the path to it, with list positions counted from 0.
// Keys at 0.5 and 0.5 are refused at keys[1], so equal times do not count as increasing; a key at
// 2 or an event at 1.5 lies outside a clip of length 1. A state without a clip is allowed, as the
// transition cases get past it to their own fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadContent,
    ::testing::Values(
        BadCase{R"([])", "bad.json: must be an object with clips and controllers"},
        BadCase{R"({"clip": {}})", "bad.json: unknown member 'clip'"},
        BadCase{R"({"clips": {"A": {"loop": true}}})", "bad.json: clips.A.length: missing"},
        BadCase{R"({"clips": {"A": {"length": 0}}})", "bad.json: clips.A.length: must be above 0"},
        BadCase{R"({"clips": {"A": {"length": 1, "curves": [{"property": "colour", "keys": [[0, 1]]}]}}})",
                "bad.json: clips.A.curves[0].property: unknown 'colour'"},
        BadCase{
            R"({"clips": {"A": {"length": 1, "curves": [{"property": "alpha", "keys": [[0.5, 1], [0.5, 2]]}]}}})",
            "bad.json: clips.A.curves[0].keys[1]: times must increase"},
        BadCase{
            R"({"clips": {"A": {"length": 1, "curves": [{"property": "alpha", "keys": [[0, 1], [2, 1]]}]}}})",
            "bad.json: clips.A.curves[0].keys[1]: time outside the clip"},
        BadCase{R"({"clips": {"A": {"length": 1, "curves": [{"property": "alpha", "key": [[0, 1]]}]}}})",
                "bad.json: clips.A.curves[0].key: unknown member"},
        BadCase{R"({"clips": {"A": {"length": 1, "events": [{"time": 1.5, "name": "Hit"}]}}})",
                "bad.json: clips.A.events[0].time: outside the clip"},
        BadCase{
            R"({"clips": {"A": {"length": 1}}, "controllers": {"C": {"states": [{"name": "S", "clip": "B"}]}}})",
            "bad.json: controllers.C.states[0].clip: no clip named 'B'"},
        BadCase{R"({"clips": {"A": {"length": 1}}, "controllers": {"C": {"states": [{"name": "S"}],
                    "transitions": [{"from": "S", "to": "S"}]}}})",
                "bad.json: controllers.C.transitions[0]: needs a condition or an exit time"},
        BadCase{R"({"clips": {"A": {"length": 1}}, "controllers": {"C": {"states": [{"name": "S"}],
                    "parameters": [{"name": "Go", "type": "trigger"}],
                    "transitions": [{"from": "S", "to": "S", "conditions": [{"bool": "Go", "equals": true}]}]}}})",
                "bad.json: controllers.C.transitions[0].conditions[0]: 'Go' is not a bool"},
        BadCase{
            R"({"clips": {"A": {"length": 1}}, "controllers": {"C": {"states": [{"name": "S"}], "defaultState": "T"}}})",
            "bad.json: controllers.C.defaultState: not one of the states"}),
    [](const auto& info) { return support::CaseName(info.index, info.param.error); });

TEST(AnimationLibrary, NamesAreUniqueAcrossLoads) {
    AnimationLibrary library;
    std::string error;
    ASSERT_TRUE(library.Load(json::parse(R"({"clips": {"A": {"length": 1}}})"), "one.json", error)) << error;
    EXPECT_FALSE(library.Load(json::parse(R"({"clips": {"A": {"length": 2}}})"), "two.json", error));
    EXPECT_EQ(error, "two.json: clips.A: a second clip of that name");
    // The length is still 1, not 2: the refused file did not replace the clip already there.
    EXPECT_EQ(library.Clip("A")->length(), 1);
    // A later file may use the clips of an earlier one.
    ASSERT_TRUE(library.Load(json::parse(R"({"controllers": {"C": {"states": [{"name": "S", "clip": "A"}]}}})"),
                             "three.json", error))
        << error;
    // The same pointer, not just an equal clip: the state refers to the clip held by the library.
    EXPECT_EQ(library.Controller("C")->states()[0].clip, library.Clip("A"));
}

TEST(AnimationLibrary, FileErrorsNameTheFile) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("anim-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the folder is loaded.
    std::ofstream(dir / "a.json") << R"({"controllers": {"C": {"states": [{"name": "S", "clip": "FromB"}]}}})";
    std::ofstream(dir / "b.json") << R"({"clips": {"FromB": {"length": 1}}})";
    AnimationLibrary library;
    std::string error;
    // One load: a controller may use a clip of a file listed after its own.
    EXPECT_TRUE(library.LoadDirectory(dir, error)) << error;
    std::ofstream(dir / "c.json") << R"({"clips": )";
    AnimationLibrary broken;
    // One broken file refuses the whole folder: the clip of the valid b.json is not added either.
    EXPECT_FALSE(broken.LoadDirectory(dir, error));
    EXPECT_NE(error.find((dir / "c.json").string() + ": not valid JSON"), std::string::npos) << error;
    EXPECT_EQ(broken.Clip("FromB"), nullptr);
    EXPECT_FALSE(broken.LoadFile(dir / "none.json", error));
    // rfind from position 0 matches only at the start, so more text may follow the message.
    EXPECT_EQ(error.rfind((dir / "none.json").string() + ": cannot be read", 0), 0u) << error;
    std::filesystem::remove_all(dir);
}

// The game's own clips, played as the game plays them.
class ShippedClips : public AnimatorFixture {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(library.LoadDirectory(SourceDir() / "assets/anim", error)) << error;
    }
    // Steps 20 ms frames until `event` has fired (at most `seconds`); returns the frames.
    int RunUntil(const std::string& event, float seconds) {
        // The count of frames comes back even if the event never fired, so callers check the event
        // as well. An event still in the log from before ends the loop at once with 0.
        int frames = 0;
        while (events.Count(event) == 0 && frames * 0.02f < seconds) {
            Frame(0.02f);
            ++frames;
        }
        return frames;
    }
};

TEST_F(ShippedClips, AllControllersBindToATypicalObjectWithoutFaults) {
    LogCapture quiet;  // a bare object lacks the children the clips animate
    for (const std::string& name : library.ControllerNames()) {
        // A fresh scene for each controller, so nothing one of them animated is left for the next.
        Scene s;
        GameObject& o = s.CreateObject("O");
        auto& a = o.AddComponent<Animator>();
        a.SetController(library.Controller(name));
        for (auto& state : library.Controller(name)->states()) EXPECT_TRUE(a.Play(state.name)) << name;
    }
    // Without this an empty library would pass, as the loop above would have nothing to check.
    EXPECT_GE(library.ControllerNames().size(), 4u);
}

TEST_F(ShippedClips, FadeCutsAtItsDarkestMoment) {
    GameObject& black = hero.CreateChild("Black");
    Tint& overlay = black.AddComponent<Tint>();
    overlay.color.a = 0;
    animator.SetController(library.Controller("Fade"));
    // The start value -1 can't equal any darkness reached, so the comparison below fails if the
    // event never comes.
    float alphaAtCut = -1, darkest = 0;
    events.onEvent = [&](std::string_view name) {
        // Read inside the callback, so this is the alpha the player sees at the very moment the
        // scene is changed.
        if (name == "ChangeScene") alphaAtCut = overlay.color.a;
    };
    Frame(0.02f);
    // Until the trigger is set the overlay stays clear.
    EXPECT_EQ(overlay.color.a, 0);
    animator.SetTrigger("Black");
    // 80 frames are 1.6 s, long enough for the fade to darken, cut and return to Clear.
    for (int i = 0; i < 80; ++i) {
        Frame(0.02f);
        darkest = std::max(darkest, overlay.color.a);
    }
    EXPECT_EQ(events.Count("ChangeScene"), 1);
    EXPECT_FLOAT_EQ(darkest, 1);
    EXPECT_FLOAT_EQ(alphaAtCut, darkest);
    EXPECT_TRUE(animator.IsInState("Clear"));
    EXPECT_EQ(overlay.color.a, 0);
}

TEST_F(ShippedClips, WeaponSwingHitsOnceAndSoonerWhenFaster) {
    animator.SetController(library.Controller("Weapon"));
    animator.Play("Damage");
    const int normal = RunUntil("SubmitDamage", 2);
    // Another second lets the swing run out, to show that the event does not fire twice and that
    // the rotation returns to exactly 0.
    for (int i = 0; i < 50; ++i) Frame(0.02f);
    EXPECT_EQ(events.Count("SubmitDamage"), 1);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_EQ(hero.transform().localRotation, 0);

    // RunUntil would stop at once on the hit logged by the first swing.
    events.names.clear();
    animator.Rebind();
    animator.speed = 2;  // a +100 % attack speed
    animator.Play("Damage");
    const int fast = RunUntil("SubmitDamage", 2);
    // Both counts are rounded up to whole frames, hence the tolerance of one. An event at 0.25 s
    // would take 13 frames, and 7 at double speed, where half of 13 is 6.5.
    EXPECT_NEAR(fast, normal / 2.0, 1);
}

TEST_F(ShippedClips, BubbleEndsByAskingToBeHidden) {
    body.CreateChild("Arrow");
    animator.SetController(library.Controller("Guide"));
    animator.Play("ShowDown");
    const int frames = RunUntil("Hide", 10);
    EXPECT_EQ(events.Count("Hide"), 1);
    // The event comes at the clip's end and is noticed at most one frame of 0.02 s late; the extra
    // 0.001 takes up rounding.
    EXPECT_NEAR(frames * 0.02f, library.Clip("BubbleShowDown")->length(), 0.021f);
    EXPECT_FLOAT_EQ(tint.color.a, 0);
    EXPECT_EQ(body.Find("Arrow")->transform().localScale.y, -1);
    animator.Play("Show");
    // No frame is stepped after Play, so Play itself has to put back the scale that ShowDown had
    // turned to -1.
    EXPECT_EQ(body.Find("Arrow")->transform().localScale.y, 1) << "Show leaves the arrow as authored";
}

TEST_F(ShippedClips, ButtonPopCanBeRestartedWhilePlaying) {
    animator.SetController(library.Controller("ButtonPop"));
    animator.SetTrigger("Show");
    for (int i = 0; i < 5; ++i) Frame(0.02f);
    EXPECT_GT(hero.transform().localScale.x, 1);
    // Set again after 0.1 s, in the middle of the pop. The next frame must read 0.02 s; without a
    // restart it would read 0.12 s.
    animator.SetTrigger("Show");
    Frame(0.02f);
    EXPECT_NEAR(animator.stateTime(), 0.02, 1e-6);
    for (int i = 0; i < 20; ++i) Frame(0.02f);
    EXPECT_TRUE(animator.IsInState("Normal"));
    // Compared exactly: the pop has to leave the scale at 1, with no remainder that could add up
    // over many presses.
    EXPECT_EQ(hero.transform().localScale, (Vec3{1, 1, 1}));
}

}  // namespace
