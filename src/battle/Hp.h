#pragma once
#include <functional>

#include "core/ObjectPoolInterface.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/numeric/BigDouble.h"

class Characater;

/// A health pool: base maximum `hp` plus `extraHp` from special powers, current `nowHp`, a
/// regeneration tick every second and the victim's side of the damage pipeline (dodge,
/// popups, death or hit). A character is its own Hp (`_character` points to itself).
class Hp : public engine::Component, public Korvel::Tool::ObjectPool::ObjectPoolInterface {
public:
    /// The attacker's life steal: told the amount dealt.
    using SubmitDamageAction = std::function<void(const BigDouble& amount)>;
    /// The dodge popup's text.
    static constexpr const char* DodgeText = "جاخالی";

    bool ShowDefault = false;  ///< the bar is visible at full health
    bool isDead = false;
    BigDouble hp = BigDouble(100.0);
    BigDouble extraHp = BigDouble(0.0);
    BigDouble nowHp = BigDouble(100.0);
    bool change = false;
    /// The health bar the template placed (the effects layer's ProgressBarController); none: no bar.
    engine::Ref<engine::Component> progesbar;
    Characater* _character = nullptr;
    float cashTime = 0;

    BigDouble maxHp() const { return hp + extraHp; }

    bool GetState() override;
    void Hide() override;
    /// One physics step: regeneration (also while the battle is not playing).
    virtual void StepHp(float fixedStep);
    /// The victim side of the pipeline; nothing at all while dead. `isEnemy` is the
    /// attacker's side.
    virtual void Damage(const BigDouble& value, bool isEnemy, bool isCritical, const SubmitDamageAction& submit);
    virtual void Hit() {}
    virtual void Dead();
    virtual void UpdateHp();

    /// Death (health at or below 0) or hit after a change, then the bar.
    void ChekHp();
    void ResetHp();
    /// Capped at the maximum.
    void AddHp(const BigDouble& value);
    /// Raises (or lowers) the maximum; a lowered maximum cuts current health at once.
    void AddExtraHp(const BigDouble& value);

protected:
    void ShowBar(bool shown);
};
