/*
 * Builds sprite meshes and measures the result: the area a radial fill covers, and the texture
 * coordinates of a corner under flips. The fill tests pass one mesh through repeated Build calls
 * and sum its triangles, so they hold however the shape is cut up. That reuse also means points or
 * indices left from an earlier Build would spoil the next measurement.
 */
#include "platform/render/SpriteMesh.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Adds half the absolute cross product of two edges per triangle: (0,0), (2,0), (0,2) gives |2*2 -
// 0*0| / 2 = 2. The absolute value makes winding irrelevant, and overlapping triangles would count
// twice.
float Area(const SpriteMesh& mesh) {
    float area = 0;
    const auto& p = mesh.points();
    const auto& idx = mesh.indices();
    // Adding 2 to i, not subtracting it from the unsigned size, keeps an empty index list from
    // wrapping round to a huge bound.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vec2 a = p[idx[i]].position, b = p[idx[i + 1]].position, c = p[idx[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

Sprite Square() {
    Sprite s;
    s.texture = 1;
    s.rect = {0, 0, 64, 64};
    s.textureSize = {64, 64};
    return s;
}

}  // namespace

TEST(SpriteMeshTest, RadialFillCoversItsShareOfASquare) {
    // Each eighth of a turn sweeps one eighth of a square, from any start, either way.
    SpriteMesh mesh;
    for (float start : {90.f, 0.f, 45.f, -30.f})
        for (bool clockwise : {true, false})
            for (int eighths = 1; eighths <= 7; ++eighths) {
                SpriteStyle style;
                style.fill = {FillMethod::Radial360, eighths / 8.f, false, start, clockwise};
                mesh.Build(Square(), {-1, -1, 2, 2}, style);
                // Equal angles cut equal areas here only from a multiple of 45 degrees, so the -30
                // start gets just the bounds check. From 0, one eighth is a triangle with legs 1
                // and 1: area 0.5, which is 4 / 8.
                if (std::fmod(start, 45.f) == 0) {
                    EXPECT_NEAR(Area(mesh), 4.f * eighths / 8.f, 1e-4) << start << " " << clockwise << " " << eighths;
                }
                for (const auto& point : mesh.points()) {
                    EXPECT_LE(std::abs(point.position.x), 1 + 1e-5);
                    EXPECT_LE(std::abs(point.position.y), 1 + 1e-5);
                }
            }
}

TEST(SpriteMeshTest, RadialFillFromAnyStartSumsToTheWholeWithItsComplement) {
    SpriteMesh mesh;
    for (float amount : {0.1f, 0.3f, 0.62f, 0.9f}) {
        SpriteStyle part, rest;
        part.fill = {FillMethod::Radial360, amount, false, 20, true};
        // The same start with the opposite direction makes the two wedges meet without overlap:
        // 0.3 one way and 0.7 the other fill the 4 by 2 rectangle, area 8.
        rest.fill = {FillMethod::Radial360, 1 - amount, false, 20, false};
        mesh.Build(Square(), {0, 0, 4, 2}, part);
        const float a = Area(mesh);
        mesh.Build(Square(), {0, 0, 4, 2}, rest);
        EXPECT_NEAR(a + Area(mesh), 8.f, 1e-3) << amount;
    }
}

TEST(SpriteMeshTest, TextureCoordinatesFollowTheSpriteRectAndFlips) {
    Sprite s;
    s.texture = 1;
    s.rect = {16, 8, 32, 16};  // inside a 64x32 texture: u 0.25..0.75, v 0.25..0.75
    s.textureSize = {64, 32};
    SpriteMesh mesh;
    struct Case {
        bool flipX, flipY;
        Vec2 bottomLeftUv;
    };
    // v grows downwards in the texture, so the unflipped bottom edge has the larger v: (8 + 16) /
    // 32 = 0.75. A flip swaps 0.25 and 0.75 on its own axis.
    for (const Case& c : {Case{false, false, {0.25f, 0.75f}}, Case{true, false, {0.75f, 0.75f}},
                          Case{false, true, {0.25f, 0.25f}}, Case{true, true, {0.75f, 0.25f}}}) {
        SpriteStyle style;
        style.flipX = c.flipX;
        style.flipY = c.flipY;
        mesh.Build(s, {0, 0, 1, 1}, style);
        ASSERT_EQ(mesh.points().size(), 4u);
        EXPECT_EQ(mesh.points()[0].position, (Vec2{0, 0}));
        EXPECT_EQ(mesh.points()[0].uv, c.bottomLeftUv) << c.flipX << c.flipY;
    }
}
