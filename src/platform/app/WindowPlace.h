#pragma once
#include <filesystem>
#include <optional>

struct SDL_Window;

namespace engine {

/// Where the window stood and how large it was when the game last closed, kept as one line
/// "x y width height" in a small file of the data folder, so the next start opens it there.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;

    static constexpr const char* FileName = "window.txt";
    /// The place kept in `file`; nullopt when there is none, it does not read or it no
    /// longer meets any display (a monitor unplugged).
    static std::optional<WindowPlace> Read(const std::filesystem::path& file);
    /// Keeps the place of `window` in `file`, unless it is full screen; logs a failure.
    static void Save(const std::filesystem::path& file, SDL_Window* window);
};

}  // namespace engine
