/*
 * Runs the prize wheel and its menu button. A press goes through CallSpin to Spin, which draws the
 * prize and fixes the final angle at once; LateUpdate then only plays the turn towards it, and
 * GiveReward pays and moves the state on. The timer works alongside, returning the state to Ready
 * when a period ends. SetInformation derives captions and the spin button from `state` and
 * `rolling`, so it has to follow a change of either. SpinerBtn initialises the wheel and keeps its
 * timer counting while it is closed.
 */
#include "economy/spiner/Spiner.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "core/ISaveBlob.h"
#include "economy/currency/BigDoubleExtensions.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/reward/CurrencyIcon.h"
#include "economy/timer/TimerLoop.h"
#include "platform/analytics/IAnalytics.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Korvel::system::Spiner {

namespace {

constexpr float kKickDegrees = 18;  // the pointer's swing at a tick
constexpr float kKickSeconds = 0.12f;

}  // namespace

void ItemSpiner::Show(const Korvel::system::Currency::CurrencyNeeded& reward) {
    if (engine::UiImage* icon = icon_img.get()) Currency::SetCurrencyIcon(*icon, reward.GetSprite());
    if (engine::Text* text = txt_shower.get()) text->SetText(FormatCash(reward.count));
}

void Spiner::Init() {
    Korvel::ISaveBlob* blob = scene().Service<Korvel::ISaveBlob>();
    const int saved = blob ? blob->GetInt(SaveKey(), 0) : 0;
    // A saved number outside 0 to 2 is treated as Ready.
    state = saved >= 0 && saved <= 2 ? static_cast<State>(saved) : State::Ready;
    // Init may run again; the listeners must be added once, or one press would call them twice.
    if (!bound_) {
        bound_ = true;
        if (engine::Button* spin = spin_btn.get())
            spin->onClick.Add(engine::Callback<>::Bind(this, &Spiner::CallSpin));
        if (engine::Button* hide = hide_btn.get())
            hide->onClick.Add(engine::Callback<>::Bind(this, &Spiner::Hide));
    }
    SetInformation();
    // The flag lets Ready tell a callback made during the timer's own Init from one that comes
    // later in play, and set `freshPeriod` only for the former.
    initializing_ = true;
    if (auto* loop = timer.get()) loop->Init(engine::Callback<int>::Bind(this, &Spiner::Ready));
    initializing_ = false;
}

void Spiner::Start() {
    PlaceSectors();
}

// Called from Start and again from Spin, since the prize angles must be known before a target is
// computed; the flag makes the second call do nothing.
void Spiner::PlaceSectors() {
    if (placed_) return;
    placed_ = true;
    length = static_cast<int>(packages.size());
    for (size_t i = 0; i < packages.size() && i < showers.size(); ++i) {
        ItemSpiner* item = showers[i].get();
        if (!item) continue;
        item->Show(packages[i].reward);
        // Turning the wheel back by the slot's own angle brings that prize to the top: a slot at
        // 90 gets -90.
        packages[i].degree = -item->transform().localRotation;
    }
}

void Spiner::Show() {
    gameObject().SetActive(true);
    if (engine::Animator* lights = aniLigth.get()) lights->SetBool("Show", false);
    show = true;
    Design("Spiner:Show");
}

void Spiner::Hide() {
    // Closing mid-turn would leave the prize undelivered until the next opening.
    if (rolling || !show) return;
    show = false;
    gameObject().SetActive(false);
    Design("Spiner:Hide");
    hidden.Invoke();
}

void Spiner::CallSpin() {
    switch (state) {
        case State::Ready:
            Spin();
            Design("Spiner:Spin");
            break;
        case State::SeeFree:
            if (video)
                video([ref = engine::Ref<Spiner>(this)] {
                    if (ref) ref->Spin();
                });
            Design("Spiner:SpinVideo");
            break;
        case State::SeeAds:
            break;
    }
}

int Spiner::ChanceSum() const {
    int sum = 0;
    // Negative weights count as zero here and in Choose; the two must agree, or the roll would not
    // match the weights.
    for (const package& prize : packages) sum += std::max(0, prize.Chance);
    return sum;
}

// Subtracts weights until the roll goes below zero. With weights 10, 30 and 60, a roll of 35
// becomes 25, then -5, and picks index 1. When all weights are zero the roll never goes negative
// and the last prize is taken.
int Spiner::Choose(int roll) const {
    for (size_t i = 0; i < packages.size(); ++i) {
        roll -= std::max(0, packages[i].Chance);
        if (roll < 0) return static_cast<int>(i);
    }
    return packages.empty() ? 0 : static_cast<int>(packages.size()) - 1;
}

void Spiner::Spin() {
    if (rolling || packages.empty()) return;
    PlaceSectors();
    // Both buttons stay locked for the whole turn; GiveReward unlocks closing, and SetInformation
    // decides about spinning.
    if (engine::Button* spin = spin_btn.get()) spin->SetInteractable(false);
    if (engine::Button* hide = hide_btn.get()) hide->SetInteractable(false);
    engine::Log::Info("Spin");
    rolling = true;
    engine::Random& random = scene().random();
    // The upper bound is exclusive; at least 1 keeps the range from being empty when the weights
    // sum to zero.
    index = Choose(random.Range(0, std::max(1, ChanceSum())));
    if (engine::GameObject* wheel = roter.get()) wheel->transform().localRotation = nowDegree;
    // Six times in ten the stop is 10 to 22 degrees past the middle, otherwise 11 to 23 before it.
    const int side = random.Range(0, 10);
    int offset = side >= 6 ? random.Range(-23, -10) : random.Range(10, 23);
    // Kept inside the prize's own sector (with eight prizes -23 would stop on the border
    // of the next one).
    const float half = 180.f / static_cast<float>(packages.size()) - 1;
    // With eight prizes the limit is 21.5, so -23 becomes -21.5 and the cast, cutting towards
    // zero, gives -21.
    offset = static_cast<int>(std::clamp(static_cast<float>(offset), -half, half));
    const int turns = random.Range(7, 10);
    // A prize at -90 with offset 15 and 8 turns ends at 2805 degrees.
    targetDegree =
        packages[size_t(index)].degree + static_cast<float>(offset) + 360.f * static_cast<float>(turns);
    nowDegree = 0;
    cashTime = 0;
    // Starting at -22 puts the first tick just past 23 degrees, near the first border of an
    // eight-prize wheel; later ticks need more than 45 degrees each.
    cashDegree = -22;
    if (engine::Animator* lights = aniLigth.get()) lights->SetBool("Show", true);
}

void Spiner::LateUpdate() {
    const float delta = Component::time().deltaTime;
    // Steps first, so a tick in this frame already moves the pointer below.
    Step(delta);
    if (engine::GameObject* arrow = pointer.get()) {
        kick_ = std::max(0.f, kick_ - delta);
        // The swing falls evenly from 18 degrees to 0: with 0.06 s left it stands at 9.
        arrow->transform().localRotation = kKickDegrees * kick_ / kKickSeconds;
    }
    if (state != State::Ready)
        if (engine::Text* title = title_txt.get(); title && timer) title->SetText(timer->TimeRemindStr());
}

void Spiner::Step(float deltaTime) {
    if (!rolling) return;
    cashTime += deltaTime;
    const float length = std::max(time, 1e-3f);
    // Without a curve the turn is linear. The default curve has covered 0.875 of the angle at half
    // time, so the wheel slows towards the end.
    const float p = std::clamp(
        curveSpeed ? curveSpeed(std::clamp(cashTime / length, 0.f, 1.f)) : cashTime / length, 0.f, 1.f);
    // Computed from the total elapsed time, not added up per frame, so uneven frames cannot shift
    // the stopping point.
    nowDegree = targetDegree * p;
    if (engine::GameObject* wheel = roter.get()) wheel->transform().localRotation = nowDegree;
    // At most one tick per call, however far the wheel moved in it.
    if (nowDegree - cashDegree > TickDegrees) {
        cashDegree = nowDegree;
        if (engine::Animator* arrow = aniArrow.get()) {
            arrow->ResetTrigger("Show");
            arrow->SetTrigger("Show");
        }
        kick_ = kKickSeconds;
        if (audio) audio();
    }
    if (cashTime >= time) {
        // Cleared before the reward, because SetInformation, reached through Nextstate, keeps the
        // spin button locked while `rolling` is set.
        rolling = false;
        GiveReward();
    }
}

void Spiner::GiveReward() {
    if (engine::Animator* lights = aniLigth.get()) lights->SetBool("Show", false);
    // `index` is valid here: Spin refuses to start with no prizes.
    const package& prize = packages[size_t(index)];
    ItemSpiner* item = size_t(index) < showers.size() ? showers[size_t(index)].get() : nullptr;
    const engine::Vec3 from = item ? item->transform().position() : transform().position();
    if (auto* manager = Currency::CurrencyManager::Instance())
        manager->AddCurrency(prize.reward, from, "Spiner", "Reward", 1);
    if (engine::Button* hide = hide_btn.get()) hide->SetInteractable(true);
    Korvel::GameEvents::Report(scene(), Korvel::GameEvent::Spin);
    Nextstate();
}

void Spiner::Ready(int /*count*/) {
    if (initializing_) freshPeriod = true;
    state = State::Ready;
    SetInformation();
}

void Spiner::Nextstate() {
    switch (state) {
        case State::Ready:
            state = State::SeeFree;
            // Only the free spin restarts the period; a spin for a video leaves the countdown
            // running.
            if (auto* loop = timer.get()) loop->ResetTime();
            break;
        case State::SeeFree:
            state = State::SeeAds;
            break;
        case State::SeeAds:
            state = State::SeeFree;
            break;
    }
    if (Korvel::ISaveBlob* blob = scene().Service<Korvel::ISaveBlob>())
        blob->SetInt(SaveKey(), static_cast<int>(state));
    SetInformation();
}

void Spiner::SetInformation() {
    const char* button = "آماده";
    const char* title = "آماده چرخوندن";
    bool pressable = true;
    if (state == State::SeeFree) {
        button = "ویدیو ببین";
        title = "";
    } else if (state == State::SeeAds) {
        button = "صبر کن";
        title = "";
        pressable = false;
    }
    if (engine::Text* text = spinBtn_txt.get()) text->SetText(button);
    if (engine::Text* text = title_txt.get()) text->SetText(title);
    // The timer can call Ready in the middle of a turn; testing `rolling` keeps that from
    // unlocking the button.
    if (engine::Button* spin = spin_btn.get()) spin->SetInteractable(pressable && !rolling);
}

void Spiner::Design(const std::string& event) {
    if (auto* analytics = scene().Service<engine::IAnalytics>()) analytics->DesignEvent(event);
}

void SpinerBtn::Start() {
    if (engine::Button* button = spiner_btn.get())
        button->onClick.Add([ref = spiner] {
            if (ref) ref->Show();
        });
    // Initialised from the menu button, so the state and the countdown are right before the wheel
    // is first opened.
    if (Spiner* wheel = spiner.get()) wheel->Init();
}

void SpinerBtn::FixedUpdate() {
    Spiner* wheel = spiner.get();
    if (!wheel) return;
    Korvel::Tool::Timer::TimerLoop* loop = wheel->timer.get();
    // The timer sits on the wheel, which steps nothing while closed: its count runs here.
    if (!wheel->show && loop) loop->FixedUpdate();
    if (engine::Text* text = timer_txt.get())
        text->SetText(wheel->state == Spiner::State::Ready ? ReadyText : (loop ? loop->TimeRemindStr() : ""));
}

}  // namespace Korvel::system::Spiner
