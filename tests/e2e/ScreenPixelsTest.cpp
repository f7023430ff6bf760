// Looks at real frames of the game drawn by the off-screen renderer (what --screenshot
// and scripts use without a display).
#include <cstdlib>

#include "battle/GamePlayController.h"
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
    static int Distance(engine::Rgba8 a, engine::Rgba8 b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
};

// A full-page panel at 1080 x 1920 is a large stretched triangle pair cut from the atlas:
// the software rasteriser once drew it as smeared garbage.
TEST_F(ScreenPixelsTest, TheCardPageIsItsPanelColourAtFullSize) {
    ASSERT_TRUE(Tap("Canvas/MainMenu/Footer/Card"));
    Seconds(3);  // the page and the first battle settle
    const engine::Image frame = Shot("card.png");
    ASSERT_EQ(frame.width(), 1080);
    const engine::Rgba8 panel{0x3B, 0x2F, 0x2A, 255};
    for (auto [x, y] : {std::pair{200, 600}, {880, 600}, {300, 1400}, {800, 1500}}) {
        const engine::Rgba8 p = frame.Pixel(x, y);
        EXPECT_LE(std::abs(p.r - panel.r) + std::abs(p.g - panel.g) + std::abs(p.b - panel.b), 24)
            << x << "," << y << ": " << int(p.r) << " " << int(p.g) << " " << int(p.b);
    }
}

// The level banner belongs to the battlefield: it shows over the field on the main menu, and
// a page that covers the battle covers the banner too, at a level start and after a defeat.
TEST_F(ScreenPixelsTest, TheLevelBannerShowsOnTheFieldButNotOverTheCardPage) {
    const engine::Rgba8 panel{0x3B, 0x2F, 0x2A, 255};
    // The ribbon beside and under its text, where the field is bright sky and grass; the
    // dark ribbon over the brown page would read about 60 away from the page's colour.
    const std::pair<int, int> ends[] = {{250, 430}, {700, 600}};
    struct Case {
        const char* name;
        bool defeat;
    };
    for (const Case c : {Case{"level start", false}, Case{"defeat", true}}) {
        SCOPED_TRACE(c.name);
        Restart();
        if (c.defeat) {
            Seconds(3);  // the start's banner has gone
            scene().FindObjectOfType<GamePlayController>(true)->Lose(false);
        }
        Seconds(0.4);
        const engine::Image field = Shot("field.png");
        for (auto [x, y] : ends) {
            const engine::Rgba8 p = field.Pixel(x, y);
            EXPECT_LT(p.r + p.g + p.b, 200) << "no banner at " << x << "," << y;
        }
        ASSERT_TRUE(Tap("Canvas/MainMenu/Footer/Card"));
        Frames(1);
        const engine::Image card = Shot("card.png");
        for (auto [x, y] : ends) EXPECT_LE(Distance(card.Pixel(x, y), panel), 24) << "banner over the page at " << x << "," << y;
    }
}

}  // namespace
