#pragma once
#include "ads/promo/KorvelData.h"
#include "economy/currency/CurrencyNeeded.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace engine

class UiKit;

namespace Korvel::Server {

class GiftKorvelInstallApp;
class PromoPictures;

/// One row of the install-for-reward panel: install (not installed yet), claim (installed,
/// reward not taken) or play (claimed). "_Claimed" keeps it on play across runs.
class ItemInstallKorvel : public engine::Component {
public:
    static constexpr const char* ClaimedSuffix = "_Claimed";

    Game game;
    engine::Ref<engine::UiImage> icon_img;
    engine::Ref<engine::Text> name_txt, rewardInstall, rewardClaim;
    engine::Ref<engine::GameObject> instal_Obj, claim_Obj, play_Obj;
    engine::Ref<engine::Button> download_btn, claim_btn, play_btn;
    engine::Ref<GiftKorvelInstallApp> owner;
    engine::Ref<PromoPictures> pictures;
    bool iconLoaded = false;

    void Show(const Game& _game);
    void Install();
    void Claim();
    void Play();
    void OpenApp(const std::string& packageName);
    bool Claimed() const;

    void Start() override;
    void OnApplicationFocus(bool focused) override;

    static ItemInstallKorvel& Build(engine::GameObject& parent, const UiKit& kit, engine::Vec2 size);
};

}  // namespace Korvel::Server
