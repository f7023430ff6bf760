#pragma once
#include <vector>

#include "core/ObjectPool.h"
#include "economy/reward/CurrencyGroupShower_Item.h"

namespace Korvel::system::Currency {

/// A price or reward label of several amounts, one pooled item each.
class CurrencyGroupShower : public engine::Component {
public:
    Tool::ObjectPool::ObjectPool<CurrencyGroupShower_Item> pool;

    /// A row under `parent` whose items are laid out right to left (prefab registered).
    static CurrencyGroupShower& Build(engine::GameObject& parent, const UiKit& kit, engine::Vec2 size);

    void Init();
    /// One item per entry whose amount is not 0, in order.
    void Show(const std::vector<CurrencyNeeded>& values);
    /// That entry alone, also when its amount is 0 ("رایگان").
    void Show(const CurrencyNeeded& value);
};

}  // namespace Korvel::system::Currency
