/*
 * Builds the main menu with a guide and a small animator for the forge page, then checks it from
 * outside. A press on a page button goes through the lock check and ends either in a new game
 * state or in a guide bubble at the button. A state change in turn lays out the menu's parts.
 * Tests steer this through the menu's callbacks, such as chekUnlock and eventRunning, and call
 * Init first when they need the buttons wired.
 */
#include <gtest/gtest.h>

#include "frame/GameManager.h"
#include "frame/Guide.h"
#include "frame/MainMenu.h"
#include "frame/FrameFixture.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"

namespace {

using State = GameManager::State;

// One flag for each part of the menu that a page can switch. The flags are filled by position in
// the table of pages, in Current and in Force, and all are bool, so a changed order here would
// compile and quietly compare the wrong parts. The flag show is the animator's "Show" parameter,
// while the others are the active flags of objects.
struct Layout {
    bool header, show, footer, setting, cancelling, powerUp, rail;
    bool operator==(const Layout&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Layout; without it a failed comparison prints raw bytes.
std::ostream& operator<<(std::ostream& out, const Layout& l) {
    return out << "header " << l.header << ", Show " << l.show << ", footer " << l.footer << ", setting "
               << l.setting << ", cancelling " << l.cancelling << ", power bar " << l.powerUp << ", rail "
               << l.rail;
}

class MainMenuTest : public frame_test::SceneTest {
protected:
    MainMenuTest() {
        auto scope = scene.Construct();
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        menu = &MainMenu::Build(canvas, kit);
        Guide::Build(canvas, kit);
        auto& page = scene.CreateObject("ForgePage").AddComponent<engine::Animator>();
        engine::AnimatorState idle;
        idle.name = "Idle";
        // Current and Force reach the "Show" parameter by name, so the controller must declare it
        // as a Bool. With a single state and no transitions, setting it changes nothing but the
        // flag itself.
        page.SetController(std::make_shared<engine::AnimatorController>(
            "ForgePage", std::vector<engine::AnimatorState>{idle}, 0,
            std::vector<engine::AnimatorParameter>{{"Show", engine::AnimatorParameter::Type::Bool, false}},
            std::vector<engine::AnimatorTransition>{}));
        menu->craftAnimatorPage = page;
        // Reads the fixture's flag at the time of the call, so a test can start or end an event
        // battle after the menu is built.
        menu->eventRunning = [this] { return eventRunning; };
    }

    // Texts and places of the guide bubbles on show.
    std::vector<std::pair<std::string, engine::Vec2>> Bubbles() const {
        std::vector<std::pair<std::string, engine::Vec2>> out;
        for (GuideController* bubble : scene.FindObjectsOfType<GuideController>())
            out.emplace_back(bubble->txt->text(), bubble->transform().position().xy());
        return out;
    }
    static engine::Vec2 Centre(const engine::Button& button) {
        // The rectangle is given by a corner and a size: at (100, 40) with a size of 200 x 80 the
        // centre is (200, 80).
        const engine::Rect r = engine::RectTransform::Of(button.gameObject()).WorldRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    Layout Current() const {
        return {menu->header->activeSelf(),
                menu->craftAnimatorPage->GetBool("Show"),
                menu->footer->activeSelf(),
                menu->setting_btn->gameObject().activeSelf(),
                menu->_cancellingPanel->activeSelf(),
                menu->_powerUpHud->activeSelf(),
                menu->rail->activeSelf()};
    }
    // Writes the parts directly and leaves the game state alone. It has to cover the same seven
    // parts as Current, or a part could match a row by chance.
    void Force(const Layout& l) {
        menu->header->SetActive(l.header);
        menu->craftAnimatorPage->SetBool("Show", l.show);
        menu->footer->SetActive(l.footer);
        menu->setting_btn->gameObject().SetActive(l.setting);
        menu->_cancellingPanel->SetActive(l.cancelling);
        menu->_powerUpHud->SetActive(l.powerUp);
        menu->rail->SetActive(l.rail);
    }
    engine::Button* Button(State page) const { return menu->ButtonOf(page); }
    // Changes the lock in the menu's own entry. A page without an entry is passed over silently.
    void Lock(State page, Vector2Int lock) {
        for (MainMenu::PageButton& entry : menu->pageButtons)
            if (entry.page == page) entry.lock = lock;
    }
    // The merge button opens no page of its own but is listed too, so the tests also notice if a
    // page press disables it.
    std::vector<engine::Button*> PageButtons() const {
        return {Button(State::MainMenu), Button(State::Upgrade), Button(State::Card), Button(State::Shop),
                menu->merge_btn.get()};
    }

    LogCapture log;
    MainMenu* menu = nullptr;
    bool eventRunning = false;
};

TEST_F(MainMenuTest, EachPageLaysTheMenuOut) {
    struct Row {
        State state;
        bool event;
        Layout expected;
    };
    // Flags in the order of Layout: header, Show, footer, setting, cancelling, power bar, rail.
    // The main menu has two rows because an event battle leaves just the header, the cancelling
    // panel and the power bar.
    const Row rows[] = {
        {State::MainMenu, false, {true, true, true, true, false, true, true}},
        {State::MainMenu, true, {true, false, false, false, true, true, false}},
        {State::Card, false, {false, false, true, false, false, false, false}},
        {State::Upgrade, false, {false, false, true, false, false, false, false}},
        {State::Shop, false, {true, false, true, false, false, false, false}},
        {State::GamePlay, false, {true, false, false, false, false, true, false}},
    };
    for (const Row& row : rows) {
        const Layout& e = row.expected;
        // Start from the opposite of every part, so each one must be set by the page.
        Force({!e.header, !e.show, !e.footer, !e.setting, !e.cancelling, !e.powerUp, !e.rail});
        // Has to come before SetState, since the layout is read straight after the change of
        // state.
        eventRunning = row.event;
        GameManager::SetState(row.state);
        EXPECT_EQ(Current(), e) << "page " << int(row.state) << (row.event ? " with an event battle" : "");

        // Besides checking that Setting changes nothing, this puts a real change of state between
        // the two MainMenu rows.
        GameManager::SetState(State::Setting);
        EXPECT_EQ(Current(), e) << "the settings page leaves page " << int(row.state) << " as it was";
    }
}

TEST_F(MainMenuTest, ALockedPageShowsTheAccessTextAtItsButtonAndKeepsThePage) {
    menu->Init();
    // The lock holds the stage first and the level second, while the text turns them round: {2, 5}
    // reads 5-2. Both locks are set after Init, so the menu has to look them up when a button is
    // pressed.
    Lock(State::Upgrade, {2, 5});
    Lock(State::Shop, {3, 7});
    std::vector<Vector2Int> asked;
    // Records each lock it is asked about and refuses it, so the list shows one question per
    // press, with the lock of the page pressed.
    menu->chekUnlock = [&](Vector2Int lock) {
        asked.push_back(lock);
        return false;
    };
    const bool interactableBefore = Button(State::Upgrade)->interactable();

    Button(State::Upgrade)->Press();
    Button(State::Shop)->Press();
    using Bubble = std::pair<std::string, engine::Vec2>;
    EXPECT_EQ(Bubbles(), (std::vector<Bubble>{{" دسترسی 5-2", Centre(*Button(State::Upgrade))},
                                              {" دسترسی 7-3", Centre(*Button(State::Shop))}}))
        << "the level first, then the stage, at the pressed button";
    EXPECT_EQ(asked, (std::vector<Vector2Int>{{2, 5}, {3, 7}}));
    EXPECT_EQ(GameManager::state(), State::MainMenu);
    // A refusal must not disable the button, or the player could not try again once the page is
    // unlocked.
    EXPECT_EQ(Button(State::Upgrade)->interactable(), interactableBefore);

    menu->chekUnlock = [](Vector2Int) { return true; };
    Button(State::Upgrade)->Press();
    EXPECT_EQ(GameManager::state(), State::Upgrade);
    for (engine::Button* button : PageButtons())
        EXPECT_EQ(button->interactable(), button != Button(State::Upgrade)) << button->name();
    EXPECT_EQ(Bubbles().size(), 2u);
}

TEST_F(MainMenuTest, ThePressedPageButtonIsTheOnlyOneDisabled) {
    menu->Init();
    // Hidden once, before the first press: Card has to bring the currencies back, and the later
    // presses must leave them showing.
    menu->_currencies_obj->SetActive(false);
    // MainMenu comes last so that its button is the disabled one when the settings page is opened
    // below.
    const std::pair<engine::Button*, State> presses[] = {
        {Button(State::Card), State::Card},
        {Button(State::Shop), State::Shop},
        {Button(State::Upgrade), State::Upgrade},
        {Button(State::MainMenu), State::MainMenu},
    };
    for (auto [pressed, state] : presses) {
        pressed->Press();
        EXPECT_EQ(GameManager::state(), state);
        for (engine::Button* button : PageButtons())
            EXPECT_EQ(button->interactable(), button != pressed) << pressed->name() << " / " << button->name();
        EXPECT_TRUE(menu->_currencies_obj->activeSelf());
    }
    menu->setting_btn->Press();
    EXPECT_EQ(GameManager::state(), State::Setting);
    EXPECT_FALSE(Button(State::MainMenu)->interactable()) << "the settings page changes no page button";
}

TEST_F(MainMenuTest, InitLeavesEachButtonExactlyOneActionAndTheMergeButtonAlone) {
    int stray = 0, merge = 0, mergeInits = 0, cancels = 0;
    // Added before Init, as a scene might have done. Init has to clear it from the page button,
    // yet keep the merge button's listener through both calls.
    Button(State::Card)->onClick.Add([&] { ++stray; });
    menu->merge_btn->onClick.Add([&] { ++merge; });
    menu->mergeInit = [&] { ++mergeInits; };
    menu->cancelEvent = [&] { ++cancels; };
    menu->Init();
    menu->Init();  // wiring twice must not double the actions
    EXPECT_EQ(mergeInits, 2);

    Button(State::Card)->Press();
    EXPECT_EQ(stray, 0);
    EXPECT_EQ(Button(State::Card)->onClick.Count(), 1u);
    menu->merge_btn->Press();
    EXPECT_EQ(merge, 1);

    // An event battle on the main menu is the case that brings up the cancelling panel. One press
    // must then give one cancel, although Init ran twice.
    eventRunning = true;
    GameManager::SetState(State::MainMenu);
    menu->_cancelEvent_btn->Press();
    EXPECT_EQ(cancels, 1);
}

TEST_F(MainMenuTest, WithoutAGuideTheRefusalIsLogged) {
    menu->Init();
    scene.Destroy(*Guide::Instance());
    // Lets a frame pass after the destruction, so that the press finds no guide.
    Frame();
    menu->chekUnlock = [](Vector2Int) { return false; };
    Button(State::Upgrade)->Press();
    EXPECT_EQ(GameManager::state(), State::MainMenu);
    // The expected text is built from the page table's own lock, so it follows a change of that
    // row; the row must have a lock for the dereference to be valid.
    EXPECT_TRUE(
        log.HasError("MainMenu: no guide for " + MainMenu::AccessMessage(*PageOf(State::Upgrade).lock)));
}

}  // namespace
