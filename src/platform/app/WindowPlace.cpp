/*
 * Carries a window's position and size from one run to the next in a text file, dropping a stored
 * rectangle that is unusable.
 */
#include "platform/app/WindowPlace.h"

#include <SDL.h>

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace engine {

std::optional<WindowPlace> WindowPlace::Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    WindowPlace p;
    // A missing file fails the first extraction, so it leaves here just as malformed text does.
    if (!(in >> p.x >> p.y >> p.width >> p.height) || p.width <= 0 || p.height <= 0) return std::nullopt;
    const SDL_Rect window{p.x, p.y, p.width, p.height};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect display;
        // Any overlap is enough: x = -790 with width 800 still shows 10 columns on a display
        // starting at 0.
        if (SDL_GetDisplayUsableBounds(i, &display) == 0 && SDL_HasIntersection(&window, &display)) return p;
    }
    return std::nullopt;
}

void WindowPlace::Save(const std::filesystem::path& file, SDL_Window* window) {
    // Returning before the file is opened matters, since opening truncates it and would lose the
    // last normal place.
    if (!window || (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED))) return;
    WindowPlace p;
    SDL_GetWindowPosition(window, &p.x, &p.y);
    SDL_GetWindowSize(window, &p.width, &p.height);
    std::ofstream out(file, std::ios::trunc);
    out << p.x << ' ' << p.y << ' ' << p.width << ' ' << p.height << '\n';
    if (!out) Log::Warning("The window's place could not be kept in " + file.string());
}

}  // namespace engine
