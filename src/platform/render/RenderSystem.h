#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/Affine2.h"
#include "platform/render/IRenderer.h"
#include "platform/render/SpriteDrawer.h"

namespace engine {

class Camera;
class GameObject;
class Scene;
class SpriteRenderer;

/// Draws the world: every active SpriteRenderer of a scene, seen by its main camera,
/// in sorting order (see SpriteRenderer), skipping those wholly outside the view.
///
/// Draw only adds geometry: the caller begins and ends the frame, so that the UI can draw
/// over the world in the same frame. Consecutive sprites of one texture reach the renderer
/// as one batch. Keeps its buffers between frames.
class RenderSystem {
public:
    struct Stats {
        int drawn = 0;   ///< sprites handed to the renderer in the last Draw
        int culled = 0;  ///< sprites skipped as outside the view
    };

    /// Draws with Camera::main(scene); logs once and draws nothing without a camera.
    void Draw(Scene& scene, IRenderer& renderer);
    void Draw(Scene& scene, IRenderer& renderer, Camera& camera);
    /// The same, filling only the `shown` parts of the viewport (what the UI leaves
    /// uncovered, UiSystem::Uncovered): each is drawn under its clip rectangle, so a sprite
    /// crossing two parts is drawn twice, clipped; none at all draws nothing. The stats
    /// count a sprite once for each part.
    void Draw(Scene& scene, IRenderer& renderer, std::span<const IntRect> shown);
    void Draw(Scene& scene, IRenderer& renderer, Camera& camera, std::span<const IntRect> shown);

    const Stats& stats() const { return stats_; }

private:
    // One step of a sprite's sorting path: the sprite itself or a group above it.
    struct SortKey {
        int layer = 0, order = 0;
        uint32_t hierarchy = 0;  ///< depth-first place of the object in the scene
        auto operator<=>(const SortKey&) const = default;
    };
    struct Item {
        const SpriteRenderer* renderer = nullptr;
        Affine2 world;
        uint32_t keyBegin = 0, keyEnd = 0;  ///< its path in keys_, outermost group first
    };

    void Collect(const GameObject& object, const Affine2& parentWorld);
    bool Before(const Item& a, const Item& b) const;

    SpriteDrawer drawer_;
    std::vector<Item> items_;
    std::vector<SortKey> keys_;
    std::vector<SortKey> groupPath_;  // groups above the object being collected
    uint32_t hierarchyIndex_ = 0;
    bool reportedNoCamera_ = false;
    Stats stats_;
};

}  // namespace engine
