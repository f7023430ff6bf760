/*
 * Drives one game's row through three states: install, claim and play. Show is where the state is
 * chosen, from whether the package is installed and whether its reward was claimed, and it runs
 * again on application focus and after a claim. Claims live in the owner panel, which the row both
 * asks and tells; a row without an owner reads the store directly. Build stacks three button
 * holders in one place, and Show leaves one of them active.
 */
#include "ads/promo/ItemInstallKorvel.h"

#include "ads/promo/GiftKorvelInstallApp.h"
#include "ads/promo/PromoPictures.h"
#include "economy/currency/BigDoubleExtensions.h"
#include "frame/kit/ScreenWiring.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/device/IDevicePlatform.h"
#include "platform/settings/Settings.h"
#include "platform/store/PlainStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Korvel::Server {
namespace {

// Without a device platform each game counts as not installed, so the row offers install and Claim
// pays nothing.
bool Installed(engine::Scene& scene, const std::string& package) {
    auto* platform = scene.Service<engine::IDevicePlatform>();
    return platform && platform->IsPackageInstalled(package);
}

}  // namespace

// The owner is preferred because it also knows the claims of this run that are not saved yet; the
// store alone would miss them.
bool ItemInstallKorvel::Claimed() const {
    if (owner) return owner->Claimed(game.Package);
    auto* store = scene().Service<engine::PlainStore>();
    return store && store->GetInt(game.Package + ClaimedSuffix) == 1;
}

void ItemInstallKorvel::Start() {
    SetOnlyClick(download_btn, [this] { Install(); });
    SetOnlyClick(claim_btn, [this] { Claim(); });
    SetOnlyClick(play_btn, [this] { Play(); });
}

// Installing happens outside the app, so the row looks again when the player returns. An empty
// Package means the row has not been given a game yet.
void ItemInstallKorvel::OnApplicationFocus(bool focused) {
    if (focused && !game.Package.empty()) Show(game);
}

void ItemInstallKorvel::Show(const Game& _game) {
    // The row keeps its own copy because the button handlers and the focus refresh use it long
    // after this call. In those refreshes the argument is this same member.
    game = _game;
    auto* platform = scene().Service<engine::IDevicePlatform>();
    // This game's own entry never gets a row.
    gameObject().SetActive(!platform || game.Package != platform->PackageName());
    if (!gameObject().activeSelf()) return;
    // Show runs again at each focus, and this flag keeps those refreshes from requesting the icon
    // again.
    if (!iconLoaded && pictures) {
        pictures->DownloadSprite(game.Icon, icon_img);
        iconLoaded = true;
    }
    if (name_txt) name_txt->SetText(game.GameName);
    if (owner) {
        const std::string amount = "+" + FormatCashInt(owner->reward.count);
        if (rewardInstall) rewardInstall->SetText(amount);
        if (rewardClaim) rewardClaim->SetText(amount);
    }
    const bool installed = Installed(scene(), game.Package);
    const bool claimed = Claimed();
    // The three conditions exclude each other. A claimed game that is later removed goes back to
    // install, and once it is installed again it shows play, not claim.
    if (instal_Obj) instal_Obj->SetActive(!installed);
    if (claim_Obj) claim_Obj->SetActive(installed && !claimed);
    if (play_Obj) play_Obj->SetActive(installed && claimed);
}

void ItemInstallKorvel::Install() {
    auto* settings = scene().Service<engine::Settings>();
    auto* platform = scene().Service<engine::IDevicePlatform>();
    // The path is joined without a separator, so storeWebUrl has to end with a slash.
    if (settings && platform) platform->OpenUrl(settings->storeWebUrl + "app/" + game.Package);
}

void ItemInstallKorvel::Claim() {
    // Only an installed game that was not claimed yet pays.
    if (Claimed() || !Installed(scene(), game.Package)) return;
    // Marking must come before Show and AddReward: Show then finds the claim and switches to play,
    // and another click stops at the check above. The panel's set is keyed by package, so a second
    // row for the same package cannot pay again either.
    if (owner) owner->MarkClaimed(game.Package);
    Show(game);
    if (owner) owner->AddReward(game.Package, transform().position());
}

void ItemInstallKorvel::Play() { OpenApp(game.Package); }

// Falls back to the store page when the package cannot be launched, for example because it was
// removed after the row was last refreshed. Without a platform only the warning is logged.
void ItemInstallKorvel::OpenApp(const std::string& packageName) {
    auto* platform = scene().Service<engine::IDevicePlatform>();
    if (platform && platform->LaunchPackage(packageName)) return;
    engine::Log::Warning("برنامه مورد نظر پیدا نشد.");
    auto* settings = scene().Service<engine::Settings>();
    if (platform && settings) platform->OpenUrl(settings->googlePlayUrl + "details?id=" + packageName);
}

// Makes the row's objects and stores references to them; the texts that depend on a game are
// filled by Show, and the clicks are wired in Start.
ItemInstallKorvel& ItemInstallKorvel::Build(engine::GameObject& parent, const UiKit& kit, engine::Vec2 size) {
    const UiTheme& theme = kit.theme();
    auto& back = kit.MakePanel(parent, "Game", theme.Color("panelLight"), size);
    auto& row = back.gameObject().AddComponent<ItemInstallKorvel>();
    auto& icon = kit.MakeFill(back.gameObject(), "Icon", theme.Color("panel"), {size.y - 30, size.y - 30});
    icon.preserveAspect = true;
    UiKit::Place(icon.gameObject(), {1, 0.5f}, {1, 0.5f}, {-15, 0}, {size.y - 30, size.y - 30});
    auto& name = kit.MakeLabel(back.gameObject(), "Name", "", theme.Size("textNormal"), theme.Color("text"),
                               {size.x - size.y - 400, size.y}, engine::HAlign::Right, true);
    // For the panel's 900 x 170 rows the icon is 140 wide and ends 155 from the right edge. The
    // name starts at 180 and is 330 wide, ending at 510, which leaves 25 before the buttons that
    // cover 25 to 365 from the left.
    UiKit::Place(name.gameObject(), {1, 0.5f}, {1, 0.5f}, {-size.y - 10, 0}, {size.x - size.y - 400, size.y});
    const engine::Vec2 buttonSize{340, size.y - 50};
    // Builds one state's holder with its button. All holders get the same position and size, so
    // two active at once would cover each other. A null rewardText means no reward label, as for
    // play, where nothing is left to pay.
    auto state = [&](const char* objectName, const char* label, engine::Color colour, const std::string& iconName,
                     engine::Ref<engine::Button>& button, engine::Text** rewardText) -> engine::GameObject& {
        engine::GameObject& holder = kit.MakeRect(back.gameObject(), objectName, buttonSize);
        UiKit::Place(holder, {0, 0.5f}, {0, 0.5f}, {25, 0}, buttonSize);
        auto& made = kit.MakeButton(holder, "Button", label, colour, buttonSize, iconName, 36);
        button = made;
        if (rewardText) {
            auto& text = kit.MakeLabel(made.gameObject(), "Reward", "", 30, theme.Color("accent"), {150, 50},
                                       engine::HAlign::Center, true, true);
            UiKit::Place(text.gameObject(), {0, 1}, {0, 1}, {0, 20}, {150, 50});
            *rewardText = &text;
        }
        return holder;
    };
    engine::Text* installReward = nullptr;
    engine::Text* claimReward = nullptr;
    row.instal_Obj = state("Install", "نصب", theme.Color("buttonBlue"), "", row.download_btn, &installReward);
    row.claim_Obj = state("Claim", "دریافت جایزه", theme.Color("buttonGreen"), "gift", row.claim_btn, &claimReward);
    row.play_Obj = state("Play", "اجرا", theme.Color("button"), "play", row.play_btn, nullptr);
    row.rewardInstall = installReward;
    row.rewardClaim = claimReward;
    row.icon_img = icon;
    row.name_txt = name;
    return row;
}

}  // namespace Korvel::Server
