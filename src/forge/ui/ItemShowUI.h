#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "core/ObjectPoolInterface.h"
#include "forge/catalogue/ItemCategoryData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class UiKit;
namespace engine {
class Animator;
class Button;
class GameObject;
class Scene;
class Text;
class UiImage;
}  // namespace engine

/// An item tile: the item's picture in a frame and glow of its era's colour, its level on
/// a badge, its abilities as small pictures along the top. An empty slot shows the slot's
/// silhouette in a plain frame. A tap opens the detail popup of the tile's item.
class ItemShowUI : public engine::Component, public Korvel::Tool::ObjectPool::ObjectPoolInterface {
public:
    using Item = ItemCategoryData::Item;
    static constexpr const char* PrefabName = "ItemShowUI";
    static constexpr int AbilityIcons = 3;

    /// The item shown (a copy: the lists it comes from change under it).
    std::optional<Item> item;
    /// The slot this tile shows (slot tiles); the tile's object is named after it.
    LevelItemDataType part = LevelItemDataType::Gun;
    engine::Ref<engine::Text> title_txt;
    engine::Ref<engine::UiImage> back_img;
    engine::Ref<engine::UiImage> icon_img;
    engine::Ref<engine::Button> button_btn;
    engine::Ref<engine::UiImage> glow_img;
    engine::Ref<engine::UiImage> slot_img;
    engine::Ref<engine::GameObject> badge;
    std::array<engine::Ref<engine::UiImage>, AbilityIcons> ability_img;
    engine::Ref<engine::Animator> ani;
    /// What a tap does with the tile's item (the detail popup); nothing when unset or empty.
    std::function<void(const Item&)> showDetail;

    /// Visible; with an item its picture, " سطح " + level, the era colour; with none the
    /// empty slot. A different item than before pops the tile.
    void SetData(const Item* value);
    void ShowDetail();
    bool GetState() override;
    void Hide() override;

    /// A tile `size` units square under `parent`.
    static ItemShowUI& Build(engine::GameObject& parent, const UiKit& kit, std::string name, float size);
    /// The pooled tile of the waiting items, `size` units square.
    static void RegisterPrefab(engine::Scene& scene, const UiKit& kit, float size);
};
