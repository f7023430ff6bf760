#pragma once
#include <functional>
#include <string>
#include <vector>

#include "economy/currency/CurrencyNeeded.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class UiKit;
namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace engine
namespace Korvel::Tool::Timer {
class TimerLoop;
}

namespace Korvel::system::Spiner {

/// A prize's place on the wheel: its currency's icon and amount.
class ItemSpiner : public engine::Component {
public:
    engine::Ref<engine::UiImage> icon_img;
    engine::Ref<engine::Text> txt_shower;
    void Show(const Korvel::system::Currency::CurrencyNeeded& reward);
};

/// The prize wheel: in each timer period one free spin, then one for a rewarded video,
/// then a wait until the period ends. A spin draws a prize by weight and turns the wheel
/// for `time` seconds along an easing curve, 7 to 9 turns, to stop on the prize's sector
/// (a little off its middle); the prize then flies to its currency's display.
///
/// Saved: the state under "SpinState" + the object's name (save blob); the timer keeps its
/// own "OldTime" + its object's name. The wheel cannot be closed while it turns.
class Spiner : public engine::Component {
public:
    enum class State : int { Ready = 0, SeeFree = 1, SeeAds = 2 };
    struct package {
        std::string name;
        Korvel::system::Currency::CurrencyNeeded reward;
        int Chance = 10;
        float degree = 0;  ///< the wheel's angle with this prize under the pointer
    };
    static constexpr const char* SaveKeyPrefix = "SpinState";
    static constexpr float TickDegrees = 45;

    bool show = false;
    State state = State::Ready;
    std::vector<engine::Ref<ItemSpiner>> showers;
    engine::Ref<engine::Button> spin_btn;
    engine::Ref<engine::Button> hide_btn;
    engine::Ref<engine::Text> spinBtn_txt;
    engine::Ref<engine::Text> title_txt;
    engine::Ref<engine::Animator> aniArrow;
    engine::Ref<engine::Animator> aniLigth;
    engine::Ref<Korvel::Tool::Timer::TimerLoop> timer;
    std::vector<package> packages;
    engine::Ref<engine::GameObject> roter;
    /// The pointer, kicked at every tick when there is no pointer animation.
    engine::Ref<engine::GameObject> pointer;
    float time = 4;
    /// The easing over [0, 1]; reaches 1 at 1.
    std::function<float(float)> curveSpeed = [](float t) { return 1 - (1 - t) * (1 - t) * (1 - t); };
    bool rolling = false;
    float targetDegree = 0;
    float nowDegree = 0;
    float cashTime = 0;
    int length = 0;
    float cashDegree = 0;
    int index = 0;
    /// Plays a rewarded video and calls the reward after a completed view; unset: none.
    std::function<void(std::function<void()> reward)> video;
    /// The tick sound; unset: silent.
    std::function<void()> audio;
    /// A period ended while the game was closed (the catch-up of Init gave a free spin).
    bool freshPeriod = false;
    /// Raised whenever the wheel closes.
    engine::Event<> hidden;

    std::string SaveKey() const { return SaveKeyPrefix + name(); }

    /// Restores the state, binds the buttons and starts the timer (catching up on the
    /// periods that passed while the game was closed).
    void Init();
    void Show();
    void Hide();
    void CallSpin();
    void Spin();
    /// The timer's callback: a new period gives a free spin.
    void Ready(int count);
    void Nextstate();
    void SetInformation();
    /// Draws the prize index from a roll in [0, sum of chances).
    int Choose(int roll) const;
    int ChanceSum() const;

    void Start() override;
    void LateUpdate() override;

    /// Builds the wheel (closed) under `canvas` around `prizes`, its timer `period` s.
    static Spiner& Build(engine::GameObject& canvas, const UiKit& kit, std::vector<package> prizes,
                         int period);

private:
    void Step(float deltaTime);
    void GiveReward();
    void Design(const std::string& event);
    void PlaceSectors();
    bool placed_ = false;
    bool initializing_ = false;
    bool bound_ = false;
    float kick_ = 0;
};

/// The main-menu button of the wheel, with its countdown.
class SpinerBtn : public engine::Component {
public:
    static constexpr const char* ReadyText = "آماده";
    engine::Ref<engine::Button> spiner_btn;
    engine::Ref<engine::Text> timer_txt;
    engine::Ref<Spiner> spiner;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace Korvel::system::Spiner
