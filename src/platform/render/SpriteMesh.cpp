/*
 * Turns a sprite, a rectangle and a style into an indexed triangle list. Build empties both
 * buffers, then takes one path: a nine-slice grid, a radial fan, or a single quad, whole or
 * cropped. The quad and the fan get texture coordinates from UvMap, which derives them from a
 * point's place in the full rectangle; slicing works out its own. Indices count from the start of
 * the same build's points, so the two buffers are only meaningful together.
 */
#include "platform/render/SpriteMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

// Texture coordinates as a linear function of the local position over the sprite's rect.
struct SpriteMesh::UvMap {
    Rect rect;
    float uLeft, uRight, vBottom, vTop;

    // Local y points up while v grows downward, so v1 belongs to the bottom edge. A flip swaps
    // texture ends only; positions and winding stay as they were.
    UvMap(const Sprite& sprite, Rect r, bool flipX, bool flipY) : rect(r) {
        const UvRect uv = sprite.Uv();
        uLeft = flipX ? uv.u1 : uv.u0;
        uRight = flipX ? uv.u0 : uv.u1;
        vBottom = flipY ? uv.v0 : uv.v1;
        vTop = flipY ? uv.v1 : uv.v0;
    }
    // Cropping cuts the picture instead of squeezing it, because s and t are measured against the
    // full rectangle: with x = 0 and width 200, a point at 50 gets s = 0.25 whatever part is
    // shown. Build rejects empty rectangles before these divisions.
    Point At(Vec2 p) const {
        const float s = (p.x - rect.x) / rect.width, t = (p.y - rect.y) / rect.height;
        return {p, {Lerp(uLeft, uRight, s), Lerp(vBottom, vTop, t)}};
    }
    void AddRect(SpriteMesh& mesh, Rect q) const {
        mesh.AddQuad(At({q.x, q.y}), At({q.x + q.width, q.y}), At({q.x + q.width, q.y + q.height}),
                     At({q.x, q.y + q.height}));
    }
};

void SpriteMesh::AddQuad(const Point& bottomLeft, const Point& bottomRight, const Point& topRight,
                         const Point& topLeft) {
    // Taken before the insertion, so it is the index of the first new point.
    const auto base = static_cast<uint32_t>(points_.size());
    points_.insert(points_.end(), {bottomLeft, bottomRight, topRight, topLeft});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void SpriteMesh::Build(const Sprite& sprite, Rect r, const SpriteStyle& style) {
    points_.clear();
    indices_.clear();
    if (!sprite.valid() || r.width <= 0 || r.height <= 0) return;
    // Tested before the fill, which is therefore ignored for a sliced sprite.
    if (style.sliceScale > 0 && sprite.border.Any()) {
        BuildSliced(sprite, r, style);
        return;
    }
    const UvMap map(sprite, r, style.flipX, style.flipY);
    const SpriteFill& fill = style.fill;
    const float amount = Clamp01(fill.amount);
    if (fill.method != FillMethod::None && amount <= 0) return;
    Rect shown = r;
    switch (fill.method) {
        case FillMethod::None:
            break;
        case FillMethod::Horizontal:
            shown.width = r.width * amount;
            // For x = 0, width 200 and amount 0.25, the shown part is 50 wide and starts at 150.
            if (fill.fromEnd) shown.x = r.x + r.width - shown.width;
            break;
        case FillMethod::Vertical:
            shown.height = r.height * amount;
            if (fill.fromEnd) shown.y = r.y + r.height - shown.height;
            break;
        case FillMethod::Radial360:
            if (amount < 1) {
                BuildRadial(r, map, fill);
                return;
            }
            break;
    }
    map.AddRect(*this, shown);
}

void SpriteMesh::BuildSliced(const Sprite& sprite, Rect r, const SpriteStyle& style) {
    const UvRect uv = sprite.Uv();
    const float texW = float(std::max(sprite.textureSize.width, 1));
    const float texH = float(std::max(sprite.textureSize.height, 1));
    const SpriteBorder& b = sprite.border;
    float left = b.left * style.sliceScale, right = b.right * style.sliceScale;
    float bottom = b.bottom * style.sliceScale, top = b.top * style.sliceScale;
    // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the middle
    // column has no width. Texture coordinates keep the unscaled borders, so the border art
    // shrinks rather than being cut.
    if (left + right > r.width) {
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    std::array<float, 4> xs{r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    std::array<float, 4> us{uv.u0, uv.u0 + b.left / texW, uv.u1 - b.right / texW, uv.u1};
    std::array<float, 4> ys{r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    std::array<float, 4> vs{uv.v1, uv.v1 - b.bottom / texH, uv.v0 + b.top / texH, uv.v0};
    // Mirroring swaps the borders too: reflect the lines about the centre and keep them
    // in ascending order.
    auto mirror = [](std::array<float, 4>& lines, std::array<float, 4>& coords, float lo, float hi) {
        for (float& line : lines) line = lo + hi - line;
        std::reverse(lines.begin(), lines.end());
        std::reverse(coords.begin(), coords.end());
    };
    if (style.flipX) mirror(xs, us, r.x, r.x + r.width);
    if (style.flipY) mirror(ys, vs, r.y, r.y + r.height);
    // Sixteen shared points, row by row from the bottom: index row * 4 + col, so the point above
    // is 4 further on.
    for (size_t row = 0; row < 4; ++row)
        for (size_t col = 0; col < 4; ++col) points_.push_back({{xs[col], ys[row]}, {us[col], vs[row]}});
    for (uint32_t row = 0; row < 3; ++row)
        for (uint32_t col = 0; col < 3; ++col) {
            const uint32_t bl = row * 4 + col, br = bl + 1, tl = bl + 4, tr = tl + 1;
            indices_.insert(indices_.end(), {bl, br, tr, bl, tr, tl});
        }
}

// Builds a fan: centre, start point on the edge, the corners swept over, end point. On a square
// starting at 90, clockwise with amount 0.5, the right-hand corners have offsets 45 and 135 and
// fall inside the sweep of 180; the left-hand ones, at 225 and 315, do not. That makes five points
// and three triangles.
void SpriteMesh::BuildRadial(Rect r, const UvMap& map, const SpriteFill& fill) {
    constexpr float kDegree = std::numbers::pi_v<float> / 180.f;
    const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    const float hw = r.width / 2, hh = r.height / 2;
    const float sign = fill.clockwise ? -1.f : 1.f;
    const float sweep = Clamp01(fill.amount) * 360.f;
    // Where a ray from the centre leaves the rectangle.
    auto edge = [&](float degrees) {
        const Vec2 dir{std::cos(degrees * kDegree), std::sin(degrees * kDegree)};
        const float inf = std::numeric_limits<float>::infinity();
        // The nearer pair of sides stops the ray. A direction almost parallel to a pair never
        // reaches it, hence infinity instead of a huge quotient.
        const float tx = std::abs(dir.x) > 1e-6f ? hw / std::abs(dir.x) : inf;
        const float ty = std::abs(dir.y) > 1e-6f ? hh / std::abs(dir.y) : inf;
        return centre + dir * std::min(tx, ty);
    };
    // Angular distance from the start, measured in the direction of growth.
    auto offset = [&](float degrees) {
        // fmod keeps the sign of its first argument, so negative results are shifted into the 0 to
        // 360 range.
        float o = std::fmod(sign * (degrees - fill.startAngle), 360.f);
        return o < 0 ? o + 360.f : o;
    };
    std::array<std::pair<float, Vec2>, 4> corners{};
    size_t inside = 0;
    for (Vec2 d : {Vec2{hw, hh}, Vec2{-hw, hh}, Vec2{-hw, -hh}, Vec2{hw, -hh}}) {
        const float o = offset(std::atan2(d.y, d.x) / kDegree);
        // Strict on both ends: a corner lying on the first or last ray is already added by `edge`.
        if (o > 0 && o < sweep) corners[inside++] = {o, centre + d};
    }
    for (size_t i = 1; i < inside; ++i)  // at most four: insertion sort by offset
        for (size_t j = i; j > 0 && corners[j].first < corners[j - 1].first; --j) std::swap(corners[j], corners[j - 1]);

    points_.push_back(map.At(centre));
    points_.push_back(map.At(edge(fill.startAngle)));
    for (size_t i = 0; i < inside; ++i) points_.push_back(map.At(corners[i].second));
    points_.push_back(map.At(edge(fill.startAngle + sign * sweep)));
    // Index 0 is the centre only because Build cleared the buffers. Winding follows the growth
    // direction, so a clockwise fill winds opposite to the quads.
    for (uint32_t i = 1; i + 1 < points_.size(); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
}

}  // namespace engine
