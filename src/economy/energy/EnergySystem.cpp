/*
 * Runs the idle generators: pending amounts grow frame by frame, and on Load by the time since the
 * last save. Load goes through Initialize, which replaces what is in memory with the stored amount
 * and refills from the stored moment; Update adds the running time; both end in AddIntervals,
 * where the cap is applied. The save pipeline section writes amount and moment together, and the
 * claim methods hand the amounts to the currency manager and reset them.
 */
#include "economy/energy/EnergySystem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/GameEvents.h"
#include "economy/currency/BigDoubleExtensions.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/energy/EnergyPage.h"
#include "frame/SavePipeline.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/store/SecureStore.h"
#include "platform/ui/Button.h"

namespace {

constexpr const char* DamagedSuffix = "Damaged";

// Accepts only a text that is a number to its last character: "12a", an empty text and a value
// beyond int64_t all fail.
bool ParseTicks(const std::string& text, int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

// With 97 pending, a cap of 100, 2 per 60 seconds and 150 seconds away: two whole intervals bring
// 4, the cap cuts 101 to 100, offlineFilled becomes 3 and the timer resumes at 30.
double EnergySystem::Currency::Initialize(engine::SecureStore& store, const engine::LocalDateTime& now) {
    currentAmount = BigDouble(store.GetInt(saveKeyAmount(), 0));
    if (currentAmount < BigDouble(0)) currentAmount = BigDouble(0);
    offlineFilled = BigDouble(0);
    timer = 0;
    if (!store.HasKey(saveKeyTime())) return 0;
    const std::string saved = store.GetString(saveKeyTime());
    int64_t ticks = 0;
    if (!ParseTicks(saved, ticks)) {
        engine::Log::Error("EnergySystem " + name + ": " + saveKeyTime() + " is not a tick count (\"" +
                           saved + "\"); kept under " + saveKeyTime() + DamagedSuffix + ", nothing filled");
        // The copy comes before the delete, so the unreadable text survives. With the key gone, a
        // load before the next save treats the entry as never saved instead of logging again.
        store.SetString(saveKeyTime() + DamagedSuffix, saved);
        store.DeleteKey(saveKeyTime());
        return 0;
    }
    const double elapsed = now.SecondsSince(engine::LocalDateTime{ticks, now.offsetMinutes});
    const float length = interval;
    if (!(length > 0)) return 0;
    // A clock set back before the save fills nothing and takes nothing away: the pending
    // amount was earned.
    if (!(elapsed > 0)) return 0;
    const BigDouble before = currentAmount;
    AddIntervals(std::floor(static_cast<float>(elapsed / length)));
    timer = static_cast<float>(std::fmod(elapsed, static_cast<double>(length)));
    offlineFilled = currentAmount > before ? currentAmount - before : BigDouble(0);
    return elapsed;
}

void EnergySystem::Currency::AddIntervals(double intervals) {
    if (intervals <= 0) return;
    if (isFull()) return;  // an amount above the cap (content lowered it) is kept
    currentAmount += BigDouble(intervals) * BigDouble(static_cast<int>(amountPerInterval));
    if (currentAmount > maxAmount) currentAmount = maxAmount;
}

void EnergySystem::Currency::UpdateCurrency(float deltaTime) {
    if (isFull()) return;
    timer = timer + deltaTime;
    const float length = interval;
    if (!(length > 0) || timer < length) return;
    // One long frame can complete several intervals: with a length of 60 and the timer at 130, n
    // is 2 and 10 seconds carry over.
    const float n = std::floor(timer / length);
    AddIntervals(n);
    timer = timer - length * n;
}

// The moment and the amount belong together: Initialize pays for the time after the saved moment,
// so an amount stored without a new moment would be filled twice for the same stretch.
void EnergySystem::Currency::SaveCurrency(engine::SecureStore& store,
                                          const engine::LocalDateTime& now) const {
    store.SetString(saveKeyTime(), std::to_string(now.ticks));
    store.SetInt(saveKeyAmount(), ToInt(currentAmount));
}

// Prints currentAmount as the total, so it has to run before the caller clears it.
void EnergySystem::Currency::GiveToPlayer(const BigDouble& amountGiven) const {
    if (!(amountGiven > BigDouble(0))) return;
    char line[256];
    std::snprintf(line, sizeof line, "پلیر %s عدد %s دریافت کرد! (کل: %s)", FormatCash(amountGiven).c_str(),
                  name.c_str(), FormatCash(currentAmount).c_str());
    engine::Log::Info(line);
}

void EnergySystem::Awake() {
    // The section captures this, which is why OnDestroy must remove it.
    SavePipeline::Of(scene()).Add(*this, {.name = "energy", .write = [this](const SaveTargets& targets) {
                                              if (targets.secure) SaveTo(*targets.secure);
                                          }});
}

void EnergySystem::OnDestroy() {
    SavePipeline::Of(scene()).Remove(*this);
}

void EnergySystem::Start() {
    Load();
}

void EnergySystem::Load() {
    engine::SecureStore* store = scene().Service<engine::SecureStore>();
    if (!store) {
        engine::Log::Error("EnergySystem: no secure store; the generators start empty");
    } else {
        const engine::LocalDateTime now = scene().clock().Now();
        awaySeconds = 0;
        // The longest absence wins, since an entry without a readable saved moment returns 0.
        for (Currency& entry : currencies) awaySeconds = std::max(awaySeconds, entry.Initialize(*store, now));
    }
    if (!bound_) {
        bound_ = true;
        if (engine::Button* button = showPanel_btn.get())
            button->onClick.Add(engine::Callback<>::Bind(this, &EnergySystem::Show));
    }
    loaded.Invoke(awaySeconds);
}

void EnergySystem::SaveAll() {
    if (engine::SecureStore* store = scene().Service<engine::SecureStore>()) SaveTo(*store);
}

void EnergySystem::SaveTo(engine::SecureStore& store) const {
    const engine::LocalDateTime now = scene().clock().Now();
    for (const Currency& entry : currencies) entry.SaveCurrency(store, now);
}

void EnergySystem::CliamAll() {
    const engine::Button* claim = page ? page->claim_btn.get() : nullptr;
    CliamAll(claim ? claim->transform().position() : transform().position());
}

void EnergySystem::CliamAll(engine::Vec3 from) {
    auto* manager = Korvel::system::Currency::CurrencyManager::Instance();
    bool granted = false;
    for (Currency& entry : currencies) {
        const CurrencyNeeded reward = entry.Reward();
        // One report covers the whole collect, however many generators had something pending.
        granted = granted || reward.count > BigDouble(0);
        if (manager) manager->AddCurrency(reward, from, "", "", 1);
        entry.GiveToPlayer(reward.count);
        entry.currentAmount = BigDouble(0);
    }
    if (granted) Korvel::GameEvents::Report(scene(), Korvel::GameEvent::Collect);
}

void EnergySystem::Cliam(const CurrencyName& currency) {
    auto* manager = Korvel::system::Currency::CurrencyManager::Instance();
    for (Currency& entry : currencies) {
        // Compares addresses, not kinds: two generators of the same currency stay apart, and a
        // copy of the record matches none.
        if (&entry.typeReward != &currency) continue;
        if (manager) manager->AddCurrency(entry.typeReward, entry.currentAmount, "", "");
        entry.currentAmount = BigDouble(0);
    }
}

void EnergySystem::Show() {
    if (page) page->Show();
}

bool EnergySystem::AnythingPending() const {
    for (const Currency& entry : currencies)
        if (entry.currentAmount > BigDouble(0)) return true;
    return false;
}

void EnergySystem::Update() {
    // Real time, as while the game is closed: a paused or sped-up battle changes nothing.
    const float delta = time().unscaledDeltaTime;
    for (Currency& entry : currencies) entry.UpdateCurrency(delta);
}
