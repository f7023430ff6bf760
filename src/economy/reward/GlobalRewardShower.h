#pragma once
// The simple flying-picture effect (global RewardShower): used where a reward is granted by
// the caller's completion action (forge selling, kill rewards).
#include <functional>

#include "core/ObjectPool.h"
#include "economy/currency/CurrencyNeeded.h"
#include "economy/reward/RewardShowerItem.h"

class UiKit;

/// Nothing in flight is ever lost: in the settle phase of every save (SavePipeline: pause,
/// focus loss, quit), and when the shower is disabled or destroyed, every flight not yet
/// arrived runs its completion action at once (each exactly once), so the save that follows
/// holds the actions' grants.
class RewardShower : public engine::Component {
public:
    Korvel::Tool::ObjectPool::ObjectPool<RewardShowerItem> pool;
    engine::Vec2 rangeX{-10, 10};  ///< percent
    engine::Vec2 rangeY{-10, 10};  ///< percent
    Korvel::system::Currency::CurrencyNeeded testValue;

    /// A full-canvas layer under `canvasRoot` with the pool (prefab registered).
    static RewardShower& Build(engine::GameObject& canvasRoot, const UiKit& kit);

    /// Flies `sprite` from `startPos` to `target` (canvas positions); `endAction` runs on arrival
    /// (at once when the shower is inactive, as nothing could fly).
    void Show(const engine::Sprite& sprite, engine::Vec2 startPos, engine::Vec2 target, std::function<void()> endAction);
    /// Five launches of testValue's icon from the middle of the canvas to its top-right corner.
    void Test();

    void Awake() override;
    /// Completes every flight at once; also runs when the shower is destroyed while enabled.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CompleteInFlight();
    bool InFlight();
};
