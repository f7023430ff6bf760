#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/numeric/BigDouble.h"

class UiKit;
namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace engine
namespace Korvel::system::Currency {
class CurrencyGroupShower_Item;
}
namespace Korvel::Tool::Upgrade {

class UpgradeData;

/// One upgrade shown whole: its picture, name, values, price and buy button. The button
/// is pressable exactly when the price is affordable (re-checked on every balance change
/// of the price's currency while enabled); at the last level it reads "Max".
class UpgradeSingle : public engine::Component {
public:
    static constexpr const char* MaxText = "Max";

    UpgradeData* data = nullptr;
    engine::Ref<engine::UiImage> icon_img;
    engine::Ref<engine::Text> name_txt;
    std::vector<engine::Ref<engine::Text>> value_txt;
    engine::Ref<Korvel::system::Currency::CurrencyGroupShower_Item> price;
    engine::Ref<engine::Button> upgrade_btn;
    /// After a bought level (the game frame saves; the hero takes the new values).
    std::function<void()> upgraded;

    void Show(UpgradeData* upgrade);
    void Upgrade();
    void UpdateBtn();

    void OnEnable() override;
    void OnDisable() override;

    /// The merge feature's panel (تکامل): a dialog over the dimmed screen, hidden, whose
    /// UIBase on "MergePanel" shows and hides it.
    static UpgradeSingle& BuildMergePanel(engine::GameObject& canvas, const UiKit& kit);

private:
    void Listen(bool on);
    engine::Callback<BigDouble> balanceChanged_;
    int listening_ = -1;  ///< the currency listened to, -1 none
};

}  // namespace Korvel::Tool::Upgrade
