/*
 * Checks how the sound asset is read: its JSON lists must follow the id tables entry by entry, and
 * its clip names lead to recipe files that are rendered into the audio backend. One test loads the
 * shipped asset; the fixture tests write a small valid asset to a temporary folder, mostly with a
 * fault planted, and compare the result or the message. The final test plays shipped sounds
 * through the controller. Clip ids belong to the backend given to Load, so that same backend has
 * to be asked about them.
 */
#include "presentation/SoundData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <functional>
#include <set>

#include "SoundTestSupport.h"

using namespace sound_test;
using nlohmann::json;

namespace {

std::filesystem::path SoundsDir() {
    // Without the variable the path is relative, so the tests then have to run from the source
    // root.
    const char* root = std::getenv("FORGE_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".") / "assets" / "sounds";
}

// A temporary folder with one short tone recipe, "t/tone", and a valid asset naming it for
// every sound but None.
class SoundAssetFiles : public testing::Test {
protected:
    // The process id keeps test processes that run side by side out of each other's folder, which
    // TearDown deletes whole.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("forge_sounddata_" + std::to_string(::getpid()));
    json asset;

    void SetUp() override {
        std::filesystem::create_directories(dir / "t");
        // The temporary stream closes at the end of the statement, so the recipe is complete on
        // disk before a test loads it.
        std::ofstream(dir / "t" / "tone.json") << R"({"layers":[{"freq":440,"duration":0.1}]})";
        asset = {{"maxPlay", 20}, {"categories", json::array()}};
        for (int c = 0; c < Ids::CategoryCount; ++c) {
            json sounds = json::array();
            for (int i = 0; i < Ids::CategorySize(c); ++i) {
                // Only id 0, the silent effect, is left without clips. The music's None has id
                // 1000 and gets the tone like the rest.
                const int id = c * Ids::IdsPerCategory + i;
                sounds.push_back({{"name", Ids::SoundName(id)}, {"clips", id == 0 ? json::array() : json::array({"t/tone"})}});
            }
            asset["categories"].push_back({{"name", Ids::CategoryName(c)}, {"mixer", Ids::CategoryName(c)}, {"sounds", sounds}});
        }
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::optional<SoundData> Load(const std::string& text, engine::NullAudio& audio, std::string& error) {
        // Each call overwrites the previous asset, and the stream is closed before the file is
        // read back. The folder serves as the clip root as well, so "t/tone" means t/tone.json
        // inside it.
        std::ofstream(dir / "SoundData.json") << text;
        return SoundData::Load(dir / "SoundData.json", dir, engine::Synth(), audio, error);
    }
};

}  // namespace

TEST(SoundData, TheShippedAssetLoadsEverySoundWithItsClips) {
    engine::NullAudio audio;
    std::string error;
    const auto data = SoundData::Load(SoundsDir() / "SoundData.json", SoundsDir(), engine::Synth(), audio, error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->maxPlay, 20);
    ASSERT_EQ(data->categories.size(), 2u);
    const auto& sfx = data->categories[0].sounds;
    ASSERT_EQ(sfx.size(), 29u);
    EXPECT_TRUE(sfx[0].clips.empty()) << "None sounds nothing";
    std::set<engine::ClipId> clips;
    // Starts at 1, since the effect at 0 has no clips. The set keeps a clip once even when several
    // sounds share it.
    for (size_t i = 1; i < sfx.size(); ++i) {
        EXPECT_FALSE(sfx[i].clips.empty()) << sfx[i].name;
        for (engine::ClipId clip : sfx[i].clips) {
            clips.insert(clip);
            EXPECT_GT(audio.ClipSeconds(clip), 0.02) << sfx[i].name;
        }
    }
    EXPECT_EQ(sfx[size_t(Ids::Sfx::Coin_Drop)].clips.size(), 3u);
    EXPECT_TRUE(sfx[size_t(Ids::Sfx::Ambient_1_5)].loop);
    EXPECT_TRUE(sfx[size_t(Ids::Sfx::Ambient_6)].loop);
    EXPECT_FALSE(sfx[size_t(Ids::Sfx::Button)].loop);
    const auto& music = data->categories[1].sounds;
    ASSERT_EQ(music.size(), 1u);
    EXPECT_TRUE(music[0].loop);
    ASSERT_EQ(music[0].clips.size(), 1u);
    EXPECT_GE(audio.ClipSeconds(music[0].clips[0]), 15.0);
    // Every recipe file of the effects folder is some sound's clip.
    size_t files = 0;
    // Adds one for each .json file directly in the folder. Comparing the sum with the distinct
    // clip ids reveals a recipe that no effect uses; this relies on a recipe giving one clip
    // however often it is named. Music clips are not in the set.
    for (const auto& e : std::filesystem::directory_iterator(SoundsDir() / "sfx")) files += e.path().extension() == ".json";
    EXPECT_EQ(clips.size(), files);
}

TEST_F(SoundAssetFiles, ARecipeNamedTwiceIsRenderedOnce) {
    engine::NullAudio audio;
    std::string error;
    const auto data = Load(asset.dump(), audio, error);
    ASSERT_TRUE(data) << error;
    // An effect and the music name the same recipe and have to share its clip id, not merely sound
    // alike.
    EXPECT_EQ(data->categories[0].sounds[1].clips, data->categories[1].sounds[0].clips);
    EXPECT_GT(audio.ClipSeconds(data->categories[0].sounds[1].clips[0]), 0.1);
    // Clip ids count from 0 and an id that was not handed out has length 0, so a second rendering
    // would show up as clip 1.
    EXPECT_EQ(audio.ClipSeconds(1), 0.0) << "one clip only";
}

TEST_F(SoundAssetFiles, RefusesAnAssetThatDoesNotMatchTheIdsOrNamesUnsafeClips) {
    struct Case {
        std::function<void(json&)> change;
        std::string error;  // after "<file>: "
    };
    // Entries are matched by position, so a swap is reported at the first place that differs: with
    // sounds 6 and 7 exchanged, place 6 holds Button where Bow_Release belongs. Erasing entry 28
    // leaves 28 sounds instead of 29. The clip names break their rule in different ways: dots, a
    // leading slash, and an empty part between two slashes, which consists of allowed characters
    // only.
    const std::vector<Case> cases = {
        {[](json& a) { a["maxPlay"] = 0; }, "maxPlay: expected a whole number from 1 to 64"},
        {[](json& a) { a["volume"] = 1; }, "asset: unknown member \"volume\""},
        {[](json& a) { a["categories"].erase(1); }, "categories: expected the 2 sound categories in id order"},
        {[](json& a) { std::swap(a["categories"][0], a["categories"][1]); }, "categories[0].name: expected \"Sfx\""},
        {[](json& a) { a["categories"][0]["sounds"].erase(28); },
         "categories[0].sounds: expected a list of the category's 29 sounds in id order"},
        {[](json& a) { std::swap(a["categories"][0]["sounds"][6], a["categories"][0]["sounds"][7]); },
         "categories[0].sounds[6].name: expected \"Bow_Release\" (sound id 6)"},
        {[](json& a) { a["categories"][0]["sounds"][7]["volume"] = 1.5; }, "categories[0].sounds[7].volume: out of range"},
        {[](json& a) { a["categories"][0]["sounds"][7]["pitch"] = 0; }, "categories[0].sounds[7].pitch: out of range"},
        {[](json& a) { a["categories"][0]["sounds"][7]["loop"] = "yes"; }, "categories[0].sounds[7].loop: expected true or false"},
        {[](json& a) { a["categories"][1]["mixer"] = "../Master"; },
         "categories[1].mixer: expected a group name of letters, digits and \"_\""},
        {[](json& a) { a["categories"][0]["sounds"][3]["clips"][0] = "../../etc/passwd"; },
         "categories[0].sounds[3].clips[0]: expected a clip name of letters, digits, \"_\" and \"/\""},
        {[](json& a) { a["categories"][0]["sounds"][3]["clips"][0] = "/tmp/x"; },
         "categories[0].sounds[3].clips[0]: expected a clip name of letters, digits, \"_\" and \"/\""},
        {[](json& a) { a["categories"][0]["sounds"][3]["clips"][0] = "t//tone"; },
         "categories[0].sounds[3].clips[0]: expected a clip name of letters, digits, \"_\" and \"/\""},
        {[](json& a) { a["categories"][0]["sounds"][3]["clips"] = "t/tone"; },
         "categories[0].sounds[3].clips: expected a list of clip names"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Each case changes its own copy, so the fixture's asset stays valid and the planted fault
        // is the only one.
        json a = asset;
        c.change(a);
        engine::NullAudio audio;
        std::string error;
        EXPECT_FALSE(Load(a.dump(), audio, error));
        // Compared in full, path included, so the message has to name the exact place as well as
        // the reason.
        EXPECT_EQ(error, (dir / "SoundData.json").string() + ": " + c.error);
    }
}

TEST_F(SoundAssetFiles, RefusesUnreadableAssetsAndClipsThatDoNotRender) {
    engine::NullAudio audio;
    std::string error;
    EXPECT_FALSE(Load("{\"maxPlay\": 20,", audio, error));
    EXPECT_EQ(error, (dir / "SoundData.json").string() + ": asset: not valid JSON");

    EXPECT_FALSE(SoundData::Load(dir / "missing.json", dir, engine::Synth(), audio, error));
    EXPECT_NE(error.find("missing.json: cannot be read"), std::string::npos) << error;

    json a = asset;
    // The asset itself is well formed; the failure comes from following the clip name to its
    // recipe.
    a["categories"][0]["sounds"][9]["clips"][0] = "t/absent";
    EXPECT_FALSE(Load(a.dump(), audio, error));
    const std::string absent = (dir / "SoundData.json").string() + ": clip \"t/absent\": " +
                               (dir / "t" / "absent.json").string() + ": cannot be read (";
    // Matched as a prefix, because the reason in parentheses may differ between systems.
    EXPECT_EQ(error.rfind(absent, 0), 0u) << error;

    // A layer with a wave but no frequency. The expected message leads from the asset to the clip,
    // the recipe file and the place inside the recipe.
    std::ofstream(dir / "t" / "broken.json") << R"({"layers":[{"wave":"sine"}]})";
    // Takes the slot of the absent clip, so that the earlier fault is gone.
    a["categories"][0]["sounds"][9]["clips"][0] = "t/broken";
    EXPECT_FALSE(Load(a.dump(), audio, error));
    EXPECT_EQ(error, (dir / "SoundData.json").string() + ": clip \"t/broken\": " + (dir / "t" / "broken.json").string() +
                         ": layers[0].freq: required");
}

// The shipped asset through the controller and the null backend: the whole path a
// headless game takes.
TEST(SoundData, TheShippedSoundsPlayThroughTheController) {
    SoundScene s;
    std::string error;
    // Rendered into s.audio, the backend the controller will play on; clip ids from another
    // backend would mean nothing there.
    auto data = SoundData::Load(SoundsDir() / "SoundData.json", SoundsDir(), engine::Synth(), s.audio, error);
    ASSERT_TRUE(data) << error;
    // Replaces the scene's own data and has to come before Controller(), which builds the
    // controller.
    s.data = std::make_shared<SoundData>(std::move(*data));
    SoundController& c = s.Controller();
    c.Play(Ids::Sfx::Win);
    c.Play(Ids::Music::None);
    EXPECT_EQ(s.Playing(c, 0, "Win"), 1);
    EXPECT_EQ(s.Playing(c, 1, "None"), 1);
    // Each frame moves the null backend's clock by 0.1 s, so no explicit Advance is needed for Win
    // to end.
    for (int i = 0; i < 60; ++i) s.scene.Step(0.1f);
    EXPECT_EQ(s.Playing(c, 0, "Win"), 0) << "the sting is over after six seconds";
    EXPECT_EQ(s.Playing(c, 1, "None"), 1) << "the music loops";
}
