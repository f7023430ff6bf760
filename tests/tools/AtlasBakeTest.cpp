/*
 * Checks the atlas tools at two levels. The colour, outline, shape and icon set tests feed small
 * inputs made in place straight to the functions, while the BakedAtlasTest cases read the atlas
 * and index the build has left under FORGE_BUILD_DIR. Those need both environment variables set
 * and the bake done beforehand.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/render/HexColor.h"
#include "atlas/IconEffects.h"
#include "atlas/IconSet.h"
#include "atlas/ShapePainter.h"
#include "platform/render/Image.h"

namespace {

TEST(HexColorTest, ReadsSixAndEightDigitFormsAndRejectsTheRest) {
    struct Case {
        const char* text;
        bool ok;
        engine::Rgba8 colour;
    };
    // Six digits imply an alpha of 255; with eight, the last pair is the alpha, so 60 in hex gives
    // 96. A missing #, a wrong length or a digit beyond F must give no value.
    const Case cases[] = {
        {"#FFC93C", true, {255, 201, 60, 255}}, {"#00000060", true, {0, 0, 0, 96}}, {"#ffffff", true, {255, 255, 255, 255}},
        {"FFC93C", false, {}},  {"#FFC93", false, {}}, {"#GGGGGG", false, {}}, {"", false, {}}, {"#FFC93C0", false, {}},
    };
    for (const Case& c : cases) {
        auto parsed = engine::ParseHexColor(c.text);
        // Being an ASSERT, this leaves the test before an empty result could be dereferenced
        // below.
        ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(*parsed, c.colour) << c.text;
        }
    }
}

TEST(IconEffectsTest, OutlineGrowsThePictureAndRimsTheShapeWithoutCoveringIt) {
    engine::Image dot(10, 10);
    for (int y = 3; y < 7; ++y)
        for (int x = 3; x < 7; ++x) dot.SetPixel(x, y, {255, 255, 255, 255});
    tools::Tint(dot, {255, 0, 0, 255});
    // Two pixels on each side turn 10 into 14 and shift the dot from 3..6 to 5..8. So x = 7 lies
    // in the dot, x = 4 in the rim and x = 1 beyond it.
    const engine::Image out = tools::WithOutline(dot, 2, {0, 0, 0, 255});
    ASSERT_EQ(out.width(), 14);
    ASSERT_EQ(out.height(), 14);
    EXPECT_EQ(out.Pixel(7, 7), (engine::Rgba8{255, 0, 0, 255}));  // the icon stays on top
    EXPECT_EQ(out.Pixel(4, 7), (engine::Rgba8{0, 0, 0, 255}));    // rim two pixels out
    EXPECT_EQ(out.Pixel(1, 7).a, 0);                              // nothing beyond the rim
}

TEST(ShapePainterTest, RoundedRectIsSlicedAtItsCornerAndTransparentOutside) {
    std::string error;
    auto shape = tools::PaintShape({{"name", "panel"}, {"kind", "roundedRect"}, {"size", {64, 64}}, {"radius", 20}}, error);
    ASSERT_TRUE(shape) << error;
    EXPECT_TRUE(shape->isShape);
    // The slice border is expected one pixel past the radius: 20 + 1.
    EXPECT_EQ(shape->border.left, 21);
    EXPECT_EQ(shape->image.Pixel(0, 0).a, 0);      // the corner is cut away
    EXPECT_EQ(shape->image.Pixel(32, 32).a, 255);  // the middle is solid
}

TEST(ShapePainterTest, BadEntriesAreRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(tools::PaintShape({{"name", "x"}, {"kind", "hexagon"}, {"size", {8, 8}}}, error));
    // The message has to name the offending kind, so that whoever edits the style can find the
    // entry.
    EXPECT_NE(error.find("hexagon"), std::string::npos);
    // One zero side is enough for a refusal, even though the other is valid.
    EXPECT_FALSE(tools::PaintShape({{"name", "x"}, {"kind", "rect"}, {"size", {0, 8}}}, error));
}

// The build bakes the atlas; every picture the style asks for must be in its index.
TEST(BakedAtlasTest, HoldsEveryIconAndShapeOfTheStyle) {
    const std::string source = std::getenv("FORGE_SOURCE_DIR"), build = std::getenv("FORGE_BUILD_DIR");
    std::ifstream styleFile(source + "/assets/style.json"), indexFile(build + "/assets/atlas.json");
    // Checked before parsing, because these parse calls throw on a stream that could not be
    // opened.
    ASSERT_TRUE(styleFile && indexFile) << "style or baked atlas missing";
    const auto style = nlohmann::json::parse(styleFile);
    const auto index = nlohmann::json::parse(indexFile);
    for (const auto& icon : style["icons"]) EXPECT_TRUE(index["icons"].contains(icon["name"])) << icon["name"];
    for (const auto& shape : style["shapes"]) EXPECT_TRUE(index["shapes"].contains(shape["name"])) << shape["name"];
    for (const auto& picture : style["pictures"]) {
        // A plain string entry is its own sprite name. Pictures are looked up under "icons"
        // because the index has no section of their own: the writer files all that is not a shape
        // there.
        const auto name = picture.is_string() ? picture : picture["name"];
        EXPECT_TRUE(index["icons"].contains(name)) << name;
    }
}

// Coloured pictures keep their own colours: the baked coin is gold, not a white shape
// waiting for a tint, and its dark rim surrounds it.
TEST(BakedAtlasTest, ColouredPicturesKeepTheirColours) {
    const std::string build = std::getenv("FORGE_BUILD_DIR");
    std::ifstream indexFile(build + "/assets/atlas.json");
    const auto index = nlohmann::json::parse(indexFile);
    auto atlas = engine::Image::LoadPng(build + "/assets/atlas.png");
    ASSERT_TRUE(atlas);
    const auto& coin = index["icons"]["Coin"];
    // The index gives the sprite's corner inside the atlas, so half its size is added to reach the
    // centre, well away from the rim.
    const int cx = coin["x"].get<int>() + coin["w"].get<int>() / 2, cy = coin["y"].get<int>() + coin["h"].get<int>() / 2;
    const engine::Rgba8 middle = atlas->Pixel(cx, cy);
    EXPECT_EQ(middle.a, 255);
    EXPECT_GT(middle.r, 150);
    // White would have a blue of 255 and fail here, though it passes the red check.
    EXPECT_LT(middle.b, 120);  // gold, far from white
}

TEST(IconSetTest, ColouredSvgKeepsColoursAndTheIconsOwnSize) {
    const std::string path = ::testing::TempDir() + "/pictures.json";
    {
        // The inner scope closes the file, so its text is flushed before Load reads it.
        std::ofstream out(path);
        out << R"({"width": 32, "height": 32, "icons": {"dot": {"body": "<circle fill=\"#ff0000\" r=\"4\"/>"},
                   "tall": {"body": "<path fill=\"currentColor\" d=\"M0 0h1v1z\"/>", "height": 40}},
                   "aliases": {"spot": {"parent": "dot"}}})";
    }
    std::string error;
    auto set = tools::IconSet::Load(path, error);
    ASSERT_TRUE(set) << error;
    // "spot" has no body of its own, so the red can only come from its parent "dot".
    EXPECT_NE(set->Svg("spot")->find("#ff0000"), std::string::npos);
    EXPECT_NE(set->Svg("dot")->find("viewBox=\"0 0 32 32\""), std::string::npos);
    // "tall" overrides the height alone and takes the width of 32 from the top of the file.
    EXPECT_NE(set->Svg("tall")->find("viewBox=\"0 0 32 40\""), std::string::npos);
    EXPECT_NE(set->WhiteSvg("tall")->find("#ffffff"), std::string::npos);
    EXPECT_FALSE(set->Svg("missing"));
}

}  // namespace
