#include "platform/settings/Settings.h"

#include <sys/stat.h>

#include <fstream>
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
        std::ifstream in(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
    unsigned Mode() const {
        struct stat info {};
        ::stat(File().c_str(), &info);
        return info.st_mode & 0777;
    }
    static bool IsKey(const std::string& key) {
        return key.size() == 64 && key.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    }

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
    EXPECT_EQ(json.value->begin().key(), "url_Main") << "written in declared order";

    const Settings again = Settings::Load(folder);
    EXPECT_EQ(again.storeKey, settings.storeKey) << "the generated key persists";
    EXPECT_NE(Settings::Load(TempFolder().Path()).storeKey, settings.storeKey)
        << "each install has its own key";
}

TEST_F(SettingsTest, MissingMembersKeepDefaultsAndUnknownOnesSurviveTheKeyBeingAdded) {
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

    const auto json = engine::ParseJson(Text());
    ASSERT_TRUE(json);
    EXPECT_EQ((*json.value)["futureSetting"]["kept"][1], 2);
    EXPECT_EQ((*json.value)["URL_MAIN"], "https://api.test/");
    EXPECT_EQ((*json.value)["storeKey"], settings.storeKey);
    EXPECT_EQ(Mode(), 0600u);
}

TEST_F(SettingsTest, DamagedFileGivesDefaultsAndIsNotOverwritten) {
    const std::string key(64, 'a');
    const std::string damaged = "{\"url_Main\": \"https://x/\",, \"storeKey\" : \"" + key + "\"";
    Write(damaged);
    LogCapture log;
    const Settings settings = Settings::Load(folder);
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(settings.url_Main, Settings{}.url_Main);
    EXPECT_EQ(settings.storeKey, key) << "the key is recovered from the damaged text";
    EXPECT_EQ(Text(), damaged);
}

TEST_F(SettingsTest, UnusableKeyIsReportedAndTheFileLeftAlone) {
    for (const std::string& text : {std::string("[1,2]"), std::string("{\"storeKey\":\"abc\"}"),
                                    std::string("{\"storeKey\":42}"), std::string("{,")}) {
        SCOPED_TRACE(text);
        Write(text);
        LogCapture log;
        const Settings settings = Settings::Load(folder);
        EXPECT_FALSE(log.errors.empty());
        EXPECT_TRUE(IsKey(settings.storeKey)) << "a working key for this run";
        EXPECT_EQ(Text(), text);
    }
}

TEST_F(SettingsTest, AKeyFileReadableByOthersIsMadeOwnerOnly) {
    Write("{\"storeKey\":\"" + std::string(64, '0') + "\"}");
    ::chmod(File().c_str(), 0644);
    LogCapture log;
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
    const Settings settings = Settings::Load(folder);
    auto store = engine::SecureStore::Open(*data, settings.StoreKeyBytes());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Level"), 42);
}

}  // namespace
