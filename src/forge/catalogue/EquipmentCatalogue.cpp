/*
 * Builds the equipment catalogue from five JSON documents and checks it on the way. Load fetches
 * the documents, and Read runs the Loader over them in the order guns, parts, categories, eras,
 * levels, where names are turned into pointers to elements of vectors filled earlier. A problem is
 * recorded in the shared reader and reading goes on, so one run can report many of them. Read
 * hands the catalogue out only if the error count has not grown. AttachStore is a separate, later
 * step that binds the saved counters.
 */
#include "forge/catalogue/EquipmentCatalogue.h"

#include <algorithm>
#include <cmath>

#include "economy/currency/CurrencyNeeded.h"
#include "platform/core/NumberText.h"
#include "platform/content/ContentReader.h"

namespace {

using engine::ContentNode;
using engine::Json;
using engine::Need;
using Korvel::system::Currency::CurrencyNeeded;

// 100 x range must stay a 32-bit integer in the ability roll.
constexpr int32_t MaxAbilityValue = 1'000'000;
// The era weights of one forge level are shown as percentages.
constexpr float WeightTotal = 100;

// These tie the spelling accepted in the files to the name functions, so a stage, slot or ability
// is written in JSON just as StageName, TypeName or AbilityName gives it.
constexpr engine::EnumNames<ItemCategoryData::Stage> StageNames{ItemCategoryData::StageCount, StageName};
constexpr engine::EnumNames<LevelItemDataType> TypeNames{LevelItemDataTypeCount, TypeName};
constexpr engine::EnumNames<ItemCategoryData::Ability> AbilityNames{ItemCategoryData::AbilityCount, AbilityName};

bool ReadPair(const Json& value, std::pair<int32_t, int32_t>& out) {
    // Reads into a list first, so that one number or three are refused and `out` keeps its earlier
    // value on failure.
    std::vector<int32_t> pair;
    if (!engine::ReadValue(value, pair) || pair.size() != 2) return false;
    out = {pair[0], pair[1]};
    return true;
}

// A list member of at least one object row; records `reason` when it is not one.
bool RowList(const ContentNode& entry, const char* member, const char* reason) {
    const ContentNode rows = entry.Member(member);
    if (rows.json().is_array() && !rows.json().empty()) return true;
    return rows.Fail(reason);
}

}  // namespace

// Reads one file after another, each referring only to those read before it, and records
// every problem with its place.
class EquipmentCatalogue::Loader {
public:
    // Keeps references only: the reader, the files and the catalogue must outlive the loader.
    Loader(engine::ContentReader& reader, const Files& files, EquipmentCatalogue& out)
        : reader_(reader), files_(files), out_(out) {}

    void Guns() {
        Root(out_.gunNames_, files_.guns).Each("guns", [&](const ContentNode& entry, size_t) {
            GunTemplate gun;
            // The size before push_back is the index this gun will get. The gun is pushed even
            // when one of its members was refused, which keeps the indexes in gunNames_ in step
            // with guns_.
            entry.Define("name", out_.gunNames_, out_.guns_.size(), gun.name);
            entry.Text("sprite", gun.sprite);
            entry.Get("melle", gun.melle, Need::Optional);
            out_.guns_.push_back(std::move(gun));
        }, Need::Required, true);
    }

    void Parts() {
        Root(out_.partNames_, files_.parts).Each("parts", [&](const ContentNode& entry, size_t) {
            ItemPart part;
            entry.Define("name", out_.partNames_, out_.parts_.size(), part.name);
            entry.Get("first", part.first, Need::Optional);
            entry.Text("persianName", part.persianName, Need::Optional);
            entry.Text("icon", part.icon);
            entry.Get("inGame", part.inGame, Need::Optional);
            entry.Get("head", part.head, Need::Optional);
            if (const ContentNode clr = entry.Member("clr"); clr.exists()) {
                std::vector<float> c;
                // Written as a negated range test so that a not-a-number component is refused too,
                // which `v < 0 || v > 1` would let through. Components are fractions, so 255 is an
                // error and 1 is full strength.
                if (!engine::ReadValue(clr.json(), c) || c.size() != 4 ||
                    std::any_of(c.begin(), c.end(), [](float v) { return !(v >= 0 && v <= 1); }))
                    clr.Fail("must be four numbers from 0 to 1 (r, g, b, a)");
                else
                    part.clr = {c[0], c[1], c[2], c[3]};
            }
            // The address stays valid because guns_ is already complete; adding a gun after this
            // point could move the elements and leave part.gun dangling.
            if (const auto gun = entry.Reference("gun", out_.gunNames_, Need::Optional)) part.gun = &out_.guns_[*gun];
            out_.parts_.push_back(std::move(part));
        }, Need::Required, true);
    }

    void Categories() {
        Root(categoryNames_, files_.categories).Each("categories", [&](const ContentNode& entry, size_t) {
            ItemCategoryData c;
            entry.Define("name", categoryNames_, out_.categories_.size(), c.assetName);
            entry.Enum("stage", StageNames, c.stage);
            entry.Enum("part", TypeNames, c.part);
            Abilities(entry, c);
            entry.Number("maxLvl", c.maxLvl, engine::AtLeast(1), Need::Optional);
            entry.Get("isDamage", c.isDamage, Need::Optional);
            entry.Get("isHp", c.isHp, Need::Optional);
            Range(entry, "minDamage", "maxDamage", c.minDamage, c.maxDamage);
            Range(entry, "minHP", "maxHP", c.minHP, c.maxHP);
            Range(entry, "minPrice", "maxPrice", c.minPrice, c.maxPrice);
            // Has to follow the reading of `part` above, since the checks inside depend on the
            // category's slot.
            CategoryParts(entry, c);
            out_.categories_.push_back(std::move(c));
        }, Need::Required, true);
    }

    // Ties the slots of the eras to categories, one category to one slot. usedBy holds, per
    // category, the era and slot that took it: a filled entry met again means a second use, and an
    // entry still empty after the loop means a category that no era names.
    void Eras() {
        std::vector<bool> stageSeen(ItemCategoryData::StageCount, false);
        std::vector<std::string> usedBy(out_.categories_.size());
        const ContentNode root = Root(eraNames_, files_.eras);
        root.Each("eras", [&](const ContentNode& entry, size_t) {
            LevelItemData era;
            entry.Define("name", eraNames_, out_.eras_.size(), era.assetName);
            entry.Text("persianName", era.persianName, Need::Optional);
            entry.Text("icon", era.icon);
            if (entry.Enum("stage", StageNames, era.stage)) {
                const size_t stage = static_cast<size_t>(era.stage);
                // eras_ holds the entries before this one, so its size is the stage number
                // expected here: 0 (Stage_01) for the first entry, 1 for the second. This is what
                // makes entry i of eras_ Stage i.
                if (stage != out_.eras_.size())
                    entry.Member("stage").Fail("is " + std::string(StageName(era.stage)) +
                                               "; the eras must list Stage_01 … Stage_10 in order, one each");
                if (stageSeen[stage]) entry.Member("stage").Fail("repeats an era already listed");
                stageSeen[stage] = true;
            }
            // Member names in the order of LevelItemDataType. `slot` indexes this table and
            // `fields` and is also cast to the enum, so a change to the enum's order must be made
            // in both tables. The members are spelled boundle_01 and so on, while the `part` value
            // of a category is spelled Bundle_01.
            static constexpr const char* Slots[LevelItemDataTypeCount] = {
                "gun", "helmet", "shoes", "body", "boundle_01", "boundle_02", "boundle_03", "boundle_04"};
            // These point into the local `era`, so they may be used only before it is moved into
            // eras_ below.
            ItemCategoryData** fields[LevelItemDataTypeCount] = {
                &era.gun,        &era.helmet,     &era.shoes,      &era.body,
                &era.boundle_01, &era.boundle_02, &era.boundle_03, &era.boundle_04};
            for (int slot = 0; slot < LevelItemDataTypeCount; ++slot) {
                const std::optional<size_t> index = entry.Reference(Slots[slot], categoryNames_);
                if (!index) continue;
                const ContentNode at = entry.Member(Slots[slot]);
                ItemCategoryData& category = out_.categories_[*index];
                const auto type = static_cast<LevelItemDataType>(slot);
                // A wrong stage, a wrong slot and a repeated use are tested separately, so one bad
                // reference can give up to three messages.
                if (category.stage != era.stage)
                    at.Fail("names a category of " + std::string(StageName(category.stage)) + " in the era of " +
                            std::string(StageName(era.stage)));
                if (category.part != type) at.Fail("names a category of slot " + std::string(TypeName(category.part)));
                std::string& owner = usedBy[*index];
                if (!owner.empty()) at.Fail("names \"" + category.assetName + "\", already the category of " + owner);
                // Recorded even after a complaint, so a third use names the second as the owner.
                // The slash and slot name keep the text from being empty, which would read as
                // unused.
                owner = era.assetName + "/" + Slots[slot];
                *fields[slot] = &category;
            }
            LevelRows(entry, era);
            era.RebuildLabels();
            out_.eras_.push_back(std::move(era));
        }, Need::Required, true);
        // The order check above cannot notice a list that stops early: nine eras in the right
        // order pass it, and this catches them.
        if (out_.eras_.size() != static_cast<size_t>(ItemCategoryData::StageCount))
            root.Member("eras").Fail("has " + std::to_string(out_.eras_.size()) +
                                     " eras; one per stage (10) is needed");
        // Goes back to the categories file, so that an unused category is reported where it is
        // written and not in the eras file.
        const ContentNode categories = Root(categoryNames_, files_.categories).Member("categories");
        for (size_t i = 0; i < usedBy.size(); ++i)
            if (usedBy[i].empty())
                categories.At(i).Fail("\"" + out_.categories_[i].assetName + "\" is the category of no era");
    }

    void Levels() {
        // Local, because nothing here refers to a level by name once the levels are read.
        engine::ContentNames levelNames(engine::ContentReader::FileName(LevelsFile));
        Root(levelNames, files_.levels).Each("levels", [&](const ContentNode& entry, size_t) {
            ProbilityData level;
            entry.Define("name", levelNames, out_.levels_.size(), level.assetName);
            EraRows(entry, level);
            if (const ContentNode steps = entry.Member("priceUpgrade"); steps.exists()) {
                if (!steps.json().is_array()) steps.Fail("is not an array");
                // The array test is repeated in the loop condition so that a value already
                // reported as no array is not walked as if it were one.
                for (size_t i = 0; steps.json().is_array() && i < steps.json().size(); ++i) {
                    CurrencyNeeded step;
                    // A step is kept only if it can be read and its amount is finite and above
                    // zero; a count of 0 is therefore an error, not a free step.
                    if (!ReadValue(steps.At(i).json(), step))
                        steps.At(i).Fail("must be {\"type\": currency, \"count\": amount}");
                    else if (!step.count.IsFinite() || !(step.count > BigDouble(0.0)))
                        steps.At(i).Member("count").Fail("must be a finite amount above zero");
                    else
                        level.priceUpgrade.push_back(std::move(step));
                }
            }
            entry.Number("timeToLvlUp", level.timeToLvlUp, engine::AtLeast(0), Need::Optional);
            level.RebuildLabels();
            out_.levels_.push_back(std::move(level));
        });
    }

private:
    // The name table supplies the file name under which problems found below this node are placed.
    ContentNode Root(const engine::ContentNames& names, const Json& json) const {
        return ContentNode(reader_, names.file(), json);
    }

    void Abilities(const ContentNode& entry, ItemCategoryData& c) {
        entry.Each("abilities", [&](const ContentNode& pool, size_t) {
            ItemCategoryData::AbilityClass a;
            // Without a known ability the entry is dropped at once and its range goes unchecked.
            if (!pool.Enum("ability", AbilityNames, a.ability)) return;
            if (a.ability == ItemCategoryData::Ability::None) pool.Member("ability").Fail("is None, which gives nothing");
            const ContentNode range = pool.Member("range");
            // The upper limit serves GetItem, which multiplies both ends by 100: 1,000,000 becomes
            // 100,000,000, well below the 32-bit limit of 2,147,483,647.
            if (!ReadPair(range.json(), a.range))
                range.Fail("must be two whole numbers [low, high]");
            else if (a.range.first < 0 || a.range.first > a.range.second || a.range.second > MaxAbilityValue)
                range.Fail("must be ordered, 0 <= low <= high <= " + std::to_string(MaxAbilityValue));
            // The name is made of the ability and the range, so it is built after both have been
            // read; GetItem copies it into the items it rolls.
            a.RebuildName();
            c.abilities.push_back(std::move(a));
        }, Need::Optional, true);
        // Checked after the pool, because the low end is compared with its size. With three
        // abilities [4, 5] is refused, while [2, 5] passes and GetItem cuts the number of draws to
        // three.
        if (const ContentNode count = entry.Member("countAbility"); count.exists()) {
            if (!ReadPair(count.json(), c.countAbility))
                count.Fail("must be two whole numbers [low, high]");
            else if (c.countAbility.first < 0 || c.countAbility.first > c.countAbility.second)
                count.Fail("must be ordered, 0 <= low <= high");
            else if (c.countAbility.first > static_cast<int32_t>(c.abilities.size()))
                count.Fail("asks for more abilities than the pool holds");
        }
    }

    // Two amounts, each absent (zero, as an unset amount is) or not below zero, low <= high.
    void Range(const ContentNode& entry, const char* low, const char* high, BigDouble& min, BigDouble& max) {
        // The result is kept so that the two ends are compared only when both were read; a refused
        // end then does not cause a second message about their order.
        const bool read = entry.Number(low, min, engine::AtLeast(0), Need::Optional);
        if (entry.Number(high, max, engine::AtLeast(0), Need::Optional) && read && min > max)
            entry.Member(low).Fail(std::string("is above ") + high);
    }

    void CategoryParts(const ContentNode& entry, ItemCategoryData& c) {
        std::vector<std::string> names;
        if (!entry.Get("parts", names)) return;
        const ContentNode list = entry.Member("parts");
        for (size_t i = 0; i < names.size(); ++i) {
            const ContentNode at = list.At(i);
            const std::optional<size_t> index = at.ReadReference(out_.partNames_);
            // A name that finds no part is skipped, so c.parts holds no null pointers.
            if (!index) continue;
            const ItemPart& part = out_.parts_[*index];
            // Each slot shows what its parts carry: the weapon, the head, the worn body.
            if (c.part == LevelItemDataType::Gun && !part.gun)
                at.Fail("\"" + part.name + "\" has no gun, but this is a Gun category");
            if (c.part == LevelItemDataType::Helmet && part.head.empty())
                at.Fail("\"" + part.name + "\" has no head, but this is a Helmet category");
            if (c.part == LevelItemDataType::Body && part.inGame.empty())
                at.Fail("\"" + part.name + "\" has no inGame sprite, but this is a Body category");
            // The position in this list is what GetItem stores as indexItem and GetItemPartByIndex
            // looks up, so reordering a category's parts in the file changes the part that an
            // existing index gives.
            c.parts.push_back(&part);
        }
        // none_of also holds for an empty list, so a category without parts, or with none of its
        // names found, is reported here too. GetItem can choose a part only if one is not marked
        // first.
        if (std::none_of(c.parts.begin(), c.parts.end(), [](const ItemPart* p) { return !p->first; }))
            list.Fail("has no part that can be forged (every part is marked first)");
    }

    void LevelRows(const ContentNode& entry, LevelItemData& era) {
        if (!RowList(entry, "probilties", "must be a list of at least one level-offset row")) return;
        // Drops any rows the era starts with, so that the file's rows are the whole table.
        era.probilties.clear();
        int64_t total = 0;
        entry.Each("probilties", [&](const ContentNode& row, size_t) {
            LevelItemData::Probility read;
            row.Number("probilty", read.probilty, engine::AtLeast(0), Need::Optional);
            row.Get("value", read.value, Need::Optional);
            // Summed in 64 bits so that large weights cannot wrap around. A negative weight counts
            // as 0; otherwise 5 and -5 would cancel out and look like a table without weights.
            total += std::max(0, read.probilty);
            era.probilties.push_back(std::move(read));
        });
        if (total <= 0) entry.Member("probilties").Fail("has no row with a weight above zero");
    }

    void EraRows(const ContentNode& entry, ProbilityData& level) {
        if (!RowList(entry, "probilties", "must be a list of at least one era row")) return;
        float total = 0;
        entry.Each("probilties", [&](const ContentNode& row, size_t i) {
            ProbilityData::Probilty read;
            if (const auto era = row.Reference("item", eraNames_)) read.item = &out_.eras_[*era];
            if (row.Number("probilty", read.probilty, engine::AtLeast(0), Need::Optional)) total += read.probilty;
            // The upgrade screen sets row i of one level beside row i of the next.
            if (!out_.levels_.empty() && read.item) {
                // The level being read is not in levels_ yet, so the first level is compared with
                // nothing and sets the pattern of eras for those after it.
                const auto& first = out_.levels_.front().probilties;
                // The bounds test must come first: a level with more rows than the first would
                // otherwise read past the end of `first`.
                if (i >= first.size() || first[i].item != read.item)
                    row.Member("item").Fail("must name the same era as row " + std::to_string(i) + " of the first level");
            }
            level.probilties.push_back(read);
        });
        // Complements the check on single rows, which cannot see missing ones: two matching rows
        // where the first level has three pass it and fail here.
        const ContentNode rows = entry.Member("probilties");
        if (!out_.levels_.empty() && level.probilties.size() != out_.levels_.front().probilties.size())
            rows.Fail("must have as many rows as the first level");
        // The tolerance absorbs float rounding in sums such as 33.3 + 33.3 + 33.4, while a total
        // of 99.9 is still refused.
        if (std::fabs(total - WeightTotal) > 0.001f)
            rows.Fail("weights add up to " + engine::NumberText(total) + ", not 100");
    }

    engine::ContentReader& reader_;
    const Files& files_;
    EquipmentCatalogue& out_;
    // Needed only while loading, to resolve references from eras and levels, so they live here and
    // not in the catalogue.
    engine::ContentNames categoryNames_{engine::ContentReader::FileName(CategoriesFile)};
    engine::ContentNames eraNames_{engine::ContentReader::FileName(ErasFile)};
};

std::unique_ptr<EquipmentCatalogue> EquipmentCatalogue::Load(engine::ContentReader& reader) {
    Files files;
    bool ok = true;
    for (auto [name, json] : {std::pair{GunsFile, &files.guns}, std::pair{PartsFile, &files.parts},
                              std::pair{CategoriesFile, &files.categories}, std::pair{ErasFile, &files.eras},
                              std::pair{LevelsFile, &files.levels}}) {
        std::optional<Json> read = reader.Load(name);
        if (read) *json = std::move(*read);
        // Goes on after a failure, so that trouble in the first file does not hide trouble in the
        // others.
        ok = read.has_value() && ok;
    }
    // Checking an incomplete set would bury the real cause under follow-up errors about names that
    // cannot be found.
    if (!ok) return nullptr;
    return Read(files, reader);
}

std::unique_ptr<EquipmentCatalogue> EquipmentCatalogue::Read(const Files& files,
                                                             engine::ContentReader& reader) {
    // The reader may already hold errors from other content, so growth is tested and not
    // emptiness.
    const size_t errorsBefore = reader.errors().size();
    // On the heap from the start: returning it moves the unique_ptr and not the catalogue, and the
    // pointers between its vectors stay valid.
    auto catalogue = std::make_unique<EquipmentCatalogue>();
    Loader loader(reader, files, *catalogue);
    // Each vector is complete before the next one points into it.
    loader.Guns();
    loader.Parts();
    loader.Categories();
    loader.Eras();
    loader.Levels();
    if (reader.errors().size() != errorsBefore) return nullptr;
    return catalogue;
}

// The eras point at these same category objects, so a level restored here is seen through them as
// well.
void EquipmentCatalogue::AttachStore(engine::SecureStore* store) {
    for (ItemCategoryData& category : categories_) category.AttachStore(store);
    for (ProbilityData& level : levels_) level.AttachStore(store);
}

// Searches by stage instead of indexing, so that a value outside the ten gives null and not a read
// past the end.
LevelItemData* EquipmentCatalogue::Era(ItemCategoryData::Stage stage) {
    const auto found =
        std::find_if(eras_.begin(), eras_.end(), [&](const LevelItemData& e) { return e.stage == stage; });
    return found == eras_.end() ? nullptr : &*found;
}

const ItemPart* EquipmentCatalogue::FindPart(const std::string& name) const {
    // Indexes in partNames_ are positions in parts_, as Loader::Parts defines them.
    const std::optional<size_t> index = partNames_.Find(name);
    return index ? &parts_[*index] : nullptr;
}
