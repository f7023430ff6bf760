/*
 * Supplies the battle's pictures and connects its visual events to the objects that show them.
 * MakeBattleLook returns callbacks that dress bodies, heads, weapons and bullets on demand, while
 * BuildBattleLook sets up the scene's effects, stains, wave row, battle button and level banner,
 * then fills the scene's BattleEffects hooks. The two meet in the scene's HeroBar: dressing a hero
 * body stores its bar there, and the bar hook compares against it later to feed the HUD. The
 * callbacks outlive the functions that make them, so the kit they hold by plain pointer must stay
 * valid for as long as they can run.
 */
#include "game/BattleLookBuild.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleEffects.h"
#include "battle/campaign/WaveShower.h"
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
#include "frame/HudController.h"
#include "frame/MainMenu.h"
#include "frame/StateBase.h"
#include "frame/kit/ScreenWiring.h"
#include "frame/kit/UiKit.h"
#include "game/GameServices.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace {

using Korvel::Tool::ObjectPool::PooledObjectDefault;

/// The stains fallen fighters leave on the ground, pooled on the battlefield.
class BattleStains final : public engine::Component {
public:
    // Set up in BuildBattleLook; the showStain and hideStains hooks reach it through a Ref to this
    // component.
    Korvel::Tool::ObjectPool::ObjectPool<PooledObjectDefault> pool;
};

/// The hero's health bar, told apart from the enemies' so the HUD can follow it.
struct HeroBar {
    // Written each time a hero body is dressed, so the latest hero's bar counts; empty until then,
    // and no bar matches it.
    engine::Ref<engine::Component> bar;
};

// One wave marker: a dark rim around a disc tinted by the row.
engine::GameObject& MakeWaveMarker(engine::Scene& scene, engine::GameObject* parent, const UiKit& kit) {
    // With a null parent the marker hangs under a new "Markers" object, because the kit can only
    // build a child of something.
    engine::GameObject& root = kit.MakeRect(parent ? *parent : scene.CreateObject("Markers"), "Wave", {44, 44});
    engine::UiImage& rim = kit.MakeIcon(root, "Rim", "circle", {44, 44});
    rim.color = engine::Color{0.1f, 0.08f, 0.12f, 1};
    // The rim stretches with the root while the disc keeps its 32 units in the centre: at 44 units
    // the rim shows (44 - 32) / 2 = 6 units wide all round.
    UiKit::Fill(rim.gameObject());
    engine::UiImage& disc = kit.MakeIcon(root, "Disc", "circle", {32, 32});
    UiKit::Place(disc.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {32, 32});
    auto& item = root.AddComponent<WaveShowerItem>();
    // Only the disc is handed over for tinting, so the rim keeps its dark colour in every state.
    item.icon_01 = &disc;
    // Markers start hidden, the start marker as well as the pooled ones; whoever uses one has to
    // activate it.
    root.SetActive(false);
    return root;
}

// The row of wave markers under the header's title; the first wave reads first, at the right.
void BuildWaveRow(engine::GameObject& canvas, const UiKit& kit) {
    engine::GameObject* header = canvas.Find("MainMenu/Header");
    // Without the header there is no row, and the marker prefab stays unregistered too.
    if (!header) return;
    const UiKit* k = &kit;
    // Registered before the pool below is given the same name as its template; the two names must
    // stay equal for the pool to find this factory.
    canvas.scene().RegisterPrefab(WaveShowerItem::PrefabName, [k](engine::Scene& s, engine::GameObject* parent) -> engine::GameObject& {
        return MakeWaveMarker(s, parent, *k);
    });
    engine::GameObject& row = kit.MakeRect(*header, "Waves", {600, 56});
    // The row's top edge hangs from the header's bottom edge, 14 units lower, so it covers the
    // band from 14 to 70 units under the header.
    UiKit::Place(row, {0.5f, 0}, {0.5f, 1}, {0, -14}, {600, 56});
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    // With markers 44 wide, nine take 9 * 44 + 8 * 18 = 540 of the row's 600 units; ten would need
    // 602.
    layout.spacing = 18;
    layout.childAlignment = engine::TextAnchor::MiddleCenter;
    auto& shower = row.AddComponent<WaveShower>();
    shower.empetyClr = engine::Color{0.3f, 0.32f, 0.42f, 1};
    shower.fullClr = engine::Color{1, 0.78f, 0.2f, 1};
    // Built directly instead of through the pool, which makes it the row's first child; the new
    // name tells it apart from the pooled "Wave" markers.
    engine::GameObject& start = MakeWaveMarker(canvas.scene(), &row, kit);
    start.SetName("StartWave");
    shower.startShower = start.GetComponent<WaveShowerItem>();
    shower.poolShower.parent = &row;
    shower.poolShower.template_ = WaveShowerItem::PrefabName;
    shower.poolShower.lengthItems = 4;
}

/// Greys the battle button out while the battle page is on screen, as the footer does for
/// the current page.
class BattleButtonState final : public StateBase {
public:
    engine::Ref<engine::Button> button;
    void UpdateAction(State state) override {
        // An overlay leaves the button as the page beneath set it: opened over the battle it stays
        // grey, and opened over another page it stays usable.
        if (!PageOf(state).overlay && button) button->SetInteractable(state != State::GamePlay);
    }
};

// The way onto the battle page: a crossed-swords button at the right of the title row.
void BuildBattleButton(engine::GameObject& canvas, const UiKit& kit) {
    engine::GameObject* header = canvas.Find("MainMenu/Header");
    MainMenu* menu = canvas.scene().FindObjectOfType<MainMenu>(true);
    engine::GameObject* setting = canvas.Find("MainMenu/Header/Setting");
    // The button needs all three: the header to sit in, the menu to receive the click and the
    // settings button to copy its size from. If one is absent, no button is made.
    if (!header || !menu || !setting) return;
    const UiTheme& theme = kit.theme();
    // The RectTransform is used unchecked, so "Setting" must be a UI object.
    const engine::Vec2 size = setting->GetComponent<engine::RectTransform>()->sizeDelta();
    engine::Button& button = kit.MakeButton(*header, "Battle", "", theme.Color("buttonRed"), size, "crossed-swords");
    // Anchor and pivot are both the bottom-right corner, so the offset moves the button inwards by
    // the padding and up by half the spacing.
    UiKit::Place(button.gameObject(), {1, 0}, {1, 0}, {-theme.Size("padding"), theme.Size("spacing") / 2}, size);
    SetOnlyClick(engine::Ref<engine::Button>(&button), engine::Callback<>::Bind(menu, &MainMenu::StartGame));
    button.gameObject().AddComponent<BattleButtonState>().button = &button;
}

// A hero's head without a prefab of its own: the bare face with the helmet's picture on top.
engine::GameObject* MakeHelmetHead(engine::GameObject& headPos, const UiKit& kit, const std::string& helmet) {
    engine::GameObject& head = headPos.CreateChild("Head_" + helmet);
    LookSprite(head, kit, "Face", EmojiSprite(FighterLook::HeroHead), {0, 0.16f}, 0.78f, engine::Color::White(), 6);
    LookSprite(head, kit, "Helmet", helmet, {0, 0.42f}, 0.62f, engine::Color{0.78f, 0.8f, 0.86f, 1}, 7);
    LookAnimator(head, "Head");
    return &head;
}

}  // namespace

// The callbacks run later, whenever a fighter, weapon or bullet needs its look. dressBody and
// makeHead depend on each other through the child name "BareHead": the first creates it on a hero,
// the second hides it.
BattleLook MakeBattleLook(const UiKit& kit) {
    const UiKit* k = &kit;
    BattleLook look;
    look.dressBody = [k](engine::GameObject& body, bool hero) {
        FighterLook parts = FighterLook::Build(body, *k, !hero);
        if (hero) body.scene().Statics<HeroBar>().bar = parts.progesbar;
        BattleLook::Body out;
        // The parts come out as plain pointers and may be null, which is why headPos is tested
        // before the bare head is attached.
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
        // Hidden, not destroyed, so it cannot show through the new head. A body without a
        // "BareHead" child, such as an enemy's, skips this.
        if (engine::GameObject* bare = headPos.Find("BareHead")) bare->SetActive(false);
        engine::Scene& scene = headPos.scene();
        // The most specific source wins: a prefab registered under the exact name, then one under
        // the name HeadPrefab derives from it, and last a head assembled from the bare face and a
        // picture of that name.
        if (scene.HasPrefab(head)) return scene.Instantiate(head, &headPos);
        if (scene.HasPrefab(FighterLook::HeadPrefab(head))) return scene.Instantiate(FighterLook::HeadPrefab(head), &headPos);
        return MakeHelmetHead(headPos, *k, head);
    };
    look.dressWeapon = [k](engine::GameObject& weapon, const WeaponKind& kind) -> engine::Animator* {
        return WeaponLook::Build(weapon, *k, WeaponLook::KindOf(kind.name)).ani.get();
    };
    look.dressBullet = [k](engine::GameObject& visual, const BulletKind& kind) {
        // Every flight other than Arrow and Direct falls through to "shell", so a newly added
        // flight gets that shape without any error.
        const char* shape = kind.flight == BulletKind::Flight::Arrow    ? "arrow"
                            : kind.flight == BulletKind::Flight::Direct ? "shot"
                                                                        : "shell";
        ProjectileLook::Build(visual, *k, shape);
    };
    return look;
}

// Expects the canvas with its menu and HUD to exist already, as they are looked up here once. The
// heads are registered before any fighter is dressed because the look finds them by prefab name.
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
    BuildWaveRow(canvas, kit);
    BuildBattleButton(canvas, kit);
    LevelBanner& banner = LevelBanner::Build(canvas, kit);
    // It belongs to the battlefield: under the menu, so a page that covers the battle covers
    // the banner too, while the field's open band shows it.
    if (engine::GameObject* menu = canvas.Find("MainMenu")) banner.gameObject().SetSiblingIndex(menu->siblingIndex());

    BattleEffects& hooks = scene.Statics<BattleEffects>();
    engine::Ref<EffectManager> manager = &effects;
    // The hook carries the effect as a plain int so that its callers need not know EffectManager;
    // the number is cast without a range check and must be a valid Particle value.
    hooks.show = [manager](int type, engine::Vec2 at, bool critical) {
        if (manager) manager->Show(EffectManager::Particle(type), at, critical);
    };
    hooks.showText = [manager](int type, engine::Vec2 at, const std::string& value, bool critical) {
        if (manager) manager->Show(EffectManager::Particle(type), at, value, critical);
    };
    engine::Ref<HudController> hud = scene.FindObjectOfType<HudController>(true);
    // Keeps the address of the scene's record, not the bar in it, because the hero may be dressed
    // only after these hooks are set.
    HeroBar* hero = &scene.Statics<HeroBar>();
    // Bars arrive as plain components, and one that is not a ProgressBarController is ignored.
    // SetValue runs first so that the HUD receives cashValue as it stands after this update; the
    // health figure is rounded to a whole number, so 37.6 reaches the HUD as 38.
    hooks.barSetValue = [hud, hero](engine::Component& bar, const BigDouble& now, const BigDouble& full) {
        auto* b = dynamic_cast<ProgressBarController*>(&bar);
        if (!b) return;
        b->SetValue(now, full);
        // The hero's bar also fills the HUD's.
        if (hud && hero->bar.get() == &bar) hud->ShowPlayerEnergy(b->cashValue, std::round(now.ToDouble()));
    };
    hooks.barShow = [](engine::Component& bar, bool shown) {
        if (auto* b = dynamic_cast<ProgressBarController*>(&bar)) shown ? b->Show() : b->Hide();
    };
    engine::Ref<BattleStains> stainRef = &stains;
    // When the pool has no object to give, the stain is simply left out.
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
    // Each level's backdrop is placed by the battle when the level starts.
}
