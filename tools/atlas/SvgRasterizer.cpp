/*
 * Turns SVG text into a square image by way of SDL surfaces. The text is wrapped as a memory
 * stream, drawn, converted to a fixed byte order and copied out row by row, with any failed step
 * ending in an error message.
 */
#include "atlas/SvgRasterizer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace tools {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

std::optional<engine::Image> RasterizeSvg(const std::string& svg, int size, std::string& error) {
    // The stream reads svg's own memory without copying it, so svg must stay unchanged until the
    // close below.
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!source) {
        error = SDL_GetError();
        return std::nullopt;
    }
    SurfacePtr drawn(IMG_LoadSizedSVG_RW(source, size, size));
    SDL_RWclose(source);
    if (!drawn) {
        error = std::string("cannot draw the SVG: ") + IMG_GetError();
        return std::nullopt;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0));
    // The exact size matters because the copy below reads `size` full rows from this surface.
    if (!rgba || rgba->w != size || rgba->h != size) {
        error = "the SVG did not come out " + std::to_string(size) + " pixels square";
        return std::nullopt;
    }
    engine::Image image(size, size);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    // Rows are copied one at a time because a surface's pitch may include padding.
    for (int y = 0; y < size; ++y)
        std::memcpy(image.data() + static_cast<size_t>(y) * image.pitch(), src + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(image.pitch()));
    return image;
}

}  // namespace tools
