/*
 * Plays a mock rewarded video as a full-screen card with a countdown and tells the caller how it
 * ended. Play stores the callback and shows the window; Update then runs the countdown frame by
 * frame until it finishes or the configured failure strikes, and both ends go through
 * EndCountdown, which swaps the countdown for a notice and the close button. The buttons move the
 * same state_ on: Skip needs two presses, while Close acts once the countdown has ended. Report
 * hands over the outcome and drops the callback. Build creates the widgets and fills in the
 * component's references.
 */
#include "ads/house/HouseAdvert.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ads/house/HouseAdContent.h"
#include "frame/kit/ScreenWiring.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

void HouseAdvert::Awake() {
    SetOnlyClick(skip_btn, engine::Callback<>::Bind(this, &HouseAdvert::Skip));
    SetOnlyClick(close_btn, engine::Callback<>::Bind(this, &HouseAdvert::Close));
    // Just the window is switched off. Build puts this component on the root above it, so hiding
    // the card does not deactivate the component itself.
    if (window) window->SetActive(false);
}

void HouseAdvert::Play(float seconds, float failAfter, Done done) {
    // A second advert cannot start over a running one: the first keeps its report.
    if (Playing()) {
        // The refusal reaches the new caller before Play returns. A failed advert counts as
        // playing until its close button is pressed, so a retry made straight from the failure
        // report is refused here too.
        if (done) done(Outcome::Failed, "another advert is on screen");
        return;
    }
    done_ = std::move(done);
    state_ = State::Playing;
    remaining_ = seconds;
    failIn_ = failAfter;
    // ShowCountdown clamps its number to 0 or more, so -1 matches nothing and the first call
    // writes the label, whatever the previous advert left there.
    shownSeconds_ = -1;
    if (window) window->SetActive(true);
    if (notice_txt) notice_txt->gameObject().SetActive(false);
    if (close_btn) close_btn->gameObject().SetActive(false);
    if (skip_btn) {
        skip_btn->gameObject().SetActive(true);
        // A first press during an earlier advert may have left the confirm text on the button.
        if (auto* label = skip_btn->gameObject().Find("Text"))
            if (auto* text = label->GetComponent<engine::Text>()) text->SetText(SkipText);
    }
    if (countdown_txt) countdown_txt->gameObject().SetActive(true);
    ShowCountdown();
}

void HouseAdvert::Update() {
    // Warned keeps counting: a player who pressed skip once and then waits still reaches Finished
    // and the reward.
    if (state_ != State::Playing && state_ != State::Warned) return;
    const float step = time().unscaledDeltaTime;
    remaining_ -= step;
    // Failure is tested before the normal end. With 5 seconds and failAfter 2, the advert fails
    // with about 3 seconds left. With both at 5 they run out in the same frame and the failure
    // wins. With failAfter 7 the countdown ends first, and the state check above then stops
    // failIn_ from running on.
    if (failIn_ > 0) {
        failIn_ -= step;
        if (failIn_ <= 0) {
            EndCountdown(State::Failed, FailedText);
            Report(Outcome::Failed, "the video stopped while playing");
            return;
        }
    }
    if (remaining_ > 0) {
        ShowCountdown();
        return;
    }
    // Nothing is reported yet: the outcome waits until the player presses close.
    EndCountdown(State::Finished, ReadyText);
}

// Sets the state that Close later reads to tell a completed advert from a failed one. Skip goes
// away with the countdown, so ClosedEarly can no longer be the outcome.
void HouseAdvert::EndCountdown(State state, const char* notice) {
    state_ = state;
    if (countdown_txt) countdown_txt->gameObject().SetActive(false);
    if (skip_btn) skip_btn->gameObject().SetActive(false);
    if (notice_txt) {
        notice_txt->SetText(notice);
        notice_txt->gameObject().SetActive(true);
    }
    if (close_btn) close_btn->gameObject().SetActive(true);
}

void HouseAdvert::ShowCountdown() {
    // Rounding up keeps a started second on screen: 4.2 left shows 5, and 0.3 left shows 1. The
    // text is rebuilt when this whole number changes, not on every frame.
    const int seconds = std::max(0, int(std::ceil(remaining_)));
    if (seconds == shownSeconds_ || !countdown_txt) return;
    shownSeconds_ = seconds;
    countdown_txt->SetText("جایزه تا " + std::to_string(seconds) + " ثانیه‌ی دیگر");
}

void HouseAdvert::Skip() {
    if (state_ == State::Playing) {
        // The first press only says what closing now costs.
        state_ = State::Warned;
        // The notice opens while the countdown is still running; EndCountdown later replaces its
        // text if the player waits.
        if (notice_txt) {
            notice_txt->SetText(WarningText);
            notice_txt->gameObject().SetActive(true);
        }
        if (skip_btn)
            if (auto* label = skip_btn->gameObject().Find("Text"))
                if (auto* text = label->GetComponent<engine::Text>()) text->SetText(SkipConfirmText);
        return;
    }
    if (state_ != State::Warned) return;
    // The state is Hidden before the report goes out, so the callback may start another advert at
    // once; Play would refuse it otherwise.
    state_ = State::Hidden;
    if (window) window->SetActive(false);
    Report(Outcome::ClosedEarly, "closed before the end");
}

void HouseAdvert::Close() {
    const State was = state_;
    if (was != State::Finished && was != State::Failed) return;
    state_ = State::Hidden;
    if (window) window->SetActive(false);
    // A failure was already reported by Update when it happened, so closing the failed card just
    // hides it.
    if (was == State::Finished) Report(Outcome::Completed, "");
}

void HouseAdvert::Report(Outcome outcome, const std::string& reason) {
    // The callback is taken out of done_ before it runs. If it calls Play, the new advert's
    // callback lands in an empty done_ and is not wiped when this one returns.
    Done done = std::exchange(done_, nullptr);
    if (done) done(outcome, reason);
}

// Lays the card out in canvas units, then attaches the component to the root and hands it the
// widgets its methods use. Text and button positions depend on the theme's padding and button
// height.
HouseAdvert& HouseAdvert::Build(engine::GameObject& canvas, const UiKit& kit) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    engine::GameObject& root = kit.MakeRect(canvas, "HouseAdvert", {0, 0});
    UiKit::Fill(root);
    engine::GameObject& window = kit.MakeRect(root, "Window", {0, 0});
    UiKit::Fill(window);
    // Over everything, taking every tap: an advert on a phone covers the game.
    auto& dim = kit.MakeFill(window, "Dim", theme.Color("backgroundDeep"), {0, 0});
    UiKit::Fill(dim.gameObject());

    const engine::Vec2 cardSize{960, 1400};
    auto& card = kit.MakePanel(window, "Card", theme.Color("panel"), cardSize);
    UiKit::Place(card.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, cardSize);
    engine::GameObject& c = card.gameObject();
    // Leaves 2 * pad free on both sides of the card for the text lines.
    const float width = cardSize.x - 4 * pad;

    auto& tagBack = kit.MakePanel(c, "Tag", theme.Color("accent"), {150, 64}, "pill");
    UiKit::Place(tagBack.gameObject(), {1, 1}, {1, 1}, {-2 * pad, -2 * pad}, {150, 64});
    auto& tag = kit.MakeLabel(tagBack.gameObject(), "Text", HouseAdContent::Tag, theme.Size("textSmall"),
                              theme.Color("textDark"), {150, 64}, engine::HAlign::Center, true);
    UiKit::Fill(tag.gameObject());

    const float iconSide = 420;
    auto& glow = kit.MakePanel(c, "Glow", theme.Color("panelLight"), {iconSide + 80, iconSide + 80}, "circle");
    // Shares the icon's centre, 150 + 210 = 360 below the card's top. The icon spans 150 to 570
    // and the glow, 80 larger, 110 to 610.
    UiKit::Place(glow.gameObject(), {0.5f, 1}, {0.5f, 0.5f}, {0, -150 - iconSide / 2}, {iconSide + 80, iconSide + 80});
    auto& icon = kit.MakeIcon(c, "Icon", HouseAdContent::IconSprite, {iconSide, iconSide});
    UiKit::Place(icon.gameObject(), {0.5f, 1}, {0.5f, 0.5f}, {0, -150 - iconSide / 2}, {iconSide, iconSide});

    // Comes to -660, which is 50 below the glow's lower edge. The lines below hang from it: title
    // 660 to 820, tagline 830 to 1000, features 1000 to 1090.
    const float titleTop = -240 - iconSide;
    auto& title = kit.MakeLabel(c, "Title", HouseAdContent::Title, theme.Size("textHuge") * 1.5f,
                                theme.Color("accent"), {width, 160}, engine::HAlign::Center, true, true);
    UiKit::Place(title.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, titleTop}, {width, 160});
    auto& tagline = kit.MakeLabel(c, "Tagline", HouseAdContent::Tagline, theme.Size("textTitle") * 0.85f,
                                  theme.Color("text"), {width, 170}, engine::HAlign::Center, true);
    UiKit::Place(tagline.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, titleTop - 170}, {width, 170});
    auto& features = kit.MakeLabel(c, "Features", HouseAdContent::Features, theme.Size("textNormal"),
                                   theme.Color("textDim"), {width, 90}, engine::HAlign::Center);
    UiKit::Place(features.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, titleTop - 340}, {width, 90});

    // The countdown and the close button take turns at the bottom; the notice sits above.
    const engine::Vec2 buttonSize{560, theme.Size("buttonHeight")};
    auto& countdown = kit.MakeLabel(c, "Countdown", "", theme.Size("textTitle"), theme.Color("good"),
                                    {width, buttonSize.y}, engine::HAlign::Center, true, true);
    UiKit::Place(countdown.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 2 * pad}, {width, buttonSize.y});
    auto& notice = kit.MakeLabel(c, "Notice", "", theme.Size("textNormal"), theme.Color("accent"), {width, 90},
                                 engine::HAlign::Center, true, true);
    // One pad above the button row, whose top edge is at 2 * pad + buttonSize.y.
    UiKit::Place(notice.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 3 * pad + buttonSize.y}, {width, 90});
    auto& close = kit.MakeButton(c, "Close", "بستن", theme.Color("buttonGreen"), buttonSize, "close");
    UiKit::Place(close.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 2 * pad}, buttonSize);

    // Above the card's top-left corner, away from the close button's place.
    const engine::Vec2 skipSize{360, 96};
    auto& skip = kit.MakeButton(window, "Skip", SkipText, theme.Color("buttonDisabled"), skipSize, "", 36);
    // The card's centre is 40 above the window's, so its top edge is at 40 + 700 = 740 and its
    // left edge at -480. The button's lower-left corner goes there, raised by one pad.
    UiKit::Place(skip.gameObject(), {0.5f, 0.5f}, {0, 0}, {-cardSize.x / 2, 40 + cardSize.y / 2 + pad}, skipSize);

    auto& advert = root.AddComponent<HouseAdvert>();
    advert.window = window;
    advert.countdown_txt = countdown;
    advert.notice_txt = notice;
    advert.skip_btn = skip;
    advert.close_btn = close;
    return advert;
}
