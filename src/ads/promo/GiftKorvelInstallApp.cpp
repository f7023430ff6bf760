#include "ads/promo/GiftKorvelInstallApp.h"

#include "ads/promo/ItemInstallKorvel.h"
#include "ads/promo/PromoPictures.h"
#include "economy/currency/CurrencyManager.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/device/IDevicePlatform.h"
#include "platform/net/HttpClient.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Korvel::Server {
namespace {

std::string Base(engine::Scene& scene) {
    auto* settings = scene.Service<engine::Settings>();
    return settings ? settings->promotionUrl : std::string();
}

constexpr engine::Vec2 kRowSize{900, 170};

}  // namespace

void GiftKorvelInstallApp::Awake() {
    if (root) root->SetActive(false);
    if (uiBtn) {
        uiBtn->gameObject().SetActive(false);
        uiBtn->onClick.Clear();
        uiBtn->onClick.Add([this] { Show(); });
    }
    if (close_btn) {
        close_btn->onClick.Clear();
        close_btn->onClick.Add([this] { Hide(); });
    }
}

void GiftKorvelInstallApp::Start() {
    if (nowAds.empty()) StartRoutine(FetchList());
    else ShowBtn();
}

engine::Routine GiftKorvelInstallApp::FetchList() {
    auto* http = scene().Service<engine::HttpClient>();
    if (!http) co_return;
    auto call = http->Send({"GET", Base(scene()) + KorvelData::GameList, {}, ""});
    while (!call->Done()) co_await engine::NextFrame{};
    if (!call->Reply().Succeeded()) co_return;
    if (auto games = ReadGameList(call->Reply().body)) {
        nowAds = std::move(*games);
        ShowBtn();
    }
}

void GiftKorvelInstallApp::ShowBtn() {
    if (uiBtn) uiBtn->gameObject().SetActive(true);
}

ItemInstallKorvel& GiftKorvelInstallApp::Row(size_t index) {
    while (poolItem.size() <= index) {
        const UiKit* kit = scene().Service<UiKit>();
        ItemInstallKorvel& row = ItemInstallKorvel::Build(*rows, *kit, kRowSize);
        row.owner = this;
        row.pictures = pictures;
        poolItem.emplace_back(&row);
    }
    return *poolItem[index];
}

void GiftKorvelInstallApp::Show() {
    if (root) root->SetActive(true);
    if (!rows || !scene().Service<UiKit>()) return;
    for (auto& row : poolItem)
        if (row) row->gameObject().SetActive(false);
    for (size_t i = 0; i < nowAds.size(); ++i) Row(i).Show(nowAds[i]);
}

void GiftKorvelInstallApp::Hide() {
    if (root) root->SetActive(false);
}

void GiftKorvelInstallApp::AddReward(const std::string& _package, engine::Vec3 _pos) {
    if (auto* manager = Korvel::system::Currency::CurrencyManager::Instance())
        manager->AddCurrency(reward, _pos, "", "", 1);
    SendDetail(_package);
}

void GiftKorvelInstallApp::SendDetail(const std::string& _pckage) { StartRoutine(Report(_pckage)); }

engine::Routine GiftKorvelInstallApp::Report(std::string package) {
    auto* http = scene().Service<engine::HttpClient>();
    auto* platform = scene().Service<engine::IDevicePlatform>();
    if (!http) co_return;
    const engine::Json body = GiftAds(package, platform ? platform->PackageName() : std::string());
    auto call = http->Send(
        {"POST", Base(scene()) + KorvelData::GiftReport, {{"Content-Type", "application/json"}}, body.dump()});
    while (!call->Done()) co_await engine::NextFrame{};
    if (!call->Reply().Succeeded()) engine::Log::Info("Promotion: the install report failed");
    else if (!ReportAccepted(call->Reply().body)) engine::Log::Warning("Error!");
    else engine::Log::Info("Null Action");
}

GiftKorvelInstallApp& GiftKorvelInstallApp::Build(engine::GameObject& buttonParent, engine::GameObject& overlay,
                                                  const UiKit& kit, PromoPictures& pictures,
                                                  const Korvel::system::Currency::CurrencyNeeded& reward) {
    const UiTheme& theme = kit.theme();
    const engine::Vec2 buttonSize{440, theme.Size("buttonHeight")};
    auto& open = kit.MakeButton(buttonParent, "OtherGames", "بازی‌های دیگر ما", theme.Color("buttonBlue"), buttonSize,
                                "gift", 38);
    // The component stays active (it fetches the list at start); `root` shows and hides.
    engine::GameObject& holder = kit.MakeRect(overlay, "OtherGamesPanel", {0, 0});
    UiKit::Fill(holder);
    engine::GameObject& window = kit.MakeRect(holder, "Window", {0, 0});
    UiKit::Fill(window);
    auto& dim = kit.MakeFill(window, "Dim", theme.Color("shadow"), {0, 0});
    UiKit::Fill(dim.gameObject());
    const engine::Vec2 size{960, 1400};
    auto& box = kit.MakePanel(window, "Panel", theme.Color("panel"), size);
    UiKit::Place(box.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    auto& title = kit.MakeLabel(box.gameObject(), "Title", "بازی‌های دیگر ما", theme.Size("textTitle"),
                                theme.Color("accent"), {size.x - 300, 130}, engine::HAlign::Center, true, true);
    UiKit::Place(title.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {size.x - 300, 130});
    auto& hint = kit.MakeLabel(box.gameObject(), "Hint", "هر بازی را نصب کن و جایزه‌اش را بگیر", theme.Size("textNormal"),
                               theme.Color("textDim"), {size.x - 60, 80});
    UiKit::Place(hint.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -130}, {size.x - 60, 80});
    auto& close = kit.MakeButton(box.gameObject(), "Close", "", theme.Color("buttonRed"), {100, 100}, "close");
    UiKit::Place(close.gameObject(), {0, 1}, {0, 1}, {20, -15}, {100, 100});
    engine::GameObject& list = kit.MakeRect(box.gameObject(), "Games", {kRowSize.x, size.y - 260});
    UiKit::Place(list, {0.5f, 1}, {0.5f, 1}, {0, -230}, {kRowSize.x, size.y - 260});
    auto& column = list.AddComponent<engine::VerticalLayoutGroup>();
    column.spacing = theme.Size("spacing");
    column.childAlignment = engine::TextAnchor::UpperCenter;

    auto& panel = holder.AddComponent<GiftKorvelInstallApp>();
    panel.uiBtn = open;
    panel.close_btn = close;
    panel.root = window;
    panel.rows = list;
    panel.reward = reward;
    panel.pictures = &pictures;
    return panel;
}

}  // namespace Korvel::Server
