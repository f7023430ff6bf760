/*
 * Runs Settings::Load against real files in a temporary folder and checks both what it returns and
 * what it leaves on disk. A test writes or damages settings.json, loads, then reads back the
 * settings file, the damaged copy beside it and the store.key copy. Several tests go on to open a
 * SecureStore with the loaded key, since losing that key would make the stored values unreadable.
 * LogCapture objects count the lines logged while they are in scope, so each is made just before
 * the calls it should observe.
 */
#include "platform/settings/Settings.h"

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/json/JsonParse.h"
#include "platform/store/SecureStore.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using engine::Settings;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder / Settings::FileName; }
    std::string Text() const {
        // Binary mode keeps the bytes as they are, so comparisons with the written text are exact.
        // A file that can't be opened reads as an empty string.
        std::ifstream in(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The temporary stream closes at the end of the statement, so the whole text is in the file
    // before a following Load. Earlier content is replaced.
    void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
    static std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Keeps the nine permission bits. The zeroed struct makes a failed stat give mode 0, which
    // doesn't pass for 0600.
    unsigned Mode() const {
        struct stat info {};
        ::stat(File().c_str(), &info);
        return info.st_mode & 0777;
    }
    // Accepts 64 hex digits in either case, which spell 32 bytes. The length is tested as well
    // because the character search alone would pass an empty or short key.
    static bool IsKey(const std::string& key) {
        return key.size() == 64 && key.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    }

    // Must stay above folder, which is initialised from it. Some tests point folder at another
    // TempFolder, and File, Text, Write and Mode then follow it.
    TempFolder temp;
    std::filesystem::path folder = temp.Path();
};

TEST_F(SettingsTest, FirstRunWritesTheDefaultsAndANewKeyOwnerOnly) {
    LogCapture log;
    const Settings settings = Settings::Load(folder);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_TRUE(IsKey(settings.storeKey));
    EXPECT_EQ(Mode(), 0600u);

    const auto json = engine::ParseJson(Text());
    ASSERT_TRUE(json);
    EXPECT_EQ((*json.value)["storeKey"], settings.storeKey);
    EXPECT_EQ((*json.value)["url_Main"], Settings{}.url_Main);
    // An alphabetical writer would put storeKey before url_Main, so the first member shows which
    // order was used.
    EXPECT_EQ(json.value->begin().key(), "url_Main") << "written in declared order";

    const Settings again = Settings::Load(folder);
    EXPECT_EQ(again.storeKey, settings.storeKey) << "the generated key persists";
    // The temporary TempFolder lives until the end of the full expression, so its folder still
    // exists while Load runs in it.
    EXPECT_NE(Settings::Load(TempFolder().Path()).storeKey, settings.storeKey)
        << "each install has its own key";
}

TEST_F(SettingsTest, MissingMembersKeepDefaultsAndUnknownOnesSurviveTheKeyBeingAdded) {
    // URL_MAIN differs from the declared url_Main only in case and is still accepted.
    // networkReachable has a string where another type is expected, and futureSetting is a member
    // the settings don't know.
    Write(R"({"URL_MAIN":"https://api.test/","adsNoFill":true,"networkReachable":"no",
              "installedPackages":["com.a","com.b"],"remoteConfig":{"MergeOpen":"1"},
              "futureSetting":{"kept":[1,2]}})");
    const Settings settings = Settings::Load(folder);
    const Settings defaults;
    EXPECT_EQ(settings.url_Main, "https://api.test/");
    EXPECT_TRUE(settings.adsNoFill);
    EXPECT_EQ(settings.networkReachable, defaults.networkReachable) << "wrong type keeps the default";
    EXPECT_EQ(settings.installedPackages, (std::vector<std::string>{"com.a", "com.b"}));
    EXPECT_EQ(settings.remoteConfig.at("MergeOpen"), "1");
    EXPECT_EQ(settings.telegram, defaults.telegram);
    EXPECT_EQ(settings.packageName, defaults.packageName);
    EXPECT_TRUE(IsKey(settings.storeKey));

    // Adding the missing storeKey rewrites the file, so this checks that the rewrite loses
    // nothing: the unknown member stays, and URL_MAIN keeps the spelling it came with.
    const auto json = engine::ParseJson(Text());
    ASSERT_TRUE(json);
    EXPECT_EQ((*json.value)["futureSetting"]["kept"][1], 2);
    EXPECT_EQ((*json.value)["URL_MAIN"], "https://api.test/");
    EXPECT_EQ((*json.value)["storeKey"], settings.storeKey);
    EXPECT_EQ(Mode(), 0600u);
}

TEST_F(SettingsTest, DamagedFileIsKeptBesideAndMadeAgainWithTheRecoveredKey) {
    const std::string key(64, 'a');
    // The double comma and the missing closing brace stop a JSON parser, so the key has to be
    // found in the raw text, here with spaces round the colon.
    const std::string damaged = "{\"url_Main\": \"https://x/\",, \"storeKey\" : \"" + key + "\"";
    Write(damaged);
    LogCapture log;
    const Settings settings = Settings::Load(folder);
    EXPECT_EQ(log.errors.size(), 1u);
    // Only the key is rescued: the address also stands readable in the damaged text, yet the
    // setting goes back to its default.
    EXPECT_EQ(settings.url_Main, Settings{}.url_Main);
    EXPECT_EQ(settings.storeKey, key) << "the key is recovered from the damaged text";
    EXPECT_EQ(ReadFile(folder / "settings.json.damaged"), damaged);
    const auto json = engine::ParseJson(Text());
    ASSERT_TRUE(json);
    EXPECT_EQ((*json.value)["storeKey"], key);
    EXPECT_EQ(Mode(), 0600u);
}

TEST_F(SettingsTest, UnusableKeyWithoutACopyIsReportedAndTheFileKeptBeside) {
    // Four ways to have no usable key: a root that isn't an object, a key that is too short, a key
    // of the wrong type, and text that doesn't parse. Each gets a fresh folder, so no store.key
    // from an earlier round can supply one.
    for (const std::string& text : {std::string("[1,2]"), std::string("{\"storeKey\":\"abc\"}"),
                                    std::string("{\"storeKey\":42}"), std::string("{,")}) {
        SCOPED_TRACE(text);
        TempFolder fresh;
        folder = fresh.Path();
        Write(text);
        LogCapture log;
        const Settings settings = Settings::Load(folder);
        EXPECT_EQ(log.errors.size(), 1u);
        EXPECT_TRUE(IsKey(settings.storeKey)) << "a working key";
        EXPECT_EQ(ReadFile(folder / "settings.json.damaged"), text);
        // A second load must give the same key. A key made anew at each start would cut the player
        // off from values saved under the previous one.
        EXPECT_EQ(Settings::Load(folder).storeKey, settings.storeKey) << "the new key is kept from now on";
    }
}

// One lost or edited file never hides the secure values: the key's copy beside the stores
// brings it back, the settings file is made whole, and only one error line says what happened.
TEST_F(SettingsTest, TheStoreKeySurvivesALostOrDamagedFile) {
    // One kind of damage and its expected outcome: the number of error lines the next Load logs,
    // and whether the old settings file is set aside as settings.json.damaged.
    struct Case {
        const char* name;
        std::function<void()> damage;
        int errors;
        bool settingsKeptBeside;
    };
    // The lambdas call File and read folder when they run, not when the table is built, so they
    // act on the folder of the current round. In the third case a well-formed but different key
    // must still lose to the one in store.key.
    const Case cases[] = {
        {"settings lost", [this] { std::filesystem::remove(File()); }, 1, false},
        {"settings unparsable, no key in it", [this] { Write("{\"url_Main\": 3,,"); }, 1, true},
        {"another valid key", [this] { Write("{\"storeKey\":\"" + std::string(64, 'b') + "\"}"); }, 1, true},
        {"key member removed", [this] { Write("{\"url_Main\":\"https://x/\"}"); }, 1, false},
        {"key copy lost", [this] { std::filesystem::remove(folder / "store.key"); }, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder fresh;
        folder = fresh.Path();
        const auto data = engine::DataFolder::Open(folder);
        ASSERT_TRUE(data);
        const Settings first = Settings::Load(folder);
        {
            // The inner scope closes this store before the files are damaged and the store is
            // opened again. The saved Level later proves that the restored key really opens the
            // old values.
            auto store = engine::SecureStore::Open(*data, first.StoreKeyBytes());
            store->SetInt("Level", 42);
            ASSERT_TRUE(store->Flush());
        }
        c.damage();
        // Taken before Load, which replaces the settings file. It is empty when the damage was to
        // remove that file.
        const std::string damaged = std::filesystem::exists(File()) ? Text() : "";

        LogCapture log;
        const Settings settings = Settings::Load(folder);
        EXPECT_EQ(static_cast<int>(log.errors.size()), c.errors) << (log.errors.empty() ? "" : log.errors[0]);
        EXPECT_EQ(settings.storeKey, first.storeKey);
        auto store = engine::SecureStore::Open(*data, settings.StoreKeyBytes());
        EXPECT_EQ(store->GetInt("Level"), 42);
        EXPECT_EQ(std::filesystem::exists(folder / "settings.json.damaged"), c.settingsKeptBeside);
        if (c.settingsKeptBeside) {
            EXPECT_EQ(ReadFile(folder / "settings.json.damaged"), damaged);
        }
        const auto json = engine::ParseJson(Text());
        ASSERT_TRUE(json);
        EXPECT_EQ((*json.value)["storeKey"], first.storeKey);
        // Whichever file was hit, both end up holding the first key again. The copy is the hex
        // text followed by one newline.
        EXPECT_EQ(ReadFile(folder / "store.key"), first.storeKey + "\n");
        struct stat info {};
        ::stat((folder / "store.key").c_str(), &info);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        // A further load must log nothing, which shows that the repair reached the disk and wasn't
        // only made in memory.
        LogCapture quiet;
        EXPECT_EQ(Settings::Load(folder).storeKey, first.storeKey);
        EXPECT_TRUE(quiet.errors.empty()) << "repaired for good";
    }
}

TEST_F(SettingsTest, ValuesWrittenUnderAnotherKeyAreReportedNotHiddenSilently) {
    const auto data = engine::DataFolder::Open(folder);
    ASSERT_TRUE(data);
    // Two keys that differ in a single byte are already different keys to the store.
    engine::StoreKey one{}, two{};
    two[0] = 1;
    {
        auto store = engine::SecureStore::Open(*data, one);
        store->SetInt("Level", 42);
        ASSERT_TRUE(store->Flush());
    }
    {
        LogCapture log;
        // Opening under the wrong key still returns a usable store: it logs one error, and Level
        // reads as 0.
        auto store = engine::SecureStore::Open(*data, two);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("under another store key"), std::string::npos) << log.errors[0];
        EXPECT_EQ(store->GetInt("Level"), 0);
    }
    LogCapture log;
    // Back under the first key the value is intact and nothing is logged, so the open with the
    // wrong key did no damage.
    auto store = engine::SecureStore::Open(*data, one);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(store->GetInt("Level"), 42);
}

TEST_F(SettingsTest, AKeyFileReadableByOthersIsMadeOwnerOnly) {
    // The chmod after this sets the mode outright, so the test doesn't depend on the umask the
    // file was created under.
    Write("{\"storeKey\":\"" + std::string(64, '0') + "\"}");
    ::chmod(File().c_str(), 0644);
    LogCapture log;
    // The returned settings are dropped because only the effects count here: one log line of any
    // kind, and the mode tightened to 0600.
    Settings::Load(folder);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(Mode(), 0600u);
}

TEST_F(SettingsTest, SecureValuesSurviveARestartThroughTheSavedKey) {
    const auto data = engine::DataFolder::Open(folder);
    ASSERT_TRUE(data);
    {
        const Settings settings = Settings::Load(folder);
        auto store = engine::SecureStore::Open(*data, settings.StoreKeyBytes());
        ASSERT_TRUE(store);
        store->SetInt("Level", 42);
        ASSERT_TRUE(store->Flush());
    }
    // The first settings and store are gone by now, so the key can come only from the files, as
    // after a restart of the program.
    const Settings settings = Settings::Load(folder);
    auto store = engine::SecureStore::Open(*data, settings.StoreKeyBytes());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Level"), 42);
}

}  // namespace
