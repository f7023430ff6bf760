/*
 * Reads the list of dungeons, then one file per listed name, into DoungenData objects, checking
 * values on the way. Load vets each name, opens its file and hands the root to ReadDungeon, which
 * leaves the unlock place and the reward lines to the helpers above it. A bad value is reported on
 * its node and reading goes on, so one load can report several mistakes. Load gives up the whole
 * result if the reader's error count has grown by the end.
 */
#include "battle/dungeon/DoungenContent.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "battle/campaign/CampaignData.h"

namespace {

using engine::ContentNode;
using engine::Need;
using Korvel::SpecialData::NameCurrency;

// On a missing or bad pair `out` keeps the value it had, so the caller need not test for it.
void ReadPlace(const ContentNode& node, Vector2Int& out) {
    std::vector<int> pair;
    if (!node.Get("unlock", pair)) return;
    if (pair.size() != 2 || pair[0] < 1 || pair[1] < 1) {
        node.Member("unlock").Fail("must be [stage, level], both from 1");
        return;
    }
    out = {pair[0], pair[1]};
}

// Both numbers are held at zero or above because the pay is `_start` plus a level count times
// `_zarib`; neither part can then pull it below zero.
void ReadReward(const ContentNode& node, std::string_view name, DoungenData::Reward& out) {
    const ContentNode line = node.Member(name);
    if (!line.exists()) {
        line.Fail("is missing");
        return;
    }
    line.Read(out.type);
    line.Number("_start", out._start, engine::AtLeast(0), Need::Optional);
    line.Number("_zarib", out._zarib, engine::AtLeast(0), Need::Optional);
}

std::unique_ptr<DoungenData> ReadDungeon(const ContentNode& root, std::string_view name,
                                         const EquipmentCatalogue* catalogue,
                                         const std::vector<std::string>& backdrops) {
    auto data = std::make_unique<DoungenData>();
    data->assetName = std::string(name);
    ReadPlace(root, data->_unlock);
    root.Text("title", data->_title, Need::Optional);
    root.Text("sprite", data->_sprite);
    // The price is checked only once it has been read. The key test is a range test, so it relies
    // on Key_01 to Key_04 being numbered without other currencies between them.
    if (root.Get("enterPrice", data->_enterPrice)) {
        const bool key = data->_enterPrice.type >= int32_t(NameCurrency::Key_01) &&
                         data->_enterPrice.type <= int32_t(NameCurrency::Key_04);
        if (!key) root.Member("enterPrice").Member("type").Fail("must be a key (Key_01 ... Key_04)");
        if (!(data->_enterPrice.count > BigDouble(0.0)))
            root.Member("enterPrice").Member("count").Fail("must be above zero");
    }
    root.Get("reward", data->_reward);
    if (root.Text("enviroment", data->_enviroment) &&
        std::find(backdrops.begin(), backdrops.end(), data->_enviroment) == backdrops.end())
        root.Member("enviroment").Fail("\"" + data->_enviroment + "\" is not a backdrop of Backdrops.json");
    ReadReward(root, "reward_01", data->reward_01);
    ReadReward(root, "reward_02", data->reward_02);
    root.Text("rewardTilte", data->rewardTilte, Need::Optional);
    root.Each("stages", [&](const ContentNode& entry, size_t) {
        DoungenData::Stage stage;
        stage.levels = CampaignData::ReadLevels(entry, catalogue);
        data->_stages.push_back(std::move(stage));
    });
    // Names stages and levels by their position, so it has to run after all stages are in.
    data->Change();
    return data;
}

}  // namespace

std::optional<DoungenContent> DoungenContent::Load(engine::ContentReader& reader,
                                                   const EquipmentCatalogue* catalogue,
                                                   const std::vector<std::string>& backdrops) {
    // The reader may already hold errors from other content; counting from here lets only this
    // load's own mistakes fail it.
    const size_t errorsBefore = reader.errors().size();
    const std::optional<engine::ContentFile> file = reader.Open(AssetName);
    if (!file) return std::nullopt;
    std::vector<std::string> names;
    if (!file->root().Get("dungeons", names)) return std::nullopt;
    if (names.empty()) file->root().Member("dungeons").Fail("is empty");
    DoungenContent content;
    std::set<std::string> seen;
    for (size_t i = 0; i < names.size(); ++i) {
        // A name becomes a file path and save keys: letters, digits and "_" only, each once.
        const bool plain =
            !names[i].empty() && std::all_of(names[i].begin(), names[i].end(),
                                             [](unsigned char c) { return std::isalnum(c) || c == '_'; });
        if (!plain) {
            file->root()
                .Member("dungeons")
                .At(i)
                .Fail("\"" + names[i] + "\" is not a name of letters, digits and _");
            continue;
        }
        // Two entries with one name would share the same saved stage and level, as those keys are
        // built from the name.
        if (!seen.insert(names[i]).second) {
            file->root().Member("dungeons").At(i).Fail("\"" + names[i] + "\" is listed twice");
            continue;
        }
        const std::optional<engine::ContentFile> dungeon = reader.Open(std::string(Folder) + "/" + names[i]);
        if (dungeon) content.dungeons.push_back(ReadDungeon(dungeon->root(), names[i], catalogue, backdrops));
    }
    // Without a catalogue the files are still read and their mistakes reported, but no content is
    // returned.
    if (reader.errors().size() != errorsBefore || !catalogue) return std::nullopt;
    return content;
}
