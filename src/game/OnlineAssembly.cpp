/*
 * Builds the online side of the game scene, attaching everything to objects found by name under
 * the canvas and to a few new ones. The server object with its user login comes first, then the
 * ranking, the promotion and the rate prompt. The ranking step looks the server object up in the
 * scene to hand it the online board, so that order matters. Missing anchors cost only the part
 * that needs them, except the canvas and the managers object, without which nothing is built.
 */
#include "game/OnlineAssembly.h"

#include "ads/promo/BannerAdsKorvel.h"
#include "ads/promo/GiftKorvelInstallApp.h"
#include "ads/promo/PromoPictures.h"
#include "battle/campaign/LevelManager.h"
#include "frame/kit/UiKit.h"
#include "game/GameServices.h"
#include "online/leaderboard/LeaderBord.h"
#include "online/leaderboard/LeaderBordPanel.h"
#include "online/leaderboard/SubmitUserName_Panel.h"
#include "online/rate/Rate.h"
#include "online/server/GameCenter.h"
#include "online/server/LeaderBord.h"
#include "online/server/UserController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

using Korvel::system::Server::GameCenter;

// Cups grow with the campaign: ten for every level the place is past the first.
int CampaignCups(engine::Scene& scene, const LevelManager* campaign) {
    // With the place at stage 2 and level index 3, and ten levels in each of the first two stages,
    // this gives 3 + 10 + 10 = 23 levels, so 230 cups. Both indexes count from zero, so the very
    // first level gives none.
    const LevelManagerStatics& place = LevelManager::Place(scene);
    int levels = place._Indexlvl;
    // Without a campaign the earlier stages can't be counted, and only the level index within the
    // current stage earns cups. The size check keeps a stage index beyond the list from reading
    // past its end.
    if (campaign)
        for (int stage = 0; stage < place._IndexStage && size_t(stage) < campaign->stages.size(); ++stage)
            levels += int(campaign->stages[size_t(stage)].levels.size());
    return levels * 10;
}

void BuildRanking(engine::Scene& scene, GameServices& services, engine::GameObject& canvas, const UiKit& kit) {
    const UiTheme& theme = kit.theme();
    engine::GameObject* header = canvas.Find("MainMenu/Header");
    // Leaving here skips the boards as well as the button, since the ranking board needs the
    // button and its label wired below.
    if (!header) {
        engine::Log::Error("Online: the main menu has no header for the ranking");
        return;
    }
    // At the left end of the currency row: the rank under a cup.
    const engine::Vec2 size{126, 120};
    auto& button = kit.MakeButton(*header, "Ranking", "0", theme.Color("panel"), size, "", 30);
    UiKit::Place(button.gameObject(), {0, 1}, {0, 1}, {12, -15}, size);
    auto& cup = kit.MakeIcon(button.gameObject(), "Cup", "trophy", {56, 56});
    UiKit::Place(cup.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -6}, {56, 56});
    if (engine::GameObject* label = button.gameObject().Find("Text"))
        UiKit::Place(*label, {0.5f, 0}, {0.5f, 0}, {0, 6}, {size.x - 10, 50});
    engine::Text* rankText = nullptr;
    // The label shows "0" until the board writes a rank into it; the pointer stays null if the
    // button has no text child.
    if (engine::GameObject* label = button.gameObject().Find("Text")) rankText = label->GetComponent<engine::Text>();

    engine::GameObject& holder = canvas.CreateChild("Ranking");
    UiKit::Fill(holder);
    auto& board = holder.AddComponent<LeaderBord>();
    board.Use(services.leaderboard);
    engine::Ref<LevelManager> campaign = scene.FindObjectOfType<LevelManager>(true);
    // Cups are counted anew at each call, so the board follows the campaign's progress instead of
    // keeping the value from build time. The scene is captured by reference and must outlive the
    // board.
    board.cupCount = [&scene, campaign] { return CampaignCups(scene, campaign.get()); };
    board.showLeaderBord_btn = button;
    board.rankMenuShower_txt = rankText;
    board.panel = &LeaderBordPanel::Build(holder, kit, board);
    board.userName_Panel = &SubmitUserName_Panel::Build(holder, kit, board);

    auto& online = Korvel::system::Server::LeaderBord::Build(holder, kit);
    online.leages = services.onlineLeagues;
    // Works only because the server object was created before this step; otherwise the search
    // finds nothing and the server side stays without a board to fill.
    if (GameCenter* center = scene.FindObjectOfType<GameCenter>(true)) center->leaderBord = &online;
    // The box is looked up by its path under the holder, so the leaderboard panel must already be
    // built. Renaming a part of that path would drop the button without a message.
    if (engine::GameObject* box = holder.Find("LeaderBordPanel/Window/Panel")) {
        const engine::Vec2 onlineSize{300, 100};
        auto& open = kit.MakeButton(*box, "Online", "آنلاین", theme.Color("buttonBlue"), onlineSize, "rank", 38);
        UiKit::Place(open.gameObject(), {1, 1}, {1, 1}, {-20, -15}, onlineSize);
        open.onClick.Add([&online] { online.ShowLeaderBordTest(); });
    }
}

void BuildPromotion(engine::Scene& scene, GameServices& services, engine::GameObject& canvas,
                    engine::GameObject& managers, const UiKit& kit) {
    auto& pictures = managers.AddComponent<Korvel::Server::PromoPictures>();
    engine::GameObject& overlay = canvas.CreateChild("Promotion");
    UiKit::Fill(overlay);
    engine::GameObject* shop = canvas.Find("MainMenu/Main/ShopPage/Root");
    engine::GameObject* content = canvas.Find("MainMenu/Main/ShopPage/Root/Content");
    // The advert sits on the shop page itself and the gift in its content, so both are needed. On
    // this way out the picture component and the empty overlay already exist and stay.
    if (!shop || !content) {
        engine::Log::Error("Online: the shop page has no place for the other games");
        return;
    }
    auto& advert = Korvel::Server::BannerAdsKorvel::Build(*shop, overlay, kit, pictures);
    advert.countShow = services.promotion.countShow;
    advert.delayClose = services.promotion.delayClose;
    auto& gift = Korvel::Server::GiftKorvelInstallApp::Build(*content, overlay, kit, pictures, services.promotion.reward);
    if (gift.uiBtn) UiKit::Place(gift.uiBtn->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 20}, {440, 120});
    (void)scene;
}

}  // namespace

void BuildOnline(engine::Scene& scene, GameServices& services) {
    const UiKit& kit = *scene.Service<UiKit>();
    engine::GameObject* canvas = scene.FindObject("Canvas");
    engine::GameObject* managers = scene.FindObject("Managers");
    if (!canvas || !managers) return;

    engine::GameObject& server = scene.CreateObject("GameCenter");
    auto& user = server.AddComponent<Korvel::system::Server::UserController>();
    server.AddComponent<GameCenter>().user = &user;

    BuildRanking(scene, services, *canvas, kit);
    BuildPromotion(scene, services, *canvas, *managers, kit);

    auto& rate = Korvel::Controller::Rate::Rate::Build(*canvas, kit, services.rate);
    // The level manager decides when to ask for a rating; it gets only this hook and need not know
    // the prompt's type. Without a level manager the prompt is built but nothing here opens it.
    if (auto* level = scene.FindObjectOfType<LevelManager>(true)) level->rateShow = [&rate] { rate.Show(); };
}
