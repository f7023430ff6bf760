#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "companions/PowerUpFormule.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
}
class PowerUpController;

/// The authored effect of one special power: which kind it is and every number of it.
/// The manager builds a fresh effect object from it each time the power fires.
struct PowerUpTemplate {
    enum class Kind : int32_t { PWAbility = 0, PWAreaDamage = 1, PWAutoTarget = 2, PWDamage = 3 };
    static constexpr int KindCount = 4;
    /// Where the effect object is placed: the manager's origin, or at the hero.
    enum class PosStart : int32_t { Zero = 0, Player = 1 };
    /// The area hit's target: the first living enemy, or a random one.
    enum class FindEnemy : int32_t { First = 0, Random = 1 };

    Kind kind = Kind::PWDamage;
    engine::Vec2 _pivot;
    PosStart _posStart = PosStart::Zero;
    int32_t _lvl = 0;
    PowerUpFormule _damage;
    int fireSfx = 0;
    float _duration = 0.5f;

    // PWAbility
    PowerUpFormule _hp;
    // PWAbility, PWAreaDamage, PWDamage
    float _destoryDelay = 0.5f;
    // PWAreaDamage, PWDamage
    float _timeDelay = 0.5f;
    // PWAreaDamage
    FindEnemy _sellect = FindEnemy::First;
    float _areaDamage = 4;
    int32_t _NumberRepetitions = 4;
    // PWAutoTarget
    int32_t _countTarget = 3;
    std::string _bullet = "Shot";  ///< projectile prefab
    bool _areaBullet = false;      ///< the projectiles' area flag (`_areaDamage` of the kind)
    float _rangeDamage = 1;
    std::vector<int32_t> _countBullet{3, 4, 5, 6};
    engine::Vec2 _spawnPos;
    engine::Vec2 _randomPos;
    engine::Vec2 _spawnDelay{0.1f, 0.3f};
    int32_t _bulletLvl = 0;  ///< the kind's own level: selects the entry of `_countBullet`

    // The look of the effect on the field.
    std::string icon;
    engine::Color color = engine::Color::White();

    /// A new effect object of this kind under `parent`, named `name`.
    PowerUpController& Instantiate(engine::GameObject& parent, const std::string& name) const;
};

std::string_view KindName(PowerUpTemplate::Kind kind);

/// How the game dresses a fired effect (per scene, `scene.Statics<PowerUpLook>()`); unset:
/// the effect works unseen.
struct PowerUpLook {
    std::function<void(engine::GameObject& effect, const PowerUpTemplate& data)> dress;
};
