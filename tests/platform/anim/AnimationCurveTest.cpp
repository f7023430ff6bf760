#include <gtest/gtest.h>

#include "platform/anim/AnimationCurve.h"
#include "support/CaseName.h"

using namespace engine;

namespace {
struct Case {
    Interpolation interpolation;
    float time;
    float expected;
};

class CurveTest : public ::testing::TestWithParam<Case> {};

// Keys 0 -> 0, 1 -> 10, 3 -> 30 (the second segment twice as long as the first).
TEST_P(CurveTest, EvaluatesBetweenAndBeyondKeys) {
    const Case c = GetParam();
    const AnimationCurve curve({{0, 0}, {1, 10}, {3, 30}}, c.interpolation);
    EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << "at " << c.time;
}

std::string CurveName(const ::testing::TestParamInfo<Case>& info) {
    static const char* const names[] = {"Linear", "Step", "Ease"};
    return support::CaseName(info.index, names[static_cast<int>(info.param.interpolation)]);
}

INSTANTIATE_TEST_SUITE_P(Interpolations, CurveTest,
                         ::testing::Values(
                             // Before the first and after the last key the end values hold.
                             Case{Interpolation::Linear, -1, 0}, Case{Interpolation::Linear, 5, 30},
                             Case{Interpolation::Linear, 0.25f, 2.5f}, Case{Interpolation::Linear, 1, 10},
                             Case{Interpolation::Linear, 2,
                                  20},  // the segment is found by time, not by index
                             Case{Interpolation::Step, 0.99f, 0}, Case{Interpolation::Step, 1, 10},
                             Case{Interpolation::Step, 2.9f, 10}, Case{Interpolation::Step, 3, 30},
                             // Smoothstep: slow at both ends, exact in the middle.
                             Case{Interpolation::Ease, 0.5f, 5}, Case{Interpolation::Ease, 0.1f, 0.28f},
                             Case{Interpolation::Ease, 2, 20}),
                         CurveName);

TEST(Curve, SingleKeyAndEmptyCurveAreConstant) {
    const AnimationCurve one({{0.5f, 7}}, Interpolation::Linear);
    EXPECT_EQ(one.Evaluate(0), 7);
    EXPECT_EQ(one.Evaluate(9), 7);
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
}
}  // namespace
