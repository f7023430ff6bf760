#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "economy/currency/CurrencyNeeded.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class UiKit;

/// An ad button: offers a rewarded video while its view count is below `maxShow` and runs
/// the action its owner armed it with after a completed view. The object's name
/// identifies it (save keys, analytics). With `saveDay` the count lives in the save blob
/// ("CountAd" + name) and starts again when the day of the month differs from the one of
/// the last completed view ("Day" + name); otherwise it starts again whenever the unit is
/// created.
///
/// Callers arm it with Init after it exists, again after each completed view:
///
///     unit.Init("X2", engine::Callback<>::Bind(this, &Win::Doubled), this);
///
/// Passing the owner makes a view that completes after the owner was destroyed grant
/// nothing. A unit whose count is used up hides itself; Hide() hides it when the offer
/// does not apply. The battle arms its buttons through hooks it is handed:
///
///     battle.armTimeUp = AdsUnit::Hook(AdsUnit::Build(hud, kit, "TimeUp", size));
///     battle.armExtraFood = AdsUnit::Hook(AdsUnit::Build(hud, kit, "ExtraFood", size));
///     win.armAd = gameOver.armAd = AdsUnit::ButtonHook();  // makes the panel's button a unit
class AdsUnit : public engine::Component {
public:
    static constexpr const char* CountKey = "CountAd";
    static constexpr const char* DayKey = "Day";
    using CurrencyNeeded = Korvel::system::Currency::CurrencyNeeded;
    /// Arms one unit with a caption and an action (GamePlayController::armTimeUp, armExtraFood).
    using ArmHook = std::function<void(const std::string& caption, std::function<void()> success)>;
    /// Arms the button it is given, made a unit on first use (OutcomePanel::armAd).
    using ArmButtonHook =
        std::function<void(engine::GameObject& button, const std::string& caption, std::function<void()> success)>;

    /// Ids on the two networks; empty takes the settings' (per unit name, else the default).
    std::string zoneUnitId;
    std::string placementUnitId;
    bool saveDay = false;
    int32_t maxShow = 2;
    int32_t _countShow = 0;
    engine::Callback<> succesAction;
    engine::Ref<engine::Text> Shower_txt;
    /// Optional: the views left, "<left>/<maxShow>".
    engine::Ref<engine::Text> count_txt;
    engine::Ref<engine::Button> button;
    /// Arms itself at creation with `reward` as its action (AddRewardAuto).
    bool autoInit = false;
    CurrencyNeeded reward;

    int32_t CountShow() const;
    void SetCountShow(int32_t value);

    /// Arms the button: offered with caption `_value` and `_succesAction` while views are
    /// left, hidden otherwise. With an `owner`, the action is skipped once it is destroyed.
    void Init(const std::string& _value, engine::Callback<> _succesAction, const engine::Object* owner = nullptr);
    /// The button's handler: starts a video (nothing while another view runs).
    void ShowVideo();
    /// A completed view: hides the unit, counts the view, runs the action, stores the day
    /// and reports "Video:<name>_<page>".
    void Success();
    /// The self-armed action: grants `reward` with flying icons, then arms again.
    void AddRewardAuto();
    /// Takes the offer away (the unit's object is hidden).
    void Hide();

    void Awake() override;

    /// A unit `name` under `parent`: a video button with its caption ("Caption") and the
    /// views-left label ("Count"); `icon` shows a picture beside the caption.
    static AdsUnit& Build(engine::GameObject& parent, const UiKit& kit, std::string name, engine::Vec2 size,
                          const std::string& icon = "video");
    /// Makes a kit button an ad unit (its "Text" child the caption); a unit already on it is
    /// returned as it is.
    static AdsUnit& Attach(engine::GameObject& button);
    /// Hooks for callers of a layer below: they arm without knowing the unit. The unit's
    /// hook does nothing once the unit is gone.
    static ArmHook Hook(AdsUnit& unit);
    static ArmButtonHook ButtonHook();

private:
    /// The creation step, once: at creation or at the first arming, whichever comes first
    /// (an owner may arm a unit that has never been active).
    void Create();
    void ShowCount();

    bool created_ = false;
    bool hasOwner_ = false;
    engine::Ref<const engine::Object> owner_;
};
