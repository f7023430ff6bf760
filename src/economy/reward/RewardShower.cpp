/*
 * Pays a currency grant out in equal parts, each carried by a pooled icon that a coroutine
 * launches at fixed intervals. A part still owed sits in one of two places: in `pending_` until
 * its launch, then in the icon that took it, so both the in-flight check and the settling step
 * walk the two in turn. Awake hands those two to the save pipeline, and enabling attaches the
 * shower to the currency manager.
 */
#include "economy/reward/RewardShower.h"

#include <algorithm>
#include <utility>

#include "frame/SavePipeline.h"
#include "frame/kit/UiKit.h"
#include "economy/currency/CurrencyManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace Korvel::system::Currency {

namespace {

// Credits `times` parts at once, each as its own grant (and analytics event), as on landing.
void CreditParts(const CurrencyNeeded& part, const std::string& category, const std::string& item, int times) {
    if (CurrencyManager* manager = CurrencyManager::Instance())
        for (int i = 0; i < times; ++i) manager->AddCurrency(part, category, item);
}

}  // namespace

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
    SavePipeline::Of(scene()).Add(*this, {.name = "reward icons",
                                          .settle = [this] { CreditInFlight(); },
                                          .inFlight = [this] { return InFlight(); }});
    // Defaults for a shower that was not set up by Build.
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
    // Detaches only itself: another shower may have been attached since.
    if (CurrencyManager* manager = CurrencyManager::Instance(); manager && manager->shower.get() == this)
        manager->RemoveShower();
    // Runs after detaching, so the manager no longer holds this shower while the remaining parts
    // are credited.
    CreditInFlight();
}

void RewardShower::OnDestroy() { SavePipeline::Of(scene()).Remove(*this); }

bool RewardShower::InFlight() {
    if (!pending_.empty()) return true;
    for (const auto* list : {&pool.Items, &pool.extraItem})
        for (const auto& ref : *list)
            if (ItemRewardShower* icon = ref.get(); icon && icon->GetState()) return true;
    return false;
}

void RewardShower::CreditInFlight() {
    // With five parts and two icons launched, `left` is 3: three parts are credited from
    // `pending_`, and the two icons settle their own below.
    StopAllRoutines();  // the launches left are credited here and must not fly later
    // Taken out first: a credit may call back into this shower.
    for (const auto& p : std::exchange(pending_, {}))
        CreditParts(p->part, p->category, p->item, std::exchange(p->left, 0));
    for (const auto& ref : pool.Items)
        if (ItemRewardShower* icon = ref.get()) icon->Settle();
    for (const auto& ref : pool.extraItem)
        if (ItemRewardShower* icon = ref.get()) icon->Settle();
}

void RewardShower::Show(const CurrencyNeeded& value, const std::string& category, const std::string& item,
                        engine::Vec3 startPos, engine::Vec3 position, int count) {
    // Zero or a negative count means one part, which also keeps the division below valid: 100 over
    // 5 gives five parts of 20.
    count = std::max(count, 1);
    const CurrencyNeeded part(value.type, value.count / BigDouble(static_cast<double>(count)));
    if (!isActiveAndEnabled()) {  // no launch can run: credit the parts at once
        CreditParts(part, category, item, count);
        return;
    }
    StartRoutine(Launch(part, category, item, StartPoint(startPos), position.xy(), count));
}

// The parameters are taken by value because the coroutine goes on after Show has returned and its
// references may be gone.
engine::Routine RewardShower::Launch(CurrencyNeeded part, std::string category, std::string item,
                                     engine::Vec2 start, engine::Vec2 target, int count) {
    auto pending = std::make_shared<Pending>(Pending{part, category, item, count});
    pending_.push_back(pending);
    while (pending->left > 0) {
        // Counted off before the hand-over, so a part is never owed by both `pending_` and an
        // icon.
        --pending->left;
        if (ItemRewardShower* icon = pool.EmptyObject()) {
            icon->Show(part, category, item, start, target);
        } else if (CurrencyManager* manager = CurrencyManager::Instance()) {
            manager->AddCurrency(part, category, item);  // no icon can be built: credit at once
        }
        // No wait follows the last part: five parts take four waits, 0.2 s in all.
        if (pending->left > 0) co_await engine::WaitForSeconds{LaunchInterval};
    }
    std::erase(pending_, pending);
}

// Without a camera or a parent canvas the world position is used unconverted.
engine::Vec2 RewardShower::StartPoint(engine::Vec3 startPos) const {
    if (ui) return startPos.xy();
    const engine::Camera* camera = engine::Camera::main(scene());
    const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (!camera || !canvas) return startPos.xy();
    return canvas->ScreenToCanvas(camera->WorldToScreenPoint(startPos).xy());
}

}  // namespace Korvel::system::Currency
