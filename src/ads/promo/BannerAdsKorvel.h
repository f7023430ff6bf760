#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ads/promo/KorvelData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace engine

class UiKit;

namespace Korvel::Server {

class PromoPictures;

enum class TypeDevice { LandScape = 0, Portrait = 1 };
enum class Category { Casual = 0, Action = 1 };

/// The house advert of the maker's other games: on every `countShow`-th opening of the
/// screen that carries it, a game not installed yet is shown with its picture; views,
/// clicks and later installs are reported to the cross-promotion service.
class BannerAdsKorvel : public engine::Component {
public:
    static constexpr const char* ClickedKey = "ClickedGame";

    bool showAuto = true;
    int countShow = 5;
    TypeDevice type = TypeDevice::Portrait;
    Category category = Category::Casual;
    float delayClose = 2;
    engine::Ref<engine::GameObject> panel_pnl;
    engine::Ref<engine::Text> name_txt;
    engine::Ref<engine::UiImage> icon_img, banner_img, loading_img;
    engine::Ref<engine::Button> click_btn, quit_btn;
    engine::Ref<PromoPictures> pictures;
    bool click = false;
    std::vector<Game> nowAds;
    int index = -1;
    std::string nameAds;
    int cash = 0;

    void Show();
    void ShowAds();
    void ClickAds();
    void QuitAds();
    void ChekInstall();
    void SendDetail(const std::string& _pckage, bool _view, bool _click, bool _install,
                    std::function<void()> _action = {});
    /// Whether the platform reports the package installed (a name is trimmed first).
    static bool CheckAppExistInAndroid(engine::Scene& scene, const std::string& packageName);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

    /// The advert's panel under `overlay` (hidden until it shows), with the component on an
    /// object that stays active, so reports and the install check at focus run while the
    /// screen is closed; `screen` counts each of its openings (BannerAdsOpening).
    static BannerAdsKorvel& Build(engine::GameObject& screen, engine::GameObject& overlay, const UiKit& kit,
                                  PromoPictures& pictures);

private:
    engine::Routine Advert();
    engine::Routine Report(engine::Json body, std::function<void()> action);
    engine::Routine CloseDelay();
    std::string Base() const;
    /// ClickedKey's value: read at start, written by the save pipeline.
    std::string clicked_;
};

/// Counts the openings of the screen it is on for the advert (which lives elsewhere).
class BannerAdsOpening : public engine::Component {
public:
    engine::Ref<BannerAdsKorvel> advert;
    void OnEnable() override {
        if (advert) advert->Show();
    }
};

}  // namespace Korvel::Server
