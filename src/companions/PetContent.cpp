/*
 * Loads the pets file into a PetContent, checking values as they are read. The nested callbacks do
 * not pass failures upwards; they report to the reader and go on, so one load lists as many
 * problems as it can. Load finally compares the error count with the one at the start and gives
 * the content back only if nothing was added.
 */
#include "companions/PetContent.h"

#include "companions/ContentForms.h"
#include "platform/content/ContentReader.h"

namespace {

using engine::ContentNode;
using engine::Need;
using namespace companions_content;

std::string_view TypeName(PetData::Type type) {
    static constexpr std::string_view Names[] = {"Type_01", "Type_02", "Type_03",
                                                 "Type_04", "Type_05", "Type_06"};
    // A negative type turns into a huge unsigned value, so the single comparison catches both ends
    // and yields an empty name.
    const auto i = size_t(type);
    return i < std::size(Names) ? Names[i] : std::string_view{};
}
constexpr engine::EnumNames<PetData::Type> TypeNames{PetData::TypeCount, TypeName};
constexpr engine::EnumNames<ItemCategoryData::Ability> AbilityNames{ItemCategoryData::AbilityCount,
                                                                    AbilityName};

void ReadRange(const ContentNode& row, const char* low, const char* high, BigDouble& min, BigDouble& max) {
    // The single `&` is deliberate: `&&` would skip the second read after a failed first one and
    // hide its problem. Equal bounds are allowed and give a fixed value.
    const bool ok = row.Number(low, min, engine::AtLeast(0)) & row.Number(high, max, engine::AtLeast(0));
    if (ok && max < min) row.Member(high).Fail(std::string("is below ") + low);
}

}  // namespace

std::optional<PetContent> PetContent::Load(engine::ContentReader& reader) {
    std::optional<engine::ContentFile> file = reader.Open(FileName);
    if (!file) return std::nullopt;
    // The reader may already hold errors from before this load, so only the growth of the count
    // matters.
    const size_t problems = reader.errors().size();
    const ContentNode root = file->root();
    PetContent content;
    root.Get("priceSummon", content._priceSummon);
    root.Number("countSummon", content._countSummon, engine::Between(1, 100));
    root.Get("needLvl", content._needLvl);
    if (root.Get("needLvlProbilities", content._needLvlProbilities) &&
        (content._needLvlProbilities.empty() ||
         std::any_of(content._needLvlProbilities.begin(), content._needLvlProbilities.end(),
                     [](int n) { return n < 1; })))
        root.Member("needLvlProbilities").Fail("must hold counts of at least 1");
    ReadSlots(root, content._unlockedPowers);
    ReadTypeColours(root, content.backColors);
    // Declared outside the row loop, so a template name must be unique across all rows, not just
    // within its own.
    engine::ContentNames templates(file->name());
    root.Each("probilities", [&](const ContentNode& entry, size_t) {
        PetData row;
        entry.Enum("type", TypeNames, row.type);
        entry.Text("category", row._category, Need::Optional);
        entry.Text("icon", row._icon);
        ReadWeights(entry, row.probilites);
        entry.Each("pets", [&](const ContentNode& pet, size_t) {
            PetController t;
            // A pet without a valid new name is dropped whole, and its other members are not read.
            if (!pet.Define("name", templates, templates.size(), t.name)) return;
            pet.Text("icon", t.icon);
            ReadPoint(pet.Member("pivot"), t._pivot);
            pet.Number("lvl", t._lvl, engine::AtLeast(0), Need::Optional);
            ReadFormule(pet.Member("damage"), t._damage);
            ReadSound(pet, "fireSfx", t.fireSfx);
            pet.Number("duration", t._duration, engine::Above(0), Need::Optional);
            row._pets.push_back(std::move(t));
        });
        entry.Each("abilities", [&](const ContentNode& a, size_t) {
            ItemCategoryData::AbilityClass pool;
            std::vector<int32_t> range;
            if (!a.Enum("ability", AbilityNames, pool.ability)) return;
            if (pool.ability == ItemCategoryData::Ability::None)
                a.Member("ability").Fail("is None, which gives nothing");
            // Unlike the health and damage ranges, equal bounds fail here: [5, 5] is rejected, [5,
            // 6] accepted.
            if (!a.Get("range", range) || range.size() != 2 || range[1] <= range[0]) {
                a.Member("range").Fail("must be [low, high] with low below high");
                return;
            }
            pool.range = {range[0], range[1]};
            // Must follow the assignments of `ability` and `range`, as the name is rebuilt from
            // the entry's own state.
            pool.RebuildName();
            row.abilities.push_back(std::move(pool));
        });
        // Checked after the pool has been read, because the limit is the number of entries
        // collected: a count of 3 with 2 abilities fails.
        if (entry.Number("abilityCount", row.abilityCount, engine::AtLeast(0), Need::Optional) &&
            size_t(row.abilityCount) > row.abilities.size())
            entry.Member("abilityCount").Fail("is above the pool's size: a pet never gets one entry twice");
        ReadRange(entry, "hpMin", "hpMax", row._hpMin, row._hpMax);
        ReadRange(entry, "damageMin", "damageMax", row._damageMin, row._damageMax);
        content.probilities.push_back(std::move(row));
    });
    // The pointers are gathered only now that the vector is complete; taken while rows were still
    // being pushed, they would dangle whenever it reallocated.
    std::vector<const std::vector<float>*> weights;
    for (const PetData& row : content.probilities) weights.push_back(&row.probilites);
    CheckLevels(root.Member("probilities"), weights);
    if (reader.errors().size() != problems) return std::nullopt;
    return content;
}
