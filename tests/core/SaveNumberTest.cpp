/*
 * Checks a number that loads itself from the save service by name and writes back on each
 * SetValue(). The fixture installs an in-memory store as that service, so tests can look at the
 * exact keys and values and can play a second run by creating a second number over the same store.
 * The default has to be set before Init(), which is where the load happens.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/ISaveBlob.h"
#include "core/SaveNumber.h"
#include "platform/core/Scene.h"
#include "support/LogCapture.h"

using Korvel::Tool::Number::SaveNumber;

namespace {

// Only floats matter here; the other accessors are never called.
struct FloatBlob : Korvel::ISaveBlob {
    std::map<std::string, float> floats;
    void SetString(const std::string&, const std::string&) override {}
    void SetInt(const std::string&, int) override {}
    void SetFloat(const std::string& key, float value) override { floats[key] = value; }
    std::string GetString(const std::string&, const std::string& d) override { return d; }
    int GetInt(const std::string&, int d) override { return d; }
    // A miss returns the caller's default and stores nothing, so the map holds only what was
    // really written.
    float GetFloat(const std::string& key, float d) override {
        auto it = floats.find(key);
        return it == floats.end() ? d : it->second;
    }
    void Save() override {}
};

class SaveNumberTest : public ::testing::Test {
protected:
    SaveNumberTest() {
        scene.MakeCurrent();
        scene.SetService<Korvel::ISaveBlob>(&blob);
    }
    engine::Scene scene;
    FloatBlob blob;
};

}  // namespace

TEST_F(SaveNumberTest, ReadsTheDefaultOnFirstRunAndWritesUnderNameValue) {
    SaveNumber language;
    language.defaultValue = 1;
    language.Init("Language");
    EXPECT_EQ(language.value(), 1.f);
    EXPECT_TRUE(blob.floats.empty());  // a miss writes nothing
    language.SetValue(2);
    EXPECT_EQ(blob.floats.at("Language_Value"), 2.f);

    // Stands for the next run of the game: a new object with the same name. The stored 2 must win
    // over its default of 1.
    SaveNumber again;
    again.defaultValue = 1;
    again.Init("Language");
    EXPECT_EQ(again.value(), 2.f);
}

TEST_F(SaveNumberTest, GetIntTruncatesTowardZero) {
    SaveNumber n;
    n.Init("n");
    // 1e20 does not fit an int, and a plain cast of it would be undefined behaviour, so the result
    // is held at the int limits.
    for (auto [value, expected] : std::vector<std::pair<float, int>>{{2.9f, 2}, {-2.9f, -2}, {0.5f, 0}, {1e20f, INT32_MAX}, {-1e20f, INT32_MIN}}) {
        n.SetValue(value);
        EXPECT_EQ(n.GetInt(), expected) << value;
    }
}

TEST_F(SaveNumberTest, WithoutABlobItKeepsTheValueInMemoryAndLogs) {
    LogCapture log;
    scene.SetService<Korvel::ISaveBlob>(nullptr);
    SaveNumber n;
    n.defaultValue = 3;
    n.Init("Orphan");
    EXPECT_EQ(n.value(), 3.f);
    n.SetValue(4);
    EXPECT_EQ(n.value(), 4.f);
    // Init() has nothing to load from and SetValue() nothing to store to; the whole sequence logs
    // two errors.
    EXPECT_EQ(log.errors.size(), 2u);
}
