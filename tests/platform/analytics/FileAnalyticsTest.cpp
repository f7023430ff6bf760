/*
 * Exercises the analytics that append events as JSON lines to a file and answer remote
 * configuration from a given map. Each test builds its own FileAnalytics and calls Initialize,
 * which announces the configuration and makes it readable. Results are checked through the written
 * lines, the callbacks or the captured errors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/analytics/FileAnalytics.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

struct FileAnalyticsTest : testing::Test {
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    fs::path dir = fs::temp_directory_path() / ("analytics_" + std::to_string(::getpid()) + "_" +
                                                testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    std::vector<nlohmann::json> Lines() {
        std::ifstream in(dir / "events.jsonl");
        std::vector<nlohmann::json> lines;
        // A line that isn't complete JSON makes parse throw and so fails the test.
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(FileAnalyticsTest, EveryEventIsOneJsonLineInOrder) {
    engine::FileAnalytics analytics(dir / "events.jsonl", {});
    analytics.Initialize();
    analytics.ResourceEvent(engine::IAnalytics::FlowType::Sink, "Coin", 15, "Craft", "");
    analytics.AdEvent(engine::IAnalytics::AdAction::Show, engine::IAnalytics::AdType::RewardedVideo, "House", "Main");
    analytics.DesignEvent("Tutorial:0_Click");
    analytics.DesignEvent(std::string("bad\xff") + "byte");  // must not throw
    // Read while the object is still alive, so events must reach the file without waiting for its
    // destructor.
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["flow"], "sink");
    EXPECT_EQ(lines[0]["amount"], 15.0);
    EXPECT_EQ(lines[1]["action"], "Show");
    EXPECT_EQ(lines[2]["id"], "Tutorial:0_Click");
}

TEST_F(FileAnalyticsTest, RemoteConfigurationComesFromTheFileAndAnnouncesItself) {
    engine::FileAnalytics analytics(dir / "events.jsonl", {{"MergeOpen", "1"}, {"MergeIndexPrice", "2"}});
    int updates = 0, ready = 0;
    analytics.remoteConfigUpdated.Add([&] { ++updates; });
    // Adds 1 only when ok is true.
    analytics.initialized.Add([&](bool ok) { ready += ok; });
    // Before Initialize even a configured name gives the caller's default.
    EXPECT_EQ(analytics.RemoteConfig("MergeOpen", "0"), "0");
    analytics.Initialize();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(analytics.RemoteConfig("MergeOpen", "0"), "1");
    EXPECT_EQ(analytics.RemoteConfig("MergeIndexPrice", "0"), "2");
    EXPECT_EQ(analytics.RemoteConfig("Other", "0"), "0");
}

TEST_F(FileAnalyticsTest, AnUnwritableEventFileLogsOnceAndDropsEvents) {
    // The parent folder doesn't exist, so the file can't be opened.
    engine::FileAnalytics analytics(dir / "missing-folder" / "events.jsonl", {});
    LogCapture log;
    analytics.Initialize();
    analytics.DesignEvent("a");
    analytics.DesignEvent("b");
    EXPECT_EQ(log.errors.size(), 2u);  // cannot open, then dropped once
}

}  // namespace
