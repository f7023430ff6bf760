#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/physics/ColliderShape.h"

namespace engine {
class Scene;
}
class Characater;
class EnemyManager;
class FriendManager;
class GamePlayController;

/// The battle's physics step: every living character, in one dense list, stepped once per
/// physics step from the scene's fixed-step hook (after the components' FixedUpdate).
/// Characters join when born and leave at death or destruction; a change during the walk
/// takes effect at once for leaving (the slot is emptied) and in the next step for joining.
///
/// It also answers which living character's body a projectile touches. Bodies take no part
/// in the scene's contact pass: the sides crowd onto each other, and body-to-body pairs,
/// which nobody needs, would make that pass grow with the square of the crowd. Instead the
/// bodies of each side are put into a grid of cells once per step (when first asked), and a
/// projectile tests only the bodies of the cells it covers.
class BattleSystem {
public:
    /// The scene's system, made and hooked into its physics steps on first use.
    static BattleSystem& Of(engine::Scene& scene);

    /// The scene's sides and controller (each sets itself when it wakes).
    EnemyManager* enemies = nullptr;
    FriendManager* friends = nullptr;
    GamePlayController* controller = nullptr;
    /// Half the width of the field in view, around x = 0; 0: no bound. A fighter attacks only
    /// while it and its target both stand on the field: a long reach would otherwise let a
    /// soldier fight from where it spawned, beyond the edge of the screen.
    float fieldHalfWidth = 0;
    bool OnField(float x) const { return fieldHalfWidth <= 0 || (x >= -fieldHalfWidth && x <= fieldHalfWidth); }

    void Add(Characater& character);
    void Remove(Characater& character);
    /// One physics step of every character; they fight only while `playing`.
    void Step(float fixedStep, bool playing);
    size_t count() const { return live_; }
    /// A living character of the side (`enemy`) whose body touches `shape` (bodies as they
    /// stood after the last step), or null.
    Characater* FindTouching(bool enemy, const engine::ColliderShape& shape);
    /// Drops a character that is being destroyed from the body grid.
    void Forget(Characater& character);

private:
    struct Body {
        Characater* who;
        engine::ColliderShape shape;
    };
    /// A side's bodies bucketed by cell: the bodies of cell c are items[start[c] .. start[c + 1]).
    struct Grid {
        engine::Vec2 low;
        float cell = 1;
        int columns = 0, rows = 0;
        std::vector<uint32_t> start, items, fill;
        bool Cells(const engine::ColliderShape& shape, int& x0, int& y0, int& x1, int& y1) const;
    };
    void Compact();
    void Index();
    std::vector<Characater*> characters_;
    size_t live_ = 0;
    bool holes_ = false;
    bool indexed_ = false;
    std::vector<Body> bodies_[2];     ///< per side (0 the hero's, 1 the enemies'), in list order
    Grid grids_[2];
};
