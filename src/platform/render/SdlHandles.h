#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <memory>

namespace engine {

// RAII owners of the SDL handles this module creates.
struct SdlWindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct SdlRendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct SdlTextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

/// Loads any picture SDL_image reads and converts it to RGBA32; null on failure (SDL error set).
inline SdlSurfacePtr ToRgba(SdlSurfacePtr loaded) {
    if (!loaded) return nullptr;
    return SdlSurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}
inline SdlSurfacePtr LoadRgbaSurface(const char* path) { return ToRgba(SdlSurfacePtr(IMG_Load(path))); }
/// The same from a picture's bytes in memory.
inline SdlSurfacePtr DecodeRgbaSurface(const void* bytes, int size) {
    return ToRgba(SdlSurfacePtr(IMG_Load_RW(SDL_RWFromConstMem(bytes, size), 1)));
}

}  // namespace engine
