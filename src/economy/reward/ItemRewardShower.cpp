/*
 * Flies one reward icon to a balance display and grants its part of the currency there. Show fills
 * the icon, picks the turning point and starts the Fly routine, which ends in Land. Land, Settle
 * and OnDisable all reach Credit, where the carrying_ flag lets only the first of them grant the
 * part. With the default times a full flight takes about six seconds, and the part is not in the
 * balance until then.
 */
#include "economy/reward/ItemRewardShower.h"

#include "frame/GameManager.h"
#include "frame/kit/UiKit.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/reward/CurrencyIcon.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "presentation/SoundController.h"

namespace Korvel::system::Currency {

namespace {

void PlaySfx(SpecialData::Sound::Sfx sfx) {
    if (auto* sound = Client::Sound::SoundController::Instance()) sound->Play(sfx);
}

}  // namespace

void ItemRewardShower::RegisterPrefab(engine::Scene& scene, const UiKit& kit) {
    // The factory stored in the scene keeps this pointer, so the kit must live as long as icons
    // can be built.
    const UiKit* k = &kit;
    scene.RegisterPrefab(PrefabName, [k](engine::Scene& s, engine::GameObject* parent) -> engine::GameObject& {
        const float iconSize = k->theme().Size("iconMedium");
        engine::GameObject& root = parent ? k->MakeRect(*parent, PrefabName, {iconSize, iconSize})
                                          : s.CreateObject(PrefabName);
        engine::UiImage& icon = k->MakeIcon(root, "Icon", "Coin", {iconSize, iconSize});
        icon.raycastTarget = false;
        engine::Text& count = k->MakeLabel(root, "Count", "", k->theme().Size("textSmall"), k->theme().Color("text"),
                                           {iconSize * 2, iconSize * 0.5f}, engine::HAlign::Center, true, true);
        count.raycastTarget = false;
        UiKit::Place(count.gameObject(), {0.5f, 0}, {0.5f, 1}, {0, 0}, {iconSize * 2, iconSize * 0.5f});
        auto& shower = root.AddComponent<ItemRewardShower>();
        shower.icon_img = icon;
        shower.count_txt = count;
        return root;
    });
}

void ItemRewardShower::Show(const CurrencyNeeded& part, const std::string& category_, const std::string& item_,
                            engine::Vec2 start, engine::Vec2 target) {
    transform().SetPosition(start);
    reward = part;
    carrying_ = true;
    if (engine::UiImage* icon = icon_img.get()) SetCurrencyIcon(*icon, part.GetSprite());
    if (engine::Text* text = count_txt.get()) text->SetText(part.count.ToString());
    target2 = target;
    category = category_;
    item = item_;
    gameObject().SetActive(true);
    engine::Random& rng = random();
    // The negative factors put the turning point behind the start. With start.x = 100 and target.x
    // = 500, a factor of -0.5 gives -100 and -0.05 gives 80. Each axis draws its own factor, so
    // the point is usually off the straight line.
    target1 = {start.x + (target.x - start.x) * rng.Range(zarib.x, zarib.y),
               start.y + (target.y - start.y) * rng.Range(zarib.x, zarib.y)};
    cashPos = start;
    firstTarget = true;
    timeCash = 0;
    // A reused icon may still have an old routine; two of them would both set its position.
    StopRoutine(flight_);
    flight_ = StartRoutine(Fly());
    PlaySfx(_startSfx);
}

engine::Routine ItemRewardShower::Fly() {
    co_await engine::Tween(time1, [this](float t) {
        timeCash = t * time1;
        transform().SetPosition(engine::Lerp(cashPos, target1, t));
    });
    // The second tween reads cashPos at each step, so the new leg's start must be stored before it
    // begins.
    cashPos = target1;
    timeCash = 0;
    firstTarget = false;
    co_await engine::Tween(time2, [this](float t) {
        timeCash = t * time2;
        transform().SetPosition(engine::Lerp(cashPos, target2, t));
    });
    Land();
}

void ItemRewardShower::Land() {
    // Tested before Settle, which clears the flag: a part that is already credited gets no second
    // vibration or sound.
    if (!carrying_) return;
    Settle();
    timeCash = 0;
    GameManager::Vibrate(1);
    PlaySfx(_endSfx);
}

// Credit comes first because Hide deactivates the object and so leads back here through OnDisable;
// by then the flag is cleared and the second pass grants nothing.
void ItemRewardShower::Settle() {
    Credit();
    Hide();
}

void ItemRewardShower::OnDisable() { Settle(); }

void ItemRewardShower::Credit() {
    if (!carrying_) return;
    carrying_ = false;  // first: the grant's display updates must not credit it again
    if (CurrencyManager* manager = CurrencyManager::Instance()) manager->AddCurrency(reward, category, item);
}

void ItemRewardShower::Hide() { gameObject().SetActive(false); }

bool ItemRewardShower::GetState() { return gameObject().activeSelf(); }

}  // namespace Korvel::system::Currency
