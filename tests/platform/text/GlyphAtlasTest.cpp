/*
 * Exercises GlyphAtlas through its public calls: Insert places a bitmap and returns its place,
 * Find looks a key up again, and Clear starts a new generation. The tests feed it bitmaps filled
 * with one value and then read the page pixels back, so lost or overwritten glyphs show. They also
 * follow the per-page version and the atlas generation, which tell a user of the atlas when a page
 * must be uploaded again and when old places are void.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "platform/text/GlyphAtlas.h"
#include "support/LogCapture.h"

namespace {

using engine::AtlasGlyph;
using engine::GlyphAtlas;
using engine::GlyphBitmap;
using engine::GlyphKey;

// A solid bitmap of one value, so a later overwrite of its region shows.
struct Solid {
    // Owns the memory that the bitmap points into, so a Solid must outlive the use of its bitmap,
    // and a copy would still point at the pixels of the first one.
    std::vector<uint8_t> pixels;
    GlyphBitmap bitmap;
    // The pitch equals the width: rows follow each other without gaps, w * h bytes in all.
    Solid(int w, int h, uint8_t value) : pixels(static_cast<size_t>(w * h), value) {
        bitmap = {.width = w, .height = h, .pitch = w, .pixels = pixels.data(), .left = 1, .top = h};
    }
};

// The boxes are widened by the padding, so glyphs that merely stand too close count as
// overlapping. With padding 1, a glyph at x 1 of width 5 allows its neighbour at x 7 but not at x
// 6.
bool Overlap(const AtlasGlyph& a, const AtlasGlyph& b, int padding) {
    return a.page == b.page && a.x < b.x + b.width + padding && b.x < a.x + a.width + padding &&
           a.y < b.y + b.height + padding && b.y < a.y + a.height + padding;
}

TEST(GlyphAtlasTest, PacksWithoutOverlapAndOpensANewPageWhenFull) {
    constexpr int kPage = 64, kPadding = 1;
    GlyphAtlas atlas(kPage, 3, kPadding);
    std::mt19937 random(7);
    std::map<uint32_t, std::pair<AtlasGlyph, uint8_t>> stored;
    // Runs until both goals are met: a second page is open and 80 glyphs are stored.
    for (uint32_t id = 1; atlas.Pages().size() < 2 || stored.size() < 80; ++id) {
        const int w = 3 + static_cast<int>(random() % 12), h = 3 + static_cast<int>(random() % 14);
        const auto value = static_cast<uint8_t>(1 + id % 250);
        Solid solid(w, h, value);
        std::vector<uint32_t> versions;
        // Versions are taken before the insert, so a page opened by this insert has no entry and
        // is left out of the comparison below.
        for (const auto& page : atlas.Pages()) versions.push_back(page.version);
        const auto placed = atlas.Insert({.font = 1, .glyph = id}, solid.bitmap);
        ASSERT_TRUE(placed) << "full after " << stored.size();
        EXPECT_EQ(placed->width, w);
        EXPECT_EQ(placed->left, 1);
        EXPECT_EQ(placed->top, h);
        stored[id] = {*placed, value};
        // Only the page written to has a new version, so only it is uploaded again.
        for (size_t p = 0; p < versions.size(); ++p) {
            if (p == placed->page) {
                EXPECT_NE(atlas.Pages()[p].version, versions[p]);
            } else {
                EXPECT_EQ(atlas.Pages()[p].version, versions[p]);
            }
        }
    }
    ASSERT_GE(atlas.Pages().size(), 2u);

    // Read back only after the last insert, so damage done by any later glyph is seen.
    for (const auto& [id, entry] : stored) {
        const auto& [g, value] = entry;
        EXPECT_GE(g.x, kPadding);
        EXPECT_GE(g.y, kPadding);
        EXPECT_LE(g.x + g.width + kPadding, kPage);
        EXPECT_LE(g.y + g.height + kPadding, kPage);
        const auto& page = atlas.Pages()[g.page];
        for (int y = g.y; y < g.y + g.height; ++y)
            for (int x = g.x; x < g.x + g.width; ++x)
                ASSERT_EQ(page.pixels[static_cast<size_t>(y) * kPage + x], value) << "glyph " << id;
        for (const auto& [other, otherEntry] : stored) {
            if (other == id) continue;
            ASSERT_FALSE(Overlap(g, otherEntry.first, kPadding)) << id << " and " << other;
        }
        EXPECT_EQ(atlas.Find({.font = 1, .glyph = id})->x, g.x);
    }
}

TEST(GlyphAtlasTest, BoundedByItsPageLimitAndClearedOnDemand) {
    GlyphAtlas atlas(32, 1, 1);
    // Two squares of 20 need 40 pixels side by side or stacked, so a page of 32 holds one.
    Solid big(20, 20, 9);
    ASSERT_TRUE(atlas.Insert({.glyph = 1}, big.bitmap));
    const uint32_t versionBefore = atlas.Pages()[0].version;
    EXPECT_FALSE(atlas.Insert({.glyph = 2}, big.bitmap));  // no room, no second page allowed
    EXPECT_EQ(atlas.Pages().size(), 1u);
    EXPECT_EQ(atlas.Pages()[0].version, versionBefore);

    const uint32_t generation = atlas.Generation();
    atlas.Clear();
    EXPECT_EQ(atlas.Generation(), generation + 1);
    EXPECT_FALSE(atlas.Find({.glyph = 1}));
    ASSERT_TRUE(atlas.Insert({.glyph = 2}, big.bitmap));
    // A fresh page never repeats a version a renderer may have uploaded already.
    EXPECT_GT(atlas.Pages()[0].version, versionBefore);
}

TEST(GlyphAtlasTest, ImagesWithNothingToDrawAreRememberedWithoutSpace) {
    LogCapture log;
    GlyphAtlas atlas(32, 1, 1);
    const GlyphBitmap blank{.left = 0, .top = 0};
    Solid huge(40, 10, 1);
    const auto space = atlas.Insert({.glyph = 1}, blank);
    const auto tooLarge = atlas.Insert({.glyph = 2}, huge.bitmap);
    // An insert with nothing to draw still returns a value, of width 0; an empty result is kept
    // for a full atlas.
    ASSERT_TRUE(space && tooLarge);
    EXPECT_EQ(space->width, 0);
    EXPECT_EQ(tooLarge->width, 0);
    EXPECT_EQ(log.lines.size(), 1u);  // the oversized one is reported
    EXPECT_TRUE(atlas.Pages().empty());
    EXPECT_TRUE(atlas.Find({.glyph = 2}));  // and not retried
    // Keys differ by outline and subpixel phase too.
    EXPECT_FALSE(atlas.Find({.glyph = 1, .outline = 64}));
    EXPECT_FALSE(atlas.Find({.glyph = 1, .subpixel = 1}));
}

}  // namespace
