/*
 * Fits a fixed-aspect viewport into an output, and builds a default picture upload from a
 * renderer's own texture calls.
 */
#include "platform/render/IRenderer.h"

#include <cmath>

namespace engine {

IntRect LetterboxViewport(PixelSize output, float aspect) {
    if (output.width <= 0 || output.height <= 0 || aspect <= 0) return {0, 0, output.width, output.height};
    // Integer comparison first so that an output of exactly the aspect gets no bar from rounding.
    int w = output.width, h = output.height;
    // At aspect 0.5625 a 1920 x 1080 output is too wide: w becomes lround(607.5) = 608 and each
    // side bar 656 pixels.
    if (float(output.width) > float(output.height) * aspect)
        w = std::min(output.width, int(std::lround(float(output.height) * aspect)));
    else
        h = std::min(output.height, int(std::lround(float(output.width) / aspect)));
    return {(output.width - w) / 2, (output.height - h) / 2, w, h};
}

TextureId IRenderer::LoadTexture(const Image& picture) {
    const TextureId texture = CreateTexture(picture.width(), picture.height(), TextureFormat::RGBA8);
    const std::span<const uint8_t> pixels(picture.data(), size_t(picture.pitch()) * size_t(picture.height()));
    // A failed update gives the blank texture back, so 0 is returned and no handle leaks.
    if (texture && !UpdateTexture(texture, {0, 0, picture.width(), picture.height()}, pixels)) {
        DestroyTexture(texture);
        return 0;
    }
    return texture;
}

}  // namespace engine
