#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}
class UiKit;

/// The in-world billboard that carries a native advert of the zone network. The component
/// sits on a world object; `bilbord`, a panel of the UI, follows that object's place on
/// the screen each frame and holds the seven elements the network draws into, found by
/// their names. Without adverts (`show` off, or the ad-free amount held) the panel hides.
class AdsBanner : public engine::Component {
public:
    /// Zone id of the native advert; empty takes the settings' `ZoneID`.
    std::string ZoneID;
    bool show = true;
    std::string _adId;
    engine::Ref<engine::GameObject> bilbord;
    engine::Ref<engine::GameObject> advertiser, banner, description, icon, title, adChoices, cta;

    /// Requests the native advert.
    void ShowBannerNative();
    /// The same, on the battle page only.
    void Show(int _state);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    /// Puts the panel at this object's point on the screen (main camera).
    void Place();

    /// A billboard at `worldParent`'s `position` whose panel "Billboard" is the first child
    /// of `canvas` (behind every screen): the seven elements laid out as an advert card.
    static AdsBanner& Build(engine::GameObject& worldParent, engine::GameObject& canvas, const UiKit& kit,
                            float worldX, float worldY);

private:
    void Received(const std::string& adId);
};
