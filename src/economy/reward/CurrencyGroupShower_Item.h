#pragma once
#include <string>

#include "core/ObjectPoolInterface.h"
#include "economy/currency/CurrencyNeeded.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class UiKit;
namespace engine {
class Scene;
class Text;
class UiImage;
}  // namespace engine

namespace Korvel::system::Currency {

/// One amount of a price or reward label: an icon and a count.
class CurrencyGroupShower_Item : public engine::Component, public Tool::ObjectPool::ObjectPoolInterface {
public:
    static constexpr const char* PrefabName = "CurrencyGroupShower_Item";
    static constexpr const char* FreeText = "رایگان";

    engine::Ref<engine::UiImage> icon_img;
    engine::Ref<engine::Text> count_Txt;

    /// Registers the item's prefab (icon beside its count) with the scene.
    static void RegisterPrefab(engine::Scene& scene, const UiKit& kit);

    /// Shown; an amount of 0 reads "رایگان" (free) without icon, others FormatCash and the icon.
    void Show(const CurrencyNeeded& value);
    /// Sets the text and hides the icon; the item's own visibility stays as it is.
    void Show(const std::string& text);
    void Show(const std::string& text, const std::string& icon);
    void Hide() override;
    bool GetState() override;

private:
    void SetIconShown(bool shown);
    void SetText(const std::string& text);
};

}  // namespace Korvel::system::Currency
