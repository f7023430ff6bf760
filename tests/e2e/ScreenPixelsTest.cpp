// Looks at real frames of the game drawn by the off-screen renderer (what --screenshot
// and scripts use without a display).
#include <cstdlib>

#include "e2e/GameFixture.h"
#include "platform/render/Image.h"

namespace {

class ScreenPixelsTest : public GameFixture {
protected:
    void Configure(engine::AppOptions& options) override {
        options.width = 1080;
        options.height = 1920;
        options.screenshot = (data / "unused.png").string();  // draws with the off-screen renderer
    }
    engine::Image Shot(const std::string& name) {
        const std::string path = (data / name).string();
        host->ScreenshotNextFrame(path);
        Frames(1);
        auto image = engine::Image::LoadPng(path);
        return image ? *image : engine::Image();
    }
};

// A full-page panel at 1080 x 1920 is a large stretched triangle pair cut from the atlas:
// the software rasteriser once drew it as smeared garbage.
TEST_F(ScreenPixelsTest, TheCardPageIsItsPanelColourAtFullSize) {
    ASSERT_TRUE(Tap("Canvas/MainMenu/Footer/Card"));
    Seconds(3);  // past the first battle's level banner, which shows over every page
    const engine::Image frame = Shot("card.png");
    ASSERT_EQ(frame.width(), 1080);
    const engine::Rgba8 panel{0x3B, 0x2F, 0x2A, 255};
    for (auto [x, y] : {std::pair{200, 600}, {880, 600}, {300, 1400}, {800, 1500}}) {
        const engine::Rgba8 p = frame.Pixel(x, y);
        EXPECT_LE(std::abs(p.r - panel.r) + std::abs(p.g - panel.g) + std::abs(p.b - panel.b), 24)
            << x << "," << y << ": " << int(p.r) << " " << int(p.g) << " " << int(p.b);
    }
}

}  // namespace
