/*
 * Runs the buildings on the base map: a tap opens a building's page, explains its lock or collects
 * what it has produced. Awake loads the saved level first, because a producer's timer period and a
 * storage's currency cap are both taken from it. Each timer callback goes through Make, which adds
 * to a stock kept in the secure store, and OnClick moves that stock into the currency registry.
 * The stock's key contains the object's name, so renaming the object after Awake would point it at
 * a different stock.
 */
#include "upgrades/BaseTower.h"

#include <algorithm>

#include "battle/campaign/LevelManager.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/timer/Timer.h"
#include "frame/Guide.h"
#include "frame/MainMenu.h"
#include "frame/SavePipeline.h"
#include "frame/kit/ScreenWiring.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/SecureStore.h"
#include "platform/ui/Text.h"
#include "upgrades/DataTower.h"

namespace {

using Korvel::system::Currency::CurrencyManager;
using Korvel::system::Currency::CurrencyNeeded;
using Korvel::Tool::Timer::Timer;

}  // namespace

void BaseTower::Awake() {
    main = scene().FindObjectOfType<MainTower>(true);
    if (!data) {
        engine::Log::Error("BaseTower: " + gameObject().name() + " has no data");
        return;
    }
    if (name_txt) name_txt->SetText(data->persianName);
    data->Load();
    // Producer::NowValueKey reads this name, so it has to be settled before the stock is read or
    // written.
    gameObject().SetName(data->assetName);
}

bool BaseTower::Unlocked() const {
    return LevelManager::ChekUnlock(scene(), _unlcok);
}

void BaseTower::Refresh() {
    if (lock_obj) lock_obj->SetActive(!Unlocked());
}

engine::Vec3 BaseTower::ScreenPosition() const {
    return button ? WidgetCentre(button->gameObject()) : transform().position();
}

void BaseTower::OnClick() {
    if (Unlocked()) {
        callClick.Invoke();
        return;
    }
    if (Guide* guide = Guide::Instance())
        guide->Show(MainMenu::AccessMessage(_unlcok), ScreenPosition());
    else
        engine::Log::Error("BaseTower: no guide for the access message");
}

// A running timer and a currency's cap keep the old level's figures until Restart or Apply runs. A
// producer's waiting stock is not cleared.
void BaseTower::ResetData() {
    if (!data) return;
    data->index = 0;
    Save();
}

void BaseTower::Save() {
    if (data) data->Save();
}

void Producer::Awake() {
    BaseTower::Awake();
    Timer* timer = gameObject().GetComponent<Timer>();
    timer_ = timer ? timer : &gameObject().AddComponent<Timer>();
}

void Producer::Start() {
    if (!data || data->lvls.empty()) return;
    auto* currencies = CurrencyManager::Instance();
    if (auto* currency = currencies ? currencies->GetCurrency(data->item) : nullptr)
        iconReward = currency->icon;
    // Hidden before Restart, so a Make call that comes while the timer is being set up can still
    // show it. Stock left from an earlier session shows again at the next Make.
    if (readyReward) readyReward->SetActive(false);
    Restart();
}

void Producer::Restart() {
    Timer* timer = timer_.get();
    if (!timer || !data || data->lvls.empty()) return;
    // A value outside 1 ... 3600 is refused by the content; the clamp keeps the period whole.
    const int perHour = std::clamp<int>(data->now().value, 1, 3600);
    // The callback tests a Ref instead of capturing `this` alone, so a call that arrives after the
    // producer is gone does nothing.
    const engine::Ref<Producer> self(this);
    // Integer division drops the remainder: 7 units an hour gives 514 seconds. The clamp's upper
    // end gives 1 second, so the period cannot reach 0.
    timer->Init(engine::Callback<int>([self](int count) {
                    if (self) self->Make(count);
                }),
                3600 / perHour);
}

void Producer::Make(int count) {
    engine::Log::Info(gameObject().name() + " => " + std::to_string(count));
    if (!data || data->lvls.empty()) return;
    // Counted in 64 bits: a week away at a high rate must not wrap.
    const long long stock =
        std::min<long long>(static_cast<long long>(nowValue()) + count, data->now().capecity);
    // With 95 in stock, a capacity of 100 and a count of 10, the sum 105 has been cut to 100. A
    // negative sum is stored as 0.
    nowValue(static_cast<int>(std::max<long long>(stock, 0)));
    if (nowValue() > 0 && readyReward) readyReward->SetActive(true);
}

void Producer::OnClick() {
    const int amount = nowValue();
    // Waiting stock takes the tap ahead of the unlock test and the page; with none, the building
    // answers like any other.
    if (amount <= 0 || !data) {
        BaseTower::OnClick();
        return;
    }
    // Cleared before the reward is handed over, so the same units cannot be collected twice.
    nowValue(0);
    const CurrencyNeeded reward(data->item.type, BigDouble(double(amount)));
    if (auto* currencies = CurrencyManager::Instance())
        currencies->AddCurrency(reward, ScreenPosition(), "", "", 1);
    else
        engine::Log::Error("Producer: no currency registry, the stock of " + gameObject().name() +
                           " is lost");
    if (readyReward) readyReward->SetActive(false);
    SavePipeline::Of(scene()).Moment(SaveMoment::Purchase);
}

std::string Producer::NowValueKey() const {
    return NowValuePrefix + gameObject().name();
}

int Producer::nowValue() const {
    const auto* store = scene().Service<engine::SecureStore>();
    return store ? store->GetInt(NowValueKey(), 0) : 0;
}

void Producer::nowValue(int value) {
    if (auto* store = scene().Service<engine::SecureStore>())
        store->SetInt(NowValueKey(), value);
    else
        engine::Log::Error("Producer: no secure store, the stock of " + gameObject().name() +
                           " is not saved");
}

void Storage::Awake() {
    BaseTower::Awake();
    Apply();
}

// The cap is copied into the currency, so this must run again after each level change.
void Storage::Apply() const {
    if (!data || data->lvls.empty()) return;
    auto* currencies = CurrencyManager::Instance();
    if (auto* currency = currencies ? currencies->GetCurrency(data->item) : nullptr)
        currency->max = BigDouble(double(data->now().capecity));
    else
        engine::Log::Error("Storage: no currency " + std::to_string(data->item.type) + " to cap");
}
