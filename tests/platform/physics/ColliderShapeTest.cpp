/*
 * Checks the geometry of ColliderShape and the layer bookkeeping without a scene. Each overlap row
 * holds two shapes and the expected answer, which must come out the same whichever shape is asked.
 * Outlines count as part of a shape, both for overlap and for points. The layer test registers
 * names first, then reads them back as numbers, names and masks, and ends with registrations that
 * are refused.
 */
#include <gtest/gtest.h>

#include "TestLayers.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsLayers.h"
#include "support/CaseName.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {
struct OverlapCase {
    const char* what;
    ColliderShape a, b;
    bool overlap;
};

class ShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ShapeOverlap, IsExactAndSymmetric) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(c.a.Overlaps(c.b), c.overlap) << c.what;
    EXPECT_EQ(c.b.Overlaps(c.a), c.overlap) << c.what << " (swapped)";
}

using S = ColliderShape;
// Most rows sit close to a limit that a test of bounds alone would miss. The box corner (1, 1) is
// 0.85 from (1.6, 1.6), just beyond radius 0.8, but 0.71 from (1.5, 1.5), within 0.75. A 2 x 2 box
// turned by 45 degrees reaches x = 1.41, so it meets a plain box whose side is at 1.3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeOverlap,
    ::testing::Values(
        OverlapCase{"circles touching", S::Circle({0, 0}, 1), S::Circle({2, 0}, 1), true},
        OverlapCase{"circles apart", S::Circle({0, 0}, 1), S::Circle({2.01f, 0}, 1), false},
        OverlapCase{"circles whose bounds overlap diagonally", S::Circle({0, 0}, 1),
                    S::Circle({1.5f, 1.5f}, 1), false},
        OverlapCase{"circle off a box corner", S::Box({0, 0}, {2, 2}, 0), S::Circle({1.6f, 1.6f}, 0.8f),
                    false},
        OverlapCase{"circle at a box corner", S::Box({0, 0}, {2, 2}, 0), S::Circle({1.5f, 1.5f}, 0.75f),
                    true},
        OverlapCase{"circle inside a box", S::Box({0, 0}, {4, 4}, 0), S::Circle({0.5f, 0}, 0.1f), true},
        OverlapCase{"circle beside a turned box", S::Box({0, 0}, {2, 2}, 45), S::Circle({1.2f, 1.2f}, 0.2f),
                    false},
        OverlapCase{"circle at a turned box's point", S::Box({0, 0}, {2, 2}, 45), S::Circle({1.5f, 0}, 0.1f),
                    true},
        OverlapCase{"boxes sharing an edge", S::Box({0, 0}, {2, 2}, 0), S::Box({2, 0}, {2, 2}, 0), true},
        OverlapCase{"boxes apart", S::Box({0, 0}, {2, 2}, 0), S::Box({2.1f, 0}, {2, 2}, 0), false},
        OverlapCase{"turned boxes with overlapping bounds", S::Box({0, 0}, {2, 2}, 45),
                    S::Box({1.6f, 1.6f}, {2, 2}, 45), false},
        OverlapCase{"turned box reaching a plain one", S::Box({0, 0}, {2, 2}, 45),
                    S::Box({2.3f, 0}, {2, 2}, 0), true}),
    [](const auto& info) { return support::CaseName(info.index, info.param.what); });

TEST(ShapeContains, PointsOnTheOutlineAreInside) {
    const S box = S::Box({10, 0}, {4, 2}, 90);  // turned upright: 2 wide, 4 tall
    EXPECT_TRUE(box.Contains({10, 2}));
    EXPECT_TRUE(box.Contains({11, 0}));
    // Inside only if the turn were ignored: unturned, the box would reach x = 12.
    EXPECT_FALSE(box.Contains({12, 0}));
    EXPECT_FALSE(box.Contains({10, 2.1f}));
    const S circle = S::Circle({0, 0}, 1);
    EXPECT_TRUE(circle.Contains({0, -1}));
    // Within the circle's bounding square, but 1.13 from its centre.
    EXPECT_FALSE(circle.Contains({0.8f, 0.8f}));
}

TEST(PhysicsLayers, TheGameNamesItsLayersAndNamesAndNumbersMatchBothWays) {
    EXPECT_EQ(PhysicsLayers::LayerToName(PhysicsLayers::Default), "Default");
    engine::LayerMatrix matrix;
    TestLayers::Apply(matrix);
    for (const char* name : {"Default", "EnemyRange", "EnemyMellie", "FriendMellie", "Off"}) {
        const int layer = PhysicsLayers::NameToLayer(name);
        ASSERT_GE(layer, 0) << name;
        EXPECT_EQ(PhysicsLayers::LayerToName(layer), name);
    }
    // Only whole names match, not the start of "EnemyRange".
    EXPECT_EQ(PhysicsLayers::NameToLayer("Enemy"), -1);
    EXPECT_EQ(PhysicsLayers::NameToLayer(""), -1);
    EXPECT_EQ(PhysicsLayers::LayerToName(31), "");
    // An unknown name adds no bits and does not spoil the known ones.
    EXPECT_EQ(PhysicsLayers::GetMask({"EnemyRange", "Off", "nothing"}),
              PhysicsLayers::MaskOf(TestLayers::EnemyRange) | PhysicsLayers::MaskOf(TestLayers::Off));
    EXPECT_EQ(PhysicsLayers::MaskOf(32), 0u);
    EXPECT_EQ(PhysicsLayers::MaskOf(-1), 0u);
    EXPECT_FALSE(matrix.Collides(TestLayers::Off, TestLayers::FriendMellie));
    EXPECT_TRUE(matrix.Collides(TestLayers::EnemyRange, TestLayers::FriendMellie));

    // A name is one layer's; numbers outside the layers take none.
    LogCapture log;
    // Repeating a layer's own name must succeed, since Apply runs again for each test that uses
    // it. It logs nothing: the three errors below belong to the three refusals.
    EXPECT_TRUE(PhysicsLayers::SetName(TestLayers::Off, "Off"));
    EXPECT_FALSE(PhysicsLayers::SetName(9, "Off"));
    EXPECT_FALSE(PhysicsLayers::SetName(32, "Far"));
    EXPECT_FALSE(PhysicsLayers::SetName(-1, "Below"));
    EXPECT_EQ(log.errors.size(), 3u);
    EXPECT_EQ(PhysicsLayers::LayerToName(9), "");
}
}  // namespace
