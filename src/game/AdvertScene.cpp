#include "game/AdvertScene.h"

#include <algorithm>

#include "ads/AdsBanner.h"
#include "ads/AdsController.h"
#include "ads/AdsUnit.h"
#include "ads/BannerPages.h"
#include "ads/house/HouseAdvert.h"
#include "ads/house/HouseBannerStrip.h"
#include "ads/house/HousePlacementNetwork.h"
#include "ads/house/HouseZoneNetwork.h"
#include "battle/GamePlayController.h"
#include "battle/look/BattleBackdrop.h"
#include "economy/currency/BigDoubleExtensions.h"
#include "frame/GameStartup.h"
#include "frame/kit/ScreenWiring.h"
#include "frame/kit/UiKit.h"
#include "game/GameServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

using Korvel::SpecialData::NameCurrency;
using Korvel::system::Currency::CurrencyNeeded;
using Language = Korvel::SpecialData::Language::Default;

// Above every screen of the game's own canvas.
constexpr int kAdvertCanvasOrder = 100;
// The battle HUD's bar and the hero's health bar under it, at the foot of the screen.
constexpr float kHudBarsHeight = 110 + 64;
// Small enough to leave the fight and the wave markers in view.
constexpr float kBillboardScale = 0.4f;
TypeAds NetworkOf(int setting) {
    if (setting == int(TypeAds::PlacementNetwork) || setting == int(TypeAds::ZoneNetwork)) return TypeAds(setting);
    engine::Log::Error("Ads: typeAds " + std::to_string(setting) + " names no network; the zone network serves");
    return TypeAds::ZoneNetwork;
}

void BuildLoading(engine::GameObject& canvas, const UiKit& kit, AdsController& controller) {
    const UiTheme& theme = kit.theme();
    engine::GameObject& loading = kit.MakeRect(canvas, "Loading", {0, 0});
    UiKit::Fill(loading);
    // Takes every tap while an advert is on its way.
    auto& dim = kit.MakeFill(loading, "Dim", theme.Color("shadow"), {0, 0});
    UiKit::Fill(dim.gameObject());
    const engine::Vec2 size{theme.Size("dialogWidth") * 0.7f, 220};
    auto& box = kit.MakePanel(loading, "Panel", theme.Color("panel"), size);
    UiKit::Place(box.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    auto& label = kit.MakeLabel(box.gameObject(), "Text", " ", theme.Size("textTitle"), theme.Color("text"), size,
                                engine::HAlign::Center, true);
    Localise(label, Language::Loading);
    controller.loading = loading;
}

// The controller and its house networks, once per run: they survive scene loads.
void BuildFacade(engine::Scene& scene, const engine::Settings& settings, const UiKit& kit) {
    engine::GameObject& root = scene.CreateObject("Adverts");
    root.AddComponent<engine::Canvas>().sortingOrder = kAdvertCanvasOrder;
    HouseBannerStrip& strip = HouseBannerStrip::Build(root, kit);
    HouseAdvert& advert = HouseAdvert::Build(root, kit);
    const HouseAdBehaviour behaviour = HouseAdBehaviour::FromSettings(settings);
    auto& placement = root.AddComponent<HousePlacementNetwork>();
    placement.behaviour = behaviour;
    placement.advert = advert;
    placement.strip = strip;
    auto& zone = root.AddComponent<HouseZoneNetwork>();
    zone.behaviour = behaviour;
    zone.advert = advert;
    zone.strip = strip;

    auto& controller = root.AddComponent<AdsController>();
    controller.typeAds = NetworkOf(settings.typeAds);
    controller.placementNetworkKey = settings.placementNetworkKey;
    controller.bannerPlacement = settings.bannerPlacement;
    controller.placementBannerId = settings.placementBannerId;
    // One "Ads" ticket (a purchase) takes the adverts away.
    controller.free = CurrencyNeeded(NameCurrency::Ads, 1);
    // No banner before the first tutorial step is done.
    controller.showTutorial = int(Korvel::SpecialData::Tutorial::End);
    controller.placementNetwork = placement;
    controller.zoneNetwork = zone;
    BuildLoading(root, kit, controller);
}

// The shop's offer: a video for gems, three a day. Fifteen gems fly as three icons of five.
// Keeps `shown` visible exactly while `watched` is hidden.
class ShownInPlaceOf final : public engine::Component {
public:
    engine::Ref<engine::GameObject> shown, watched;
    void LateUpdate() override {
        if (shown && watched && shown->activeSelf() == watched->activeSelf())
            shown->SetActive(!watched->activeSelf());
    }
};

void BuildShopOffer(engine::GameObject& content, const UiKit& kit) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const engine::Vec2 cardSize{900, 300};
    auto& card = kit.MakePanel(content, "VideoOffer", theme.Color("panelLight"), cardSize);
    UiKit::Place(card.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -pad}, cardSize);
    engine::GameObject& c = card.gameObject();
    const CurrencyNeeded reward(NameCurrency::Gem, 15);

    // Right to left: the reward, its caption, then the button.
    const float icon = 128;
    auto& gem = kit.MakeIcon(c, "RewardIcon", "Gem", {icon, icon});
    UiKit::Place(gem.gameObject(), {1, 0.5f}, {1, 0.5f}, {-2 * pad, 0}, {icon, icon});
    const engine::Vec2 textSize{360, 90};
    const float textRight = -3 * pad - icon;
    auto& title = kit.MakeLabel(c, "Title", " ", theme.Size("textTitle"), theme.Color("text"), textSize,
                                engine::HAlign::Right, true, true);
    UiKit::Place(title.gameObject(), {1, 0.5f}, {1, 0}, {textRight, 0}, textSize);
    Localise(title, Language::Watch_Ads);
    auto& amount = kit.MakeLabel(c, "Amount", "+" + FormatCash(reward.count), theme.Size("textTitle"),
                                 theme.CurrencyColor("Gem"), textSize, engine::HAlign::Right, true, true);
    UiKit::Place(amount.gameObject(), {1, 0.5f}, {1, 1}, {textRight, 0}, textSize);

    const engine::Vec2 buttonSize{280, 150};
    AdsUnit& unit = AdsUnit::Build(c, kit, "ShopVideoGem", buttonSize);
    UiKit::Place(unit.gameObject(), {0, 0.5f}, {0, 0.5f}, {2 * pad, 0}, buttonSize);
    unit.saveDay = true;
    unit.maxShow = 3;
    unit.autoInit = true;
    unit.reward = reward;

    // Where the button stood once the day's views are used up: when it comes back.
    auto& later = kit.MakeLabel(c, "ComeBackTomorrow", "فردا دوباره بیا", theme.Size("textNormal"),
                                theme.Color("textDim"), buttonSize, engine::HAlign::Center, true, true);
    UiKit::Place(later.gameObject(), {0, 0.5f}, {0, 0.5f}, {2 * pad, 0}, buttonSize);
    auto& swap = c.AddComponent<ShownInPlaceOf>();
    swap.shown = &later.gameObject();
    swap.watched = &unit.gameObject();
}

// Hangs the billboard in the top-right corner of the sky the page leaves in view, just
// under the header, whatever the camera's framing, with its post down to the ground line
// (behind the fighters). The fight keeps clear of the view's right edge, so on the main
// menu no fighter stands under the panel; on the battle page it hangs above them.
class BillboardSpot final : public engine::Component {
public:
    engine::Ref<AdsBanner> board;
    engine::Ref<engine::GameObject> header;
    engine::Ref<engine::GameObject> post;
    float gap = 16;  ///< canvas units from the header and the screen's edge

    void LateUpdate() override {
        AdsBanner* banner = board.get();
        engine::GameObject* panel = banner ? banner->bilbord.get() : nullptr;
        engine::Camera* camera = engine::Camera::main(scene());
        const auto* canvas = panel && panel->parent() ? panel->parent()->GetComponentInParent<engine::Canvas>() : nullptr;
        const auto* headerRect = header ? header->GetComponent<engine::RectTransform>() : nullptr;
        const auto* panelRect = panel ? panel->GetComponent<engine::RectTransform>() : nullptr;
        if (!camera || !canvas || !headerRect || !panelRect) return;
        const engine::Rect size = panelRect->WorldRect();
        const engine::Vec2 centre{canvas->size().x - gap - size.width / 2, headerRect->WorldRect().y - gap - size.height / 2};
        const engine::Vec2 screen = canvas->CanvasToScreen(centre);
        const engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        transform().SetPosition({world.x, world.y, 0});
        banner->Place();
        if (!post || postNatural.x <= 0 || postNatural.y <= 0) return;
        const float height = std::max(0.f, world.y - BattleBackdrop::HorizonY);
        post->transform().localPosition = {0, -height / 2, 0};
        post->transform().localScale = {kPostWidth / postNatural.x, height / postNatural.y, 1};
    }

    engine::Vec2 postNatural;  ///< the post sprite's size at scale 1
    static constexpr float kPostWidth = 0.14f;
};

void BuildBillboard(engine::Scene& scene, const UiKit& kit) {
    engine::GameObject* battlefield = scene.FindObject("Battlefield");
    engine::GameObject* canvas = scene.FindObject("Canvas");
    if (!battlefield || !canvas) return engine::Log::Error("Ads: no battlefield or canvas for the billboard");
    AdsBanner& board = AdsBanner::Build(*battlefield, *canvas, kit, 0, BattleBackdrop::HorizonY);
    if (board.bilbord) board.bilbord->transform().localScale = {kBillboardScale, kBillboardScale, 1};
    engine::GameObject& post = board.gameObject().CreateChild("Post");
    auto& renderer = post.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = kit.SpriteNamed("white");
    renderer.color = kit.theme().Color("panelBorder");
    // Among the backdrop's silhouettes, behind its ground.
    renderer.sortingLayer = -10;
    renderer.sortingOrder = 15;
    auto& spot = board.gameObject().AddComponent<BillboardSpot>();
    spot.board = &board;
    spot.header = scene.FindObject("Canvas/MainMenu/Header");
    spot.post = &post;
    spot.postNatural = renderer.sprite.UnitSize();
    if (!spot.header) engine::Log::Error("Ads: no header to hang the billboard under");
}

// The battle's speed-up: "X1.5" until the next level starts, three times a game. The
// extra-food button is not built: its view would grant nothing.
void BuildBattleUnits(engine::Scene& scene, const UiKit& kit) {
    auto* battle = scene.FindObjectOfType<GamePlayController>(true);
    engine::GameObject* hud = scene.FindObject("Canvas/Hud/Root");
    if (!battle || !hud) return engine::Log::Error("Ads: no battle or battle HUD for the speed-up video");
    const float pad = kit.theme().Size("padding");
    const engine::Vec2 size{260, 110};
    AdsUnit& timeUp = AdsUnit::Build(*hud, kit, "TimeUp", size, "speed");
    // Above the battle bar and the hero's health, at the left.
    UiKit::Place(timeUp.gameObject(), {0, 0}, {0, 0}, {pad, 4 * pad + kHudBarsHeight}, size);
    timeUp.maxShow = 3;
    timeUp.gameObject().SetActive(false);  // until the battle arms it
    battle->armTimeUp = AdsUnit::Hook(timeUp);
}

}  // namespace

void BuildAdverts(engine::Scene& scene, GameServices& services) {
    const UiKit& kit = *scene.Service<UiKit>();
    if (!scene.FindObjectOfType<AdsController>(true)) BuildFacade(scene, services.settings, kit);
    scene.Statics<GameStartup>().hideBanner = [] {
        if (AdsController* controller = AdsController::Instance()) controller->HideBanner();
    };
    // The banner shows while the settings dialog is open: there it covers only the dimmed
    // footer, where on every other page it would hide the footer's or the battle bar's
    // buttons. Returning from the settings enters the main menu, which hides it again.
    scene.CreateObject("BannerPages").AddComponent<BannerPages>().pages = {GameState::Setting};
    if (engine::GameObject* shop = scene.FindObject("Canvas/MainMenu/Main/ShopPage/Root/Content"))
        BuildShopOffer(*shop, kit);
    else
        engine::Log::Error("Ads: the shop page has no content area for its video offer");
    BuildBillboard(scene, kit);
    BuildBattleUnits(scene, kit);
}
