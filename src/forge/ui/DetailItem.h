#pragma once
#include <vector>

#include "forge/catalogue/ItemCategoryData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class EquipmentCatalogue;
class ShowDetailItem;
class UiKit;
namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace engine

/// The detail popup of one item: its card, and beside it the odds of the next item of its
/// kind (the level each offset row gives and its chance) and of each ability of the pool
/// (its value range and the chance that a new item carries it).
class DetailItem : public engine::Component {
public:
    using Item = ItemCategoryData::Item;
    static constexpr int LevelRows = 5;
    static constexpr int AbilityRows = 7;

    /// One line of odds: a picture and a name at the right, a range, a chance at the left.
    struct OddsRow {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::UiImage> icon;
        engine::Ref<engine::Text> name;
        engine::Ref<engine::Text> range;
        engine::Ref<engine::Text> chance;
    };

    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::GameObject> previusObj;
    engine::Ref<engine::Button> back_btn;
    engine::Ref<ShowDetailItem> item_01;
    engine::Ref<engine::Text> levelTitle_txt;
    engine::Ref<engine::Text> abilityTitle_txt;
    std::vector<OddsRow> levelRows;
    std::vector<OddsRow> abilityRows;
    /// Where the odds are read; none shows the card alone.
    EquipmentCatalogue* catalogue = nullptr;

    /// Nothing for no item; otherwise the popup with the item and its odds.
    void Show(const Item* item);
    void Hide();

    static DetailItem& Build(engine::GameObject& parent, const UiKit& kit);

private:
    void ShowOdds(const Item& item);
};
