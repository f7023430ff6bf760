/*
 * Checks the row of markers that shows how far a level's waves have come, and the lookup of a wave
 * by its index. The row tests call Init to lay out one marker per wave, then ShowCount to recolour
 * them, and read the outcome from icon colours and from the order and active state of the row's
 * children. The marker for wave 0 is placed by hand, while the others come from a pool that hangs
 * them under the same row. The lookup test needs no scene and reads the captured log instead.
 */
#include <gtest/gtest.h>

#include "battle/campaign/StageEnemyData.h"
#include "battle/campaign/WaveShower.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiImage.h"
#include "support/LogCapture.h"

namespace {

constexpr engine::Color Empty{0.2f, 0.2f, 0.2f, 1};
constexpr engine::Color Full{1, 0.8f, 0, 1};

// A row under "Row" with its start marker placed and a pool of marker templates.
class WaveShowerTest : public ::testing::Test {
protected:
    WaveShowerTest() {
        scene.MakeCurrent();
        scene.RegisterPrefab(WaveShowerItem::PrefabName, [](engine::Scene& s, engine::GameObject* parent) -> engine::GameObject& {
            engine::GameObject& root = parent ? parent->CreateChild("Marker") : s.CreateObject("Marker");
            MakeMarker(root);
            return root;
        });
        auto scope = scene.Construct();
        row = &scene.CreateObject("Row");
        shower = &row->AddComponent<WaveShower>();
        shower->empetyClr = Empty;
        shower->fullClr = Full;
        engine::GameObject& start = row->CreateChild("Start");
        shower->startShower = &MakeMarker(start);
        shower->poolShower.parent = row;
        shower->poolShower.template_ = WaveShowerItem::PrefabName;
        // The four-wave tests need three markers besides the start marker, one more than this, so
        // they also rely on the pool handing out more than its set length.
        shower->poolShower.lengthItems = 2;
    }
    static WaveShowerItem& MakeMarker(engine::GameObject& root) {
        auto& item = root.AddComponent<WaveShowerItem>();
        item.icon_01 = &root.CreateChild("Icon").AddComponent<engine::UiImage>();  // icon_02 left out
        return item;
    }
    static engine::Color Tint(const engine::Ref<WaveShowerItem>& marker) { return marker->icon_01->color; }
    // Counts the start marker too, and leaves out children that are present but switched off.
    int ActiveChildren() const {
        int n = 0;
        for (const auto& child : row->children()) n += child->activeSelf() ? 1 : 0;
        return n;
    }

    engine::Scene scene;
    engine::GameObject* row = nullptr;
    WaveShower* shower = nullptr;
};

TEST_F(WaveShowerTest, RowRunsFromTheLastWaveToTheFirstAndFillsUpToTheCurrentWave) {
    shower->Init(4);
    ASSERT_EQ(shower->showers.size(), 4u);
    EXPECT_EQ(ActiveChildren(), 4);
    // Children: marker 3, 2, 1, then the start marker (wave 0) last.
    const size_t last = row->childCount() - 1;
    EXPECT_EQ(row->child(last), &shower->startShower->gameObject());
    EXPECT_EQ(shower->showers[0], shower->startShower);
    EXPECT_EQ(row->child(0), &shower->showers[3]->gameObject());
    EXPECT_EQ(row->child(1), &shower->showers[2]->gameObject());
    EXPECT_EQ(row->child(2), &shower->showers[1]->gameObject());
    for (const auto& marker : shower->showers) EXPECT_EQ(Tint(marker), Empty);

    // The argument is a count, not an index: 2 fills markers 0 and 1 and leaves 2 and 3 empty.
    shower->ShowCount(2);
    EXPECT_EQ(Tint(shower->showers[0]), Full);
    EXPECT_EQ(Tint(shower->showers[1]), Full);
    EXPECT_EQ(Tint(shower->showers[2]), Empty);
    EXPECT_EQ(Tint(shower->showers[3]), Empty);
}

TEST_F(WaveShowerTest, ANewShorterRowHidesTheMarkersItNoLongerNeeds) {
    shower->Init(4);
    // All four markers are filled first, so the Empty checks below prove that Init clears the
    // colours left by the previous row.
    shower->ShowCount(4);
    shower->Init(2);
    ASSERT_EQ(shower->showers.size(), 2u);
    EXPECT_EQ(ActiveChildren(), 2);
    EXPECT_EQ(Tint(shower->showers[0]), Empty);
    EXPECT_EQ(Tint(shower->showers[1]), Empty);
    EXPECT_EQ(row->child(row->childCount() - 1), &shower->startShower->gameObject());
}

TEST_F(WaveShowerTest, OneWaveLevelShowsOnlyTheStartMarkerReachedOnceItSpawns) {
    shower->Init(1);
    ASSERT_EQ(shower->showers.size(), 1u);
    EXPECT_EQ(ActiveChildren(), 1);
    shower->ShowCount(1);
    EXPECT_EQ(Tint(shower->showers[0]), Full);
}

TEST(StageEnemyDataTest, GetWaveLogsAndRefusesAWaveThatIsNotThere) {
    StageEnemyData::Level level{"Level 1", {{"Wave 1", {}}, {"Wave 2", {}}}};
    LogCapture capture;
    // The result points into the level's own vector, so it holds only as long as the waves are not
    // moved or resized.
    ASSERT_EQ(level.GetWave(1), &level.waves[1]);
    EXPECT_TRUE(capture.Has("->Wave 1"));
    // With two waves the valid indexes are 0 and 1, so 2 is the first past the end. Each refusal
    // logs one error, which gives the total of 2.
    EXPECT_EQ(level.GetWave(2), nullptr);
    EXPECT_EQ(level.GetWave(-1), nullptr);
    EXPECT_EQ(capture.errors.size(), 2u);
}

}  // namespace
