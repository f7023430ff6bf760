// Draws a fixed small screen with the off-screen renderer and compares it with the
// reference picture in reference/. When it differs, the picture drawn is written to the
// build folder (ui_screen.actual.png) to look at. To accept a deliberate change, run the
// test with FORGE_UPDATE_REFERENCES=1: it then rewrites the reference.
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "UiFixture.h"
#include "platform/render/Image.h"
#include "platform/render/SdlRenderer.h"
#include "platform/text/RecordingRenderer.h"
#include "platform/text/TextFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/GameFonts.h"

namespace {

using engine::Color;
using engine::Vec2;

// A soft orange disc on transparency, 64 x 64, as an icon stands in.
engine::Image Disc() {
    engine::Image image(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The pixels run from 0 to 63, so the centre lies between two of them, at 31.5.
            const float d = std::hypot(x - 31.5f, y - 31.5f);
            // Opaque up to 29 from the centre and gone at 30, with a soft edge between: 29.5 gives
            // half.
            const float a = std::clamp(30.f - d, 0.f, 1.f);
            // Green falls from about 220 in the middle to 145 at the rim. In the corners, about
            // 44.5 out, it is still near 109, so the cast to a byte cannot wrap.
            image.SetPixel(x, y, {255, uint8_t(140 + 80 * (1 - d / 32)), 40, uint8_t(a * 255)});
        }
    return image;
}

class ScreenshotTest : public UiFixture {
protected:
    void SetUp() override {
        const auto fontPath = GameFonts::File(VazirmatnPackage(), FontWeight::Bold);
        // A fatal check in SetUp keeps the test body from running, so Build() can count on the
        // font, the text engine and the renderer.
        ASSERT_TRUE(std::filesystem::exists(fontPath)) << fontPath << " missing: run scripts/setup.sh";
        text = engine::TextEngine::Create();
        ASSERT_TRUE(text);
        font = text->LoadFont(fontPath);
        ASSERT_NE(font, engine::kNoFont);
        scene.SetService<engine::TextEngine>(text.get());
        // A third of the 1080 x 1920 the screen is laid out in, so 3 UI units make one pixel.
        renderer = engine::SdlRenderer::CreateOffscreen({360, 640});
        ASSERT_TRUE(renderer);
    }
    // The renderer (declared after the engine) goes first and takes the glyph pages with
    // it; the engine never touches it again.
    engine::Text& Label(engine::GameObject& parent, const std::string& utf8, Vec2 centre, Vec2 size,
                        float fontSize) {
        engine::GameObject& o = Box("Label", centre, size, &parent);
        auto& t = o.AddComponent<engine::Text>();
        t.font = font;
        t.fontSize = fontSize;
        t.hAlign = engine::HAlign::Center;
        t.SetText(utf8);
        return t;
    }
    // Centres are measured from the parent's bottom-left corner. The card covers 90 to 990 across
    // and 450 to 1550 up, so the button at (450, 170) in it is centred at (540, 620) on the
    // screen.
    void Build() {
        auto& background = Panel("Background", {540, 960}, {1080, 1920});
        background.GetComponent<engine::UiImage>()->color = Color::FromHex(0x1E2433);

        auto& card = Panel("Card", {540, 1000}, {900, 1100}, &background);
        card.GetComponent<engine::UiImage>()->color = Color::FromHex(0x394258);
        auto& title = Label(card, "آهنگری قهرمان", {450, 980}, {860, 140}, 96);
        title.style = engine::TextStyle::BlackOutlineShadow(96);
        Label(card, "سطح 3 - <color=#FFD34D>1250</color> سکه", {450, 840}, {860, 100}, 64);

        texture = renderer->CreateTexture(64, 64, engine::TextureFormat::RGBA8);
        const engine::Image disc = Disc();
        // The size in bytes is the pitch times 64 rows, so it also holds if rows are padded.
        renderer->UpdateTexture(texture, {0, 0, 64, 64}, {disc.data(), size_t(disc.pitch()) * 64});
        auto& icon = Panel("Icon", {450, 520}, {360, 360}, &card);
        auto& image = *icon.GetComponent<engine::UiImage>();
        image.sprite = engine::Sprite::WholeTexture(texture, {64, 64});
        image.type = engine::UiImage::Type::Filled;
        // Draws 70% of the circle, so the picture also covers the geometry of a partial radial
        // fill.
        image.fill = {engine::FillMethod::Radial360, 0.7f};

        auto& buttonObject = Panel("Button", {450, 170}, {520, 160}, &card);
        buttonObject.GetComponent<engine::UiImage>()->color = Color::FromHex(0x3FA34D);
        buttonObject.AddComponent<engine::Button>();
        Label(buttonObject, "بساز!", {260, 80}, {500, 150}, 72);
    }
    engine::Image Draw() { return DrawWith(*renderer); }
    engine::Image DrawWith(engine::IRenderer& target) {
        target.BeginFrame(Color::Black());
        ui.Draw(scene, target);
        // Read back after drawing and before EndFrame, while the frame is still open.
        engine::Image shot = target.ReadPixels();
        target.EndFrame();
        return shot;
    }

    std::unique_ptr<engine::TextEngine> text;
    engine::FontId font = engine::kNoFont;
    std::unique_ptr<engine::SdlRenderer> renderer;
    engine::TextureId texture = 0;
};

TEST_F(ScreenshotTest, FixedScreenMatchesTheReference) {
    Build();
    const engine::Image shot = Draw();
    ASSERT_EQ(shot.width(), 360);
    ASSERT_EQ(shot.height(), 640);

    // Independent of the reference: the button's green and the title's letters are there.
    const engine::Rgba8 button = shot.Pixel(130, 433);
    EXPECT_EQ(button, (engine::Rgba8{0x3F, 0xA3, 0x4D, 255})) << "button body";
    int bright = 0;
    // The title's box covers rows 140 to 187, and the next label starts at 193. The card's red is
    // only 0x39, so a red above 200 comes from the letters.
    for (int y = 150; y < 190; ++y)
        for (int x = 60; x < 300; ++x) bright += shot.Pixel(x, y).r > 200;
    EXPECT_GT(bright, 200) << "the title's white letters";

    const char* source = std::getenv("FORGE_SOURCE_DIR");
    const char* build = std::getenv("FORGE_BUILD_DIR");
    ASSERT_TRUE(source && build) << "run through ctest";
    const std::string reference = std::string(source) + "/tests/platform/ui/reference/ui_screen.png";
    const std::string actual = std::string(build) + "/ui_screen.actual.png";
    // Only the value "1" rewrites. The run then ends as skipped, not passed, since nothing was
    // compared.
    if (const char* update = std::getenv("FORGE_UPDATE_REFERENCES"); update && std::string(update) == "1") {
        ASSERT_TRUE(shot.SavePng(reference));
        GTEST_SKIP() << "reference rewritten: " << reference;
    }
    const auto expected = engine::Image::LoadPng(reference);
    if (!expected) {
        shot.SavePng(actual);
        FAIL() << "no reference at " << reference << "; drawn picture in " << actual;
    }
    // 0.1% of 360 x 640 pixels is about 230 that may differ by more than 24 in a channel, which
    // leaves room for small differences in rasterising.
    const engine::ImageTolerance tolerance{.channel = 24, .differingPercent = 0.1};
    // Needed only for the message; Matches decides, with the same channel tolerance.
    const auto diff = engine::Image::Compare(*expected, shot, tolerance.channel);
    if (!engine::Image::Matches(*expected, shot, tolerance)) {
        shot.SavePng(actual);
        FAIL() << diff.differingPercent << "% of the pixels differ (largest " << diff.maxChannelDiff
               << "); drawn picture in " << actual;
    }
}

TEST_F(ScreenshotTest, ASecondFrameUploadsNoGlyphsAgain) {
    Build();
    const engine::Image first = Draw();
    const engine::Image second = Draw();
    EXPECT_EQ(engine::Image::Compare(first, second).differingPixels, 0u);

    // The same screen on a recording renderer (the engine lets go of the first one's pages).
    text->ReleaseTextures();
    RecordingRenderer recording;
    DrawWith(recording);
    // The icon's texture was created in Build() on the other renderer, so only glyph pages are
    // counted here.
    EXPECT_EQ(recording.created.size(), text->Atlas().Pages().size()) << "one texture per glyph page";
    EXPECT_FALSE(recording.updates.empty());
    const size_t labelDraws = recording.draws.size();
    // Clears the record, so what follows belongs to the second frame alone: the same draws, but no
    // texture created or updated.
    recording.Forget();
    DrawWith(recording);
    EXPECT_TRUE(recording.created.empty());
    EXPECT_TRUE(recording.updates.empty()) << "glyph pages uploaded again";
    EXPECT_EQ(recording.draws.size(), labelDraws);
}

}  // namespace
