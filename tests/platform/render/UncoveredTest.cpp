/*
 * Checks how an area is split into the rectangles that its covers leave visible. Rectangles are x,
 * y, width and height, and the comparison is exact, so the order and the way of cutting matter as
 * well as the area shown.
 */
#include "platform/render/Uncovered.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::IntRect;
using Rects = std::vector<IntRect>;

struct Case {
    const char* what;
    Rects covers;
    Rects shown;
};

// A 100 x 200 area: the shown parts, top to bottom, left to right.
TEST(UncoveredTest, WhatTheCoversLeaveOfTheArea) {
    const IntRect area{0, 0, 100, 200};
    // The board at y 50 to 150 leaves full-width strips above and below and a 10-wide piece on
    // each side. In the last row both bands leave x 50 to 100, so they join into one piece 200
    // tall.
    const std::vector<Case> cases = {
        {"nothing covers it", {}, {{0, 0, 100, 200}}},
        {"one cover over all of it and beyond", {{-5, -5, 120, 220}}, {}},
        {"a header and a footer across it", {{0, 0, 100, 30}, {0, 180, 100, 20}}, {{0, 30, 100, 150}}},
        {"a board with margins in the middle",
         {{10, 50, 80, 100}},
         {{0, 0, 100, 50}, {0, 50, 10, 100}, {90, 50, 10, 100}, {0, 150, 100, 50}}},
        {"two covers overlapping side by side",
         {{0, 50, 60, 50}, {40, 50, 60, 50}},
         {{0, 0, 100, 50}, {0, 100, 100, 100}}},
        {"covers empty or outside", {{0, 0, 0, 50}, {200, 0, 50, 50}}, {{0, 0, 100, 200}}},
        {"slabs cut alike merge", {{0, 0, 50, 100}, {0, 100, 50, 100}}, {{50, 0, 50, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::Uncovered(area, c.covers), c.shown);
    }
}

}  // namespace
