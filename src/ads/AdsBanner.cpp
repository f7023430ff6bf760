/*
 * Fetches a native advert and shows it on a UI panel that tracks a world object. Enabling the
 * component starts a request; the network answers later through a callback, which stores the
 * advert id, finds the panel's elements by name, shows the panel and hands the elements to the
 * network. Disabling gives the stored id back to be destroyed. Placement runs apart from this, on
 * enabling and in every late update. The builder makes the panel hidden, with the element names
 * that the callback looks up.
 */
#include "ads/AdsBanner.h"

#include "ads/AdGuid.h"
#include "ads/AdsController.h"
#include "ads/IZoneNetwork.h"
#include "frame/StateBase.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

IZoneNetwork* Network() {
    // Null without a controller or a zone network, so each caller tests the result.
    AdsController* controller = AdsController::Instance();
    return controller ? controller->zoneNetwork.get() : nullptr;
}

// Each element can be touched: a touch area the network listens to.
void MakeTouchable(engine::GameObject* element) {
    // Received runs again for later adverts on the same elements, so an existing Button is kept
    // rather than doubled.
    if (element && !element->GetComponent<engine::Button>()) element->AddComponent<engine::Button>();
}

}  // namespace

void AdsBanner::OnEnable() {
    if (ZoneID.empty())
        if (const auto* settings = scene().Service<engine::Settings>()) ZoneID = settings->ZoneID;
    // This only starts the request; the panel is switched on in Received, once an advert has come.
    if (show && AdsController::ShowAds())
        ShowBannerNative();
    else if (bilbord)
        bilbord->SetActive(false);
    Place();
}

void AdsBanner::OnDisable() {
    if (!AdsController::ShowAds() || _adId.empty()) return;
    if (IZoneNetwork* network = Network()) network->DestroyNative(_adId);
    // With the id cleared, disabling again before another advert arrives destroys nothing.
    _adId.clear();
}

void AdsBanner::LateUpdate() { Place(); }

void AdsBanner::Show(int _state) {
    if (_state == static_cast<int>(GameState::GamePlay)) ShowBannerNative();
}

void AdsBanner::ShowBannerNative() {
    IZoneNetwork* network = Network();
    if (!network) {
        engine::Log::Info("native: no zone network");
        return;
    }
    // CheckAdGuid has already logged the reason, so this returns silently.
    if (!CheckAdGuid("ZoneID", ZoneID)) return;
    // The answer may come after this component is gone, so the callback holds a Ref and tests it
    // instead of capturing a bare this.
    engine::Ref<AdsBanner> self(this);
    network->RequestNative(
        ZoneID, [self](const std::string& adId) { if (self) self->Received(adId); },
        [](const std::string& message) { engine::Log::Info("native: request failed: " + message); });
}

void AdsBanner::Received(const std::string& adId) {
    IZoneNetwork* network = Network();
    // An answer that arrives after disabling is dropped, or it would switch the panel back on.
    if (!network || !isActiveAndEnabled()) return;
    _adId = adId;
    if (bilbord) {
        const auto find = [this](engine::Ref<engine::GameObject>& slot, const char* name) {
            // A slot that is already set wins; only an empty one is looked up by name.
            if (!slot) slot = bilbord->Find(name);
            MakeTouchable(slot.get());
        };
        find(advertiser, "Advertiser_Bilbord");
        find(banner, "Banner_Bilbord");
        find(description, "Description_Bilbord");
        find(icon, "Icon_Bilbord");
        find(title, "Title_Bilbord");
        find(adChoices, "AdChoices_Bilbord");
        find(cta, "CTA_Bilbord");
        bilbord->SetActive(true);
    }
    if (banner)
        if (auto* image = banner->GetComponent<engine::UiImage>()) image->SetEnabled(true);
    NativeAdView view{advertiser, banner, description, icon, title, adChoices, cta};
    ZoneAdCallbacks callbacks;
    callbacks.impression = [] { engine::Log::Info("native: impression"); };
    callbacks.click = [] { engine::Log::Info("native: click"); };
    callbacks.failure = [](const std::string& message) { engine::Log::Info("native: failed: " + message); };
    network->ShowNative(adId, view, std::move(callbacks));
}

void AdsBanner::Place() {
    if (!bilbord) return;
    engine::Camera* camera = engine::Camera::main(scene());
    auto* canvas = bilbord->parent() ? bilbord->parent()->GetComponentInParent<engine::Canvas>() : nullptr;
    if (!camera || !canvas) return;
    // Two conversions: world point to screen point, then screen point to the canvas's own
    // coordinates, which the panel's position uses.
    const engine::Vec3 screen = camera->WorldToScreenPoint(transform().position());
    const engine::Vec2 at = canvas->ScreenToCanvas({screen.x, screen.y});
    bilbord->transform().SetPosition({at.x, at.y, 0});
}

AdsBanner& AdsBanner::Build(engine::GameObject& worldParent, engine::GameObject& canvas, const UiKit& kit,
                            float worldX, float worldY) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float gap = theme.Size("spacing") / 2;
    const engine::Vec2 size{480, 380};
    engine::GameObject& anchor = worldParent.CreateChild("Billboard");
    anchor.transform().localPosition = {worldX, worldY, 0};
    auto& board = anchor.AddComponent<AdsBanner>();

    engine::UiImage& panel = kit.MakePanel(canvas, "Billboard", theme.Color("panelBorder"), size);
    panel.gameObject().SetAsFirstSibling();
    engine::GameObject& root = panel.gameObject();
    // Only the panel is stored here. The seven element slots stay empty until Received finds them,
    // so the names below must match the ones it looks up.
    board.bilbord = root;
    const float icon = 100, choices = 44, inner = size.x - 2 * pad;
    // Right to left: the icon on the right, title and advertiser beside it.
    auto& iconImage = kit.MakeIcon(root, "Icon_Bilbord", "white", {icon, icon});
    UiKit::Place(iconImage.gameObject(), {1, 1}, {1, 1}, {-pad, -pad}, {icon, icon});
    // Half the icon's height, so title and advertiser stacked equal the icon. With padding 20 and
    // gap 10, inner is 440 and the line is 440 - 100 - 44 - 20 = 276 wide, 50 high.
    const engine::Vec2 line{inner - icon - choices - 2 * gap, icon / 2};
    auto& title = kit.MakeLabel(root, "Title_Bilbord", "", theme.Size("textTitle") * 0.8f, theme.Color("accent"), line,
                                engine::HAlign::Right, true, true);
    UiKit::Place(title.gameObject(), {1, 1}, {1, 1}, {-pad - icon - gap, -pad}, line);
    auto& advertiser = kit.MakeLabel(root, "Advertiser_Bilbord", "", theme.Size("textSmall"), theme.Color("textDim"),
                                     line, engine::HAlign::Right);
    UiKit::Place(advertiser.gameObject(), {1, 1}, {1, 1}, {-pad - icon - gap, -pad - line.y}, line);
    auto& choicesImage = kit.MakeIcon(root, "AdChoices_Bilbord", "white", {choices, choices});
    UiKit::Place(choicesImage.gameObject(), {0, 1}, {0, 1}, {pad, -pad}, {choices, choices});
    // Running top edge, negative going down. With padding 20 and gap 10 the bar starts at -130 and
    // the description at -180, ending at -280; the button's top is at -380 + 20 + 72 = -288, so 8
    // units remain between them.
    float top = -pad - icon - gap;
    const engine::Vec2 bannerSize{inner, 40};
    auto& bannerImage = kit.MakePanel(root, "Banner_Bilbord", theme.Color("button"), bannerSize, "bar");
    UiKit::Place(bannerImage.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, top}, bannerSize);
    // Received enables this image when an advert arrives.
    bannerImage.SetEnabled(false);
    top -= bannerSize.y + gap;
    const engine::Vec2 text{inner, 100};
    auto& description = kit.MakeLabel(root, "Description_Bilbord", "", theme.Size("textSmall"), theme.Color("text"),
                                      text, engine::HAlign::Right);
    UiKit::Place(description.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, top}, text);
    const engine::Vec2 ctaSize{size.x * 0.6f, 72};
    auto& cta = kit.MakeButton(root, "CTA_Bilbord", " ", theme.Color("buttonGreen"), ctaSize, "", 36);
    UiKit::Place(cta.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, pad}, ctaSize);
    root.SetActive(false);
    return board;
}
