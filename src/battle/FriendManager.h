#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "battle/Hp.h"
#include "forge/catalogue/ItemCategoryData.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/numeric/BigDouble.h"

class Characater;

/// What the hero set-up needs of the forge: the base health and damage summed over the
/// equipped items and selected powers (SystemCraft.CalculateHPDamage), and the equipped items
/// (their abilities, weapon, helmet and body).
struct HeroEquipment {
    BigDouble hp = BigDouble(100.0);
    BigDouble damage = BigDouble(10.0);
    std::vector<ItemCategoryData::Item> items;
};

/// The allied side: the single hero, made once, re-born at every level start, put back at
/// the start of every wave and rebuilt whenever the equipment changes.
class FriendManager : public engine::Component {
public:
    /// The prefab of the hero.
    static constexpr const char* HeroTemplate = "Hero";

    engine::Ref<Characater> character;
    /// Supplies the equipment when the hero is made (the forge's inventory); unset, or
    /// nothing yet (the forge has not loaded its saved list): the hero waits for a Refresh.
    std::function<std::optional<HeroEquipment>()> equipment;

    void Awake() override;
    void Init();
    void StartNewWave();
    void ResetPosCharacter();
    void NextWave() { ResetPosCharacter(); }
    /// Hero set-up from the equipment; a hero not active is born walking to (-x, y).
    void Refresh(const HeroEquipment& playerInventory);
    /// Refresh with what `equipment` supplies.
    void Refresh();
    void RestartGame();
    /// Counts one use of the daily mission Spawn_Units (told through `onSelect`).
    void Select(int index);
    std::function<void()> onSelect;

    Characater* FindNearTarget(engine::Vec2 position, float distance);
    void DamageArea(engine::Vec2 position, const BigDouble& damage, float range, bool isCritical,
                    const Hp::SubmitDamageAction& submit);

private:
    engine::Vec2 position2() const;
};
