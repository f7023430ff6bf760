/*
 * Builds the battlefield's effect templates in code and hands out pooled instances of them. Build
 * registers a factory per prefab name, then creates the manager with three pools that refer to
 * those names. Init readies the pools afterwards, and each Show takes a free controller from the
 * pool picked by the effect type and lets it run and hide itself. The stain template is registered
 * here too but has no pool in this manager.
 */
#include "battle/effects/EffectManager.h"

#include <cmath>

#include "battle/effects/ParticleBurst.h"
#include "core/PooledObjectDefault.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/WorldLabel.h"

namespace {

using engine::Color;
using engine::GameObject;

// Effects draw over the fighters (layer 0) and their bars.
constexpr int kEffectLayer = 6;
// Below the fighters' layer 0, so stains lie under their feet.
constexpr int kStainLayer = -5;

// Adds a child whose sprite is scaled evenly to `size` units wide: a sprite 2 units wide with size
// 0.45 gets scale 0.225. The returned renderer lets the caller move or squash the child further.
engine::SpriteRenderer& AddSprite(GameObject& parent, std::string name, const engine::Sprite& sprite, float size,
                                  Color color, int layer, int order) {
    GameObject& object = parent.CreateChild(std::move(name));
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.color = color;
    renderer.sortingLayer = layer;
    renderer.sortingOrder = order;
    const engine::Vec2 natural = sprite.UnitSize();
    // A sprite without width keeps its default scale, which avoids a division by zero.
    if (natural.x > 0) object.transform().localScale = {size / natural.x, size / natural.x, 1};
    return renderer;
}

// A puff of dust with a few sparks flying out: what is left of a fallen fighter.
GameObject& MakeDeathPuff(engine::Scene& scene, GameObject* parent, const UiKit& kit) {
    GameObject& root = parent ? parent->CreateChild(EffectManager::DeathPrefab) : scene.CreateObject(EffectManager::DeathPrefab);
    // The puff rises from the fallen body, a little above the feet.
    GameObject& centre = root.CreateChild("Burst");
    centre.transform().localPosition = {0, 0.35f, 0};
    auto& burst = centre.AddComponent<ParticleBurst>();
    burst.duration = 0.7f;
    burst.gravity = 1.5f;  // dust drifts up
    const engine::Sprite dust = kit.SpriteNamed("circle");
    const engine::Sprite spark = kit.SpriteNamed("sparkles");
    constexpr int kDust = 9;
    for (int i = 0; i < kDust; ++i) {
        // Nine pieces sit 40 degrees apart, each pushed on by 0, 12 or 24 degrees so the ring
        // looks uneven: the first three fly at 0, 52 and 104 degrees.
        const float angle = 6.2831853f * (i + 0.3f * float(i % 3)) / kDust;
        const float speed = 1.6f + 0.5f * float(i % 3);
        ParticleBurst::Piece piece;
        const Color color = i % 2 ? Color{0.93f, 0.9f, 0.85f, 0.9f} : Color{0.75f, 0.72f, 0.7f, 0.85f};
        piece.sprite = &AddSprite(centre, "Dust" + std::to_string(i), dust, 1, color, kEffectLayer, i);
        // The vertical part is flattened to 0.7 and lifted by 0.6, so the cloud spreads wider than
        // it is tall and leans upward.
        piece.velocity = {std::cos(angle) * speed, std::sin(angle) * speed * 0.7f + 0.6f};
        piece.startScale = 0.45f + 0.12f * float(i % 4);
        piece.color = color;
        burst.pieces.push_back(piece);
    }
    for (int i = 0; i < 4; ++i) {
        // Steps of 1.55 radians are just under a quarter turn, which sends the four sparks to four
        // different sides.
        const float angle = 0.8f + 1.55f * float(i);
        ParticleBurst::Piece piece;
        const Color color{1, 0.85f, 0.3f, 1};
        // Orders from 20 up keep the sparks above the dust, which uses 0 to 8 on the same layer.
        piece.sprite = &AddSprite(centre, "Spark" + std::to_string(i), spark, 1, color, kEffectLayer, 20 + i);
        piece.velocity = {std::cos(angle) * 3.2f, std::sin(angle) * 2.6f + 1};
        piece.spin = 240;
        piece.startScale = 0.35f;
        piece.color = color;
        burst.pieces.push_back(piece);
    }
    auto& effect = root.AddComponent<EffectController>();
    // Slightly longer than the burst's 0.7 seconds, so the pieces have faded before the whole
    // object is hidden.
    effect.time = 0.8f;
    effect.particle = &burst;
    effect.rise = 0;
    // The template starts inactive; EffectController::Show activates an instance when it is
    // needed.
    root.SetActive(false);
    return root;
}

// A floating number (or the dodge text) over a fighter: the effect stands at the
// fighter's feet, its label above the head.
GameObject& MakeNumber(engine::Scene& scene, GameObject* parent, const UiKit& kit, const char* name, bool overHero) {
    GameObject& root = parent ? parent->CreateChild(name) : scene.CreateObject(name);
    // The label hangs on its own child because the controller rewrites the root's position and
    // scale while the number runs; the height above the feet has to live elsewhere.
    GameObject& holder = root.CreateChild("Label");
    holder.transform().localPosition = {0, 2.0f, 0};
    auto& label = holder.AddComponent<engine::WorldLabel>();
    label.font = kit.fonts().bold;
    label.fontSize = overHero ? 0.42f : 0.4f;
    label.sortingOrder = 10;
    label.wrap = false;
    label.hAlign = engine::HAlign::Center;
    // World units: a rim and a drop shadow that read on sky and grass alike.
    label.style.outlineWidth = 0.035f;
    label.style.outlineColor = Color{0.1f, 0.05f, 0.05f, 1};
    label.style.shadowOffset = {0.015f, 0.025f};
    label.style.shadowColor = Color{0, 0, 0, 0.5f};
    auto& effect = root.AddComponent<EffectController>();
    effect.time = 1.0f;
    effect.txt = &label;
    effect.rise = 0.6f;
    root.SetActive(false);
    return root;
}

}  // namespace

// Build only configures the pools, so this has to run after it and before the first Show.
void EffectManager::Init() {
    for (Item& item : items) item.pool.Init();
}

void EffectManager::Show(Particle type, engine::Vec2 position, bool isCritical) {
    const size_t index = static_cast<size_t>(type);
    // A type without a pool is ignored; a negative value is covered as well, since it becomes a
    // huge index.
    if (index >= items.size()) return;
    // When the pool yields no free effect, this one is dropped and the battle carries on.
    if (EffectController* effect = items[index].pool.EmptyObject()) effect->Show(position, isCritical);
}

void EffectManager::Show(Particle type, engine::Vec2 position, const std::string& value, bool isCritical) {
    const size_t index = static_cast<size_t>(type);
    if (index >= items.size()) return;
    if (EffectController* effect = items[index].pool.EmptyObject()) effect->Show(position, value, isCritical);
}

EffectManager& EffectManager::Build(engine::GameObject& parent, const UiKit& kit) {
    engine::Scene& scene = parent.scene();
    // The factories keep this pointer and use it each time they run, so the kit must outlive every
    // later creation from these prefabs.
    const UiKit* k = &kit;
    scene.RegisterPrefab(DeathPrefab, [k](engine::Scene& s, GameObject* p) -> GameObject& { return MakeDeathPuff(s, p, *k); });
    scene.RegisterPrefab(HitEnemyPrefab,
                         [k](engine::Scene& s, GameObject* p) -> GameObject& { return MakeNumber(s, p, *k, HitEnemyPrefab, false); });
    scene.RegisterPrefab(HitFriendPrefab,
                         [k](engine::Scene& s, GameObject* p) -> GameObject& { return MakeNumber(s, p, *k, HitFriendPrefab, true); });
    scene.RegisterPrefab(StainPrefab, [k](engine::Scene& s, GameObject* p) -> GameObject& {
        GameObject& root = p ? p->CreateChild(StainPrefab) : s.CreateObject(StainPrefab);
        // A dark splat on the ground: two overlapping flattened discs.
        const engine::Sprite disc = k->SpriteNamed("circle");
        auto& a = AddSprite(root, "Splat", disc, 1, Color{0.25f, 0.05f, 0.06f, 0.55f}, kStainLayer, 0);
        // Only the height is reduced, after AddSprite has set both axes, turning the disc into an
        // ellipse lying on the ground.
        a.transform().localScale.y *= 0.38f;
        auto& b = AddSprite(root, "Drop", disc, 0.45f, Color{0.3f, 0.06f, 0.07f, 0.5f}, kStainLayer, 1);
        b.transform().localPosition = {0.42f, 0.08f, 0};
        b.transform().localScale.y *= 0.5f;
        root.AddComponent<Korvel::Tool::ObjectPool::PooledObjectDefault>();
        root.SetActive(false);
        return root;
    });

    GameObject& object = parent.CreateChild("Effects");
    auto& manager = object.AddComponent<EffectManager>();
    // The order must match the values of Particle, because Show uses the enum value directly as
    // the index into items.
    const std::pair<const char*, const char*> kinds[] = {
        {"Soldier_death", DeathPrefab}, {"Soldier_Hit_Enemy", HitEnemyPrefab}, {"Soldier_Hit_Friend", HitFriendPrefab}};
    // Pool lengths in the same order as `kinds`; numbers over enemies get the largest share.
    const int sizes[] = {12, 40, 16};
    for (size_t i = 0; i < 3; ++i) {
        Item item;
        item.name = kinds[i].first;
        item.pool.parent = &object;
        item.pool.template_ = kinds[i].second;
        item.pool.lengthItems = sizes[i];
        manager.items.push_back(std::move(item));
    }
    return manager;
}
