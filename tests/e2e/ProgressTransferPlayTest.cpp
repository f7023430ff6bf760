/*
 * Carries a played game's progress to another data folder as text in a code file, working through
 * the settings page and message box as a player would, and compares snapshots of balances,
 * campaign place and inventory size before and after. Play() builds up a state and stops the
 * battle, OpenSettings() has to come before the first Press(), and Answer() then presses a button
 * of the box that came up. An accepted import starts the game again while frames are running, so
 * the helpers look scene objects up on each call instead of keeping pointers. The tests cover the
 * move itself, a play script that runs across the restart, and codes that are refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "battle/campaign/LevelManager.h"
#include "e2e/GameFixture.h"
#include "economy/currency/BigDoubleExtensions.h"
#include "economy/currency/CurrencyManager.h"
#include "forge/craft/SystemCraft.h"
#include "frame/GameManager.h"
#include "frame/MessageController.h"
#include "frame/kit/UiKit.h"
#include "online/transfer/ProgressCode.h"
#include "online/transfer/ProgressImport.h"
#include "online/transfer/ProgressTransfer.h"
#include "platform/app/ScriptRunner.h"
#include "platform/core/GameObject.h"
#include "platform/settings/Settings.h"
#include "platform/store/StoreBackups.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using Korvel::system::Currency::CurrencyManager;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so callers see a missing file as empty text and not as an error.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Truncating lets one refused code replace the one before it completely. The stream is a
// temporary, so the file is flushed and closed when the statement ends, before the game can read
// it.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A player moves the progress from one device (the fixture's folder) to another (a second
// folder, with its own store key) through the settings page and the code file.
class ProgressTransferPlayTest : public GameFixture {
protected:
    // The default equality compares the balances as exact doubles, so a single coin paid between
    // two snapshots makes them differ. The place is the zero-based stage and level, and equipped
    // is only the size of the inventory, not which items are in it.
    struct Progress {
        double coins = 0, gems = 0;
        std::pair<int, int> place;
        size_t equipped = 0;
        bool operator==(const Progress&) const = default;
    };

    // Needs a loaded game scene, since both objects found are used at once. The fresh lookup keeps
    // it valid after Close() and BootIn() or an import have replaced the scene.
    Progress Now() {
        auto* level = scene().FindObjectOfType<LevelManager>();
        auto* forge = scene().FindObjectOfType<SystemCraft>(true);
        return {CurrencyManager::Instance()->CountCurrency(std::string("Coin")).ToDouble(),
                CurrencyManager::Instance()->CountCurrency(std::string("Gem")).ToDouble(),
                {level->indexStage(), level->indexLvl()},
                forge->playerInventory.size()};
    }
    // A hidden panel gives an empty string even if its label still holds old text, so a search for
    // a phrase fails when no box is up.
    std::string Message() {
        MessageController* box = MessageController::instance();
        return box && box->panel->activeSelf() ? box->message_txt->text() : std::string();
    }
    // A question is told from a plain notice by its cancel button: both show the panel, but only a
    // question offers a way to say no.
    bool Asking() {
        MessageController* box = MessageController::instance();
        return box && box->panel->activeSelf() && box->cancel_btn->gameObject().activeSelf();
    }
    // The button sits in the main menu's header, so the main menu has to be showing. A failed
    // ASSERT here leaves only this helper; the calling test goes on.
    void OpenSettings() {
        ASSERT_TRUE(Tap("Canvas/MainMenu/Header/Setting"));
        Frames(2);
    }
    void Press(const char* button) {
        ASSERT_TRUE(Tap(std::string("Canvas/SettingPage/Root/") + button)) << button;
        Frames(2);
    }
    // Submit is the yes of a question and also closes a notice. The three frames leave room for an
    // accepted import to start the game again, and Frames() points `game` at the new program
    // before the caller looks at the scene.
    void Answer(bool yes) {
        ASSERT_TRUE(Tap(yes ? "Canvas/MessageBox/Window/Panel/Submit" : "Canvas/MessageBox/Window/Panel/Cancel"));
        Frames(3);
    }

    // Plays a while, earns coins and gems and wins three levels; then the battle stops, so
    // that no kill pays while the progress is compared.
    Progress Play() {
        Seconds(20);
        CurrencyManager::Instance()->AddCurrency(std::string("Coin"), 12345, "", "");
        CurrencyManager::Instance()->AddCurrency(std::string("Gem"), 77, "", "");
        auto* level = scene().FindObjectOfType<LevelManager>();
        for (int i = 0; i < 3; ++i) level->Win();
        Pause();
        return Now();
    }
    void Pause() {
        // The battle stops before the wait; the other way round, kills during the five seconds
        // would add new rewards.
        GameManager::SetPlaying(false);
        Seconds(5);  // the reward icons in flight land
    }

    TempFolder otherDevice;
};

TEST_F(ProgressTransferPlayTest, ACodeCarriesTheProgressToANewDeviceAndSurvivesARestart) {
    const Progress played = Play();
    // Pairs compare the stage first, so both (0, 3) and (1, 0) pass. Three wins from (0, 0) give
    // at least level index 3, and the lower bound leaves room for levels the battle itself wins.
    ASSERT_GE(played.place, std::make_pair(0, 3));
    OpenSettings();
    Press("Backup");
    const std::filesystem::path codeFile = data.Path() / ProgressTransfer::CodeFileName;
    MessageController* box = MessageController::instance();
    ASSERT_TRUE(box->detail_txt->gameObject().activeSelf()) << "the player is told where: " << Message();
    EXPECT_EQ(box->detail_txt->text(), codeFile.string()) << "the path alone, as it is typed";
    EXPECT_EQ(box->detail_txt->font, box->detail_txt->scene().Service<UiKit>()->fonts().latinDigits)
        << "in Latin digits";
    const std::string code = ReadFile(codeFile);
    ASSERT_TRUE(ProgressCode::Decode(code).values) << "a whole code is written";
    Answer(true);  // the box's only button
    Close();

    // The new device: a fresh game with its own store key, which gets the code file.
    BootIn(otherDevice.Path());
    // Differing settings files show that the two folders do not share a key, so the import below
    // really crosses from one device to another.
    ASSERT_NE(ReadFile(otherDevice.Path() / engine::Settings::FileName), ReadFile(data.Path() / engine::Settings::FileName));
    Pause();
    const Progress fresh = Now();
    ASSERT_NE(fresh, played);
    WriteFile(otherDevice.Path() / ProgressTransfer::CodeFileName, code);
    OpenSettings();
    Press("Restore");
    ASSERT_TRUE(Asking()) << "asks before replacing anything: " << Message();
    const std::string question = Message();
    // The question has to describe the code's progress, not this device's, which is why the
    // expected figures come from `played`.
    EXPECT_NE(question.find("سکه: " + FormatCash(BigDouble(played.coins))), std::string::npos) << question;
    EXPECT_NE(question.find("الماس: " + FormatCash(BigDouble(played.gems))), std::string::npos) << question;
    // The indexes count from zero but the player reads them from one: place (0, 3) is shown as
    // stage 1, level 4.
    EXPECT_NE(question.find("مرحله " + std::to_string(played.place.first + 1) + "، سطح " +
                            std::to_string(played.place.second + 1)),
              std::string::npos)
        << question;

    // No: nothing changes.
    Answer(false);
    EXPECT_EQ(Now(), fresh);
    EXPECT_FALSE(std::filesystem::exists(otherDevice.Path() / ProgressImport::PendingFile));

    // Yes: the game starts again on the imported progress, and a restart keeps it.
    Press("Restore");
    ASSERT_TRUE(Asking());
    Answer(true);
    EXPECT_EQ(Now(), played);
    EXPECT_NE(Message().find("بازیابی شد"), std::string::npos) << "the restarted game tells the player: " << Message();
    EXPECT_FALSE(std::filesystem::exists(otherDevice.Path() / ProgressImport::PendingFile));
    Answer(true);
    Pause();  // past the save guard: the quit save writes what the game shows
    // Restart() would boot the fixture's own folder, the first device, so the second one is closed
    // and booted by hand.
    Close();
    BootIn(otherDevice.Path());
    EXPECT_EQ(Now(), played);

    // What was replaced is kept: in the stores' backups, outside their daily rotation, and
    // as a code of its own.
    const auto backups = engine::StoreBackups::List(*engine::DataFolder::Open(otherDevice.Path()));
    EXPECT_TRUE(std::any_of(backups.begin(), backups.end(), [](const auto& b) { return b.replaced; }));
    const ProgressCode::Result kept =
        ProgressCode::Decode(ReadFile(otherDevice.Path() / ProgressTransfer::BeforeImportFileName));
    ASSERT_TRUE(kept.values) << kept.reason;
    EXPECT_FALSE(kept.values->plain.empty());
}

TEST_F(ProgressTransferPlayTest, APlayScriptGoesOnInTheGameThatTheImportStarts) {
    const Progress played = Play();
    OpenSettings();
    Press("Backup");
    Answer(true);
    // The extra 500 coins move the progress away from the code's, so the final comparison can only
    // hold if the import took them back.
    CurrencyManager::Instance()->AddCurrency(std::string("Coin"), 500, "", "");
    Pause();
    ASSERT_NE(Now(), played);
    std::string error;
    // The settings page is still open from the backup, so the script can tap Restore right away.
    // Its last line reads the message that the restarted game shows, which proves that the script
    // outlived the program it began in.
    const auto script = engine::ScriptRunner::Parse(
        "tap Canvas/SettingPage/Root/Restore\nwait 0.5\ntap Canvas/MessageBox/Window/Panel/Submit\nwait 1\n"
        "expect-text Canvas/MessageBox/Window/Panel/Message پیشرفت از کد بازیابی شد.\n",
        "import", error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(app->Play(*script, error)) << error;
    // Play() steps the app without going through Frames(), so `game` has to be fetched again
    // before scene() is used.
    game = &app->program();
    GameManager::SetPlaying(false);
    EXPECT_EQ(Now(), played);
}

TEST_F(ProgressTransferPlayTest, ARefusedCodeIsToldInPersianAndChangesNothing) {
    Seconds(5);
    OpenSettings();
    Press("Backup");
    Answer(true);
    // The code is taken before Play() moves the progress on. Had a refused code been applied after
    // all, the comparison with `before` would show it.
    const std::string code = ReadFile(data.Path() / ProgressTransfer::CodeFileName);
    std::string mistyped = code;
    // An 'A' becomes 'B' and anything else becomes 'A', so the character is sure to change while
    // the length stays the same.
    mistyped[mistyped.size() / 2] = mistyped[mistyped.size() / 2] == 'A' ? 'B' : 'A';
    std::string newer = code;
    // Only the first seven characters change and the rest stays whole, so the refusal has to come
    // from the format mark.
    newer.replace(0, 7, "FORGE9:");
    const Progress before = Play();
    struct Case {
        const char* what;
        std::string text;
        const char* told;
    };
    const std::vector<Case> cases = {
        {"a mistyped code", mistyped, "آسیب‌دیده"},
        {"a cut code", code.substr(0, code.size() / 3), "آسیب‌دیده"},
        {"a newer format", newer, "نسخهٔ تازه‌تری"},
        {"a foreign text", "https://example.org/not-a-code", "کد پیشرفت این بازی نیست"},
        {"an empty file", "", "پیدا نشد"},
    };
    // Each round closes its notice, so the next one cannot pass on a box left open by the case
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(data.Path() / ProgressTransfer::CodeFileName, c.text);
        Press("Restore");
        EXPECT_FALSE(Asking());
        EXPECT_NE(Message().find(c.told), std::string::npos) << Message();
        Answer(true);
        EXPECT_FALSE(std::filesystem::exists(data.Path() / ProgressImport::PendingFile));
        EXPECT_EQ(Now(), before);
    }
    // A new start on the same folder shows that the refusals left nothing behind to be imported
    // later.
    Restart();
    GameManager::SetPlaying(false);
    EXPECT_EQ(Now(), before);
}

}  // namespace
