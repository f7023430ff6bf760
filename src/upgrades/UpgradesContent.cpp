/*
 * Reads upgrades, merge tables and buildings from two content files and checks them while reading.
 * Load opens the files and passes their nodes to the Read helpers, which fill the structures and
 * report each problem on the node it concerns. Reading goes on after a problem, so one run can
 * report several; only at the end does Load compare the error count and return either the whole
 * content or nothing. Bonus works later on the loaded upgrades, summing the values their current
 * levels give to one stat.
 */
#include "upgrades/UpgradesContent.h"

#include <set>

#include "presentation/LanguageIds.h"
#include "upgrades/UpgradeSetData.h"

namespace {

using engine::ContentNode;
using Korvel::Tool::Upgrade::UpgradeData;
using Korvel::Tool::Upgrade::UpgradeSetData;
namespace Language = Korvel::SpecialData::Language;

// Bounds the level table, and with it the loop that evaluates every formula once per level.
constexpr int kMaxLevels = 1000;

// Reads a [stage, level] pair: [2, 5] gives {2, 5}, while [0, 3] or [2] is reported. `out` is
// written only for a valid pair and otherwise keeps the caller's default.
void ReadPlace(const ContentNode& node, std::string_view name, Vector2Int& out) {
    std::vector<int> pair;
    if (!node.Get(name, pair)) return;
    if (pair.size() != 2 || pair[0] < 1 || pair[1] < 1) {
        node.Member(name).Fail("must be [stage, level], both from 1");
        return;
    }
    out = {pair[0], pair[1]};
}

// The formula itself is required but each of its fields is optional; a field left out keeps the
// default that Formule gives it.
void ReadFormule(const ContentNode& node, UpgradeSetData::Formule& out) {
    if (!node.exists()) {
        node.Fail("is missing");
        return;
    }
    node.Get("geometricFormule", out.geometricFormule, engine::Need::Optional);
    node.Number("a", out.a, {}, engine::Need::Optional);
    node.Number("b", out.b, {}, engine::Need::Optional);
    node.Number("pivotIndex", out.pivotIndex, {}, engine::Need::Optional);
    node.Get("roundUp", out.roundUp, engine::Need::Optional);
}

// Every level's figure must be a finite amount not below zero.
void CheckValues(const ContentNode& node, const UpgradeSetData::Formule& formule, int levels) {
    // Levels count from 0 here, so 10 levels test 0 to 9. The first bad figure ends the check, so
    // one wrong formula gives one error and not one for each level.
    for (int i = 0; i < levels; ++i) {
        const BigDouble value = formule.GetValue(i);
        if (!value.IsFinite() || value < BigDouble(0.0)) {
            node.Fail("gives " + value.ToString() + " at level " + std::to_string(i) +
                      ": must be finite, not below 0");
            return;
        }
    }
}

// Turns the name of a text entry into its id by searching the Default category; an unknown name
// gives nullopt, which the caller reports.
std::optional<int> DefaultText(std::string_view name) {
    for (const Language::TextIdName& entry : Language::Entries(Language::Category::Default))
        if (entry.name == name) return entry.id;
    return std::nullopt;
}

// Builds one upgrade with its complete level table from formulas for the price and each value. It
// lives on the heap, so its address stays the same when the vector that holds it grows.
std::unique_ptr<UpgradesContent::Upgrade> ReadUpgrade(const ContentNode& node, engine::ContentNames& names,
                                                      size_t index) {
    auto upgrade = std::make_unique<UpgradesContent::Upgrade>();
    UpgradeData& data = upgrade->data;
    node.Define("name", names, index, data.assetName);
    std::string text;
    if (node.Text("Name", text)) {
        if (const std::optional<int> id = DefaultText(text))
            data.Name = *id;
        else
            node.Member("Name").Fail("\"" + text + "\" is not a Default text entry");
    }
    ReadPlace(node, "unlock", upgrade->unlock);
    int levels = 1;
    node.Number("levels", levels, engine::Between(1, kMaxLevels));
    std::string sprite;
    node.Text("sprite", sprite);

    // A working set needed only during the read: it points at the upgrade's data and gathers the
    // formulas until UpdateData is called.
    UpgradeSetData set;
    set.data = &data;
    const ContentNode price = node.Member("price");
    price.Read(set.typePrice);
    ReadFormule(price.Member("formule"), set.priceFormule);
    CheckValues(price.Member("formule"), set.priceFormule, levels);
    std::vector<UpgradeData::LevelData> slots;
    node.Each("values", [&](const ContentNode& value, size_t slot) {
        UpgradeData::LevelData level;
        value.Text("name", level.name);
        value.Text("icon", level.icon);
        std::string stat;
        // Without a stat the value is only displayed. With one, its slot is noted as an effect,
        // which Bonus later uses as an index into the level's values.
        if (value.Text("stat", stat, engine::Need::Optional) && !stat.empty()) {
            if (stat == "hp")
                upgrade->effects.push_back({slot, UpgradesContent::Stat::Hp});
            else if (stat == "damage")
                upgrade->effects.push_back({slot, UpgradesContent::Stat::Damage});
            else
                value.Member("stat").Fail("must be \"hp\" or \"damage\"");
        }
        UpgradeSetData::Formule formule;
        ReadFormule(value.Member("formule"), formule);
        CheckValues(value.Member("formule"), formule, levels);
        // Formula and slot are added together, so the same index names the same value in both
        // lists.
        set.formules.push_back(formule);
        slots.push_back(level);
    });
    // The levels must exist before UpdateData runs on them through `set.data`. They start out
    // alike, with the same sprite and slots and an empty price.
    data.levels.assign(size_t(levels), UpgradeData::Level{sprite, slots, {}});
    set.UpdateData();
    return upgrade;
}

void ReadUpgrades(const ContentNode& node, std::string_view member, engine::ContentNames& names,
                  std::vector<std::unique_ptr<UpgradesContent::Upgrade>>& out) {
    node.Each(member, [&](const ContentNode& entry, size_t) {
        // The index is the number of names so far, not the position in this list, because two
        // lists share `names`: after five upgrades the first merge table gets index 5 and not 0.
        out.push_back(ReadUpgrade(entry, names, names.size()));
    });
}

// Fills a building the caller has already allocated. Errors do not stop it, so later members of
// the same entry are still checked.
void ReadBuilding(const ContentNode& node, engine::ContentNames& names, size_t index,
                  UpgradesContent::Building& building) {
    DataTower& data = building.data;
    node.Define("name", names, index, data.assetName);
    std::string kind;
    if (node.Text("kind", kind)) {
        if (kind == "Producer")
            building.kind = UpgradesContent::Kind::Producer;
        else if (kind == "Storage")
            building.kind = UpgradesContent::Kind::Storage;
        else
            node.Member("kind").Fail("must be \"Producer\" or \"Storage\"");
    }
    node.Text("persianName", data.persianName, engine::Need::Optional);
    node.Text("description", data.description, engine::Need::Optional);
    node.Get("item", data.item);
    if (data.item.type < 0 || data.item.type >= Korvel::SpecialData::CurrencyCount)
        node.Member("item").Fail("is not a currency");
    ReadPlace(node, "unlock", building.unlock);
    // A position given as fractions, so both parts must lie within 0 to 1; [0.5, 1] is accepted,
    // [1.2, 0] is reported.
    std::vector<float> at;
    if (node.Get("at", at)) {
        if (at.size() != 2 || at[0] < 0 || at[0] > 1 || at[1] < 0 || at[1] > 1)
            node.Member("at").Fail("must be [x, y], both 0 ... 1");
        else
            building.at = {at[0], at[1]};
    }
    node.Text("icon", building.icon);
    node.Each("lvls", [&](const ContentNode& entry, size_t) {
        DataTower::LevelConfig level;
        // Both numbers start from the defaults of LevelConfig, so an omitted member leaves its
        // default in place.
        int value = level.value;
        int capecity = level.capecity;
        // A whole second at least per unit, so the period never reaches 0.
        entry.Number("value", value, engine::Between(1, 3600), engine::Need::Optional);
        entry.Number("capecity", capecity, engine::AtLeast(1), engine::Need::Optional);
        level.value = value;
        level.capecity = capecity;
        entry.Get("priceLvlUp", level.priceLvlUp, engine::Need::Optional);
        for (const auto& price : level.priceLvlUp)
            if (!price.count.IsFinite() || price.count < BigDouble(0.0))
                entry.Member("priceLvlUp").Fail("holds a price that is not a finite amount not below 0");
        data.lvls.push_back(std::move(level));
    });
    // Called last, once the list of levels is complete.
    data.UpdateValue();
}

}  // namespace

// Returns the content only if both files were read without a new error. The second file is read
// even when the first has failed, so problems in both come out together.
std::optional<UpgradesContent> UpgradesContent::Load(engine::ContentReader& reader) {
    // The reader may already hold errors from other content, so only an increase counts as a
    // failure here.
    const size_t errorsBefore = reader.errors().size();
    UpgradesContent content;
    if (const std::optional<engine::ContentFile> file = reader.Open(UpgradesAsset)) {
        const ContentNode root = file->root();
        // Upgrades and price tables share one set of names: the names form save keys.
        engine::ContentNames names(file->name());
        ReadUpgrades(root, "upgrades", names, content.upgrades);
        const ContentNode merge = root.Member("merge");
        if (!merge.exists()) root.Member("merge").Fail("is missing");
        ReadPlace(merge, "unlock", content.mergeUnlock);
        ReadUpgrades(merge, "tables", names, content.merge);
    }
    if (const std::optional<engine::ContentFile> file = reader.Open(BaseAsset)) {
        const ContentNode root = file->root();
        // Buildings have a set of names of their own, so a building may bear the same name as an
        // upgrade.
        engine::ContentNames names(file->name());
        root.Each("buildings", [&](const ContentNode& entry, size_t index) {
            auto building = std::make_unique<Building>();
            ReadBuilding(entry, names, index, *building);
            content.buildings.push_back(std::move(building));
        });
    }
    if (reader.errors().size() != errorsBefore) return std::nullopt;
    return content;
}

// Adds up the percentages for one stat over the upgrades' current levels. They are summed, not
// compounded: values of 10 and 15 give 25. Null entries and upgrades without a current level add
// nothing, and an empty list gives 0.
double UpgradesContent::Bonus(const std::vector<Upgrade*>& upgrades, Stat stat) {
    double percent = 0;
    for (Upgrade* upgrade : upgrades) {
        if (!upgrade) continue;
        const UpgradeData::Level* level = upgrade->data.nowLevel();
        if (!level) continue;
        for (const Effect& effect : upgrade->effects)
            if (effect.stat == stat && effect.slot < level->values.size())
                percent += level->values[effect.slot].value.ToDouble();
    }
    return percent;
}
