/*
 * Computes pictures into plain byte buffers, with no renderer and no shared state, so several
 * silhouettes can be painted on different threads at once. The ramp and the glow are direct
 * formulas over rows and radius. A silhouette goes through OutlineHeight, which picks a height
 * function by shape name; it is sampled once per pixel column and the column is filled below it.
 * Irregularity comes from Hash over the layer's seed and a draw number, so a layer gives the same
 * outline on every call.
 */
#include "battle/look/BackdropPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderTypes.h"

namespace BackdropPainter {
namespace {

constexpr float kPi = 3.14159265f;

// There is no bounds check: callers keep x and y inside the picture, whose buffer must already
// hold width * height * 4 bytes.
void Put(Picture& p, int x, int y, engine::Rgba8 b) {
    uint8_t* px = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
    px[0] = b.r;
    px[1] = b.g;
    px[2] = b.b;
    px[3] = b.a;
}

void Put(Picture& p, int x, int y, engine::Color c) {
    Put(p, x, y, engine::ToRgba8(c));
}

engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A repeatable pseudo-random value in [0, 1) for (seed, i).
float Hash(int seed, int i) {
    uint32_t h = uint32_t(seed) * 747796405u + uint32_t(i) * 2891336453u + 12345u;
    h ^= h >> 16;
    h *= 2246822519u;
    h ^= h >> 13;
    h *= 3266489917u;
    h ^= h >> 16;
    // Only the low 24 bits are used, which a float holds exactly, so the largest result stays just
    // below 1.
    return float(h & 0xFFFFFF) / float(0x1000000);
}

float Hills(const BattleBackdrop::Layer& l, float x) {
    const float a = Hash(l.seed, 1) * 6.28f, b = Hash(l.seed, 2) * 6.28f, c = Hash(l.seed, 3) * 6.28f;
    // The three waves add up to at most 0.45 either way, so v runs from 0.1 to 1 and the clamp
    // only catches rounding.
    const float v = 0.55f + 0.25f * std::sin(x * 0.7f + a) + 0.15f * std::sin(x * 1.6f + b) + 0.05f * std::sin(x * 3.1f + c);
    return l.height * std::clamp(v, 0.f, 1.f);
}

float Mountains(const BattleBackdrop::Layer& l, float x) {
    float best = 0;
    // Thirteen peaks about 1.3 apart reach beyond x = -7.8 and 7.8 before jitter, well past a 9
    // unit wide backdrop. The offsets 20, 40 and 60 keep the draws for place, height and slope
    // from sharing numbers.
    for (int i = -6; i <= 6; ++i) {
        const float centre = i * 1.3f + (Hash(l.seed, i + 20) - 0.5f) * 0.8f;
        const float peak = l.height * (0.55f + 0.45f * Hash(l.seed, i + 40));
        const float slope = 1.1f + 0.6f * Hash(l.seed, i + 60);
        best = std::max(best, peak - std::fabs(x - centre) * slope * l.height * 0.6f);
    }
    // A little roughness along the ridges.
    return std::max(0.f, best + 0.03f * l.height * std::sin(x * 9 + float(l.seed)));
}

float Trees(const BattleBackdrop::Layer& l, float x) {
    // A floor of a quarter of the height fills the gaps between the trees, so the layer has no
    // holes.
    float best = l.height * 0.25f;
    for (int i = -14; i <= 14; ++i) {
        const float centre = i * 0.55f + (Hash(l.seed, i + 80) - 0.5f) * 0.3f;
        const float size = l.height * (0.55f + 0.45f * Hash(l.seed, i + 120));
        const float d = std::fabs(x - centre);
        if (Hash(l.seed, i + 160) < 0.5f) {
            // A conifer: a narrow triangle.
            best = std::max(best, size - d * 2.6f * l.height);
        } else {
            // A round crown on a short trunk.
            const float r = size * 0.45f;
            // The upper half of a circle whose centre lies at size - r: with size 1 and r 0.45 it
            // reaches 1 in the middle and 0.55 at the edge. The test on d also keeps the root's
            // argument positive.
            if (d < r) best = std::max(best, size - r + std::sqrt(r * r - d * d));
        }
    }
    return best;
}

float Rocks(const BattleBackdrop::Layer& l, float x) {
    float best = l.height * 0.15f;
    for (int i = -8; i <= 8; ++i) {
        const float centre = i * 1.0f + (Hash(l.seed, i + 200) - 0.5f) * 0.6f;
        const float half = 0.2f + 0.35f * Hash(l.seed, i + 220);
        const float top = l.height * (0.4f + 0.6f * Hash(l.seed, i + 240));
        const float d = std::fabs(x - centre);
        // A mesa with rounded shoulders.
        const float crown = top * (1 - 0.18f * (d / half) * (d / half));
        // At d = half the crown has dropped to 0.82 of the top, exactly where the cosine shoulder
        // starts, so the two join without a step; the shoulder then reaches 0 another 0.35 units
        // out.
        if (d < half) best = std::max(best, crown);
        else if (d < half + 0.35f) best = std::max(best, top * 0.82f * std::cos((d - half) / 0.35f * kPi / 2));
    }
    return best;
}

float Dunes(const BattleBackdrop::Layer& l, float x) {
    const float a = Hash(l.seed, 5) * 6.28f;
    const float t = x * 0.9f + a;
    // Gentle windward sides and steeper lee sides.
    const float v = 0.5f + 0.35f * std::sin(t + 0.45f * std::sin(t)) + 0.1f * std::sin(x * 2.3f + a);
    return l.height * std::clamp(v, 0.f, 1.f);
}

float Towers(const BattleBackdrop::Layer& l, float x) {
    float best = l.height * 0.2f;
    for (int i = -7; i <= 7; ++i) {
        const float centre = i * 1.1f + (Hash(l.seed, i + 300) - 0.5f) * 0.5f;
        const float half = 0.12f + 0.12f * Hash(l.seed, i + 320);
        const float top = l.height * (0.5f + 0.5f * Hash(l.seed, i + 340));
        const float d = std::fabs(x - centre);
        // Across the tower the divided distance runs from 0 to 5, and every other unit is raised,
        // which gives three merlons with two gaps between them.
        if (d < half) {
            // Battlements along the top.
            const bool merlon = std::fmod(std::fabs(x - centre + half) / (half / 2.5f), 2.f) < 1.f;
            best = std::max(best, top + (merlon ? 0.06f : 0.f));
        } else if (d < half + 0.18f) {
            // A pointed roof beside it on every other tower.
            if (i % 2 == 0) best = std::max(best, top * 0.7f - (d - half) * 2);
        }
    }
    return best;
}

}  // namespace

Picture Ramp(engine::Color top, engine::Color bottom, int width, int height) {
    Picture p{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4)};
    for (int y = 0; y < height; ++y) {
        // A single row takes the top colour instead of dividing by zero. The two weights, 0.35 and
        // 0.65, add up to 1, so the first and last rows hit the given colours exactly; a quarter
        // of the way down the mix is about 0.217 rather than 0.25.
        const float t = height > 1 ? float(y) / float(height - 1) : 0;
        // Smoothstep bends the ramp so the horizon glows a little wider.
        const engine::Color c = Mix(top, bottom, t * t * (3 - 2 * t) * 0.35f + t * 0.65f);
        for (int x = 0; x < width; ++x) Put(p, x, y, c);
    }
    return p;
}

Picture Glow(engine::Color color, int size, float core) {
    Picture p{size, size, std::vector<uint8_t>(size_t(size) * size_t(size) * 4)};
    const float r = size / 2.f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            float a = 0;
            if (d <= core)
                a = 1;
            else if (d < 1) {
                // The halo starts at 0.55 beside the core and falls with the square, to 0.1375
                // halfway and 0 at the rim. A core of 1 never gets here, so the division is by
                // more than zero.
                const float t = (d - core) / (1 - core);
                a = (1 - t) * (1 - t) * 0.55f;
            }
            // A crisp but anti-aliased rim on the disc itself.
            if (d > core && d < core + 2 / r) a = std::max(a, 1 - (d - core) * r / 2);
            engine::Color c = color;
            c.a = color.a * a;
            Put(p, x, y, c);
        }
    return p;
}

// Any name not tested here draws hills, which is why "hills" itself has no line.
float OutlineHeight(const BattleBackdrop::Layer& layer, float x) {
    if (layer.shape == "mountains") return Mountains(layer, x);
    if (layer.shape == "trees") return Trees(layer, x);
    if (layer.shape == "rocks") return Rocks(layer, x);
    if (layer.shape == "dunes") return Dunes(layer, x);
    if (layer.shape == "towers") return Towers(layer, x);
    return Hills(layer, x);
}

Picture Silhouette(const BattleBackdrop::Layer& layer, float width) {
    const int w = std::max(1, int(std::lround(width * PixelsPerUnit)));
    // The extra 15% and two rows leave room for the roughness that can lift a mountain ridge above
    // the layer's height. A height of 1.5 gives 221 + 2 = 223 rows.
    const int h = std::max(2, int(std::ceil(layer.height * 1.15f * PixelsPerUnit)) + 2);
    Picture p{w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4)};
    const engine::Color foot = Mix(layer.color, engine::Color{0, 0, 0, layer.color.a}, 0.18f);
    // Clear pixels keep the layer's colour, so filtering along the outline mixes in no black.
    const engine::Rgba8 clear = engine::ToRgba8({layer.color.r, layer.color.g, layer.color.b, 0});
    for (int x = 0; x < w; ++x) {
        const float wx = -width / 2 + (x + 0.5f) / PixelsPerUnit;
        const float top = OutlineHeight(layer, wx) * PixelsPerUnit;  // pixels above the foot
        for (int y = 0; y < h; ++y) {
            const float above = float(h - y) - 0.5f;  // this pixel's centre above the foot
            // Up here the coverage is 0 and the shading adds nothing, so the long way would give
            // the same clear pixel. The lower limit of 1 keeps that true for outlines under one
            // pixel high.
            if (above >=
                std::max(top + 0.5f, 1.f)) {  // well above the outline: what the mix below gives there
                Put(p, x, y, clear);
                continue;
            }
            // Coverage goes from 0 to 1 over one pixel around the outline: with top at 100.2, the
            // pixel centred at 100.5 gets 0.2 and the one at 99.5 is full.
            const float cover = std::clamp(top - above + 0.5f, 0.f, 1.f);
            // The shade grows from none at the outline to nearly all of foot in the bottom row;
            // the limit of 1 avoids dividing by a zero height.
            engine::Color c = Mix(layer.color, foot, std::clamp(1 - above / std::max(top, 1.f), 0.f, 1.f));
            c.a *= cover;
            Put(p, x, y, c);
        }
    }
    return p;
}

}  // namespace BackdropPainter
