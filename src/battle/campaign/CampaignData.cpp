/*
 * Turns the campaign's JSON into stage records and checks it on the way. Load walks the listed
 * stage names, ReadStage reads one stage, and ReadLevels first collects the stage's kinds and then
 * copies them into the soldiers of each wave, scaled by the level's power. Problems go into the
 * shared ContentReader instead of stopping the work, so one pass can report many of them. Load and
 * ReadStage compare the reader's error count with the count at their start and give up their
 * result if it changed.
 */
#include "battle/campaign/CampaignData.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "forge/catalogue/EquipmentCatalogue.h"
#include "presentation/LanguageIds.h"

namespace {

namespace Language = Korvel::SpecialData::Language;
using engine::ContentNode;
using engine::Need;
using Soldier = StageEnemyData::SoldierEnemyData;

constexpr engine::EnumNames<ItemCategoryData::Ability> AbilityNames{ItemCategoryData::AbilityCount, AbilityName};

/// Text id of `name` in `category`, or nullopt.
std::optional<int> TextId(Language::Category category, std::string_view name) {
    for (const Language::TextIdName& entry : Language::Entries(category))
        if (entry.name == name) return entry.id;
    return std::nullopt;
}

bool IsTextId(Language::Category category, int id) {
    const auto entries = Language::Entries(category);
    return std::any_of(entries.begin(), entries.end(), [id](const Language::TextIdName& e) { return e.id == id; });
}

// An absent pivot is valid and leaves `out` as it was. `out` is written only after every check has
// passed, so a bad pair never leaves half a value behind.
bool ReadPivot(const ContentNode& soldier, engine::Vec2& out) {
    const engine::Json* value = engine::FindMember(soldier.json(), "pivot");
    if (!value) return true;
    if (!value->is_array() || value->size() != 2 || !(*value)[0].is_number() || !(*value)[1].is_number())
        return soldier.Member("pivot").Fail("is not a pair of numbers [x, y]");
    const engine::Vec2 read{(*value)[0].get<float>(), (*value)[1].get<float>()};
    // A number can be valid JSON and still not fit a float: 1e39 is above the largest finite
    // float, about 3.4e38.
    if (!std::isfinite(read.x) || !std::isfinite(read.y)) return soldier.Member("pivot").Fail("is not finite");
    out = read;
    return true;
}

void ReadAbilities(const ContentNode& kind, Soldier& out) {
    kind.Each("abilities", [&](const ContentNode& entry, size_t) {
        ItemCategoryData::AbilityItem ability;
        // None is a name the table accepts, so it needs its own refusal. The entry is added even
        // when it has a problem; the recorded error is what makes the caller drop the result.
        if (entry.Enum("ability", AbilityNames, ability.ability) &&
            ability.ability == ItemCategoryData::Ability::None)
            entry.Member("ability").Fail("is None, which gives nothing");
        entry.Number("value", ability.value, engine::AtLeast(0));
        ability.name = std::string(AbilityName(ability.ability));
        out.abilities.push_back(std::move(ability));
    }, Need::Optional, true);
}

// Without a catalogue (it could not be read) only the gun's presence is checked.
void ReadGun(const ContentNode& kind, const EquipmentCatalogue* catalogue, Soldier& out) {
    // The name is read into a throwaway string, so an absent gun is still reported.
    if (!catalogue) {
        std::string name;
        kind.Text("gun", name);
        return;
    }
    // The index found among partNames() is used on parts(), so both lists must keep the same
    // order. The soldier stores a pointer to the part, not a copy.
    const std::optional<size_t> part = kind.Reference("gun", catalogue->partNames());
    if (!part) return;
    out.gun = &catalogue->parts()[*part];
    if (!out.gun->gun) kind.Member("gun").Fail("names \"" + out.gun->name + "\", which has no gun");
}

/// The stage's kinds by text id. A kind with a bad value is still known, so its soldiers
/// do not repeat the problem.
std::map<int, Soldier> ReadKinds(const ContentNode& stage, const EquipmentCatalogue* catalogue) {
    std::map<int, Soldier> kinds;
    stage.Each("kinds", [&](const ContentNode& entry, size_t) {
        Soldier kind;
        bool known = entry.Get("kind", kind.kind);
        // An id that fails here is kept out of the map, because soldiers look kinds up by that id.
        if (known && !IsTextId(Language::Category::Soldiers, kind.kind))
            known = entry.Member("kind").Fail(std::to_string(kind.kind) + " is not a Soldiers text id");
        entry.Number("hp", kind.hp, engine::Above(0));
        entry.Number("damage", kind.damage, engine::AtLeast(0));
        entry.Colour("body", kind.body, Need::Optional);
        entry.Text("head", kind.head, Need::Optional);
        entry.Text("bodySprite", kind.bodySprite, Need::Optional);
        ReadGun(entry, catalogue, kind);
        ReadAbilities(entry, kind);
        // emplace keeps the first definition and refuses the second, which is then reported.
        if (known && !kinds.emplace(kind.kind, kind).second) entry.Member("kind").Fail("is defined twice");
    });
    return kinds;
}

// Builds the waves of one level. The power stays 1 when the entry has none, so soldiers then keep
// their kind's own numbers.
void ReadLevel(const ContentNode& entry, const std::map<int, Soldier>& kinds, StageEnemyData::Level& level) {
    BigDouble power(1.0);
    entry.Number("power", power, engine::Above(0), Need::Optional);
    entry.Each("waves", [&](const ContentNode& waveEntry, size_t) {
        StageEnemyData::Wave wave;
        waveEntry.Each("soldiers", [&](const ContentNode& soldier, size_t) {
            StageEnemyData::SoldierInfo info;
            int kind = 0;
            bool good = soldier.Get("kind", kind);
            // ReadPivot stands before `&&` so that it runs even after a bad kind, and both
            // problems of one soldier get reported.
            good = ReadPivot(soldier, info.pivot) && good;
            const auto found = kinds.find(kind);
            // `good` is tested first: after a failed read `kind` is still 0, and looking that up
            // would report the same soldier twice.
            if (good && found == kinds.end())
                good = soldier.Member("kind").Fail(std::to_string(kind) + " is not one of the stage's kinds");
            if (!good) return;
            info.soldier = found->second;
            // Scaled from the kind's record, which stays unscaled for the other levels: a kind
            // with 50 hp has 125 at power 2.5 and 50 again at power 1.
            info.soldier.hp = found->second.hp * power;
            info.soldier.damage = found->second.damage * power;
            wave.soldiers.push_back(std::move(info));
        });
        level.waves.push_back(std::move(wave));
    });
}

}  // namespace

std::optional<StageEnemyData> CampaignData::ReadStage(const engine::Json& json, std::string_view name,
                                                      engine::ContentReader& reader,
                                                      const EquipmentCatalogue* catalogue) {
    // The reader is shared between stages, so only errors added from here on count against this
    // one.
    const size_t errorsBefore = reader.errors().size();
    const std::string file = StageFile(name);
    const ContentNode root(reader, file, json);
    StageEnemyData stage;
    stage.name = std::string(name);
    // An unknown name is recorded but does not end the read, so the contents are checked as well.
    if (const std::optional<int> id = TextId(Language::Category::StageName, name)) stage.nameId = *id;
    else root.Fail("\"" + stage.name + "\" is not a StageName text entry");
    if (!json.is_object()) {
        root.Fail("is not an object");
        return std::nullopt;
    }
    root.Text("enviroment", stage.enviroment);
    root.Number("rewardKillEnemy", stage.rewardKillEnemy, engine::Above(0), Need::Optional);
    stage.levels = ReadLevels(root, catalogue);
    if (reader.errors().size() != errorsBefore || !catalogue) return std::nullopt;
    // Reached only by a stage without problems and with a catalogue, so it works on complete data.
    stage.OnValidateUpdte();
    return stage;
}

// Returns whatever could be read, even after problems. A caller has to compare the reader's error
// count before and after, as ReadStage does, before using the levels.
std::vector<StageEnemyData::Level> CampaignData::ReadLevels(const engine::ContentNode& node,
                                                            const EquipmentCatalogue* catalogue) {
    // Read before the levels, since each soldier is resolved against this map; the order of the
    // two members in the JSON does not matter.
    const auto kinds = ReadKinds(node, catalogue);
    std::vector<StageEnemyData::Level> levels;
    node.Each("levels", [&](const ContentNode& entry, size_t) {
        StageEnemyData::Level level;
        ReadLevel(entry, kinds, level);
        levels.push_back(std::move(level));
    });
    return levels;
}

std::optional<CampaignData> CampaignData::Load(engine::ContentReader& reader, const EquipmentCatalogue* catalogue) {
    const size_t errorsBefore = reader.errors().size();
    const std::optional<engine::ContentFile> file = reader.Open(AssetName);
    if (!file) return std::nullopt;
    const ContentNode root = file->root();
    CampaignData data;
    // The count is tested only if the reward could be read, so a malformed reward is not reported
    // a second time for its default count.
    if (root.Get("rewardKillEnemy", data.rewardKillEnemy) &&
        (!data.rewardKillEnemy.count.IsFinite() || !(data.rewardKillEnemy.count > BigDouble(0.0))))
        root.Member("rewardKillEnemy").Member("count").Fail("must be a finite amount above zero");

    std::vector<std::string> names;
    if (!root.Get("stages", names)) return std::nullopt;
    if (names.empty()) {
        root.Member("stages").Fail("is empty");
        return std::nullopt;
    }
    std::set<std::string> seen;
    for (size_t i = 0; i < names.size(); ++i) {
        const ContentNode entry = root.Member("stages").At(i);
        // The name becomes a file path: only the text table's own stage names are taken.
        if (!TextId(Language::Category::StageName, names[i])) {
            entry.Fail("\"" + names[i] + "\" is not a StageName text entry");
            continue;
        }
        // A repeated name is skipped before loading, so the problems of its file are not listed
        // twice.
        if (!seen.insert(names[i]).second) {
            entry.Fail("\"" + names[i] + "\" is listed twice");
            continue;
        }
        const std::optional<engine::Json> stageJson = reader.Load(std::string(StageFolder) + "/" + names[i]);
        // A stage that fails is left out and the loop goes on, so the later stages are checked
        // too.
        std::optional<StageEnemyData> stage =
            stageJson ? ReadStage(*stageJson, names[i], reader, catalogue) : std::nullopt;
        if (stage) data.stages.push_back(std::move(*stage));
    }
    // One error in any stage drops the whole campaign. Keeping the rest would shift the index of
    // every stage after the one left out.
    if (reader.errors().size() != errorsBefore || !catalogue) return std::nullopt;
    return data;
}

std::string CampaignData::StageFile(std::string_view name) {
    return engine::ContentReader::FileName(std::string(StageFolder) + "/" + std::string(name));
}
