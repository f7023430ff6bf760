#pragma once
#include <functional>
#include <optional>

#include "core/ObjectPool.h"
#include "core/ObjectPoolInterface.h"
#include "forge/catalogue/ItemCategoryData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class LevelItemData;
class UiKit;
namespace engine {
class Animator;
class GameObject;
class Scene;
class Text;
class Toggle;
class UiImage;
}  // namespace engine

/// One era row: the era's emblem on its colour, its name (or "???" while it cannot drop
/// yet), its chance at this forge level and at the next. On the auto-craft panel the row
/// carries a switch instead of the next chance.
class UpgradeForgeUiItem : public engine::Component, public Korvel::Tool::ObjectPool::ObjectPoolInterface {
public:
    static constexpr const char* PrefabName = "UpgradeForgeUiItem";
    static constexpr const char* TogglePrefabName = "UpgradeForgeUiItemToggle";

    engine::Ref<engine::Animator> ani;
    engine::Ref<engine::UiImage> icon_img;
    engine::Ref<engine::UiImage> backGround_img;
    engine::Ref<engine::Text> name_txt;
    engine::Ref<engine::Text> now_txt;
    engine::Ref<engine::Text> next_txt;
    engine::Ref<engine::Toggle> toggle;
    std::function<void(UpgradeForgeUiItem&)> action;
    ItemCategoryData::Stage Stage = ItemCategoryData::Stage::Stage_01;

    /// The forge-upgrade row: `era` with its name when `show`, otherwise a dark emblem and
    /// "???"; `now` and `next` chances in percent ("_" with no next level).
    void Show(const LevelItemData& era, float now, std::optional<float> next, bool show);
    /// The auto-craft row: hidden for a chance of 0; otherwise the era with its chance and
    /// the switch at `isellect`, whose changes call `action` with this row.
    void ShowToggle(const LevelItemData& era, float now, bool isellect, std::function<void(UpgradeForgeUiItem&)> onChange);
    void Shake();
    void Click(bool state);
    bool GetState() override;
    void Hide() override;

    using Pool = Korvel::Tool::ObjectPool::ObjectPool<UpgradeForgeUiItem>;
    static constexpr int RowCount = ItemCategoryData::StageCount;

    /// Registers both rows' prefabs, `width` x `height` units.
    static void RegisterPrefabs(engine::Scene& scene, const UiKit& kit, float width, float height);
    /// The height of a column with one row per era.
    static float RowsHeight(const UiKit& kit);
    /// The column "Rows" of a panel, `width` wide with its top at `top` in `window`;
    /// `pool` makes its rows from the prefab `prefab`.
    static void BuildRows(engine::GameObject& window, const UiKit& kit, Pool& pool, const char* prefab, float width,
                          float top);
};
