/*
 * Creates the power, pet and card managers and joins them to the rest of the game through
 * callbacks. BuildCompanions makes each manager with its screens, then puts the battle buttons on
 * the menu's bar; links to the forge, the battle, the menu and the card page are made only if
 * those objects already exist. Callbacks that outlive the build hold engine::Ref handles to
 * managers and the forge, and test them before use. Powers and cards share one callback that
 * refreshes the forge.
 */
#include "game/CompanionsAssembly.h"

#include "battle/EnemyManager.h"
#include "battle/FriendManager.h"
#include "battle/GamePlayController.h"
#include "battle/campaign/LevelManager.h"
#include "companions/CardController.h"
#include "companions/PetManager.h"
#include "companions/PetUi.h"
#include "companions/PowerUpHudItem.h"
#include "companions/PowerUpManager.h"
#include "companions/PowerUpUi.h"
#include "forge/craft/SystemCraft.h"
#include "frame/GameStartup.h"
#include "frame/MainMenu.h"
#include "frame/kit/UiKit.h"
#include "game/GameServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

// Side of the square bar buttons; it also sets the step between neighbours, so a new value moves
// them too.
constexpr float kHudButton = 150;

// A fired effect shows as its picture in its colour, as wide as the area it hits.
void DressEffects(engine::Scene& scene, const UiKit& kit) {
    // The hook outlives this function, so it captures the kit's address by value; the kit must
    // live as long as effects can be dressed.
    const UiKit* k = &kit;
    scene.Statics<PowerUpLook>().dress = [k](engine::GameObject& effect, const PowerUpTemplate& data) {
        engine::GameObject& picture = effect.CreateChild("Picture");
        auto& renderer = picture.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = k->SpriteNamed(data.icon);
        renderer.color = data.color;
        renderer.color.a = 0.9f;
        renderer.sortingLayer = 4;
        const bool area = data.kind == PowerUpTemplate::Kind::PWAreaDamage;
        // The sprite takes a full width, so the reach is doubled: _areaDamage 2.5 gives a picture
        // 5 wide, while the other kinds get 0.9.
        const float size = area ? 2 * data._areaDamage : 0.9f;
        renderer.size = {size, size};
        if (data.kind == PowerUpTemplate::Kind::PWDamage) picture.transform().localPosition = {0, 1.6f, 0};
    };
}

// The menu's power bar: the power and pet screens at the right, the three battle buttons
// in the middle, the automatic switch at the left.
void BuildPowerBar(engine::GameObject& bar, const UiKit& kit, PowerUpManager& powers, PetManager& pets) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const engine::Vec2 size{kHudButton, kHudButton};
    const engine::Ref<PowerUpManager> powerRef(powers);
    const engine::Ref<PetManager> petRef(pets);
    engine::Button& open = kit.MakeButton(bar, "Powers", "", theme.Color("buttonBlue"), size, "power");
    UiKit::Place(open.gameObject(), {1, 0.5f}, {1, 0.5f}, {-pad, 0}, size);
    open.onClick.Add([powerRef] {
        if (powerRef) powerRef->Show();
    });
    engine::Button& openPets = kit.MakeButton(bar, "Pets", "", theme.Color("buttonBlue"), size, "pet");
    // Pets starts one button and one gap further left: with a padding of 20, Powers sits at -20
    // and Pets at -190.
    UiKit::Place(openPets.gameObject(), {1, 0.5f}, {1, 0.5f}, {-2 * pad - kHudButton, 0}, size);
    openPets.onClick.Add([petRef] {
        if (petRef) petRef->Show();
    });
    // The slots must already be in showers, since its size decides how many buttons are built.
    // Slot 0 is the rightmost: with a padding of 20 the first three centres fall at 80, -90 and
    // -260.
    for (size_t i = 0; i < powers.showers.size(); ++i) {
        PowerUpHudItem& item = PowerUpHudItem::Build(bar, kit, "Power" + std::to_string(i), kHudButton);
        UiKit::Place(item.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {80 - float(i) * (kHudButton + pad), 0},
                     size);
        powers.showers[i] = &item;
    }
    engine::Button& toggle = kit.MakeButton(bar, "Auto", "", theme.Color("panelLight"), size);
    UiKit::Place(toggle.gameObject(), {0, 0.5f}, {0, 0.5f}, {pad, 0}, size);
    // Both captions fill the same button and overlap; the manager receives their objects and the
    // button itself, and no press is bound here.
    const auto marker = [&](const char* name, const char* text, const char* colour) {
        engine::Text& label = kit.MakeLabel(toggle.gameObject(), name, text, theme.Size("textSmall"),
                                            theme.Color(colour), size, engine::HAlign::Center, true, true);
        UiKit::Fill(label.gameObject());
        return &label.gameObject();
    };
    powers._auto_obj = marker("AutoOn", "خودکار", "good");
    powers._manualy_obj = marker("AutoOff", "دستی", "textDim");
    powers._activeAuto_btn = &toggle;
}

}  // namespace

void BuildCompanions(engine::Scene& scene, GameServices& services, engine::GameObject& canvas) {
    const UiKit& kit = *services.kit;
    SystemCraft* forge = scene.FindObjectOfType<SystemCraft>(true);
    const engine::Ref<SystemCraft> forgeRef(forge);
    // With no forge in the scene the handle is empty and the call does nothing, so the managers
    // can use it unconditionally.
    const auto rebuildHero = [forgeRef] {
        if (forgeRef) forgeRef->Refresh(true);
    };
    auto scope = scene.Construct();
    DressEffects(scene, kit);

    engine::GameObject& dialogs = kit.MakeRect(canvas, "CompanionDialogs", {0, 0});
    UiKit::Fill(dialogs);
    // Under the bubbles, the settings and the message box, which the canvas built earlier.
    if (engine::GameObject* guide = canvas.Find("Guide")) dialogs.SetSiblingIndex(guide->siblingIndex());

    auto& powers = scene.CreateObject("PowerUpManager").AddComponent<PowerUpManager>();
    powers.SetContent(*services.powers);
    // Either pointer is null if the scene has no such manager at this moment, and this function
    // does not look again, so the battle has to be built first.
    powers.battle = {scene.FindObjectOfType<FriendManager>(true), scene.FindObjectOfType<EnemyManager>(true)};
    powers.chekUnlock = [](Vector2Int place) { return LevelManager::ChekUnlock(place); };
    powers.refreshHero = rebuildHero;
    PowerUpUi::Build(dialogs, kit, powers);
    if (forge) {
        const engine::Ref<PowerUpManager> ref(powers);
        // The forge asks for the bonuses through this hook instead of storing them. The pairs are
        // repacked into the forge's own type, and a destroyed manager yields an empty list.
        forge->selectedPowers = [ref] {
            std::vector<SystemCraft::PowerStats> out;
            if (ref)
                for (const auto& [hp, damage] : ref->SelectedBonuses()) out.push_back({hp, damage});
            return out;
        };
    }
    if (auto* battle = scene.FindObjectOfType<GamePlayController>(true)) {
        const engine::Ref<PowerUpManager> ref(powers);
        battle->restartPowers = [ref] {
            if (ref) ref->Restart();
        };
    }

    auto& pets = scene.CreateObject("PetManager").AddComponent<PetManager>();
    pets.SetContent(*services.pets);
    PetUi::Build(dialogs, kit, pets).chekUnlock = [](Vector2Int place) {
        return LevelManager::ChekUnlock(place);
    };

    MainMenu* menu = scene.FindObjectOfType<MainMenu>(true);
    if (menu && menu->_powerUpHud) BuildPowerBar(*menu->_powerUpHud, kit, powers, pets);

    if (engine::GameObject* page = canvas.Find("MainMenu/Main/CardPage/Root")) {
        CardController& cards = CardController::Build(*page, *page->Find("Content"), dialogs, kit);
        cards.SetContent(*services.cards);
        cards.totalsChanged = rebuildHero;
        // Init is registered rather than called, so the content and the totals callback are in
        // place before the start-up runs it.
        scene.Statics<GameStartup>().Register<CardController>(GameStartup::Manager::CardController).init =
            GameStartup::Call(&CardController::Init);
    }
}
