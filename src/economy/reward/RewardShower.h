#pragma once
#include <string>

#include "core/ObjectPool.h"
#include "economy/currency/IRewardShower.h"
#include "economy/reward/ItemRewardShower.h"
#include "platform/core/Routine.h"

class UiKit;

namespace Korvel::system::Currency {

/// Carries currency grants to the balance displays as flying icons: the grant is split into
/// equal parts, one icon is launched every 0.05 s, and each credits its part on arrival.
/// Attached to the currency registry while enabled.
///
/// Nothing in flight is ever lost: a save point waits for the icons to land, and in the
/// settle phase of every save (SavePipeline: pause, focus loss, quit), and when the shower
/// is disabled or destroyed, every part not yet landed is credited at once (each exactly
/// once), so the save that follows holds it.
class RewardShower : public IRewardShower {
public:
    static constexpr float LaunchInterval = 0.05f;

    bool ui = true;  ///< start positions are already canvas positions (else world, through the main camera)
    Tool::ObjectPool::ObjectPool<ItemRewardShower> pool;

    /// A full-canvas layer under `canvasRoot` holding the pool of icons (prefab registered).
    static RewardShower& Build(engine::GameObject& canvasRoot, const UiKit& kit);

    void Show(const CurrencyNeeded& value, const std::string& category, const std::string& item,
              engine::Vec3 startPos, engine::Vec3 position, int count) override;

    void Awake() override;
    void OnEnable() override;
    /// Detaches, then credits at once whatever is still to land: a hidden layer must not
    /// swallow rewards. Also runs when the shower is destroyed while enabled.
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Launch(CurrencyNeeded part, std::string category, std::string item, engine::Vec2 start,
                           engine::Vec2 target, int count);
    engine::Vec2 StartPoint(engine::Vec3 startPos) const;
    /// Credits every part not yet landed, launched or not, and hides the icons.
    void CreditInFlight();
    /// A part is still to land.
    bool InFlight();

    // Parts of running launches not yet given to an icon.
    struct Pending {
        CurrencyNeeded part;
        std::string category, item;
        int left = 0;
    };
    std::vector<std::shared_ptr<Pending>> pending_;
};

}  // namespace Korvel::system::Currency
