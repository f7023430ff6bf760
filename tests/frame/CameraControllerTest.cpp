/*
 * Drives a camera rig through simulated frames and checks what it shows and whom it tells about
 * taps. Each test builds a rig for a screen size, then sends pointer input or changes the game
 * state, runs frames and reads the rig's height, zoom and fade cover. Tap targets write their
 * calls into one shared list, so the order across targets can be compared as a whole. Results
 * depend on elapsed time, so the lengths of the simulated frames are part of each expectation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "frame/CameraController.h"
#include "frame/GameManager.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using State = GameState;

// Records what the rig told it.
class ClickRecorder : public engine::Component, public CameraController::Click {
public:
    // The list is borrowed from the fixture and shared by all recorders, which keeps calls to
    // different targets in the order they were made.
    explicit ClickRecorder(std::vector<std::string>* calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    // A false argument gets its own entry, so it would show up as a mismatch in the expected list.
    void ClickDown(bool down) override { calls_->push_back(name_ + (down ? ":Down" : ":Down(false)")); }
    void ClickUp() override { calls_->push_back(name_ + ":Up"); }
    void DoubleClick() override { calls_->push_back(name_ + ":Double"); }

private:
    std::vector<std::string>* calls_;
    std::string name_;
};

// The animations and the input are members handed to the scene by address, so they must stay in
// place for as long as the scene uses them.
class CameraControllerTest : public frame_test::SceneTest {
protected:
    // Runs before a test builds its rig, so the services are there when the rig wakes.
    // FORGE_SOURCE_DIR must be set: getenv gives null otherwise, and no path can be made from
    // that.
    CameraControllerTest() {
        std::string error;
        EXPECT_TRUE(animations.LoadDirectory(std::filesystem::path(std::getenv("FORGE_SOURCE_DIR")) / "assets/anim", error))
            << error;
        scene.SetService<engine::AnimationLibrary>(&animations);
        scene.SetService<engine::Input>(&input);
    }

    // The rig on the main camera, woken for a screen of the given size.
    CameraController& MakeRig(int width = 1080, int height = 1920) {
        // The scope stays open until the function returns, so the pixel size and both default
        // sizes are set before it closes. The sizes 5 and 6 differ so that a test can tell which
        // one was chosen.
        auto scope = scene.Construct();
        engine::GameObject& object = scene.CreateObject("Main Camera");
        object.tag = "MainCamera";
        object.AddComponent<engine::Camera>().SetPixelSize({width, height});
        CameraController& rig = CameraController::Build(object, kit);
        rig.defaultAspect9_16 = 5;
        rig.defaultAspect9_18 = 6;
        return rig;
    }

    // A tappable box of 2 x 2 units at (x, y).
    void AddTarget(const std::string& name, float x, float y) {
        engine::GameObject& object = scene.CreateObject(name);
        object.transform().localPosition = {x, y, 0};
        object.AddComponent<engine::BoxCollider2D>().size = {2, 2};
        object.AddComponent<ClickRecorder>(&taps, name);
    }

    // One frame with a press, then `gap` seconds later a frame with the release.
    void Tap(engine::Vec2 screen, float gap = 0.05f) {
        // Press and release fall in separate frames, each closed by EndFrame. With the default gap
        // a tap takes 0.02 + 0.05 = 0.07 s, so a wait of 0.20 s between two taps puts their
        // releases 0.27 s apart.
        input.PointerDown(screen);
        Frame(0.02f);
        input.EndFrame();
        input.PointerUp(screen);
        Frame(gap);
        input.EndFrame();
    }
    void Wait(float seconds) {
        // Steps of 0.05 s, rounded up: 0.12 s runs three frames. The small margin stops float
        // error from adding a frame when the time is a multiple of the step.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) Frame(0.05f);
    }
    float RigY() const { return scene.FindObject("Main Camera")->transform().position().y; }

    engine::AnimationLibrary animations;
    engine::Input input;
    std::vector<std::string> taps;
};

TEST_F(CameraControllerTest, ZoomFollowsTheNearerScreenShape) {
    // The switch lies halfway between 1.778 and 2.0, at about 1.889. 1.8796 is 0.102 from the
    // first and 0.120 from the second, so it takes size 5; 1.944 lies past the middle and takes 6.
    struct Case {
        int width, height;
        float size;
    } cases[] = {
        {1080, 1920, 5},  // 1.777...: 16:9
        {1080, 2160, 6},  // 2.0: 18:9
        {1080, 2030, 5},  // 1.8796 is nearer to 16:9
        {1080, 2100, 6},  // 1.944
        {1440, 3200, 6},  // 2.222: taller than 18:9
    };
    for (const Case& c : cases) {
        CameraController& rig = MakeRig(c.width, c.height);
        EXPECT_EQ(rig.camera->orthographicSize, c.size) << c.width << "x" << c.height;
        // The old rig has to go, and a frame has to pass, before the next case creates another
        // object with the same name and tag.
        scene.Destroy(rig.gameObject());
        Frame();
    }
}

// A double tap does not use up its release: the third is measured against the second and counts as
// double again. Each press still sends its own Down.
TEST_F(CameraControllerTest, SecondReleaseWithin0_3sIsADoubleTapAndSoIsAThird) {
    MakeRig();
    AddTarget("Anvil", 0, 0);
    Frame();
    const engine::Vec2 centre{540, 960};
    Tap(centre);
    Wait(0.20f);  // releases 0.25 s apart
    Tap(centre);
    Wait(0.20f);
    Tap(centre);
    EXPECT_EQ(taps, (std::vector<std::string>{"Anvil:Down", "Anvil:Up", "Anvil:Down", "Anvil:Double", "Anvil:Down",
                                              "Anvil:Double"}));
}

TEST_F(CameraControllerTest, SlowOrDifferentReleasesAreSingleTaps) {
    MakeRig();
    AddTarget("Left", -1.5f, 0);
    AddTarget("Right", 1.5f, 0);
    Frame();
    // Size 5 is half the view's height, so 1920 px cover 10 units, or 192 px each. The targets at
    // -1.5 and 1.5 units are therefore tapped at x = 252 and x = 828.
    const engine::Vec2 left{540 - 1.5f * 192, 960}, right{540 + 1.5f * 192, 960};  // 192 px a unit
    Tap(left);
    Wait(0.30f);  // releases 0.35 s apart
    Tap(left);
    // The time alone would make this a double tap. It counts as single because the previous
    // release went to Left.
    Tap(right);  // soon after, but on another receiver
    Tap(right);
    Tap({20, 20});  // nothing there: no call, and the last receiver stays
    Tap(right);
    EXPECT_EQ(taps, (std::vector<std::string>{"Left:Down", "Left:Up", "Left:Down", "Left:Up", "Right:Down", "Right:Up",
                                              "Right:Down", "Right:Double", "Right:Down", "Right:Double"}));
}

// The table is one continuous walk: each row starts from the page and height the row before it
// left, so rows cannot be reordered or removed alone. The kind of move depends on the page left as
// well as the page entered.
TEST_F(CameraControllerTest, PagesMoveTheRigBehindTheFadeGlideOrAtOnce) {
    CameraController& rig = MakeRig();
    engine::SpriteRenderer* cover = rig.gameObject().Find("Black")->GetComponent<engine::SpriteRenderer>();
    Frame();
    enum class Move { AtOnce, Fade, Glide };
    struct Step {
        State state;
        float atOnce;  // rig height right after the change
        Move move;
        float after;   // rig height once the move is over
        float size;    // camera size then
    };
    constexpr float menu = CameraController::MainMenuHeight;
    constexpr float play = CameraController::GamePlayHeight;
    // 5 is the size MakeRig gives a 16:9 screen, the shape used here.
    constexpr float near = 5 * CameraController::GamePlayZoom;
    const Step steps[] = {
        {State::MainMenu, menu, Move::AtOnce, menu, 5},  // MainMenu again: placed at once
        {State::Upgrade, menu, Move::Fade, -40, 5},      // to the map behind the fade
        {State::Upgrade, -40, Move::AtOnce, -40, 5},     // re-entering the map: at once
        {State::Card, -40, Move::AtOnce, -40, 5},        // nothing
        {State::Shop, -40, Move::Fade, 0, 5},            // shop shows the battlefield
        {State::Shop, 0, Move::AtOnce, 0, 5},            // nothing
        {State::Setting, 0, Move::AtOnce, 0, 5},         // nothing, but remembered:
        {State::Upgrade, 0, Move::Fade, -40, 5},         // from the settings the map fades in again
        {State::GamePlay, -40, Move::Fade, play, near},  // from the map the battle page cuts behind the fade
        {State::MainMenu, play, Move::Glide, menu, 5},   // between the menu and the battle page the view glides
        {State::GamePlay, menu, Move::Glide, play, near},
        {State::Card, play, Move::AtOnce, play, near},
        {State::MainMenu, play, Move::Fade, menu, 5},    // from any other page the menu fades in
    };
    for (const Step& s : steps) {
        const std::string where = "to page " + std::to_string(static_cast<int>(s.state));
        GameManager::SetState(s.state);
        // Read before a frame has run, so it catches a move made inside the state change itself.
        EXPECT_FLOAT_EQ(RigY(), s.atOnce) << where;
        Wait(0.2f);
        if (s.move == Move::Glide) {
            // The view must be clear of both ends by 0.05 units, which tells a glide from a jump
            // and from a view that has not started.
            EXPECT_GT(std::fabs(RigY() - s.atOnce), 0.05f) << where << ": gliding";
            EXPECT_GT(std::fabs(RigY() - s.after), 0.05f) << where << ": gliding";
            EXPECT_FLOAT_EQ(cover->color.a, 0) << where << ": a glide needs no fade";
        } else {
            EXPECT_FLOAT_EQ(RigY(), s.atOnce) << where << ": the cut waits for the darkest moment";
        }
        // Now 0.3 s into the change. A fade must be more than half dark here, and by 0.6 s the rig
        // must have arrived; by 1.2 s the cover must be clear again.
        Wait(0.1f);
        if (s.move == Move::Fade) {
            EXPECT_GT(cover->color.a, 0.5f) << where;
        }
        Wait(0.3f);
        EXPECT_FLOAT_EQ(RigY(), s.after) << where;
        EXPECT_FLOAT_EQ(rig.camera->orthographicSize, s.size) << where;
        Wait(0.6f);
        EXPECT_FLOAT_EQ(cover->color.a, 0) << where;
        // The depth is checked after each row, because a move that changes height must leave z
        // alone.
        EXPECT_FLOAT_EQ(rig.transform().position().z, CameraController::RigDepth);
    }
}

// The battle zoom is a factor on the size chosen for the screen shape, not a size of its own. 540
// x 960 has the same shape as 1080 x 1920 and must give the same results. Going back to the menu
// checks that the factor is not applied twice or left in place.
TEST_F(CameraControllerTest, TheBattlePageLooksCloserThanTheMenuOnEveryScreenShape) {
    struct Case {
        int width, height;
        float menu;  // the screen shape's size
    } cases[] = {{1080, 1920, 5}, {540, 960, 5}, {1080, 2160, 6}};
    for (const Case& c : cases) {
        CameraController& rig = MakeRig(c.width, c.height);
        Frame();
        GameManager::SetState(State::GamePlay);
        Wait(1);
        EXPECT_FLOAT_EQ(rig.camera->orthographicSize, c.menu * CameraController::GamePlayZoom) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(RigY(), CameraController::GamePlayHeight);
        GameManager::SetState(State::MainMenu);
        Wait(1);
        EXPECT_FLOAT_EQ(rig.camera->orthographicSize, c.menu) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(RigY(), CameraController::MainMenuHeight);
        scene.Destroy(rig.gameObject());
        Frame();
    }
}

TEST_F(CameraControllerTest, TheBattleSetsTheViewsXOnTheFieldButNeverOnTheMap) {
    CameraController& rig = MakeRig();
    // Without the fade animator the page changes take effect inside SetState, so the x position
    // can be read straight after each call with no waiting.
    rig.ani = nullptr;
    Frame();
    rig.SetFieldX(0.75f);
    EXPECT_FLOAT_EQ(rig.transform().position().x, 0.75f);
    GameManager::SetState(State::Upgrade);
    EXPECT_FLOAT_EQ(rig.transform().position().x, 0);
    rig.SetFieldX(-1.f);  // asked while on the map: kept for the way back
    EXPECT_FLOAT_EQ(rig.transform().position().x, 0);
    // Leaving the map brings back the x asked for last, -1, not the 0.75 that was in use before
    // the map.
    GameManager::SetState(State::Shop);
    EXPECT_FLOAT_EQ(rig.transform().position().x, -1.f);
    EXPECT_FLOAT_EQ(RigY(), 0);
}

// The same changes to the map and the shop wait for the fade in the page test. Here no frame runs
// between SetState and the check, so the rig must have moved within the call.
TEST_F(CameraControllerTest, WithoutAFadeAnimatorTheViewMovesAtOnce) {
    CameraController& rig = MakeRig();
    rig.ani = nullptr;
    Frame();
    GameManager::SetState(State::Upgrade);
    EXPECT_FLOAT_EQ(RigY(), -40);
    GameManager::SetState(State::Shop);
    EXPECT_FLOAT_EQ(RigY(), 0);
}

}  // namespace
