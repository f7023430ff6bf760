/*
 * Runs a panel that lists games and pays a reward for each installed one when it is claimed. Build
 * makes the open button and the panel; Awake hides both and wires the clicks, and Start fetches
 * the list, after which ShowBtn reveals the button. Show fills one pooled row per game, and a
 * row's claim comes back through MarkClaimed and AddReward, which pays and then reports to the
 * service. Claims gather in claimed_ and reach the plain store only when the save pipeline calls
 * the writer registered in Awake.
 */
#include "ads/promo/GiftKorvelInstallApp.h"

#include "ads/promo/ItemInstallKorvel.h"
#include "ads/promo/PromoPictures.h"
#include "economy/currency/CurrencyManager.h"
#include "frame/SavePipeline.h"
#include "frame/kit/DialogFrame.h"
#include "frame/kit/ScreenWiring.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/device/IDevicePlatform.h"
#include "platform/net/HttpClient.h"
#include "platform/store/PlainStore.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Korvel::Server {
namespace {

// The service paths begin with a slash and are appended to this without a separator, so a
// promotionUrl ending in a slash would give a double one.
std::string Base(engine::Scene& scene) {
    auto* settings = scene.Service<engine::Settings>();
    return settings ? settings->promotionUrl : std::string();
}

constexpr engine::Vec2 kRowSize{900, 170};

}  // namespace

// The set is asked first because a claim made in this run is not in the store until the pipeline
// writes it; the store answers for earlier runs.
bool GiftKorvelInstallApp::Claimed(const std::string& package) const {
    if (claimed_.count(package)) return true;
    auto* store = scene().Service<engine::PlainStore>();
    return store && store->GetInt(package + ItemInstallKorvel::ClaimedSuffix) == 1;
}

// The writer registered in Awake captures this, so its entry must not outlive the component.
void GiftKorvelInstallApp::OnDestroy() { SavePipeline::Of(scene()).Remove(*this); }

void GiftKorvelInstallApp::Awake() {
    SavePipeline::Of(scene()).Add(*this, {.name = "other games", .write = [this](const SaveTargets& t) {
        if (!t.plain) return;
        // Adds keys and never clears one, so claims stored by earlier runs stay. Saving again just
        // writes the same 1.
        for (const std::string& package : claimed_) t.plain->SetInt(package + ItemInstallKorvel::ClaimedSuffix, 1);
    }});
    if (root) root->SetActive(false);
    if (uiBtn) uiBtn->gameObject().SetActive(false);
    SetOnlyClick(uiBtn, [this] { Show(); });
    SetOnlyClick(close_btn, [this] { Hide(); });
}

void GiftKorvelInstallApp::Start() {
    // A list put into nowAds before Start is used as it is, with no request.
    if (nowAds.empty()) StartRoutine(FetchList());
    else ShowBtn();
}

// A missing client, a failed reply or an unreadable body ends the routine early, so nowAds stays
// empty and the open button stays hidden.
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

// Grows the pool until it reaches index: with 2 rows and index 4 it builds 3 more. It dereferences
// rows and the UiKit service unchecked, so callers must test both first, as Show does.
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
    // Rows are hidden first so that those beyond the current list stay off; each row's own Show
    // turns it on again.
    for (auto& row : poolItem)
        if (row) row->gameObject().SetActive(false);
    for (size_t i = 0; i < nowAds.size(); ++i) Row(i).Show(nowAds[i]);
}

void GiftKorvelInstallApp::Hide() {
    if (root) root->SetActive(false);
}

// The payment does not wait for the report, whose failure is only logged and takes nothing back.
void GiftKorvelInstallApp::AddReward(const std::string& _package, engine::Vec3 _pos) {
    if (auto* manager = Korvel::system::Currency::CurrencyManager::Instance())
        manager->AddCurrency(reward, _pos, "", "", 1);
    SendDetail(_package);
}

void GiftKorvelInstallApp::SendDetail(const std::string& _pckage) { StartRoutine(Report(_pckage)); }

// Takes the package by value because the routine suspends while the request runs; a reference
// could outlive the caller's string.
engine::Routine GiftKorvelInstallApp::Report(std::string package) {
    auto* http = scene().Service<engine::HttpClient>();
    auto* platform = scene().Service<engine::IDevicePlatform>();
    if (!http) co_return;
    const engine::Json body = GiftAds(package, platform ? platform->PackageName() : std::string());
    auto call = http->Send(
        {"POST", Base(scene()) + KorvelData::GiftReport, {{"Content-Type", "application/json"}}, body.dump()});
    while (!call->Done()) co_await engine::NextFrame{};
    // Two failures are told apart here: the request itself failing, and a reply that arrived
    // without a true "Success".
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
    const engine::Vec2 size{960, 1400};
    // The component stays on the frame's active root: it fetches the list at start.
    DialogFrame dialog = DialogFrame::Make(overlay, kit, "OtherGamesPanel", "بازی‌های دیگر ما", size);
    auto& hint = kit.MakeLabel(dialog.box, "Hint", "هر بازی را نصب کن و جایزه‌اش را بگیر", theme.Size("textNormal"),
                               theme.Color("textDim"), {size.x - 60, 80});
    // The hint starts 10 under the title and is 80 high, so it ends at 90; the list below starts
    // at 100, which leaves a gap of 10.
    UiKit::Place(hint.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -DialogFrame::TitleHeight - 10}, {size.x - 60, 80});
    const engine::Vec2 listSize{kRowSize.x, size.y - 260};
    engine::GameObject& list = kit.MakeRect(dialog.box, "Games", listSize);
    UiKit::Place(list, {0.5f, 1}, {0.5f, 1}, {0, -DialogFrame::TitleHeight - 100}, listSize);
    auto& column = list.AddComponent<engine::VerticalLayoutGroup>();
    column.spacing = theme.Size("spacing");
    column.childAlignment = engine::TextAnchor::UpperCenter;

    auto& panel = dialog.root.AddComponent<GiftKorvelInstallApp>();
    panel.uiBtn = open;
    panel.close_btn = dialog.close;
    // root is the inner window, not the object that carries this component. Hide can therefore
    // switch it off while the component stays active and its routines go on.
    panel.root = dialog.window;
    panel.rows = list;
    panel.reward = reward;
    panel.pictures = &pictures;
    return panel;
}

}  // namespace Korvel::Server
