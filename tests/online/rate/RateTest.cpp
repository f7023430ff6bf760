/*
 * Checks when the rating window is offered and what is remembered about the answer. Make builds
 * the window with its two buttons, one frame starts the component, and the tests then call Show or
 * press the buttons and read whether the root object is active. The counting mode and the one-time
 * mode differ only in the flag given to Make.
 */
#include "online/rate/Rate.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "support/LogCapture.h"
#include "support/OnlineScene.h"

namespace {

using Korvel::Controller::Rate::Rate;

class RateTest : public ::testing::Test {
protected:
    void Make(bool oneShow) {
        engine::GameObject& object = online.scene->CreateObject("Rate");
        engine::GameObject& panel = object.CreateChild("Window");
        // The scope stays open until Make returns, so the component is added and its fields are
        // filled inside it.
        auto scope = online.scene->Construct();
        rate = &object.AddComponent<Rate>();
        rate->root = panel;
        rate->accept_btn = panel.CreateChild("Accept").AddComponent<engine::Button>();
        rate->cancle_btn = panel.CreateChild("Cancel").AddComponent<engine::Button>();
        rate->oneShow = oneShow;
        rate->countShow = 5;
        panel.SetActive(false);
    }
    bool Shown() const { return rate->root->activeSelf(); }

    OnlineScene online;
    Rate* rate = nullptr;
};

TEST_F(RateTest, CountingModeShowsFromTheFifthOfferOnUntilAccepted) {
    Make(false);
    online.Frame();
    for (int offer = 1; offer <= 7; ++offer) {
        rate->Show();
        EXPECT_EQ(Shown(), offer >= 5) << offer;
        rate->Hide();
    }
    // Hide leaves the count alone, so the seven offers are still counted and the next Show opens
    // the window again.
    EXPECT_EQ(rate->now(), 7);
    rate->Show();
    rate->accept_btn->Press();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(rate->isRate());
    rate->Show();
    EXPECT_FALSE(Shown());
}

TEST_F(RateTest, OneTimeModeShowsAtTheFirstOfferOnlyWhateverThePlayerChose) {
    Make(true);
    online.Frame();
    rate->Show();
    EXPECT_TRUE(Shown());
    rate->cancle_btn->Press();
    EXPECT_FALSE(Shown());
    online.Restart();
    // The object is built anew in the current scene, which also points `rate` at the new
    // component; only what was stored can keep the window shut.
    Make(true);
    online.Frame();
    rate->Show();
    EXPECT_FALSE(Shown());
}

TEST_F(RateTest, AcceptingWhenNoStoreOpensIsStillRememberedAndLogged) {
    online.platformConfig.opener = "false";  // the opener fails, as without a store app
    // The changed opener is set before the stores are opened again and before Make.
    online.OpenStores();
    Make(false);
    online.Frame();
    LogCapture log;
    rate->RateUs();
    EXPECT_TRUE(log.Has("bazaar or myket nasb nist!"));
    EXPECT_TRUE(rate->isRate());
    // Six offers pass the limit of five, so only the remembered acceptance keeps the window
    // closed.
    for (int i = 0; i < 6; ++i) rate->Show();
    EXPECT_FALSE(Shown());
}

}  // namespace
