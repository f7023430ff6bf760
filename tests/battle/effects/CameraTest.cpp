/*
 * Steps a scene by hand in frames of 0.02 s to check a shake that carries the camera to a nearby
 * point and back, and a drag that keeps the world under the finger inside set limits. The shake is
 * followed through its state, which is 0 once started and -1 when finished. The drag test feeds
 * pointer events into an Input registered as a scene service. The bounds test sets initPos and
 * calls Clamp directly, without running a frame.
 */
#include <gtest/gtest.h>

#include "battle/effects/CameraMovement.h"
#include "battle/effects/CameraShake.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace {

TEST(CameraShake, ShakesOutAndBackOnceAndIgnoresAShakeWhileRunning) {
    engine::Scene scene;
    scene.MakeCurrent();
    CameraShake* shake = nullptr;
    {
        auto scope = scene.Construct();
        engine::GameObject& object = scene.CreateObject("Cam");
        object.transform().localPosition = {1, 2, -10};
        shake = &object.AddComponent<CameraShake>();
        shake->shakeDuration = 0.1f;
        shake->shakeAmount = 0.5f;
    }
    scene.Step(0.02f);
    shake->Shake();
    ASSERT_EQ(shake->state, 0);
    const engine::Vec3 target = shake->target;
    // The target may lie up to shakeAmount away from the resting point in x and y, with a small
    // margin for float rounding. Its z must stay as it was, or the camera would change depth.
    EXPECT_LE(engine::Vec2::Distance(target.xy(), {1, 2}), 0.5f + 1e-5f);
    EXPECT_EQ(target.z, -10);
    // Three frames make 0.06 s, still inside the 0.1 s duration, so the second call meets a
    // running shake.
    for (int i = 0; i < 3; ++i) scene.Step(0.02f);
    shake->Shake();  // running: nothing changes
    EXPECT_EQ(shake->target, target);
    for (int i = 0; i < 20; ++i) scene.Step(0.02f);
    EXPECT_EQ(shake->state, -1);
    // The comparison is exact, so the way back has to end on the resting position itself, with no
    // offset left over.
    EXPECT_EQ(shake->transform().localPosition, (engine::Vec3{1, 2, -10}));
}

class CameraMovementTest : public ::testing::Test {
protected:
    CameraMovementTest() {
        scene.MakeCurrent();
        scene.SetService<engine::Input>(&input);
        auto scope = scene.Construct();
        engine::GameObject& object = scene.CreateObject("Cam");
        camera = &object.AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        // The aspect is 1080 / 1920 = 0.5625, so the view is 5.625 wide and 10 tall. With x limits
        // of -10 and 10 the camera's centre can range from -7.1875 to 7.1875.
        camera->SetPixelSize({1080, 1920});
        engine::GameObject& rig = scene.CreateObject("Rig");
        move = &rig.AddComponent<CameraActions::CameraMovement>();
        move->_cameraToMove = camera;
        move->_limitXMin = -10;
        move->_limitXMax = 10;
        move->_limitYMin = -5;
        move->_limitYMax = 5;
        move->scroll = true;
    }
    void Frame() {
        scene.Step(0.02f);
        // Comes after the step, so that the components see this frame's pointer changes before the
        // input moves on to the next frame.
        input.EndFrame();
    }
    engine::Vec3 WorldUnder(engine::Vec2 screen) const { return camera->ScreenToWorldPoint({screen.x, screen.y, 0}); }

    engine::Scene scene;
    engine::Input input;
    engine::Camera* camera = nullptr;
    CameraActions::CameraMovement* move = nullptr;
};

TEST_F(CameraMovementTest, TheGrabbedPointStaysUnderTheFingerWithinTheBounds) {
    Frame();
    const engine::Vec2 press{540, 960};
    input.PointerDown(press);
    Frame();
    const engine::Vec3 grabbed = WorldUnder(press);
    input.PointerMove({340, 960});  // drag left by 200 pixels
    Frame();
    // 200 pixels are 200 * 10 / 1920, about 1.04 world units, far short of the bound, so clamping
    // plays no part here.
    EXPECT_NEAR(WorldUnder({340, 960}).x, grabbed.x, 1e-3f);
    EXPECT_EQ(camera->transform().position().z, -10);
    // Far to the left the camera stops at its right bound: 10 - half the view's width.
    input.PointerMove({-20000, 960});
    Frame();
    EXPECT_NEAR(camera->transform().position().x, 10 - 5 * camera->aspect(), 1e-4f);
    // The view is as tall as the bounds, so y stays at 0.
    EXPECT_NEAR(camera->transform().position().y, 0, 1e-4f);
}

TEST_F(CameraMovementTest, BoundsNarrowerThanTheViewKeepTheUpperBoundAndAnOpenAxisFollowsTheCamera) {
    move->_limitXMin = -1;
    move->_limitXMax = 1;  // narrower than the view: lower bound 1.8, upper -1.8
    move->_limitY = false;
    camera->transform().SetPosition({0, 3, -10});
    move->initPos = {0, 0, 0};
    move->Clamp();
    // 0 lies below the lower bound, which wins over the upper one.
    EXPECT_NEAR(camera->transform().position().x, -1 + 5 * camera->aspect(), 1e-4f);
    // With the y limit off, y comes from the camera's current position, 3, and not from initPos,
    // whose y is 0.
    EXPECT_EQ(camera->transform().position().y, 3);
    // 5 is not below the lower bound of 1.8125, so this time the upper bound applies and x becomes
    // -1.8125.
    move->initPos = {5, 0, 0};
    move->Clamp();
    EXPECT_NEAR(camera->transform().position().x, 1 - 5 * camera->aspect(), 1e-4f);
}

}  // namespace
