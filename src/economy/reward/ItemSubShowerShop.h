#pragma once
#include "economy/currency/CurrencyNeeded.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class UiKit;
namespace engine {
class GameObject;
class Text;
class UiImage;
}  // namespace engine

namespace Korvel::system::Currency {

/// A compact amount: the currency's icon and FormatCashInt of the amount.
class ItemSubShowerShop : public engine::Component {
public:
    engine::Ref<engine::UiImage> icon_img;
    engine::Ref<engine::Text> count_txt;

    static ItemSubShowerShop& Build(engine::GameObject& parent, const UiKit& kit, std::string name);

    void Init(const CurrencyNeeded& value);
    void Hide();
    bool GetState() const;
};

}  // namespace Korvel::system::Currency
