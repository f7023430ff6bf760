/*
 * Loads the UI theme from the project's style file and from small broken ones. A failed Load
 * returns a result that tests false and puts the reason into the string it was given. Looking up
 * an unknown colour name still returns a colour but logs an error, so missing names are found
 * through LogCapture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/kit/UiTheme.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

TEST(UiThemeTest, TheGamesStyleLoadsWithEveryEraAndCurrency) {
    std::string error;
    // FORGE_SOURCE_DIR must be set for the run, as getenv gives null otherwise and no path can be
    // built from that.
    auto theme = UiTheme::Load(fs::path(std::getenv("FORGE_SOURCE_DIR")) / "assets/style.json", error);
    ASSERT_TRUE(theme) << error;
    EXPECT_EQ(theme->eraColors().size(), 10u);
    for (const char* currency : {"Coin", "Gem", "Ads", "Potk", "Upgrade", "Key_01", "Key_02", "Key_03", "Key_04", "Book", "Egg"}) {
        // A new capture for each name ties an error to the currency that caused it.
        LogCapture log;
        theme->CurrencyColor(currency);
        EXPECT_TRUE(log.errors.empty()) << currency;
    }
    // With ten eras the last index is 9, and a larger one such as 99 gets that last colour.
    EXPECT_EQ(theme->EraColor(99), theme->EraColor(9));
    EXPECT_EQ(theme->Size("referenceWidth"), 1080);
}

TEST(UiThemeTest, UnknownNamesShowMagentaAndLog) {
    std::string error;
    auto theme = UiTheme::Load(fs::path(std::getenv("FORGE_SOURCE_DIR")) / "assets/style.json", error);
    ASSERT_TRUE(theme);
    LogCapture log;
    EXPECT_EQ(theme->Color("noSuchColour"), (engine::Color{1, 0, 1, 1}));
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(UiThemeTest, ABadStyleFileIsRefusedWithTheReason) {
    // The process id keeps test processes running side by side from writing the same file.
    const fs::path file = fs::temp_directory_path() / ("style_" + std::to_string(::getpid()) + ".json");
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"{", "parse"},
        {R"({"palette": {"text": "white"}, "eras": ["#FFFFFF"]})", "palette/text"},
        {R"({"palette": {}, "currencies": {}, "eras": []})", "eras"},
        {R"({"palette": {}, "eras": ["#FFFFFF"]})", "currencies"},
    };
    for (const Case& c : cases) {
        std::ofstream(file) << c.text;
        std::string error;
        EXPECT_FALSE(UiTheme::Load(file, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(UiTheme::Load(file.string() + ".missing", error));
    fs::remove(file);
}

}  // namespace
