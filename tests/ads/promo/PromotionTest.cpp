/*
 * Drives the cross-promotion banner, its picture cache and the install-for-reward panel against a
 * local HTTP server. `Answer` plays the service, `Build` makes the scene objects, and the tests
 * open the shop screen and run frames until requests and pictures have come through. What the
 * client did is read from three places: the panel and its images, the requests the server counted,
 * and the values left in the stores. `Restart` followed by `Build` stands for a new run of the
 * game, with the server and its counts carried over.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ads/promo/BannerAdsKorvel.h"
#include "ads/promo/GiftKorvelInstallApp.h"
#include "ads/promo/ItemInstallKorvel.h"
#include "ads/promo/PromoPictures.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/currency/CurrencyTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/OnlineScene.h"
#include "support/TempFolder.h"

namespace {

using namespace Korvel::Server;
using Server = LoopbackHttpServer;

// Encodes by saving a picture to a temporary folder and reading the file back. `in` is declared
// after `folder`, so it is closed before the folder object is destroyed.
std::string PngBytes(int width, int height) {
    TempFolder folder;
    engine::Image(width, height, {200, 40, 40, 255}).SavePng((folder / "p.png").string());
    std::ifstream in(folder / "p.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The service lists two games (the second is this game itself) and serves their pictures.
class PromotionTest : public ::testing::Test {
protected:
    PromotionTest() {
        online.settings.promotionUrl = server.Base();
        online.OpenStores();
        Build();
    }
    // Each picture address has its own second-to-last segment (run-icon, run-p, run-l, forge), the
    // part `PromoPictures::CacheName` takes as the name; two addresses sharing it would share a
    // cache name.
    std::string GameList() const {
        const std::string b = server.Base();
        return R"({"Success":true,"Message":"","Data":[)"
               R"({"ID":1,"GameName":"Castle Run","Link":"https://example.org/run","Icon":")" + b +
               R"(/pic/run-icon/i.png","PhotoP":")" + b + R"(/pic/run-p/p.png","PhotoL":")" + b +
               R"(/pic/run-l/l.png","Package":"com.korvel.run","Category":"Action"},)"
               R"({"ID":2,"GameName":"Forge","Package":"com.korvel.forge","Icon":")" + b + R"(/pic/forge/i.png"}]})";
    }
    // The order matters: the game list also starts with "/api/", so it must be matched before the
    // general case, which answers the click, install and gift reports with `reportReply`.
    Server::Response Answer(const Server::Request& r) {
        if (r.target == "/api/Game/Get") return listReply.body.empty() ? Server::Response{200, GameList()} : listReply;
        if (r.target.rfind("/pic/", 0) == 0) return {200, PngBytes(40, 30), "image/png"};
        if (r.target.rfind("/api/", 0) == 0) return {200, reportReply};
        return {404, ""};
    }
    // Makes new objects and points the fixture's pointers at them. After a `Restart` it must run
    // before `advert`, `pictures` or `shop` is used again, and values set on the old advert, such
    // as `countShow`, have to be set anew.
    void Build() {
        auto scope = online.scene->Construct();
        engine::GameObject& managers = online.scene->CreateObject("Managers");
        pictures = &managers.AddComponent<PromoPictures>();
        engine::GameObject& holder = online.scene->CreateObject("HouseAdvert");
        engine::GameObject& panel = holder.CreateChild("Window");
        advert = &holder.AddComponent<BannerAdsKorvel>();
        advert->showAuto = false;
        engine::GameObject& screen = online.scene->CreateObject("Shop");
        screen.AddComponent<BannerAdsOpening>().advert = advert;
        shop = &screen;
        advert->panel_pnl = panel;
        advert->banner_img = panel.CreateChild("Banner").AddComponent<engine::UiImage>();
        advert->icon_img = panel.CreateChild("Icon").AddComponent<engine::UiImage>();
        advert->name_txt = panel.CreateChild("Name").AddComponent<engine::Text>();
        advert->quit_btn = panel.CreateChild("Quit").AddComponent<engine::Button>();
        advert->click_btn = panel.CreateChild("Click").AddComponent<engine::Button>();
        advert->pictures = pictures;
        panel.SetActive(false);
        // The screen starts closed, so the first activation in `Open` is a real change of state.
        screen.SetActive(false);
    }
    // Opens the screen that carries the advert `times` times.
    void Open(int times) {
        for (int i = 0; i < times; ++i) {
            // Switched off first, because activating a screen that is already open would not be
            // another opening.
            shop->SetActive(false);
            shop->SetActive(true);
            online.Frame();
        }
    }
    bool AdvertShown() {
        const bool shown = online.FramesUntil([&] { return advert->panel_pnl->activeSelf(); }, 300);
        // On a timeout the captured log is added to the test's failures, as the client's own
        // messages are the best hint at which step stopped.
        if (!shown)
            for (const auto& line : log.lines) ADD_FAILURE() << line;
        return shown;
    }
    // Declared first, so it records while the server and scene are built and is destroyed after
    // them.
    LogCapture log;

    Server::Response listReply;
    std::string reportReply = R"({"Success":true,"Data":{"GameName":"x","View":1}})";
    // The handler reads `listReply` and `reportReply` at each request, so a test can change a
    // reply midway. Both must stay declared above the server: they are then constructed before it
    // and outlive it.
    Server server{[this](const Server::Request& r) { return Answer(r); }};
    OnlineScene online;
    PromoPictures* pictures = nullptr;
    BannerAdsKorvel* advert = nullptr;
    engine::GameObject* shop = nullptr;
};

// Leaves `countShow` at the component's own default, which is what makes the fifth opening the one
// that counts; the other banner tests that expect a showing set it to 1.
TEST_F(PromotionTest, EveryFifthOpeningShowsTheAdvertOfAGameNotInstalled) {
    Open(4);
    // Time for a wrongly triggered advert to load and appear before its absence is checked.
    online.Frames(90);
    EXPECT_FALSE(advert->panel_pnl->activeSelf());
    Open(1);
    ASSERT_TRUE(AdvertShown());
    EXPECT_EQ(advert->nameAds, "Castle Run");
    // The width `Answer` gives its pictures, so the banner holds the downloaded one.
    EXPECT_EQ(advert->banner_img->sprite.rect.w, 40);
    advert->QuitAds();
    // After closing, a full round of five is needed again. The list names four pictures, but over
    // both showings only two are fetched.
    Open(5);
    ASSERT_TRUE(AdvertShown());
    EXPECT_EQ(server.Count("/api/Game/Get"), 1);  // the list is kept for the run
    EXPECT_EQ(server.Count("/pic/"), 2);           // each picture downloaded once, then cached
}

TEST_F(PromotionTest, AListOfInstalledGamesShowsNothingAndIsFetchedAgainNextTime) {
    online.platformConfig.installedPackages = {"com.korvel.run", "com.korvel.forge"};
    // The constructor has already opened the stores and built the scene, so both are repeated with
    // the new installed packages.
    online.OpenStores();
    Build();
    advert->countShow = 1;
    Open(1);
    online.FramesUntil([&] { return server.Count("/api/Game/Get") == 1; });
    // The server counts a request before the client has handled the reply, so these frames let the
    // list be read and filtered.
    online.Frames(120);
    EXPECT_FALSE(advert->panel_pnl->activeSelf());
    EXPECT_TRUE(advert->nowAds.empty());
    Open(1);
    EXPECT_TRUE(online.FramesUntil([&] { return server.Count("/api/Game/Get") == 2; }, 300));
}

TEST_F(PromotionTest, ACachedPictureShowsWithoutARequestAfterARestart) {
    advert->countShow = 1;
    Open(1);
    ASSERT_TRUE(AdvertShown());
    const int downloads = server.Count("/pic/");
    // The server keeps its counts over the restart, so an unchanged number of picture requests
    // means the pictures came from the cache.
    online.Restart();
    Build();
    advert->countShow = 1;
    Open(1);
    ASSERT_TRUE(AdvertShown());
    EXPECT_EQ(server.Count("/pic/"), downloads);
    EXPECT_EQ(advert->banner_img->sprite.rect.w, 40);
    EXPECT_EQ(advert->banner_img->sprite.rect.h, 30);
}

// Follows one package through the stored `ClickedKey`: written by the click, kept while the game
// is not installed and while the service refuses the report, and cleared once the install report
// is accepted.
TEST_F(PromotionTest, AClickOpensTheGameAndItsInstallIsReportedOnceAtTheNextFocus) {
    advert->countShow = 1;
    Open(1);
    ASSERT_TRUE(AdvertShown());
    advert->ClickAds();
    online.Save();
    EXPECT_EQ(online.plain->GetString(BannerAdsKorvel::ClickedKey), "com.korvel.run");
    online.FramesUntil([&] { return server.Count("/api/BannerAds") == 1; });
    const auto clickReport = server.Received().back();
    EXPECT_EQ(clickReport.body, R"({"Package":"com.korvel.run","View":true,"Click":true,"Install":false})");

    advert->OnApplicationFocus(true);  // not installed yet: nothing reported
    online.Frames(20);
    EXPECT_EQ(server.Count("/api/BannerAds"), 1);

    // The service will refuse the next report. The game is now installed and the run restarted, so
    // the install can only be recognised from the stored key.
    reportReply = R"({"Success":false})";
    online.platformConfig.installedPackages = {"com.korvel.run"};
    online.Restart();
    Build();
    online.Frame();
    advert->OnApplicationFocus(true);
    ASSERT_TRUE(online.FramesUntil([&] { return log.Has("Error!"); }));
    online.Save();
    EXPECT_EQ(online.plain->GetString(BannerAdsKorvel::ClickedKey), "com.korvel.run");  // refused: kept
    reportReply = R"({"Success":true})";
    advert->OnApplicationFocus(true);
    // Saving inside the condition brings the store up to date on each frame, so the wait ends once
    // the cleared key has been written.
    ASSERT_TRUE(online.FramesUntil([&] {
        online.Save();
        return online.plain->GetString(BannerAdsKorvel::ClickedKey).empty();
    }));
    // One click report, one refused install report and one accepted.
    EXPECT_EQ(server.Count("/api/BannerAds"), 3);
    EXPECT_EQ(server.Received().back().body, R"({"Package":"com.korvel.run","View":false,"Click":false,"Install":true})");
}

TEST_F(PromotionTest, BadRepliesShowNothingAndStoreNothing) {
    const Server::Response replies[] = {{500, "{}"},
                                        {200, "{not json"},
                                        {200, R"({"Success":false,"Data":[]})"},
                                        {200, R"({"Success":true,"Data":{"ID":1}})"},
                                        {200, "", "application/json", 0, std::size_t(100) << 20}};
    for (const auto& reply : replies) {
        listReply = reply;
        // A new run for each reply, so that nothing remembered from the previous one can decide
        // the result.
        online.Restart();
        Build();
        advert->countShow = 1;
        Open(1);
        online.FramesUntil([&] { return server.Count("/api/Game/Get") > 0; });
        // The request count adds up over the loop and is already above zero from the second reply
        // on, so these frames give the client its time to handle the reply.
        online.Frames(100);
        EXPECT_FALSE(advert->panel_pnl->activeSelf());
        EXPECT_TRUE(advert->nowAds.empty());
    }
    online.Save();
    EXPECT_EQ(online.plain->GetString(BannerAdsKorvel::ClickedKey), "");
}

// The name is the path segment before the file name, with the query ignored:
// ".../a/run-2_x/p.png?size=2" gives "run-2_x". An address with no folder, an empty segment, a dot
// segment or an encoded slash gives no name, so such text never becomes a cache name.
TEST(PromoPicturesTest, CacheNamesAreThePlainSecondToLastSegmentOrNone) {
    struct Case {
        const char* url;
        const char* name;  // nullptr: refused
    };
    for (const Case& c : {Case{"https://cdn.example/games/run/p.png", "run"},
                          Case{"https://cdn.example/a/run-2_x/p.png?size=2", "run-2_x"},
                          Case{"https://cdn.example/../p.png", nullptr},
                          Case{"https://cdn.example/a/..%2F..%2Fsettings/p.png", nullptr},
                          Case{"https://cdn.example/a/./p.png", nullptr},
                          Case{"https://cdn.example/p.png", nullptr},
                          Case{"https://cdn.example/a//p.png", nullptr},
                          Case{"p.png", nullptr}}) {
        const auto name = PromoPictures::CacheName(c.url);
        // `value_or` turns an unexpected refusal into a readable mismatch instead of reading an
        // empty optional. In the other branch `*name` is evaluated only when the check fails, that
        // is, when there is a name.
        if (c.name) EXPECT_EQ(name.value_or("<none>"), c.name) << c.url;
        else EXPECT_FALSE(name) << c.url << " gave " << *name;
    }
}

// The install-for-reward panel.
class GiftTest : public PromotionTest {
protected:
    // Call after `Build`, whose `pictures` it hands to the panel. The services are registered
    // before the currency manager is created, and the inner block ends the first construction
    // scope before the second begins.
    void BuildGift() {
        online.scene->SetService<Korvel::ISaveBlob>(&blob);
        online.scene->SetService<engine::IAnalytics>(&analytics);
        {
            auto scope = online.scene->Construct();
            online.scene->CreateObject("CurrencyManager")
                .AddComponent<Korvel::system::Currency::CurrencyManager>()
                .data = TestCurrencies();
        }
        auto scope = online.scene->Construct();
        engine::GameObject& holder = online.scene->CreateObject("Gift");
        engine::GameObject& window = holder.CreateChild("Window");
        gift = &holder.AddComponent<GiftKorvelInstallApp>();
        gift->root = window;
        gift->rows = window.CreateChild("Rows");
        gift->uiBtn = holder.CreateChild("Open").AddComponent<engine::Button>();
        gift->reward = Korvel::system::Currency::CurrencyNeeded(1, BigDouble(20.0));
        gift->pictures = pictures;
    }
    // Asks for the balance with a zero amount of currency 1, the currency of the gift's reward. It
    // needs the manager that `BuildGift` creates.
    double Gems() {
        return Korvel::system::Currency::CurrencyManager::Instance()
            ->CountCurrency(Korvel::system::Currency::CurrencyNeeded(1, BigDouble(0.0)))
            .ToDouble();
    }
    FakeBlob blob;
    RecordingAnalytics analytics;
    GiftKorvelInstallApp* gift = nullptr;
};

TEST_F(GiftTest, ClaimingPaysOnceAndTheRowStaysOnPlayAfterARestart) {
    online.platformConfig.installedPackages = {"com.korvel.run"};
    online.OpenStores();
    Build();
    BuildGift();
    online.Frame();
    EXPECT_FALSE(gift->uiBtn->gameObject().activeSelf());
    ASSERT_TRUE(online.FramesUntil([&] { return gift->uiBtn->gameObject().activeSelf(); }));
    // Both games are listed, this game's own included; hiding that one is left to the row.
    // Asserted because entries 0 and 1 are used below.
    ASSERT_EQ(gift->nowAds.size(), 2u);
    // Rows are built by the kit in the game; here the row is plain objects.
    engine::GameObject& rowObject = gift->rows->CreateChild("Row");
    auto& row = rowObject.AddComponent<ItemInstallKorvel>();
    row.instal_Obj = rowObject.CreateChild("Install");
    row.claim_Obj = rowObject.CreateChild("Claim");
    row.play_Obj = rowObject.CreateChild("Play");
    row.owner = gift;
    row.Show(gift->nowAds[0]);
    EXPECT_TRUE(row.claim_Obj->activeSelf());
    const double before = Gems();
    row.Claim();
    // The second claim must neither pay nor report: the balance rises by 20, not 40, and one gift
    // report is sent.
    row.Claim();
    EXPECT_DOUBLE_EQ(Gems(), before + 20);
    EXPECT_TRUE(row.play_Obj->activeSelf());
    EXPECT_FALSE(row.claim_Obj->activeSelf());
    online.FramesUntil([&] { return server.Count("/api/GiftAds") >= 1; });
    // Time for a second report to arrive, if one had been sent.
    online.Frames(10);
    EXPECT_EQ(server.Count("/api/GiftAds"), 1);
    EXPECT_EQ(server.Received().back().body, R"({"Package":"com.korvel.run","Shower":"com.korvel.forge"})");

    // This game's own entry never shows.
    row.Show(gift->nowAds[1]);
    EXPECT_FALSE(rowObject.activeSelf());

    // Only `Build` runs this time, with no gift panel, and the new row has no owner. Its Play
    // state therefore has to come from what was kept of the claim, looked up with nothing but the
    // package name.
    online.Restart();
    Build();
    engine::GameObject& again = online.scene->CreateObject("Row");
    auto& restored = again.AddComponent<ItemInstallKorvel>();
    restored.instal_Obj = again.CreateChild("Install");
    restored.claim_Obj = again.CreateChild("Claim");
    restored.play_Obj = again.CreateChild("Play");
    Game run;
    run.Package = "com.korvel.run";
    restored.Show(run);
    EXPECT_TRUE(restored.play_Obj->activeSelf());
}

}  // namespace
