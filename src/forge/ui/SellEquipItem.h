#pragma once
#include "forge/catalogue/ItemCategoryData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class ShowDetailItem;
class UiKit;
namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

/// The compare panel: the freshly forged item beside the one equipped in its slot, each
/// value with its arrow, and the two choices: equip it, or sell it for coins. With the slot
/// empty only the new item shows and it can only be equipped.
class SellEquipItem : public engine::Component {
public:
    using Item = ItemCategoryData::Item;

    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::GameObject> previusObj;
    engine::Ref<ShowDetailItem> item_01;
    engine::Ref<ShowDetailItem> item_02;
    engine::Ref<engine::Button> sell_btn;
    engine::Ref<engine::Button> equip_btn;
    engine::Ref<engine::Text> sellPrice_txt;

    void Show(const Item* equiped, const Item& newItem, engine::Callback<> equip, engine::Callback<> sell);
    void Hide();

    /// Built hidden under `parent` (the canvas's dialog layer).
    static SellEquipItem& Build(engine::GameObject& parent, const UiKit& kit);

private:
    float sideX_ = 0;  ///< the new item's column from the middle when both show
};
