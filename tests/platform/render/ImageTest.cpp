/*
 * Builds small images in memory and checks pixel access, PNG saving and loading, and comparison
 * against exact results. Files go to a temporary folder that lasts for one test, and failed file
 * calls are counted through a log capture. Comparison is covered in two layers: first the raw
 * difference figures, then the yes or no verdict taken from a channel limit and a percentage limit
 * together.
 */
#include "platform/render/Image.h"

#include <gtest/gtest.h>

#include <fstream>

#include "RenderTestSupport.h"
#include "support/LogCapture.h"

using engine::Image;
using engine::ImageTolerance;
using engine::Rgba8;

TEST(ImageTest, PngRoundTripKeepsEveryByteIncludingAlpha) {
    render_test::TempDir dir;
    Image original(5, 3);
    // Alpha falls from 255 at x 0 to 95 at x 4, so a save or load that premultiplied colours would
    // change their bytes. The largest colour values are 200, 200 and 80, so nothing wraps.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            original.SetPixel(x, y, {uint8_t(x * 50), uint8_t(y * 100), uint8_t(x * y * 10), uint8_t(255 - x * 40)});
    ASSERT_TRUE(original.SavePng(dir.File("a.png")));

    const auto loaded = Image::LoadPng(dir.File("a.png"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 5);
    EXPECT_EQ(loaded->height(), 3);
    EXPECT_EQ(Image::Compare(original, *loaded).maxChannelDiff, 0);

    const auto size = Image::ReadPngSize(dir.File("a.png"));
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, (engine::PixelSize{5, 3}));
}

TEST(ImageTest, UnreadableFilesAreLoggedErrorsNotCrashes) {
    render_test::TempDir dir;
    std::ofstream(dir.File("junk.png")) << "not a picture at all, just text";
    LogCapture log;
    EXPECT_FALSE(Image::LoadPng(dir.File("missing.png")));
    EXPECT_FALSE(Image::LoadPng(dir.File("junk.png")));
    EXPECT_FALSE(Image::ReadPngSize(dir.File("missing.png")));
    EXPECT_FALSE(Image::ReadPngSize(dir.File("junk.png")));
    EXPECT_FALSE(Image().SavePng(dir.File("empty.png")));
    EXPECT_FALSE(Image(2, 2).SavePng(dir.File("no-such-folder/x.png")));
    // Six calls are refused above, so the total allows one error for each.
    EXPECT_EQ(log.errors.size(), 6u);
}

TEST(ImageTest, PixelAccessOutsideTheImageIsHarmless) {
    Image image(2, 2, {1, 2, 3, 4});
    image.SetPixel(-1, 0, {9, 9, 9, 9});
    image.SetPixel(2, 1, {9, 9, 9, 9});
    EXPECT_EQ(image.Pixel(5, 5), (Rgba8{0, 0, 0, 0}));
    EXPECT_EQ(image.Pixel(1, 1), (Rgba8{1, 2, 3, 4}));
}

TEST(ImageTest, CompareCountsPixelsBeyondTheChannelTolerance) {
    // 10 pixels: one off by 3 in red, one off by 10 in alpha.
    Image a(10, 1, {100, 100, 100, 255}), b = a;
    b.SetPixel(2, 0, {103, 100, 100, 255});
    b.SetPixel(7, 0, {100, 100, 100, 245});

    struct Case {
        int channel;
        size_t differing;
    };
    // The tolerance is inclusive: at 3 the pixel off by 3 stops counting, and at 10 the alpha one
    // does too. The maximum stays 10 throughout because the tolerance does not affect it.
    for (const Case& c : {Case{0, 2}, Case{2, 2}, Case{3, 1}, Case{9, 1}, Case{10, 0}}) {
        const auto diff = Image::Compare(a, b, c.channel);
        EXPECT_TRUE(diff.sameSize);
        EXPECT_EQ(diff.maxChannelDiff, 10);
        EXPECT_EQ(diff.differingPixels, c.differing) << "channel tolerance " << c.channel;
        EXPECT_DOUBLE_EQ(diff.differingPercent, 10.0 * double(c.differing));
    }
}

TEST(ImageTest, MatchesAppliesBothTolerances) {
    Image a(10, 10, {0, 0, 0, 255}), b = a;
    for (int x = 0; x < 5; ++x) b.SetPixel(x, 0, {20, 0, 0, 255});  // 5 % of the pixels off by 20

    struct Case {
        ImageTolerance tolerance;
        bool matches;
    };
    // Both limits are inclusive. At channel 19 five of 100 pixels differ, which fails at 4.9
    // percent and passes at 5; at channel 20 none differs, so even 0 percent passes.
    for (const Case& c : {Case{{0, 0}, false}, Case{{19, 4.9}, false}, Case{{19, 5}, true}, Case{{20, 0}, true}}) {
        EXPECT_EQ(Image::Matches(a, b, c.tolerance), c.matches)
            << "channel " << c.tolerance.channel << " percent " << c.tolerance.differingPercent;
    }
    EXPECT_FALSE(Image::Matches(a, Image(10, 9, {0, 0, 0, 255}), {255, 100}));  // sizes differ
}
