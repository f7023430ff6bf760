/*
 * Runs hand-written settings through `engine::Settings::Load` and
 * `HouseAdBehaviour::FromSettings`, then compares the resulting behaviour and the error log with a
 * table. Each row spoils or sets one advert member in a fresh folder, so no row sees the file of
 * another.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ads/house/HouseAdBehaviour.h"
#include "platform/settings/Settings.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

// A settings file edited by hand: each advert stand-in field that is not a number, negative
// or absurd is logged and read as its default.
struct Edit {
    const char* member;                        // the member as written in settings.json
    float loadDelay, failAfter, videoSeconds;  // what the stand-in then does
    const char* logged;                        // in the one error line; empty: no line
};

const HouseAdBehaviour Defaults;
// The logged text tells two refusals apart: a value of the wrong type gives "<member> in", a
// number out of range "<member> is". So "soon" expects "adsLoadDelay in" and -3 expects
// "adsLoadDelay is".
const Edit edits[] = {
    {R"("adsLoadDelay": 2.5)", 2.5f, Defaults.failAfter, Defaults.videoSeconds, ""},
    {R"("adsLoadDelay": "soon")", Defaults.loadDelay, Defaults.failAfter, Defaults.videoSeconds,
     "adsLoadDelay in"},
    {R"("adsLoadDelay": -3)", Defaults.loadDelay, Defaults.failAfter, Defaults.videoSeconds,
     "adsLoadDelay is"},
    {R"("adsFailAfter": 1e30)", Defaults.loadDelay, Defaults.failAfter, Defaults.videoSeconds,
     "adsFailAfter is"},
    {R"("adsFailAfter": [1])", Defaults.loadDelay, Defaults.failAfter, Defaults.videoSeconds,
     "adsFailAfter in"},
    {R"("adsVideoSeconds": 0)", Defaults.loadDelay, Defaults.failAfter, Defaults.videoSeconds,
     "adsVideoSeconds is"},
    {R"("adsVideoSeconds": 90000)", Defaults.loadDelay, Defaults.failAfter, Defaults.videoSeconds,
     "adsVideoSeconds is"},
    {R"("adsNoFill": "yes")", Defaults.loadDelay, Defaults.failAfter, Defaults.videoSeconds, "adsNoFill in"},
};

TEST(HouseAdSettings, AWrongTypeANegativeOrAbsurdNumberIsLoggedAndReadAsTheDefault) {
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.member);
        TempFolder folder;
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before it is loaded.
        std::ofstream(folder.Path() / engine::Settings::FileName)
            << "{" << edit.member << R"(, "storeKey": ")" << std::string(64, 'a') << "\"}";
        // Capturing starts before both the load and the conversion, so an error from either
        // counts.
        LogCapture log;
        const HouseAdBehaviour behaviour =
            HouseAdBehaviour::FromSettings(engine::Settings::Load(folder.Path()));
        EXPECT_EQ(behaviour.loadDelay, edit.loadDelay);
        EXPECT_EQ(behaviour.failAfter, edit.failAfter);
        EXPECT_EQ(behaviour.videoSeconds, edit.videoSeconds);
        EXPECT_FALSE(behaviour.noFill);
        if (*edit.logged) {
            // Asserted rather than expected, because the next line indexes the first error.
            ASSERT_EQ(log.errors.size(), 1u) << testing::PrintToString(log.errors);
            EXPECT_NE(log.errors[0].find(edit.logged), std::string::npos) << log.errors[0];
        } else {
            EXPECT_TRUE(log.errors.empty()) << testing::PrintToString(log.errors);
        }
    }
}

}  // namespace
