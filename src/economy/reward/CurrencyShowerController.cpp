/*
 * Shows one currency's balance and counts towards a new value over several frames. OnEnable
 * registers UpdateValue with the manager and shows the present balance at once; a later change
 * stores a target and a step, and LateUpdate adds the step each frame until the rest is smaller
 * than it. OnDisable unregisters, and changes missed meanwhile are picked up by the next OnEnable.
 */
#include "economy/reward/CurrencyShowerController.h"

#include "frame/kit/UiKit.h"
#include "economy/currency/BigDoubleExtensions.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/reward/CurrencyIcon.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Korvel::system::Currency {

CurrencyShowerController& CurrencyShowerController::Build(engine::GameObject& parent, const UiKit& kit,
                                                          SpecialData::NameCurrency kind) {
    auto scope = parent.scene().Construct();  // enable once the currency is set
    const UiTheme& theme = kit.theme();
    const engine::Vec2 size{theme.Size("currencyItemWidth"), theme.Size("currencyItemHeight")};
    const std::string name = SpecialData::CurrencyEnumName(kind);
    engine::UiImage& panel = kit.MakePanel(parent, name, theme.Color("panel"), size);
    engine::GameObject& root = panel.gameObject();
    const float iconSize = theme.Size("iconSmall");
    engine::UiImage& icon = kit.MakeIcon(root, "Icon", name, {iconSize, iconSize});
    UiKit::Place(icon.gameObject(), {1, 0.5f}, {1, 0.5f}, {-8, 0}, {iconSize, iconSize});
    engine::Text& text = kit.MakeLabel(root, "Count", "0", theme.Size("textNormal"), theme.Color("text"),
                                       {size.x - iconSize - 24, size.y}, engine::HAlign::Center, true, true);
    UiKit::Place(text.gameObject(), {0, 0.5f}, {0, 0.5f}, {8, 0}, {size.x - iconSize - 24, size.y});

    auto& shower = root.AddComponent<CurrencyShowerController>();
    // Has to be set while the construction scope is open, since OnEnable registers under this kind
    // and the default is 0.
    shower.currency.type = static_cast<int32_t>(kind);
    shower.icon_img = icon;
    shower.shower_Txt = text;
    return shower;
}

// Build picked the icon by the kind's name; this replaces it with the icon stored in the currency
// record.
void CurrencyShowerController::Start() {
    if (engine::UiImage* icon = icon_img.get()) SetCurrencyIcon(*icon, currency.GetSprite());
}

void CurrencyShowerController::OnEnable() {
    if (CurrencyManager* manager = CurrencyManager::Instance())
        manager->AddEvent(currency.type, engine::Callback<BigDouble>::Bind(this, &CurrencyShowerController::UpdateValue),
                          this);
    // Sets the number directly, so enabling the display does not count up from an old value.
    // Without a manager it shows 0.
    Init(currency.nowValue());
}

// currency.type must still be the kind used in OnEnable, or the removal goes to another currency
// and the first registration stays.
void CurrencyShowerController::OnDisable() {
    if (CurrencyManager* manager = CurrencyManager::Instance())
        manager->RemoveEvent(currency.type,
                             engine::Callback<BigDouble>::Bind(this, &CurrencyShowerController::UpdateValue), this);
}

// Also ends a count in progress, since shown and target values become equal.
void CurrencyShowerController::Init(const BigDouble& value) {
    nowCount = targetCount = value;
    set = false;
    ShowText();
}

void CurrencyShowerController::UpdateValue(BigDouble value) {
    // Values below 5 are shown at once, and this also cuts short a count still running.
    if (value < BigDouble(5.0)) {
        Init(value);
        return;
    }
    set = true;
    targetCount = value;
    // Measured from the number now on screen, so a change in mid-count continues from there
    // without a jump.
    speed = FrameStep();
}

void CurrencyShowerController::LateUpdate() {
    if (!set) return;
    // A change that arrived while no time passed (before the first frame, or paused) takes
    // its step from the first frame that moves, instead of standing still for good.
    if (speed.IsZero())
        speed = FrameStep();
    // Both sides are absolute because the step is negative when the balance falls. With 3 left and
    // a step of 4 the target is taken directly, which prevents overshooting.
    if ((targetCount - nowCount).Abs() < speed.Abs()) {
        nowCount = targetCount;
        set = false;
    } else if (!speed.IsZero()) {
        nowCount += speed;
    } else if (targetCount == nowCount) {
        // With neither a step nor a distance the test above compares 0 with 0 and fails, so the
        // count has to be ended here. A paused count with distance left stays set and waits.
        set = false;
    }
    ShowText();
}

// The share of the distance covered in one frame. From 100 to 200 with a time of 0.5 and a frame
// of 0.02 this is 0.02 * 100 / 0.5 = 4, so 25 steps. The step is then kept, so later frames of
// another length change the real duration.
BigDouble CurrencyShowerController::FrameStep() const {
    return BigDouble(static_cast<double>(scene().time().deltaTime)) * (targetCount - nowCount) / BigDouble(time);
}

void CurrencyShowerController::ShowText() {
    if (engine::Text* text = shower_Txt.get()) text->SetText(FormatCashInt(nowCount));
}

// The manager reads this once when it launches the icons, so they aim at where the display was at
// that moment.
engine::Vec3 CurrencyShowerController::posShow() const {
    if (const engine::UiImage* icon = icon_img.get()) return icon->transform().position();
    if (const engine::Text* text = shower_Txt.get()) return text->transform().position();
    return transform().position();
}

// Only renames the object after its kind; the registration and the number shown are not touched.
void CurrencyShowerController::ChangeValue() {
    gameObject().SetName(SpecialData::CurrencyEnumName(static_cast<SpecialData::NameCurrency>(currency.type)));
}

}  // namespace Korvel::system::Currency
