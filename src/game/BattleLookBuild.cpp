#include "game/BattleLookBuild.h"

#include <algorithm>

#include "battle/BattleEffects.h"
#include "battle/BattleTemplates.h"
#include "battle/effects/CameraShake.h"
#include "battle/effects/EffectManager.h"
#include "battle/effects/LevelBanner.h"
#include "battle/effects/ProgressBarController.h"
#include "battle/look/BattleBackdrop.h"
#include "battle/look/FighterLook.h"
#include "battle/look/LookSprites.h"
#include "battle/look/ProjectileLook.h"
#include "battle/look/WeaponLook.h"
#include "core/ObjectPool.h"
#include "core/PooledObjectDefault.h"
#include "frame/GameStartup.h"
#include "game/CampaignLock.h"
#include "game/GameServices.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using Korvel::Tool::ObjectPool::PooledObjectDefault;

/// The stains fallen fighters leave on the ground, pooled on the battlefield.
class BattleStains final : public engine::Component {
public:
    Korvel::Tool::ObjectPool::ObjectPool<PooledObjectDefault> pool;
};

// A hero's head without a prefab of its own: the bare face with the helmet's picture on top.
engine::GameObject* MakeHelmetHead(engine::GameObject& headPos, const UiKit& kit, const std::string& helmet) {
    engine::GameObject& head = headPos.CreateChild("Head_" + helmet);
    LookSprite(head, kit, "Face", EmojiSprite(FighterLook::HeroHead), {0, 0.16f}, 0.78f, engine::Color::White(), 6);
    LookSprite(head, kit, "Helmet", helmet, {0, 0.42f}, 0.62f, engine::Color{0.78f, 0.8f, 0.86f, 1}, 7);
    LookAnimator(head, "Head");
    return &head;
}

}  // namespace

BattleLook MakeBattleLook(const UiKit& kit) {
    const UiKit* k = &kit;
    BattleLook look;
    look.dressBody = [k](engine::GameObject& body, bool hero) {
        FighterLook parts = FighterLook::Build(body, *k, !hero);
        BattleLook::Body out;
        out.ani = parts.ani.get();
        out.bodySprite = parts.body_sr.get();
        out.headPos = parts.headPos.get();
        out.gunPos = parts.gunPos.get();
        out.bar = parts.progesbar;
        // Until a helmet gives the hero its head, it shows its bare face.
        if (hero && out.headPos)
            if (engine::GameObject* bare = body.scene().Instantiate(FighterLook::HeadPrefab(FighterLook::HeroHead), out.headPos))
                bare->SetName("BareHead");
        return out;
    };
    look.makeHead = [k](engine::GameObject& headPos, const std::string& head) -> engine::GameObject* {
        if (engine::GameObject* bare = headPos.Find("BareHead")) bare->SetActive(false);
        engine::Scene& scene = headPos.scene();
        if (scene.HasPrefab(head)) return scene.Instantiate(head, &headPos);
        if (scene.HasPrefab(FighterLook::HeadPrefab(head))) return scene.Instantiate(FighterLook::HeadPrefab(head), &headPos);
        return MakeHelmetHead(headPos, *k, head);
    };
    look.dressWeapon = [k](engine::GameObject& weapon, const WeaponKind& kind) -> engine::Animator* {
        return WeaponLook::Build(weapon, *k, WeaponLook::KindOf(kind.name)).ani.get();
    };
    look.dressBullet = [k](engine::GameObject& visual, const BulletKind& kind) {
        const char* shape = kind.flight == BulletKind::Flight::Arrow    ? "arrow"
                            : kind.flight == BulletKind::Flight::Direct ? "shot"
                                                                        : "shell";
        ProjectileLook::Build(visual, *k, shape);
    };
    return look;
}

void BuildBattleLook(engine::Scene& scene, GameServices& services, engine::GameObject& battlefield,
                     engine::GameObject& camera, engine::GameObject& canvas) {
    const UiKit& kit = *services.kit;
    BattleBackdrop::Register(scene, kit, services.backdrops);
    FighterLook::RegisterHeads(scene, kit);

    GameStartup& startup = scene.Statics<GameStartup>();
    EffectManager& effects = EffectManager::Build(battlefield, kit);
    startup.Register<EffectManager>(GameStartup::Manager::EffectManager).init = GameStartup::Call(&EffectManager::Init);
    camera.AddComponent<CameraShake>();
    startup.Register<CameraShake>(GameStartup::Manager::CameraShake);

    engine::GameObject& stainRoot = battlefield.CreateChild("Stains");
    auto& stains = stainRoot.AddComponent<BattleStains>();
    stains.pool.parent = &stainRoot;
    stains.pool.template_ = EffectManager::StainPrefab;
    stains.pool.lengthItems = 12;
    LevelBanner& banner = LevelBanner::Build(canvas, kit);
    // Over the HUD, under the dialogs and the message box.
    if (engine::GameObject* hud = canvas.Find("Hud")) banner.gameObject().SetSiblingIndex(hud->siblingIndex() + 1);

    BattleEffects& hooks = scene.Statics<BattleEffects>();
    engine::Ref<EffectManager> manager = &effects;
    hooks.show = [manager](int type, engine::Vec2 at, bool critical) {
        if (manager) manager->Show(EffectManager::Particle(type), at, critical);
    };
    hooks.showText = [manager](int type, engine::Vec2 at, const std::string& value, bool critical) {
        if (manager) manager->Show(EffectManager::Particle(type), at, value, critical);
    };
    hooks.barSetValue = [](engine::Component& bar, const BigDouble& now, const BigDouble& full) {
        if (auto* b = dynamic_cast<ProgressBarController*>(&bar)) b->SetValue(now, full);
    };
    hooks.barShow = [](engine::Component& bar, bool shown) {
        if (auto* b = dynamic_cast<ProgressBarController*>(&bar)) shown ? b->Show() : b->Hide();
    };
    engine::Ref<BattleStains> stainRef = &stains;
    hooks.showStain = [stainRef](engine::Vec2 at) {
        if (stainRef)
            if (PooledObjectDefault* stain = stainRef->pool.EmptyObject()) stain->Show(at);
    };
    hooks.hideStains = [stainRef] {
        if (stainRef) stainRef->pool.HideAll();
    };
    engine::Ref<LevelBanner> bannerRef = &banner;
    hooks.showEndLvl = [bannerRef](const std::string& text) {
        if (bannerRef) bannerRef->ShowEndLvl(text);
    };

    // The looks are listed in campaign order; the battle replaces this one with each
    // level's own when it starts.
    if (!services.backdrops.empty()) {
        const int stage = std::clamp(CampaignStage(*services.secureStore), 0, int(services.backdrops.size()) - 1);
        scene.Instantiate(services.backdrops[size_t(stage)].name, &battlefield);
    }
}
