#pragma once
#include <array>
#include <string>

#include "forge/catalogue/ItemCategoryData.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class EquipmentCatalogue;
class ItemShowUI;
class UiKit;
namespace engine {
class GameObject;
class Text;
class UiImage;
}  // namespace engine

/// An item card: the tile, the part's name in its era's colour, the era, the power damage
/// and health lines with arrows against another item, and one line per ability.
class ShowDetailItem : public engine::Component {
public:
    using Item = ItemCategoryData::Item;
    static constexpr int AbilityLines = 4;

    engine::Ref<engine::GameObject> new_item;
    engine::Ref<ItemShowUI> itemShow;
    engine::Ref<engine::Text> name_txt;
    engine::Ref<engine::Text> era_txt;
    engine::Ref<engine::Text> damage_txt;
    engine::Ref<engine::UiImage> damageStatus_img;
    engine::Ref<engine::Text> hp_txt;
    engine::Ref<engine::UiImage> hpStatus_img;
    std::array<engine::Ref<engine::Text>, AbilityLines> abilities_txt;
    std::array<engine::Ref<engine::UiImage>, AbilityLines> abilities_img;
    /// Off for a card shown alone (the detail popup), where an arrow compares with nothing.
    bool showArrows = true;
    /// Where the era's name is read; none leaves the era line empty.
    EquipmentCatalogue* catalogue = nullptr;

    /// `item01` on the card; with `item02`, an arrow beside each value that differs, up
    /// where item01's is greater.
    void Show(const Item& item01, const Item* item02);

    /// A card `width` wide under `parent`; its height is Height(kit).
    static ShowDetailItem& Build(engine::GameObject& parent, const UiKit& kit, std::string name, float width);
    static float Height(const UiKit& kit);
};
