/*
 * Recolours icon images and draws a rim behind them, pixel by pixel on straight-alpha RGBA. Tint
 * changes its argument in place, while WithOutline leaves its source alone and returns a larger
 * image. The outline takes two passes, rim first and icon second, because the second blends over
 * what the first wrote.
 */
#include "atlas/IconEffects.h"

#include <algorithm>
#include <cmath>

namespace tools {

void Tint(engine::Image& image, engine::Rgba8 colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            engine::Rgba8 p = image.Pixel(x, y);
            // The division comes after the product and rounds down: 128 times 128 gives 64, while
            // a factor of 255 leaves the channel unchanged.
            p.r = uint8_t(p.r * colour.r / 255);
            p.g = uint8_t(p.g * colour.g / 255);
            p.b = uint8_t(p.b * colour.b / 255);
            p.a = uint8_t(p.a * colour.a / 255);
            image.SetPixel(x, y, p);
        }
}

engine::Image WithOutline(const engine::Image& image, int pixels, engine::Rgba8 colour) {
    const int w = image.width() + 2 * pixels, h = image.height() + 2 * pixels;
    engine::Image out(w, h);
    // The rim's alpha at a pixel is the strongest source alpha within a disc around it.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int strongest = 0;
            for (int dy = -pixels; dy <= pixels && strongest < 255; ++dy)
                for (int dx = -pixels; dx <= pixels; ++dx) {
                    if (dx * dx + dy * dy > pixels * pixels) continue;
                    // Coordinates reach up to 2 * pixels beyond the source, so this relies on
                    // Pixel accepting them.
                    strongest = std::max<int>(strongest, image.Pixel(x - pixels + dx, y - pixels + dy).a);
                }
            if (strongest == 0) continue;
            out.SetPixel(x, y, {colour.r, colour.g, colour.b, uint8_t(strongest * colour.a / 255)});
        }
    // The icon itself over the rim ("over" compositing, straight alpha).
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const engine::Rgba8 s = image.Pixel(x, y);
            // Leaves the rim visible under empty icon pixels and keeps `a` above zero for the
            // division in mix.
            if (s.a == 0) continue;
            const engine::Rgba8 d = out.Pixel(x + pixels, y + pixels);
            const float sa = s.a / 255.f, da = d.a / 255.f;
            const float a = sa + da * (1 - sa);
            auto mix = [&](uint8_t sc, uint8_t dc) {
                return uint8_t(std::lround((sc * sa + dc * da * (1 - sa)) / a));
            };
            out.SetPixel(x + pixels, y + pixels, {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), uint8_t(std::lround(a * 255))});
        }
    return out;
}

}  // namespace tools
