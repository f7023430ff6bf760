#pragma once
#include <optional>
#include <string_view>

#include "platform/core/Math.h"

namespace engine {
class AppHost;
class Scene;

/// Plays the pointer as a finger would, on UI objects found by their path in the scene
/// ("Canvas/Footer/Card"): scripts and end-to-end tests press the real buttons through
/// the UI's routing instead of calling handlers.
class UiPointer {
public:
    /// The centre of the object's rectangle in engine screen coordinates, or nullopt when
    /// the path names nothing, an inactive object or one outside a canvas.
    static std::optional<Vec2> ScreenPointOf(const Scene& scene, std::string_view path);
    /// Lets a frame pass (so the layout is current), then presses and releases at the
    /// object (one frame each); false when it cannot be found.
    static bool Tap(AppHost& host, Scene& scene, std::string_view path);
    /// Presses and releases at a screen point.
    static void TapAt(AppHost& host, Scene& scene, Vec2 screenPoint);
};

}  // namespace engine
