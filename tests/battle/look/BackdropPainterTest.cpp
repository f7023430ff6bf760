/*
 * Checks the backdrop pictures pixel by pixel and the backdrop looks as they load from JSON. The
 * picture tests need no scene or files: they call the painter and read single RGBA bytes through
 * Pixel. The loading tests go through a ContentReader, once over the shipped data and once over
 * small faulty files written to a temporary folder, and read its report when a load fails.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>
#include "battle/look/BackdropPainter.h"
#include "battle/look/BattleBackdrop.h"
#include "platform/content/ContentReader.h"
#include "platform/render/RenderTypes.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;

// Rows are stored one after another from the top, four bytes to a pixel. For width 2, pixel (1,
// 511) starts at byte (511 * 2 + 1) * 4 = 4092. There is no range check, and the pointer is good
// only while the picture lives.
const uint8_t* Pixel(const BackdropPainter::Picture& p, int x, int y) {
    return &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
}

// The software renderer samples the nearest texel: a gradient shows no bands only when
// neighbouring rows differ by at most one step of 8 bits.
TEST(BackdropPainter, RampRowsStepByAtMostOneLevelFromTopToBottom) {
    const Color top{0.05f, 0.1f, 0.4f, 1}, bottom{0.95f, 0.9f, 0.7f, 1};
    const auto p = BackdropPainter::Ramp(top, bottom, 2, 512);
    // Channels are scaled by 255: blue 0.4 gives 102 in the top row, red 0.95 gives 242.25 and so
    // 242 in the bottom one.
    EXPECT_EQ(Pixel(p, 0, 0)[2], 102);
    EXPECT_EQ(Pixel(p, 1, 511)[0], 242);
    for (int y = 1; y < 512; ++y)
        for (int c = 0; c < 3; ++c) EXPECT_LE(std::abs(Pixel(p, 0, y)[c] - Pixel(p, 0, y - 1)[c]), 1) << y;
}

TEST(BackdropPainter, SilhouetteIsSolidBelowItsOutlineClearAboveAndSoftAlongIt) {
    for (const char* shape : {"hills", "mountains", "trees", "rocks", "dunes", "towers"}) {
        BattleBackdrop::Layer layer{shape, Color{0.3f, 0.5f, 0.2f, 1}, 0, 1.5f, 7};
        const auto p = BackdropPainter::Silhouette(layer, 4);
        ASSERT_EQ(p.width, 4 * BackdropPainter::PixelsPerUnit) << shape;
        int soft = 0;
        for (int x = 0; x < p.width; x += 16) {
            const float wx = -2 + (x + 0.5f) / BackdropPainter::PixelsPerUnit;
            const float top = BackdropPainter::OutlineHeight(layer, wx) * BackdropPainter::PixelsPerUnit;
            // Heights count up from the bottom edge but rows count down from the top, hence the
            // subtraction. The checks stay two rows away from the outline because the rows right
            // at it may be half transparent.
            const int outlineRow = p.height - int(top);
            if (outlineRow + 2 < p.height) {
                EXPECT_EQ(Pixel(p, x, outlineRow + 2)[3], 255) << shape << " x " << x;
            }
            if (outlineRow - 2 >= 0) {
                EXPECT_EQ(Pixel(p, x, outlineRow - 2)[3], 0) << shape << " x " << x;
            }
            for (int y = 0; y < p.height; ++y) soft += Pixel(p, x, y)[3] > 0 && Pixel(p, x, y)[3] < 255;
        }
        EXPECT_GT(soft, 0) << shape;  // anti-aliased somewhere along the outline
        // Filtering mixes clear pixels with their neighbours: they keep the layer's colour.
        const engine::Rgba8 clear = engine::ToRgba8(layer.color);
        EXPECT_EQ(Pixel(p, 0, 0)[0], clear.r) << shape;
        EXPECT_EQ(Pixel(p, 0, 0)[1], clear.g) << shape;
        EXPECT_EQ(Pixel(p, 0, 0)[2], clear.b) << shape;
    }
}

TEST(BackdropPainter, GlowIsOpaqueInItsCoreAndClearAtItsRim) {
    const auto p = BackdropPainter::Glow(Color{1, 1, 0.8f, 1}, 64, 0.3f);
    // In a 64 pixel picture (32, 32) is the centre and the corner lies about 45 pixels off, past
    // the rim at 32. Row 14 is 18 pixels up, a little over halfway out, so its alpha must lie
    // strictly between the two.
    EXPECT_EQ(Pixel(p, 32, 32)[3], 255);
    EXPECT_EQ(Pixel(p, 0, 0)[3], 0);
    EXPECT_GT(Pixel(p, 32, 14)[3], 0);
    EXPECT_LT(Pixel(p, 32, 14)[3], 255);
}

fs::path ShippedData() { return fs::path(std::getenv("FORGE_SOURCE_DIR")) / "assets/data"; }

TEST(BattleBackdrop, EveryStageOfTheCampaignHasItsLook) {
    engine::ContentReader reader(ShippedData());
    const auto looks = BattleBackdrop::Load(reader);
    ASSERT_TRUE(looks) << reader.Report();
    int stages = 0;
    for (const auto& file : fs::directory_iterator(ShippedData() / "stages")) {
        const auto stage = nlohmann::json::parse(std::ifstream(file.path()));
        const std::string wanted = stage.at("enviroment");
        bool found = false;
        for (const auto& look : *looks) found |= look.name == wanted;
        EXPECT_TRUE(found) << wanted;
        ++stages;
    }
    // The count keeps the loop from passing on an empty folder; it has to change when a stage is
    // added or removed.
    EXPECT_EQ(stages, 18);
}

TEST(BattleBackdrop, FaultsAreReportedWithTheirPlace) {
    TempFolder folder;
    const struct {
        const char* json;
        const char* fault;
    } cases[] = {
        {R"({"looks": []})", "looks: is empty"},
        {R"({"looks": [{"name": "A", "skyTop": "blue", "skyHorizon": "#FFFFFF", "ground": "#000000", "groundEdge": "#000000"}]})",
         "looks[0].skyTop"},
        {R"({"looks": [{"name": "A", "skyTop": "#000000", "skyHorizon": "#FFFFFF", "ground": "#000000", "groundEdge": "#000000",
             "layers": [{"shape": "clouds", "color": "#FFFFFF"}]}]})",
         "looks[0].layers[0].shape"},
        {R"({"looks": [{"name": "A", "skyTop": "#000000", "skyHorizon": "#FFFFFF", "ground": "#000000", "groundEdge": "#000000",
             "layers": [{"shape": "hills", "color": "#FFFFFF", "height": 0}]}]})",
         "looks[0].layers[0].height"},
    };
    for (const auto& c : cases) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the reader opens it. Each case overwrites the file of the one before.
        std::ofstream(folder / "Backdrops.json") << c.json;
        engine::ContentReader reader(folder.Path());
        EXPECT_FALSE(BattleBackdrop::Load(reader)) << c.json;
        EXPECT_NE(reader.Report().find(c.fault), std::string::npos) << reader.Report();
    }
}

}  // namespace
