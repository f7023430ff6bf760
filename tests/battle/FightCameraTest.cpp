/*
 * Runs FightCamera::Contain over a table of starting positions, fighter spans and backdrops, and
 * compares the view centre it returns.
 */
#include <gtest/gtest.h>

#include <optional>

#include "battle/FightCamera.h"

namespace {

using Span = FightCamera::Span;

// A view 2.5 units either side, half a unit kept between a fighter and the edge, on a
// backdrop from -4.5 to 4.5.
TEST(FightCameraTest, TheViewGoesNoFurtherThanItMustToShowTheFightAndNeverPastTheBackdrop) {
    // With an enemy at 3, the right edge must reach 3.5, so the centre moves to 3.5 - 2.5 = 1. A
    // hero at -4.4 asks for -2.4, but the backdrop allows no less than -4.5 + 2.5 = -2.
    struct Case {
        const char* what;
        float from;
        std::optional<Span> span;
        float expected;
        float fieldMin = -4.5f, fieldMax = 4.5f;
    } cases[] = {
        {"nobody: stays", 0, std::nullopt, 0},
        {"nobody: kept on the backdrop", 3, std::nullopt, 2},
        {"the fight fits where it stands", 0, Span{-1, 1}, 0},
        {"the hero at the left: only as far as needed", 0, Span{-2.5f, 0}, -0.5f},
        {"an enemy at the right", 0, Span{0, 3}, 1},
        {"from the other side", -1, Span{1, 2}, 0},
        {"wider than the view: its middle", 0, Span{-3, 3.4f}, 0.2f},
        {"the backdrop's edge wins", 0, Span{-4.4f, -1}, -2},
        {"a backdrop narrower than the view: its middle", 1, Span{-1, 1}, 0.5f, -1.5f, 2.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FightCamera::Contain(c.from, c.span, 2.5f, 0.5f, c.fieldMin, c.fieldMax), c.expected, 1e-5f)
            << c.what;
}

}  // namespace
