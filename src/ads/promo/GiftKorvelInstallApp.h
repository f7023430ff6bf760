#pragma once
#include <set>
#include <string>
#include <vector>

#include "ads/promo/KorvelData.h"
#include "economy/currency/CurrencyNeeded.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class UiKit;

namespace Korvel::Server {

class ItemInstallKorvel;
class PromoPictures;

/// The install-for-a-reward panel: the maker's other games, one row each; a game installed
/// through it is claimed once for `reward`. Its open button shows once a list came.
class GiftKorvelInstallApp : public engine::Component {
public:
    engine::Ref<engine::Button> uiBtn, close_btn;
    engine::Ref<engine::GameObject> root, rows;
    std::vector<Game> nowAds;
    Korvel::system::Currency::CurrencyNeeded reward;
    std::vector<engine::Ref<ItemInstallKorvel>> poolItem;
    engine::Ref<PromoPictures> pictures;

    void Show();
    void Hide();
    void ShowBtn();
    void AddReward(const std::string& _package, engine::Vec3 _pos);
    void SendDetail(const std::string& _pckage);
    /// Whether the reward for installing `package` was taken (package + "_Claimed").
    bool Claimed(const std::string& package) const;
    void MarkClaimed(const std::string& package) { claimed_.insert(package); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// The panel under `overlay` (hidden) and its open button under `buttonParent`.
    static GiftKorvelInstallApp& Build(engine::GameObject& buttonParent, engine::GameObject& overlay,
                                       const UiKit& kit, PromoPictures& pictures, const Korvel::system::Currency::CurrencyNeeded& reward);

private:
    engine::Routine FetchList();
    engine::Routine Report(std::string package);
    ItemInstallKorvel& Row(size_t index);
    /// Claimed in this run; the save pipeline writes their keys.
    std::set<std::string> claimed_;
};

}  // namespace Korvel::Server
