/*
 * Checks how an orthographic camera converts points between world, viewport and screen, where it
 * takes its pixel size from, and which camera counts as the main one. A table of cases runs each
 * conversion forwards and back with a pixel size set by hand. A second test leaves the size to a
 * renderer registered as a scene service, and the last one switches cameras on and off and
 * destroys them to see which is chosen.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/NullRenderer.h"

using namespace engine;

namespace {

::testing::AssertionResult Close(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    // Compares axis by axis. A NaN makes its comparison false, so it ends in the failure branch.
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

Camera& MakeCamera(Scene& scene, const char* name, const char* tag = "Untagged") {
    GameObject& object = scene.CreateObject(name);
    object.tag = tag;
    return object.AddComponent<Camera>();
}

}  // namespace

TEST(CameraTest, ConversionsBetweenWorldViewportAndScreen) {
    struct Case {
        const char* name;
        Vec3 cameraPosition;
        float rotation;
        float size;
        PixelSize pixels;
        // Viewport x and y run from 0 at the bottom left to 1 at the top right, and screen x and y
        // are the same in pixels. The z of both is the depth from the camera: world z 2 seen from
        // -10 gives 12.
        Vec3 world, viewport, screen;
    };
    // 1080 x 1920 at size 5: the view is 2 x 2.8125 wide and 2 x 5 high.
    const Case cases[] = {
        {"centre", {0, 0, -10}, 0, 5, {1080, 1920}, {0, 0, 0}, {0.5f, 0.5f, 10}, {540, 960, 10}},
        {"top-right corner", {0, 0, -10}, 0, 5, {1080, 1920}, {2.8125f, 5, 0}, {1, 1, 10}, {1080, 1920, 10}},
        {"bottom-left corner", {0, 0, -10}, 0, 5, {1080, 1920}, {-2.8125f, -5, 0}, {0, 0, 10}, {0, 0, 10}},
        {"outside the view", {0, 0, -10}, 0, 5, {1080, 1920}, {0, 10, 2}, {0.5f, 1.5f, 12}, {540, 2880, 12}},
        {"moved, smaller", {3, -2, -10}, 0, 2, {90, 160}, {4.125f, -2, 0}, {1, 0.5f, 10}, {90, 80, 10}},
        {"moved, above", {3, -2, -10}, 0, 2, {90, 160}, {3, -1, 0}, {0.5f, 0.75f, 10}, {45, 120, 10}},
        // Turned a quarter counter-clockwise, the camera's up is world -x: +x is at the bottom.
        {"turned", {0, 0, -10}, 90, 5, {1080, 1920}, {5, 0, 0}, {0.5f, 0, 10}, {540, 0, 10}},
        {"turned, left", {0, 0, -10}, 90, 5, {1080, 1920}, {0, 2.8125f, 0}, {1, 0.5f, 10}, {1080, 960, 10}},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps earlier cameras and their settings out of the result.
        Scene scene;
        Camera& camera = MakeCamera(scene, "Camera");
        camera.transform().localPosition = c.cameraPosition;
        camera.transform().localRotation = c.rotation;
        camera.orthographicSize = c.size;
        camera.SetPixelSize(c.pixels);

        EXPECT_TRUE(Close(camera.WorldToViewportPoint(c.world), c.viewport)) << c.name;
        // Screen values run to 2880 pixels, so they get a wider tolerance than viewport values.
        EXPECT_TRUE(Close(camera.WorldToScreenPoint(c.world), c.screen, 0.05f)) << c.name;
        // Each case has its camera at z -10, so subtracting 10 from the depth gives back world z,
        // as in 12 - 10 = 2.
        EXPECT_TRUE(Close(camera.ViewportToWorldPoint(c.viewport), {c.world.x, c.world.y, c.viewport.z - 10}))
            << c.name;
        EXPECT_TRUE(Close(camera.ScreenToWorldPoint(c.screen), {c.world.x, c.world.y, c.screen.z - 10}))
            << c.name;
        EXPECT_TRUE(Close(camera.ScreenToViewportPoint(c.screen), c.viewport)) << c.name;
        EXPECT_TRUE(Close(camera.ViewportToScreenPoint(c.viewport), c.screen, 0.05f)) << c.name;
        // The renderer's pixels are the screen's, with y turned downwards.
        const Vec2 pixel = camera.WorldToRendererPixels().Apply(c.world.xy());
        // Renderer y is the height minus screen y. The point above the view has screen y 2880, so
        // it lands at 1920 - 2880 = -960, above the top edge.
        EXPECT_TRUE(Close({pixel.x, pixel.y, 0}, {c.screen.x, float(c.pixels.height) - c.screen.y, 0}, 0.05f))
            << c.name;
    }
}

// The camera's world position is (10, 1, -10), the parent's added to its own. No pixel size is set
// here, so it must come from the renderer.
TEST(CameraTest, FollowsItsParentsAndTheRenderersViewport) {
    Scene scene;
    GameObject& rig = scene.CreateObject("Rig");
    rig.transform().localPosition = {10, 0, 0};
    GameObject& object = rig.CreateChild("Camera");
    object.transform().localPosition = {0, 1, -10};
    Camera& camera = object.AddComponent<Camera>();
    camera.orthographicSize = 1;

    // A 1920 x 1080 window letter-boxes the 9:16 game into 608 x 1080.
    NullRenderer renderer({1920, 1080});
    scene.SetService<IRenderer>(&renderer);
    EXPECT_EQ(camera.pixelSize(), (PixelSize{608, 1080}));
    // 1080 x 9 / 16 is 607.5, rounded to 608, and the aspect follows the rounded width rather than
    // an exact 9:16.
    EXPECT_NEAR(camera.aspect(), 608.f / 1080.f, 1e-6);
    EXPECT_NEAR(camera.unitsPerPixel(), 2.f / 1080.f, 1e-7);
    EXPECT_TRUE(Close(camera.WorldToScreenPoint({10, 1, 0}), {304, 540, 10}));

    // The camera must pick up the new output size by itself. This one is exactly 9:16, so the view
    // fills it, and a point 1 above the camera at size 1 is on the top edge, at 960.
    renderer.SetOutputSize({540, 960});
    EXPECT_TRUE(Close(camera.WorldToScreenPoint({10, 2, 0}), {270, 960, 10}));
    EXPECT_TRUE(Close(camera.ScreenToWorldPoint({0, 0, 10}), {10 - 0.5625f, 0, 0}));
}

// The tagged camera wins although it was created last. Without a usable one the choice falls to
// the first camera that is enabled and active.
TEST(CameraTest, MainCameraIsTheTaggedOneElseTheFirst) {
    Scene scene;
    EXPECT_EQ(Camera::main(scene), nullptr);
    Camera& first = MakeCamera(scene, "First");
    Camera& second = MakeCamera(scene, "Second");
    EXPECT_EQ(Camera::main(scene), &first);

    Camera& tagged = MakeCamera(scene, "Tagged", "MainCamera");
    EXPECT_EQ(Camera::main(scene), &tagged);
    // The call without a scene looks in the current scene, so one has to be made current first.
    scene.MakeCurrent();
    EXPECT_EQ(Camera::main(), &tagged);

    tagged.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(scene), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(scene), &second);
    // Reactivating the tagged camera gives it precedence again over the untagged one that stood
    // in.
    tagged.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(scene), &tagged);

    scene.Destroy(tagged.gameObject());
    scene.Step(0.02f);
    EXPECT_EQ(Camera::main(scene), &second);
    scene.Destroy(second.gameObject());
    scene.Step(0.02f);
    EXPECT_EQ(Camera::main(scene), nullptr);  // the first is still disabled
}
