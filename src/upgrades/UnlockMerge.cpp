/*
 * Decides whether the merge feature is open and which price table it uses, both from integers
 * fetched from the remote configuration and kept in the plain store. UnlockMerge and GaAbTest
 * follow the same path: Start subscribes while the stored value is 0, the update reaches InitGa,
 * FetchRemoteOnce stores the answer, and Init applies it. A stored 0 means undecided, so a nonzero
 * value ends the asking. UnlockMerge additionally checks the campaign each time it refreshes its
 * button, while GaAbTest hands the chosen table to the upgrader.
 */
#include "upgrades/UnlockMerge.h"

#include <charconv>

#include "battle/campaign/LevelManager.h"
#include "frame/kit/ScreenWiring.h"
#include "platform/analytics/IAnalytics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/PlainStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "upgrades/UpgradeSingle.h"

namespace {

constexpr float kLockedAlpha = 0.35f;

int Stored(const engine::Component& owner, const char* key) {
    const auto* store = owner.scene().Service<engine::PlainStore>();
    return store ? store->GetInt(key, 0) : 0;
}

// The whole text must be a number that fits an int: "12" gives 12, while "12a", " 5", an empty
// text and an overflowing number give 0.
int ParseInt(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Subscribes `handler` to the remote configuration's update while `key` is still 0; a
// configuration that arrived before this start is taken at once.
bool Subscribe(engine::Component& owner, const char* key, engine::Callback<> handler) {
    auto* analytics = owner.scene().Service<engine::IAnalytics>();
    if (!analytics || Stored(owner, key) != 0) return false;
    analytics->remoteConfigUpdated.Add(handler);
    // The handler is added before this check, so an update is caught whether it is already here or
    // comes later. The result true tells the owner that it has a handler to remove.
    if (analytics->RemoteConfigReady()) handler();
    return true;
}

void Unsubscribe(engine::Component& owner, engine::Callback<> handler) {
    if (auto* analytics = owner.scene().Service<engine::IAnalytics>())
        analytics->remoteConfigUpdated.Remove(handler);
}

}  // namespace

int FetchRemoteOnce(engine::Component& owner, const char* key) {
    const int stored = Stored(owner, key);
    if (stored != 0) return stored;
    auto* analytics = owner.scene().Service<engine::IAnalytics>();
    auto* store = owner.scene().Service<engine::PlainStore>();
    // Without either service nothing is written, so the key stays undecided and can be asked
    // again.
    if (!analytics || !store) return 0;
    engine::Log::Info("GAAAAAAAA");
    engine::Log::Info(analytics->RemoteConfigReady() ? "True" : "False");
    engine::Log::Info(analytics->RemoteConfigJson());
    const int value = ParseInt(analytics->RemoteConfig(key, "0"));
    store->SetInt(key, value);
    return value;
}

void UnlockMerge::Start() {
    // Init does nothing until this is set, so a page change that comes before Start leaves the
    // widgets alone.
    init = true;
    // Guarded: the analytics client outlives this scene.
    remoteUpdated_ = engine::Callback<>([self = engine::Ref<UnlockMerge>(this)] {
        if (self) self->InitGa();
    });
    // The callback is kept in a member because OnDestroy must pass the same one to Remove.
    subscribed_ = Subscribe(*this, OpenKey, remoteUpdated_);
    if (btn) btn->onClick.Add(engine::Callback<>::Bind(this, &UnlockMerge::Press));
    Init();
}

void UnlockMerge::OnDestroy() {
    if (subscribed_) Unsubscribe(*this, remoteUpdated_);
}

void UnlockMerge::UpdateAction(State /*state*/) {
    Init();
}

void UnlockMerge::InitGa() {
    // The subscription lasts until OnDestroy, so later updates still arrive here; once a nonzero
    // value is stored they change nothing.
    if (Stored(*this, OpenKey) != 0) return;
    FetchRemoteOnce(*this, OpenKey);
    Init();
}

void UnlockMerge::Init() {
    if (init) SetValue(Unlocked() ? 1 : 0);
}

bool UnlockMerge::Unlocked() const {
    return Stored(*this, OpenKey) != 0 && LevelManager::ChekUnlock(scene(), _unlock);
}

void UnlockMerge::SetValue(int value) {
    if (icon) icon->color.a = value != 0 ? 1.f : kLockedAlpha;
    if (lockObj) lockObj->SetActive(value == 0);
    // The marker shows only for an open feature that has not been pressed yet.
    if (notifaction) notifaction->SetActive(value != 0 && !Open());
}

bool UnlockMerge::Open() const {
    return Stored(*this, (ShowPrefix + gameObject().name()).c_str()) == 1;
}

void UnlockMerge::Open(bool value) {
    if (auto* store = scene().Service<engine::PlainStore>())
        store->SetInt(ShowPrefix + gameObject().name(), value ? 1 : 0);
}

void UnlockMerge::Press() {
    // The campaign may have moved on since the last refresh, so the lock is redrawn before it is
    // tested.
    Init();
    if (!Unlocked()) return;  // the menu shows the locked bubble
    Open(true);
    // Runs after the seen flag is stored, which is what turns the marker off.
    SetValue(1);
    if (open) open();
}

void GaAbTest::Start() {
    remoteUpdated_ = engine::Callback<>([self = engine::Ref<GaAbTest>(this)] {
        if (self) self->InitGa();
    });
    subscribed_ = Subscribe(*this, IndexKey, remoteUpdated_);
    Init();
}

void GaAbTest::OnDestroy() {
    if (subscribed_) Unsubscribe(*this, remoteUpdated_);
}

void GaAbTest::InitGa() {
    if (Stored(*this, IndexKey) != 0) return;
    FetchRemoteOnce(*this, IndexKey);
    Init();
}

void GaAbTest::Init() {
    // Without tables the fallback index 0 below would itself be out of range.
    if (datas.empty() || !upgrader) return;
    int index = Stored(*this, IndexKey);
    // With two tables a stored 5 selects table 0; the stored value itself is left as it is.
    if (index < 0 || index >= static_cast<int>(datas.size())) {
        engine::Log::Error("GaAbTest: no price table " + std::to_string(index) + ", the first is used");
        index = 0;
    }
    upgrader->data = datas[static_cast<size_t>(index)];
    if (upgrader->data) upgrader->Show(upgrader->data);
}
