#pragma once
#include <string>
#include <vector>

#include "core/ObjectPool.h"
#include "core/SingletonResurces.h"
#include "frame/GuideController.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
}
class UiKit;

/// Short pointer bubbles at a place on screen, for refusals at a pressed button and hints
/// ("Guide.Show"). Found in the scene or built from the prefab "Guide"; its bubbles come
/// from a pool of the prefab `BubblePrefab` and return to it when their clip ends.
class Guide : public Korvel::Helper::Singleton::SingletonResurces<Guide> {
public:
    static constexpr const char* TypeName = "Guide";
    static constexpr const char* BubblePrefab = "GuideBubble";

    Korvel::Tool::ObjectPool::ObjectPool<GuideController> pool;
    bool init = false;

    /// Once: makes the pool's bubbles.
    void Init();
    /// A bubble with `text` at `position` (scene space: canvas units on the canvas); a
    /// bubble already showing that text at that point is restarted instead. Any other
    /// bubble showing is hidden: one at a time, never one over another.
    void Show(const std::string& text, engine::Vec3 position);
    /// The same with one of `texts`, chosen uniformly; nothing (logged) for none.
    void Show(const std::vector<std::string>& texts, engine::Vec3 position);

    /// Registers the bubble prefab (a panel with the text over an arrow, animated by the
    /// "Guide" controller) and builds the Guide on a child "Guide" of `canvas`, drawn over
    /// what the canvas holds so far. `kit` must outlive the scene.
    static Guide& Build(engine::GameObject& canvas, const UiKit& kit);

private:
    GuideController* Showing(const std::string& text, engine::Vec3 position) const;
};
