#include "game/BattleAssembly.h"

#include <map>
#include <string>

#include "battle/BattleEffects.h"
#include "battle/BattleTemplates.h"
#include "battle/Characater.h"
#include "battle/EnemyManager.h"
#include "battle/FriendManager.h"
#include "battle/GamePlayController.h"
#include "battle/Gun.h"
#include "battle/campaign/LevelManager.h"
#include "battle/campaign/WaveShower.h"
#include "battle/effects/EffectManager.h"
#include "battle/effects/ProgressBarController.h"
#include "battle/look/BattleBackdrop.h"
#include "battle/look/FighterLook.h"
#include "battle/look/ProjectileLook.h"
#include "battle/look/WeaponLook.h"
#include "economy/reward/GlobalRewardShower.h"
#include "forge/catalogue/GunTemplate.h"
#include "forge/catalogue/ItemPart.h"
#include "forge/craft/SystemCraft.h"
#include "frame/GameManager.h"
#include "frame/GameStartup.h"
#include "frame/HudController.h"
#include "frame/MainMenu.h"
#include "game/GameServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "presentation/SoundIds.h"

namespace {

using engine::GameObject;
using Manager = GameStartup::Manager;
using Sfx = Korvel::SpecialData::Sound::Sfx;

/// Where the two sides stand: the hero enters at the left edge of the view and walks to the
/// right edge; soldiers spawn just beyond the right edge and walk in.
constexpr float kSideX = 0.8f;
constexpr int kEnemyBodies = 8;
constexpr int kStains = 8;

/// The look's weapon and projectile kinds of the battle's templates.
std::string WeaponLookKind(const std::string& gun) {
    static const std::map<std::string, std::string> kinds = {
        {"Gun_Sword", "sword"},   {"Gun_Axe", "axe"},       {"Gun_Hammer", "hammer"},    {"Gun_Spear", "spear"},
        {"Gun_Bow", "bow"},       {"Gun_Crossbow", "crossbow"}, {"Gun_Musket", "musket"}, {"Gun_Pistol", "musket"},
        {"Gun_Cannon", "cannon"}, {"Gun_Tank", "cannon"},   {"Gun_Laser", "crossbow"}};
    const auto it = kinds.find(gun);
    return it == kinds.end() ? "sword" : it->second;
}

std::string BulletLookKind(const std::string& bullet) {
    if (bullet == "Shell") return "shell";
    if (bullet == "Shot") return "shot";
    return "arrow";
}

BattleLook MakeLook(const UiKit& kit) {
    const UiKit* k = &kit;
    BattleLook look;
    look.dressCharacter = [k](GameObject& character, bool hero) {
        const FighterLook f = FighterLook::Build(character, *k, !hero);
        return BattleLook::Character{f.sorting.get(), f.body.get(),   f.ani.get(), f.body_sr.get(),
                                     f.headPos.get(), f.gunPos.get(), f.progesbar};
    };
    look.makeHead = [](GameObject& at, const std::string& head) -> GameObject* {
        engine::Scene& scene = at.scene();
        const std::string name = scene.HasPrefab(head) ? head : FighterLook::HeadPrefab(head);
        return scene.HasPrefab(name) ? scene.Instantiate(name, &at) : nullptr;
    };
    look.dressWeapon = [k](GameObject& weapon, const WeaponKind& kind) {
        const WeaponLook w = WeaponLook::Build(weapon, *k, WeaponLookKind(kind.name));
        return BattleLook::Weapon{w.root.get(), w.posShoot.get(), w.gun_sr.get(), w.ani.get()};
    };
    look.dressBullet = [k](GameObject& projectile, const BulletKind& kind) {
        return ProjectileLook::Build(projectile, *k, BulletLookKind(kind.name)).arrow.get();
    };
    return look;
}

void ConnectEffects(engine::Scene& scene) {
    BattleEffects& effects = scene.Statics<BattleEffects>();
    effects.show = [](int type, engine::Vec2 at, bool critical) {
        if (auto* manager = GameManager::manager<EffectManager>(Manager::EffectManager))
            manager->Show(EffectManager::Particle(type), at, critical);
    };
    effects.showText = [](int type, engine::Vec2 at, const std::string& text, bool critical) {
        if (auto* manager = GameManager::manager<EffectManager>(Manager::EffectManager))
            manager->Show(EffectManager::Particle(type), at, text, critical);
    };
    effects.barSetValue = [](engine::Component& bar, const BigDouble& now, const BigDouble& full) {
        if (auto* b = dynamic_cast<ProgressBarController*>(&bar)) b->SetValue(now, full);
    };
    effects.barShow = [](engine::Component& bar, bool shown) {
        if (auto* b = dynamic_cast<ProgressBarController*>(&bar)) shown ? b->Show() : b->Hide();
    };
}

/// Gives the hero the forge's equipment once every object of the scene exists (the forge
/// may be built after the battle), or the starting weapon without a forge.
class BattleForgeLink final : public engine::Component {
public:
    engine::Ref<FriendManager> friends;

    void Awake() override {
        SystemCraft* craft = scene().FindObjectOfType<SystemCraft>(true);
        if (!friends) return;
        if (!craft) {
            starterGun_ = {"Gun_Sword", "", true};
            starterPart_.name = "Starter_Gun";
            starterPart_.gun = &starterGun_;
            ItemCategoryData::Item weapon;
            weapon.part = LevelItemDataType::Gun;
            weapon.item = &starterPart_;
            const HeroEquipment starter{BigDouble(100.0), BigDouble(10.0), {weapon}};
            friends->equipment = [starter] { return starter; };
            return;
        }
        const engine::Ref<SystemCraft> forge(craft);
        const auto equipment = [forge](const SystemCraft::Inventory& items) {
            HeroEquipment e;
            const std::vector<SystemCraft::PowerStats> powers =
                forge->selectedPowers ? forge->selectedPowers() : std::vector<SystemCraft::PowerStats>{};
            const auto [hp, damage] = forge->CalculateHPDamage(items, powers);
            e.hp = hp;
            e.damage = damage;
            e.items = items;
            return e;
        };
        friends->equipment = [forge, equipment] { return forge ? equipment(forge->playerInventory) : HeroEquipment{}; };
        const engine::Ref<FriendManager> side = friends;
        craft->refreshHero = [side, equipment](const SystemCraft::Inventory& items) {
            if (side) side->Refresh(equipment(items));
        };
        craft->liveHero = [side]() -> std::optional<SystemCraft::HeroStats> {
            const Characater* hero = side ? side->character.get() : nullptr;
            if (!hero || !hero->gun) return std::nullopt;
            return SystemCraft::HeroStats{hero->maxHp(), hero->gun->damage};
        };
    }

private:
    GunTemplate starterGun_;
    ItemPart starterPart_;
};

}  // namespace

void BuildBattle(engine::Scene& scene, GameServices& services, GameObject& battlefield) {
    const UiKit& kit = *services.kit;
    BattleTemplates::Default().Register(scene, MakeLook(kit));
    ConnectEffects(scene);

    GameObject& battle = battlefield.CreateChild("Battle");
    auto& controller = battle.AddComponent<GamePlayController>();
    controller.start_sfx = int(Sfx::Start_GamePlay);
    controller.win_sfx = int(Sfx::Win);
    controller.lose_sfx = int(Sfx::Lose);
    controller.stainPool.template_ = EffectManager::StainPrefab;
    controller.stainPool.parent = &battle;
    controller.stainPool.lengthItems = kStains;

    GameObject& enemies = battle.CreateChild("Enemies");
    enemies.transform().localPosition = {kSideX, BattleBackdrop::FightLineY, 0};
    auto& enemy = enemies.AddComponent<EnemyManager>();
    enemy.pool.template_ = BattleTemplates::EnemyTemplate;
    enemy.pool.lengthItems = kEnemyBodies;
    enemy.rangeMakeX = {0, 0.6f};
    enemy.rangeMakeY = {-0.2f, 0.2f};

    GameObject& friendsObject = battle.CreateChild("Friends");
    friendsObject.transform().localPosition = {-kSideX, BattleBackdrop::FightLineY, 0};
    auto& friends = friendsObject.AddComponent<FriendManager>();
    battle.AddComponent<BattleForgeLink>().friends = &friends;

    controller.enemy = &enemy;
    controller.friend_ = &friends;
    HudController* hud = scene.FindObjectOfType<HudController>(true);
    controller.HUD = hud;
    enemy.hud = hud;
    enemy.waveShower = scene.FindObjectOfType<WaveShower>(true);

    auto& level = battle.CreateChild("LevelManager").AddComponent<LevelManager>();
    level.stages = services.campaign.stages;
    level._rewardKillEnemy = services.campaign.rewardKillEnemy;
    level.rewardShower = scene.FindObjectOfType<::RewardShower>(true);
    const engine::Ref<GamePlayController> play(controller);
    level.gamePlay.SetHeader = [play](const std::string& title) {
        if (play) play->SetHeader(title);
    };
    level.gamePlay.StartGame = [play](bool isEvent, const StageEnemyData::Level& lvl, const std::string& enviroment,
                                      engine::Callback<> win, engine::Callback<> lose,
                                      engine::Callback<engine::Vec3> reward) {
        if (play) play->StartGame(isEvent, lvl, enviroment, win, lose, reward);
    };

    if (MainMenu* menu = scene.FindObjectOfType<MainMenu>(true)) {
        menu->eventRunning = [play] { return play && play->Event() && play->IsPlaying; };
        menu->cancelEvent = [play] {
            if (play) play->Lose(false);
        };
    }

    GameStartup& startup = scene.Statics<GameStartup>();
    startup.Register<LevelManager>(Manager::LevelManager);
    startup.Register<GamePlayController>(Manager::GamePlayController).init =
        GameStartup::Call(&GamePlayController::Init);
}
