#include "economy/reward/RewardShower.h"

#include <algorithm>

#include "core/frame/UiKit.h"
#include "economy/currency/CurrencyManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace Korvel::system::Currency {

RewardShower& RewardShower::Build(engine::GameObject& canvasRoot, const UiKit& kit) {
    ItemRewardShower::RegisterPrefab(canvasRoot.scene(), kit);
    auto scope = canvasRoot.scene().Construct();  // wake once the pool is described
    engine::GameObject& layer = kit.MakeRect(canvasRoot, "RewardShower", {0, 0});
    UiKit::Fill(layer);
    auto& shower = layer.AddComponent<RewardShower>();
    shower.pool.parent = layer;
    shower.pool.template_ = ItemRewardShower::PrefabName;
    shower.pool.lengthItems = 8;
    return shower;
}

void RewardShower::Awake() {
    if (pool.template_.empty()) pool.template_ = ItemRewardShower::PrefabName;
    if (!pool.parent) pool.parent = gameObject();
    if (scene().HasPrefab(pool.template_)) {
        pool.Init();
        pool.HideAll();
    }
}

void RewardShower::OnEnable() {
    if (CurrencyManager* manager = CurrencyManager::Instance()) manager->Setshower(this);
}

void RewardShower::OnDisable() {
    StopAllRoutines();  // a disabled component keeps its routines; they must not launch again
    if (CurrencyManager* manager = CurrencyManager::Instance()) {
        if (manager->shower.get() == this) manager->RemoveShower();
        for (const auto& p : pending_)
            for (; p->left > 0; --p->left) manager->AddCurrency(p->part, p->category, p->item);
    }
    pending_.clear();
    for (const auto& ref : pool.Items)
        if (ItemRewardShower* icon = ref.get()) icon->Land();
    for (const auto& ref : pool.extraItem)
        if (ItemRewardShower* icon = ref.get()) icon->Land();
}

void RewardShower::Show(const CurrencyNeeded& value, const std::string& category, const std::string& item,
                        engine::Vec3 startPos, engine::Vec3 position, int count) {
    count = std::max(count, 1);
    const CurrencyNeeded part(value.type, value.count / BigDouble(static_cast<double>(count)));
    StartRoutine(Launch(part, category, item, StartPoint(startPos), position.xy(), count));
}

engine::Routine RewardShower::Launch(CurrencyNeeded part, std::string category, std::string item,
                                     engine::Vec2 start, engine::Vec2 target, int count) {
    auto pending = std::make_shared<Pending>(Pending{part, category, item, count});
    pending_.push_back(pending);
    while (pending->left > 0) {
        --pending->left;
        if (ItemRewardShower* icon = pool.EmptyObject()) {
            icon->Show(part, category, item, start, target);
        } else if (CurrencyManager* manager = CurrencyManager::Instance()) {
            manager->AddCurrency(part, category, item);  // no icon can be built: credit at once
        }
        if (pending->left > 0) co_await engine::WaitForSeconds{LaunchInterval};
    }
    std::erase(pending_, pending);
}

engine::Vec2 RewardShower::StartPoint(engine::Vec3 startPos) const {
    if (ui) return startPos.xy();
    const engine::Camera* camera = engine::Camera::main(scene());
    const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (!camera || !canvas) return startPos.xy();
    return canvas->ScreenToCanvas(camera->WorldToScreenPoint(startPos).xy());
}

}  // namespace Korvel::system::Currency
