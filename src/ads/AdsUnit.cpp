/*
 * Manages the offer on one ad button: arms it with a caption and an action, sends the press to
 * AdsController, and pays when the controller calls Success. Success hides the button, so each
 * further offer needs another Init, from the action itself or from the caller. The views used
 * decide whether Init shows or hides the button; saveDay selects whether that count lives in a
 * field or in the save blob under the object's name. The static functions build units or wrap the
 * arming in plain functions.
 */
#include "ads/AdsUnit.h"

#include "ads/AdsController.h"
#include "core/ISaveBlob.h"
#include "economy/currency/CurrencyManager.h"
#include "frame/GameManager.h"
#include "frame/kit/ScreenWiring.h"
#include "frame/kit/UiKit.h"
#include "platform/analytics/IAnalytics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "frame/SavePipeline.h"

namespace {

// The unit's own id when the settings name one for it, else the settings' default.
std::string IdFor(const std::map<std::string, std::string>& perUnit, const std::string& name,
                  const std::string& fallback) {
    auto it = perUnit.find(name);
    return it != perUnit.end() ? it->second : fallback;
}

int TodayOfMonth(const engine::Scene& scene) { return scene.clock().Now().ToFields().day; }

}  // namespace

int32_t AdsUnit::CountShow() const {
    if (!saveDay) return _countShow;
    Korvel::ISaveBlob* blob = Korvel::ISaveBlob::Current();
    // With saveDay but no current save blob the count reads as 0, and SetCountShow drops what it
    // is given.
    return blob ? blob->GetInt(CountKey + name(), 0) : 0;
}

void AdsUnit::SetCountShow(int32_t value) {
    if (!saveDay) {
        _countShow = value;
        return;
    }
    if (Korvel::ISaveBlob* blob = Korvel::ISaveBlob::Current()) blob->SetInt(CountKey + name(), value);
}

void AdsUnit::Awake() { Create(); }

void AdsUnit::Create() {
    if (created_) return;
    // Set before the work below because autoInit calls Init, which calls Create again; set any
    // later, the two would recurse without end.
    created_ = true;
    if (const auto* settings = scene().Service<engine::Settings>()) {
        if (zoneUnitId.empty()) zoneUnitId = IdFor(settings->zoneUnitIds, name(), settings->zoneUnitId);
        if (placementUnitId.empty())
            placementUnitId = IdFor(settings->placementUnitIds, name(), settings->placementUnitId);
    }
    if (Shower_txt) Shower_txt->SetText("???");
    if (saveDay) {
        // A unit with no stored day reads -1, which matches no day of the month, so its count
        // starts at 0. A stored 5 read on the 6th resets the count too.
        Korvel::ISaveBlob* blob = Korvel::ISaveBlob::Current();
        // Only the day of the month is compared: the 5th of a later month counts as the same day.
        if (blob && blob->GetInt(DayKey + name(), -1) != TodayOfMonth(scene())) SetCountShow(0);
    } else {
        SetCountShow(0);
    }
    if (autoInit) Init("", engine::Callback<>::Bind(this, &AdsUnit::AddRewardAuto));
}

void AdsUnit::Init(const std::string& _value, engine::Callback<> _succesAction, const engine::Object* owner) {
    Create();
    // With maxShow 2, counts 0 and 1 are offered and count 2 hides the button.
    if (CountShow() < maxShow) {
        gameObject().SetActive(true);
        if (button) button->SetInteractable(true);
        if (Shower_txt) Shower_txt->SetText(_value);
        succesAction = std::move(_succesAction);
        // owner_ is null both when no owner was given and when the owner has been destroyed; this
        // flag tells Success which of the two it is.
        hasOwner_ = owner != nullptr;
        owner_.Reset(owner);
        SetOnlyClick(button, engine::Callback<>::Bind(this, &AdsUnit::ShowVideo));
    } else {
        gameObject().SetActive(false);
    }
    ShowCount();
}

void AdsUnit::ShowCount() {
    // With maxShow 2 and one view used, the label reads "1/2".
    if (count_txt) count_txt->SetText(std::to_string(maxShow - CountShow()) + "/" + std::to_string(maxShow));
}

void AdsUnit::ShowVideo() {
    Create();
    AdsController* controller = AdsController::Instance();
    // With no controller there is no video to wait for, and the press counts as a completed view.
    if (!controller) {
        Success();
        return;
    }
    if (controller->Viewing()) {
        engine::Log::Info("Ads: a video is already running; " + name() + " waits");
        return;
    }
    controller->ShowVideo(*this);
}

void AdsUnit::Success() {
    // Hiding comes before the action, since the action may call Init and show the button again;
    // hiding afterwards would undo that.
    gameObject().SetActive(false);
    // Counted before the action so that an Init inside it sees the new total: with maxShow 2, the
    // first view gives 1 and the button returns, the second gives 2 and it stays hidden.
    SetCountShow(CountShow() + 1);
    // A view whose owner is gone skips the action but is still counted, stored and reported.
    if (hasOwner_ && !owner_) {
        engine::Log::Warning("Ads: the owner of " + name() + " is gone; the view grants nothing");
    } else {
        // The action may arm this unit again (AddRewardAuto), so it runs on a copy.
        engine::Callback<> action = succesAction;
        action();
    }
    if (saveDay)
        if (Korvel::ISaveBlob* blob = Korvel::ISaveBlob::Current()) blob->SetInt(DayKey + name(), TodayOfMonth(scene()));
    ShowCount();
    // Comes after the count and the day are written, so both are in the blob by this moment.
    SavePipeline::Of(scene()).Moment(SaveMoment::AdvertReward);
    if (auto* analytics = scene().Service<engine::IAnalytics>())
        analytics->DesignEvent("Video:" + name() + "_" + PageOf(GameManager::state()).name);
}

void AdsUnit::AddRewardAuto() {
    if (auto* manager = Korvel::system::Currency::CurrencyManager::Instance())
        manager->AddCurrency(reward, transform().position(), "Ads", name(), 3);
    // Arms again even when no currency manager exists; Init leaves the button hidden once the
    // count has reached maxShow.
    Init("", engine::Callback<>::Bind(this, &AdsUnit::AddRewardAuto));
}

void AdsUnit::Hide() { gameObject().SetActive(false); }

AdsUnit& AdsUnit::Attach(engine::GameObject& button) {
    // Returning the existing unit keeps its count, so arming the same button repeatedly does not
    // renew its views.
    if (auto* unit = button.GetComponent<AdsUnit>()) return *unit;
    auto& unit = button.AddComponent<AdsUnit>();
    unit.button = button.GetComponent<engine::Button>();
    if (engine::GameObject* caption = button.Find("Text")) unit.Shower_txt = caption->GetComponent<engine::Text>();
    return unit;
}

AdsUnit::ArmHook AdsUnit::Hook(AdsUnit& unit) {
    return [ref = engine::Ref<AdsUnit>(unit)](const std::string& caption, std::function<void()> success) {
        // No owner is passed, so the owner check in Success does not apply and the function must
        // itself cope with anything it captured being gone. The inner test matters because calling
        // an empty std::function throws.
        if (ref) ref->Init(caption, [success = std::move(success)] { if (success) success(); });
    };
}

AdsUnit::ArmButtonHook AdsUnit::ButtonHook() {
    return [](engine::GameObject& button, const std::string& caption, std::function<void()> success) {
        // Attach runs on each call, so a button becomes a unit when first armed and is reused
        // afterwards.
        Hook(Attach(button))(caption, std::move(success));
    };
}

AdsUnit& AdsUnit::Build(engine::GameObject& parent, const UiKit& kit, std::string name, engine::Vec2 size,
                        const std::string& icon) {
    const UiTheme& theme = kit.theme();
    // A placeholder caption makes the kit lay out the "Text" child the unit fills.
    engine::Button& button = kit.MakeButton(parent, std::move(name), " ", theme.Color("buttonGreen"), size, icon);
    engine::GameObject& object = button.gameObject();
    AdsUnit& unit = Attach(object);
    // The views left on a badge over the button's top corner.
    const engine::Vec2 badge{110, 56};
    auto& pill = kit.MakePanel(object, "Badge", theme.Color("panelBorder"), badge, "pill");
    // The offset works out at about -36.7 and -14 for the 110 by 56 badge.
    UiKit::Place(pill.gameObject(), {1, 1}, {0.5f, 0.5f}, {-badge.x / 3, -badge.y / 4}, badge);
    engine::Text& count = kit.MakeLabel(pill.gameObject(), "Count", "", theme.Size("textSmall"), theme.Color("text"),
                                        badge, engine::HAlign::Center, true);
    UiKit::Fill(count.gameObject());
    // Set here because Attach looks up only the button and its caption; ShowCount skips the label
    // while this is unset.
    unit.count_txt = count;
    return unit;
}
