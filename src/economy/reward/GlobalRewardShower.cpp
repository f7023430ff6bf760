/*
 * Flies reward pictures over a full-canvas layer, using pooled items that each carry the caller's
 * completion action. Show launches a flight, or runs the action itself when nothing can fly. Awake
 * registers the shower with the save pipeline, which can then ask for open flights and finish
 * them; disabling finishes them too, and OnDestroy takes the registration back.
 */
#include "economy/reward/GlobalRewardShower.h"

#include "frame/SavePipeline.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"

RewardShower& RewardShower::Build(engine::GameObject& canvasRoot, const UiKit& kit) {
    // The prefab builder keeps this pointer and uses it whenever an item is made, so the kit must
    // outlive that use, not just this call.
    const UiKit* k = &kit;
    canvasRoot.scene().RegisterPrefab(
        RewardShowerItem::PrefabName, [k](engine::Scene& s, engine::GameObject* parent) -> engine::GameObject& {
            const float size = k->theme().Size("iconMedium");
            engine::GameObject& root = parent ? k->MakeRect(*parent, RewardShowerItem::PrefabName, {size, size})
                                              : s.CreateObject(RewardShowerItem::PrefabName);
            engine::UiImage& image = root.AddComponent<engine::UiImage>();
            image.preserveAspect = true;
            // Keeps a passing picture from catching touches meant for the buttons beneath it.
            image.raycastTarget = false;
            root.AddComponent<RewardShowerItem>().sr = image;
            return root;
        });
    auto scope = canvasRoot.scene().Construct();
    engine::GameObject& layer = kit.MakeRect(canvasRoot, "RewardShowerSimple", {0, 0});
    UiKit::Fill(layer);
    auto& shower = layer.AddComponent<RewardShower>();
    shower.pool.parent = layer;
    shower.pool.template_ = RewardShowerItem::PrefabName;
    shower.pool.lengthItems = 5;
    return shower;
}

void RewardShower::Show(const engine::Sprite& sprite, engine::Vec2 startPos, engine::Vec2 target,
                        std::function<void()> endAction) {
    if (!isActiveAndEnabled()) {
        if (endAction) endAction();
        return;
    }
    const float rx = random().Range(rangeX.x, rangeX.y);
    const float ry = random().Range(rangeY.x, rangeY.y);
    // The scatter is a percentage of the coordinate itself: for x = 500, an `rx` of 10 gives 550
    // and -10 gives 450. A coordinate of 0 does not scatter.
    const engine::Vec2 first{startPos.x * (1 + rx / 100), startPos.y * (1 + ry / 100)};
    // The action is moved only once an item is at hand, so the other branch still holds it.
    if (RewardShowerItem* item = pool.EmptyObject()) item->Show(sprite, startPos, first, target, std::move(endAction));
    else if (endAction) endAction();  // no item can be built: the reward must still be granted
}

void RewardShower::Test() {
    const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    const engine::Vec2 size = canvas ? canvas->size() : engine::Vec2{1080, 1920};
    const UiKit* kit = scene().Service<UiKit>();
    const engine::Sprite sprite = kit ? kit->SpriteNamed(testValue.GetSprite()) : engine::Sprite{};
    for (int i = 0; i < 5; ++i) Show(sprite, size * 0.5f, size, nullptr);
}

void RewardShower::Awake() {
    // The callbacks capture `this`, so the entry must not outlive the shower.
    SavePipeline::Of(scene()).Add(*this, {.name = "reward flights",
                                          .settle = [this] { CompleteInFlight(); },
                                          .inFlight = [this] { return InFlight(); }});
}

void RewardShower::OnDisable() { CompleteInFlight(); }

void RewardShower::OnDestroy() { SavePipeline::Of(scene()).Remove(*this); }

bool RewardShower::InFlight() {
    // A flying item may be in either list, so both are searched.
    for (const auto* list : {&pool.Items, &pool.extraItem})
        for (const auto& ref : *list)
            if (RewardShowerItem* item = ref.get(); item && item->GetState()) return true;
    return false;
}

// Reaches idle items as well, and a flight settled for a save may meet a later disable, so this
// relies on Complete running an action only once.
void RewardShower::CompleteInFlight() {
    for (const auto& ref : pool.Items)
        if (RewardShowerItem* item = ref.get()) item->Complete();
    for (const auto& ref : pool.extraItem)
        if (RewardShowerItem* item = ref.get()) item->Complete();
}
