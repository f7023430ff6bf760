#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class UiKit;

/// The house stand-in's full-screen rewarded advert: a promotional card of the game with a
/// countdown. The close button appears when the countdown ends; the skip button closes it
/// early, but only after a first press has said that closing now grants nothing. A video
/// set to fail stops with a notice and a close button.
class HouseAdvert : public engine::Component {
public:
    enum class Outcome { Completed, ClosedEarly, Failed };
    using Done = std::function<void(Outcome outcome, const std::string& reason)>;

    static constexpr const char* WarningText = "اگر الان ببندی، جایزه‌ای نمی‌گیری.";
    static constexpr const char* SkipText = "رد کردن";
    static constexpr const char* SkipConfirmText = "بستن بدون جایزه";
    static constexpr const char* ReadyText = "جایزه‌ات آماده است!";
    static constexpr const char* FailedText = "پخش ویدیو متوقف شد؛ جایزه‌ای داده نشد.";

    engine::Ref<engine::GameObject> window;
    engine::Ref<engine::Text> countdown_txt;
    engine::Ref<engine::Text> notice_txt;
    engine::Ref<engine::Button> skip_btn;
    engine::Ref<engine::Button> close_btn;

    /// Shows the advert for `seconds` of real time; with `failAfter` > 0 it fails that many
    /// seconds in. `done` hears the outcome once: Completed or ClosedEarly when the player
    /// closes it, Failed as soon as it fails.
    void Play(float seconds, float failAfter, Done done);
    bool Playing() const { return state_ != State::Hidden; }

    void Awake() override;
    void Update() override;

    /// The hidden advert "HouseAdvert" over the whole of `canvas`.
    static HouseAdvert& Build(engine::GameObject& canvas, const UiKit& kit);

private:
    enum class State { Hidden, Playing, Warned, Finished, Failed };

    void Skip();
    void Close();
    void Report(Outcome outcome, const std::string& reason);
    void ShowCountdown();
    /// The countdown is over (`state` Finished or Failed): `notice` and the close button.
    void EndCountdown(State state, const char* notice);

    State state_ = State::Hidden;
    float remaining_ = 0;
    float failIn_ = 0;
    int shownSeconds_ = -1;
    Done done_;
};
