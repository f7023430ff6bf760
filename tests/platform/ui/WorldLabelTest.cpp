/*
 * Checks that a label placed in the world is laid out at the size the main camera shows it. SetUp
 * loads a font and registers the text engine with the scene, which has to happen before a label is
 * drawn. The test then draws without a camera, with one, and after zooming in, and compares the
 * layout scale.
 */
#include "platform/ui/WorldLabel.h"

#include "UiFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/text/TextFixture.h"
#include "platform/ui/Text.h"
#include "presentation/GameFonts.h"

namespace {

class WorldLabelTest : public UiFixture {
protected:
    void SetUp() override {
        text = engine::TextEngine::Create();
        ASSERT_TRUE(text);
        font = text->LoadFont(GameFonts::File(VazirmatnPackage(), FontWeight::Regular));
        ASSERT_NE(font, engine::kNoFont);
        scene.SetService<engine::TextEngine>(text.get());
    }
    std::unique_ptr<engine::TextEngine> text;
    engine::FontId font = engine::kNoFont;
    engine::NullRenderer renderer;
};

TEST_F(WorldLabelTest, IsLaidOutAtTheCamerasPixelSizeAndNotInTheCanvas) {
    // Created on the scene itself, not under the canvas, so its size on screen comes from the
    // camera.
    auto& labelObject = scene.CreateObject("Damage");
    labelObject.transform().localPosition = {1, 2, 0};
    auto& label = labelObject.AddComponent<engine::WorldLabel>();
    label.font = font;
    label.SetText("۱۲۵");
    renderer.BeginFrame(engine::Color::Black());
    ui.Draw(scene, renderer);
    EXPECT_EQ(label.mesh(), nullptr) << "no camera: not drawn";

    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetPixelSize({1080, 1920});
    // The orthographic size is half the visible height: 1920 / (2 * 10) = 96, and halving it to 5
    // below doubles the scale to 192.
    camera.orthographicSize = 10;  // 96 pixels per unit
    ui.Draw(scene, renderer);
    ASSERT_NE(label.mesh(), nullptr);
    EXPECT_FLOAT_EQ(label.layoutScale(), 96);
    EXPECT_GT(renderer.stats().drawCalls, 0);

    camera.orthographicSize = 5;
    ui.Draw(scene, renderer);
    EXPECT_FLOAT_EQ(label.layoutScale(), 192) << "zooming in lays it out larger, so it stays sharp";
}

}  // namespace
