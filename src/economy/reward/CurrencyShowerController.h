#pragma once
#include "economy/currency/CurrencyNeeded.h"
#include "economy/currency/ICurrencyShower.h"
#include "platform/core/Ref.h"

class UiKit;
namespace engine {
class GameObject;
class Text;
class UiImage;
}  // namespace engine

namespace Korvel::system::Currency {

/// A balance display: shows its currency's balance and counts toward every new balance in
/// about `time` seconds (changes to less than 5 show at once). While active it is
/// registered on its currency, so flying reward icons aim at it.
class CurrencyShowerController : public ICurrencyShower {
public:
    bool set = false;  ///< counting
    BigDouble nowCount;
    BigDouble targetCount;
    float time = 2;
    BigDouble speed;  ///< added per frame
    engine::Ref<engine::UiImage> icon_img;
    CurrencyName currency;
    engine::Ref<engine::Text> shower_Txt;

    /// One item of the currency bar under `parent`: a panel with the icon and the balance.
    static CurrencyShowerController& Build(engine::GameObject& parent, const UiKit& kit, SpecialData::NameCurrency kind);

    void Init(const BigDouble& value);
    void UpdateValue(BigDouble value);
    engine::Vec3 posShow() const override;
    /// Names the display's object after its currency kind.
    void ChangeValue();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // This frame's share of the way left: the whole way in `time` seconds.
    BigDouble FrameStep() const;
    void ShowText();
};

}  // namespace Korvel::system::Currency
