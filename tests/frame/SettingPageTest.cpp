/*
 * Builds the settings page on services made for the test and judges it by what it leaves behind: a
 * saved integer, a mixer level and a text file of opened addresses. The fixture's constructor
 * registers store, audio, settings and device platform. A test may then seed the store or the
 * links, and only after that call Open or OpenShown, which create the sound controller and the
 * page and run a frame. Visibility follows the game state, which the tests change through
 * GameManager or the back button.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "FrameFixture.h"
#include "frame/GameManager.h"
#include "frame/SettingPage.h"
#include "platform/audio/NullAudio.h"
#include "platform/device/DesktopPlatform.h"
#include "platform/settings/Settings.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PlainStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Toggle.h"
#include "presentation/SoundController.h"
#include "presentation/SoundData.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using Korvel::Client::Sound::SoundController;
using Korvel::Client::Sound::SoundData;
using State = GameState;

class SettingPageTest : public frame_test::SceneTest {
protected:
    SettingPageTest() {
        store = engine::PlainStore::Open(*engine::DataFolder::Open(folder.Path()));
        scene.SetService<engine::PlainStore>(store.get());
        scene.SetService<engine::AudioBackend>(&audio);
        scene.SetService<engine::Settings>(&settings);
        // The opener stand-in writes each address it is given into a file.
        opener = folder / "opener.sh";
        // Each run appends its first argument and a newline, so the file keeps the addresses and
        // their order. The temporary stream closes at the end of this statement, so the script is
        // complete before a button can start it.
        std::ofstream(opener) << "#!/bin/sh\necho \"$1\" >> \"" << (folder / "opened.txt").string() << "\"\n";
        ::chmod(opener.c_str(), 0700);
        engine::DesktopPlatformConfig config;
        config.opener = opener.string();
        platform = std::make_unique<engine::DesktopPlatform>(config);
        scene.SetService<engine::IDevicePlatform>(platform.get());
    }

    SettingPage& Open() {
        // Created before the page and kept in `sound`, which Master dereferences, so Master may be
        // called only after Open.
        sound = &scene.CreateObject("Sound").AddComponent<SoundController>(std::make_shared<SoundData>());
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        SettingPage& page = SettingPage::Build(canvas, kit);
        Frame();
        return page;
    }
    SettingPage& OpenShown() {
        SettingPage& page = Open();
        GameManager::SetState(State::Setting);
        return page;
    }
    // A mixer without a "Master" value gives 1, which matches neither expected level (0 for on,
    // -80 for off), so a missing value fails the check instead of passing as sound on.
    float Master() const { return sound->mainMixer->GetFloat("Master").value_or(1); }
    // Until the opener has run there is no file; the stream then fails to open and the text stays
    // empty, which is what the refused links are compared with.
    std::string Opened() const {
        std::ifstream in(folder / "opened.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    LogCapture log;
    // Members are destroyed in reverse order, so the folder, declared ahead of the store, is still
    // there when the store inside it closes.
    TempFolder folder;
    std::unique_ptr<engine::PlainStore> store;
    engine::NullAudio audio;
    engine::Settings settings;
    std::filesystem::path opener;
    std::unique_ptr<engine::DesktopPlatform> platform;
    SoundController* sound = nullptr;
};

TEST_F(SettingPageTest, SoundIsOnForANewPlayerAndTheSwitchIsSavedAndApplied) {
    SettingPage& page = Open();
    EXPECT_TRUE(page.sound_toggle->isOn());
    EXPECT_EQ(Master(), 0);
    EXPECT_FALSE(store->HasKey(SettingPage::SoundKey)) << "opening the page writes nothing";

    page.sound_toggle->SetIsOn(false);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store->GetInt(SettingPage::SoundKey, -1), 0);
    EXPECT_EQ(Master(), -80);
    page.sound_toggle->SetIsOn(true);
    EXPECT_EQ(store->GetInt(SettingPage::SoundKey, -1), 1);
    EXPECT_EQ(Master(), 0);
}

TEST_F(SettingPageTest, ASavedSilenceMutesAtStartAndShowsTheSwitchOff) {
    // Written before Open, so the page and the mixer must both pick up the saved 0 without the
    // switch being touched.
    store->SetInt(SettingPage::SoundKey, 0);
    SettingPage& page = Open();
    EXPECT_FALSE(page.sound_toggle->isOn());
    EXPECT_EQ(Master(), -80);
    EXPECT_EQ(store->GetInt(SettingPage::SoundKey, -1), 0);
}

TEST_F(SettingPageTest, ShownOnTheSettingsPageAndBackToTheMainMenu) {
    SettingPage& page = Open();
    EXPECT_FALSE(page.root->activeSelf());
    GameManager::SetState(State::Setting);
    EXPECT_TRUE(page.root->activeSelf());
    GameManager::SetState(State::Card);
    EXPECT_TRUE(page.root->activeSelf()) << "only the main menu hides it";
    page.back_btn->Press();
    EXPECT_EQ(GameManager::state(), State::MainMenu);
    EXPECT_FALSE(page.root->activeSelf());
}

TEST_F(SettingPageTest, EachContactButtonOpensItsOwnAddressFromTheSettings) {
    settings.eitaa = "https://eitaa.com/a";
    settings.telegram = "https://t.me/b";
    SettingPage& page = OpenShown();
    page.tel_btn->Press();
    page.eitaa_btn->Press();
    EXPECT_EQ(Opened(), "https://t.me/b\nhttps://eitaa.com/a\n");
}

TEST_F(SettingPageTest, AContactLinkWithARefusedSchemeOpensNothing) {
    SettingPage& page = OpenShown();
    for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", "tg://resolve?domain=x",
                                "https://t.me/a -o /tmp/x", "-https://t.me/a", ""}) {
        // Goes into the page's own field, since the page is already built. The file is not cleared
        // between passes, so an address that got through would fail its own pass and the ones
        // after it.
        page.eitaa = address;
        page.eitaa_btn->Press();
        EXPECT_EQ(Opened(), "") << address;
    }
    EXPECT_TRUE(log.HasError("OpenUrl refused: javascript:alert(1)"));
}

}  // namespace
