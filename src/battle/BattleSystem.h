#pragma once
#include <cstddef>
#include <vector>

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
class BattleSystem {
public:
    /// The scene's system, made and hooked into its physics steps on first use.
    static BattleSystem& Of(engine::Scene& scene);

    /// The scene's sides and controller (each sets itself when it wakes).
    EnemyManager* enemies = nullptr;
    FriendManager* friends = nullptr;
    GamePlayController* controller = nullptr;

    void Add(Characater& character);
    void Remove(Characater& character);
    /// One physics step of every character; they fight only while `playing`.
    void Step(float fixedStep, bool playing);
    size_t count() const { return live_; }

private:
    void Compact();
    std::vector<Characater*> characters_;
    size_t live_ = 0;
    bool holes_ = false;
};
