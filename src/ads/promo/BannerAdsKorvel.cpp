/*
 * Shows a promotion for a game that is not installed and reports what the player does with it.
 * Advert fetches the list when it has none, picks a game, loads both pictures and opens the panel,
 * while CloseDelay holds back the quit button. The click and quit handlers find the shown game
 * through the shared nowAds and index, so they check the bounds first. A click also stores the
 * package in clicked_, which survives a restart through the save pipeline and lets ChekInstall
 * report the install when focus returns.
 */
#include "ads/promo/BannerAdsKorvel.h"

#include <algorithm>

#include "ads/promo/PromoPictures.h"
#include "frame/SavePipeline.h"
#include "frame/kit/DialogFrame.h"
#include "frame/kit/ScreenWiring.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/device/IDevicePlatform.h"
#include "platform/net/HttpClient.h"
#include "platform/settings/Settings.h"
#include "platform/store/PlainStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Korvel::Server {

// Without a settings service the base is empty, and requests are sent with the bare path.
std::string BannerAdsKorvel::Base() const {
    auto* settings = scene().Service<engine::Settings>();
    return settings ? settings->promotionUrl : std::string();
}

bool BannerAdsKorvel::CheckAppExistInAndroid(engine::Scene& scene, const std::string& packageName) {
    const auto first = packageName.find_first_not_of(" \t\r\n");
    // The length runs from the first to the last character that is not blank: for " ab " these are
    // 1 and 2, which gives 2 characters. A name of blanks alone becomes empty and counts as not
    // installed.
    const std::string name =
        first == std::string::npos ? "" : packageName.substr(first, packageName.find_last_not_of(" \t\r\n") - first + 1);
    auto* platform = scene.Service<engine::IDevicePlatform>();
    // With no device platform the answer is false, so a game stays eligible for the advert.
    if (platform && !name.empty() && platform->IsPackageInstalled(name)) return true;
    engine::Log::Info("Package NOT found: '" + name + "' - Exception: not installed");
    return false;
}

void BannerAdsKorvel::Awake() {
    if (auto* store = scene().Service<engine::PlainStore>()) clicked_ = store->GetString(ClickedKey);
    // The write callback captures this, so OnDestroy must take the entry out of the pipeline
    // again.
    SavePipeline::Of(scene()).Add(*this, {.name = "house advert", .write = [this](const SaveTargets& t) {
        if (t.plain) t.plain->SetString(ClickedKey, clicked_);
    }});
}

void BannerAdsKorvel::OnDestroy() { SavePipeline::Of(scene()).Remove(*this); }

void BannerAdsKorvel::Start() {
    SetOnlyClick(click_btn, [this] { ClickAds(); });
    SetOnlyClick(quit_btn, [this] { QuitAds(); });
}

void BannerAdsKorvel::OnEnable() {
    if (showAuto) Show();
}

void BannerAdsKorvel::OnApplicationFocus(bool focused) {
    if (focused) ChekInstall();
}

void BannerAdsKorvel::Show() {
    ++cash;
    // With countShow at 5 the advert starts on calls 5, 10, 15 and so on. A countShow of 0 or less
    // turns it off, and testing that first avoids a remainder by zero.
    if (countShow > 0 && cash % countShow == 0) StartRoutine(Advert());
}

// Starts an advert outside the count: cash is neither read nor changed, but the network must be
// reachable.
void BannerAdsKorvel::ShowAds() {
    auto* platform = scene().Service<engine::IDevicePlatform>();
    if (!platform || !platform->IsNetworkReachable()) {
        engine::Log::Info("No Intenet");
        return;
    }
    StartRoutine(Advert());
}

engine::Routine BannerAdsKorvel::Advert() {
    co_await engine::WaitForSecondsRealtime{1};
    auto* http = scene().Service<engine::HttpClient>();
    // The list is kept between adverts and fetched again once it has run empty, for instance after
    // its games were all found installed.
    if (nowAds.empty()) {
        if (!http) co_return;
        auto call = http->Send({"GET", Base() + KorvelData::GameList, {}, ""});
        while (!call->Done()) co_await engine::NextFrame{};
        if (!call->Reply().Succeeded()) {
            engine::Log::Info("Promotion: the game list did not come (" +
                                 (call->Reply().error.empty() ? "status " + std::to_string(call->Reply().status)
                                                              : call->Reply().error) + ")");
            co_return;
        }
        if (auto games = ReadGameList(call->Reply().body)) nowAds = std::move(*games);
    }
    // -1 means that no game is chosen. It stays so when the list is empty or unreadable, and the
    // routine then ends before loading a picture.
    index = -1;
    engine::Random& random = scene().random();
    while (!nowAds.empty()) {
        const int at = random.Range(0, int(nowAds.size()));
        if (CheckAppExistInAndroid(scene(), nowAds[size_t(at)].Package)) {
            // Dropping an installed game shortens the list, so the loop must end: with 3 games and
            // the second one installed, the next draw is among the other 2.
            nowAds.erase(nowAds.begin() + at);
            continue;
        }
        index = at;
        break;
    }
    if (index < 0 || !pictures) co_return;
    const Game game = nowAds[size_t(index)];  // the list may change while the pictures load
    nameAds = game.GameName;
    // Without its pictures the advert is not shown.
    if (!pictures->Reachable()) co_return;
    // Each flag is set by its load's callback and read after the wait; one still false ends the
    // routine with the panel closed.
    bool banner = false, icon = false;
    co_await pictures->Load(type == TypeDevice::LandScape ? game.PhotoL : game.PhotoP, banner_img,
                            [&banner] { banner = true; });
    if (!banner) co_return;
    co_await pictures->Load(game.Icon, icon_img, [&icon] { icon = true; });
    if (!icon) co_return;
    if (name_txt) name_txt->SetText(nameAds);
    if (panel_pnl) panel_pnl->SetActive(true);
    StartRoutine(CloseDelay());
}

engine::Routine BannerAdsKorvel::CloseDelay() {
    if (quit_btn) quit_btn->SetInteractable(false);
    // Unscaled time keeps the countdown running while the game's time scale is 0.
    const double start = scene().time().unscaledTime;
    while (scene().time().unscaledTime - start < delayClose) {
        // With delayClose at 2, half a second fills a quarter of the image. A delay of 0 never
        // enters the loop, so the division cannot be by zero.
        if (loading_img) loading_img->fill.amount = float((scene().time().unscaledTime - start) / delayClose);
        co_await engine::NextFrame{};
    }
    if (loading_img) loading_img->fill.amount = 1;
    if (quit_btn) quit_btn->SetInteractable(true);
}

void BannerAdsKorvel::ClickAds() {
    // The index can be -1 or lie past the end, since a later Advert run resets it and may shorten
    // the list.
    if (index < 0 || size_t(index) >= nowAds.size()) return;
    click = true;
    if (panel_pnl) panel_pnl->SetActive(false);
    const Game& game = nowAds[size_t(index)];
    SendDetail(game.Package, true, true, false);
    if (auto* platform = scene().Service<engine::IDevicePlatform>()) platform->OpenUrl(game.Link);
    // One package is remembered at a time: a click on another game replaces the one still waiting
    // for its install.
    clicked_ = game.Package;
}

void BannerAdsKorvel::QuitAds() {
    click = false;
    if (panel_pnl) panel_pnl->SetActive(false);
    // Closing without a click still counts as a view.
    if (index >= 0 && size_t(index) < nowAds.size()) SendDetail(nowAds[size_t(index)].Package, true, false, false);
}

void BannerAdsKorvel::ChekInstall() {
    const std::string clicked = clicked_;
    if (clicked.empty() || !CheckAppExistInAndroid(scene(), clicked)) return;
    // The package is forgotten only once the service accepts the report. After a failed one it
    // stays in clicked_, and the next return of focus tries again.
    SendDetail(clicked, false, false, true, [this] { clicked_.clear(); });
}

void BannerAdsKorvel::SendDetail(const std::string& _pckage, bool _view, bool _click, bool _install,
                                 std::function<void()> _action) {
    // The body is built before the routine is started, so the caller's package string need not
    // outlive this call.
    StartRoutine(Report(BannerSend(_pckage, _view, _click, _install), std::move(_action)));
}

engine::Routine BannerAdsKorvel::Report(engine::Json body, std::function<void()> action) {
    auto* http = scene().Service<engine::HttpClient>();
    if (!http) co_return;
    auto call = http->Send({"POST", Base() + KorvelData::BannerReport, {{"Content-Type", "application/json"}}, body.dump()});
    while (!call->Done()) co_await engine::NextFrame{};
    const engine::HttpReply& reply = call->Reply();
    if (!reply.Succeeded()) {
        engine::Log::Info("Promotion: report failed (" +
                             (reply.error.empty() ? "status " + std::to_string(reply.status) : reply.error) + ")");
    } else if (!ReportAccepted(reply.body)) {
        engine::Log::Warning("Error!");
    } else if (action) {
        // Reached when the request succeeded and the service accepted the body; for an install
        // report this clears clicked_.
        action();
    } else {
        // View and click reports pass no action, so this is their normal end.
        engine::Log::Info("Null Action");
    }
}

BannerAdsKorvel& BannerAdsKorvel::Build(engine::GameObject& screen, engine::GameObject& overlay, const UiKit& kit,
                                        PromoPictures& pictures) {
    const UiTheme& theme = kit.theme();
    const engine::Vec2 size{920, 1500};
    // The title band names the game; its close button waits out the delay.
    DialogFrame dialog = DialogFrame::Make(overlay, kit, "HouseAdvert", "", size);
    engine::GameObject& box = dialog.box;
    auto& picture = kit.MakeFill(box, "Banner", theme.Color("backgroundDeep"), {860, 1060});
    UiKit::Place(picture.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -DialogFrame::TitleHeight - 20}, {860, 1060});
    picture.preserveAspect = true;
    auto& click = picture.gameObject().AddComponent<engine::Button>();
    auto& icon = kit.MakeFill(box, "Icon", theme.Color("panelLight"), {200, 200});
    UiKit::Place(icon.gameObject(), {0, 0}, {0, 0}, {40, 40}, {200, 200});
    icon.preserveAspect = true;
    const engine::Vec2 buttonSize{500, 150};
    auto& play = kit.MakeButton(box, "Play", "بازی کن", theme.Color("buttonGreen"), buttonSize, "play", 52);
    // The button is centred on the icon's height: 65 + 150 / 2 and 40 + 200 / 2 are both 140 above
    // the bottom of the box.
    UiKit::Place(play.gameObject(), {1, 0}, {1, 0}, {-40, 65}, buttonSize);
    // Play presses the picture's button, so both lead to the one click handler that Start
    // registers.
    play.onClick.Add([&click] { click.Press(); });
    // The overlay lies on the close button and starts empty; CloseDelay fills it while that button
    // is disabled.
    auto& loading = kit.MakeFill(dialog.close.gameObject(), "Loading", {1, 1, 1, 0.35f}, {100, 100});
    loading.fill = {engine::FillMethod::Horizontal, 0};

    auto& advert = dialog.root.AddComponent<BannerAdsKorvel>();
    advert.showAuto = false;  // the screen's openings are counted by the relay
    screen.AddComponent<BannerAdsOpening>().advert = &advert;
    // The panel is the dialog's window, not the root that carries this component, so hiding it
    // leaves the component's routines running.
    advert.panel_pnl = dialog.window;
    advert.name_txt = dialog.box.Find("TitleBand/Title")->GetComponent<engine::Text>();
    advert.icon_img = icon;
    advert.banner_img = picture;
    advert.loading_img = loading;
    advert.click_btn = click;
    advert.quit_btn = dialog.close;
    advert.pictures = &pictures;
    return advert;
}

}  // namespace Korvel::Server
