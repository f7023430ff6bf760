/*
 * Shows amounts as a row of pooled items. Build registers the item prefab and points the pool at
 * the row and the prefab's name; each Show then clears the row and takes items from the pool to
 * fill it.
 */
#include "economy/reward/CurrencyGroupShower.h"

#include "frame/kit/UiKit.h"
#include "platform/ui/LinearLayoutGroup.h"

namespace Korvel::system::Currency {

CurrencyGroupShower& CurrencyGroupShower::Build(engine::GameObject& parent, const UiKit& kit, engine::Vec2 size) {
    // The pool refers to this prefab by name only, so the name has to be registered before the
    // pool creates items.
    CurrencyGroupShower_Item::RegisterPrefab(parent.scene(), kit);
    engine::GameObject& row = kit.MakeRect(parent, "CurrencyGroupShower", size);
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = kit.theme().Size("spacing");
    layout.reverseArrangement = true;  // right to left
    auto& shower = row.AddComponent<CurrencyGroupShower>();
    shower.pool.parent = row;
    shower.pool.template_ = CurrencyGroupShower_Item::PrefabName;
    shower.pool.lengthItems = 3;
    return shower;
}

void CurrencyGroupShower::Init() { pool.Init(); }

void CurrencyGroupShower::Show(const std::vector<CurrencyNeeded>& values) {
    // Without this, going from three amounts to one would leave two old items visible.
    pool.HideAll();
    // Zero amounts take no item: 100, 0 and 5 fill two. A list of zeros leaves the row empty.
    for (const CurrencyNeeded& value : values)
        if (!value.count.IsZero())
            if (CurrencyGroupShower_Item* item = pool.EmptyObject()) item->Show(value);
}

void CurrencyGroupShower::Show(const CurrencyNeeded& value) {
    pool.HideAll();
    // No zero test here, so a free price still gets an item. Nothing is shown if the pool has none
    // to give.
    if (CurrencyGroupShower_Item* item = pool.EmptyObject()) item->Show(value);
}

}  // namespace Korvel::system::Currency
