#include "forge/catalogue/EquipmentCatalogue.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "economy/currency/CurrencyNeeded.h"
#include "platform/core/NumberText.h"
#include "platform/json/JsonFields.h"

namespace {

using engine::Json;
using Korvel::system::Currency::CurrencyNeeded;

// 100 x range must stay a 32-bit integer in the ability roll.
constexpr int32_t MaxAbilityValue = 1'000'000;
// The era weights of one forge level are shown as percentages.
constexpr float WeightTotal = 100;

std::string At(const std::string& path, size_t index) {
    return path + "/" + std::to_string(index);
}

// An enumerator in content: its name ("Gun") or its number.
template <class E>
bool ReadEnum(const Json& value, int count, std::string_view (*name)(E), E& out) {
    std::string text;
    if (engine::ReadValue(value, text)) {
        for (int i = 0; i < count; ++i)
            if (name(static_cast<E>(i)) == text) {
                out = static_cast<E>(i);
                return true;
            }
        return false;
    }
    int32_t number = 0;
    if (!engine::ReadValue(value, number) || number < 0 || number >= count) return false;
    out = static_cast<E>(number);
    return true;
}

bool ReadPair(const Json& value, std::pair<int32_t, int32_t>& out) {
    std::vector<int32_t> pair;
    if (!engine::ReadValue(value, pair) || pair.size() != 2) return false;
    out = {pair[0], pair[1]};
    return true;
}

}  // namespace

// Reads one file after another, each referring only to those read before it, and records
// every problem with its place.
class EquipmentCatalogue::Loader {
public:
    Loader(engine::ContentReader& reader, EquipmentCatalogue& out) : reader_(reader), out_(out) {}

    void Guns(const Json& json) {
        Section(json, GunsFile, "guns", [&](const Json& entry, const std::string& path) {
            GunTemplate gun;
            Name(entry, path, gun.name, gunIndex_, out_.guns_.size());
            NonEmpty(entry, path, "sprite", gun.sprite);
            Optional(entry, path, "melle", gun.melle);
            out_.guns_.push_back(std::move(gun));
        });
    }

    void Parts(const Json& json) {
        Section(json, PartsFile, "parts", [&](const Json& entry, const std::string& path) {
            ItemPart part;
            Name(entry, path, part.name, partIndex_, out_.parts_.size());
            Optional(entry, path, "first", part.first);
            if (engine::FindMember(entry, "persianName"))
                NonEmpty(entry, path, "persianName", part.persianName);
            NonEmpty(entry, path, "icon", part.icon);
            Optional(entry, path, "inGame", part.inGame);
            Optional(entry, path, "head", part.head);
            if (const Json* clr = engine::FindMember(entry, "clr")) {
                std::vector<float> c;
                if (!engine::ReadValue(*clr, c) || c.size() != 4 ||
                    std::any_of(c.begin(), c.end(), [](float v) { return !(v >= 0 && v <= 1); }))
                    Fail(path + "/clr", "must be four numbers from 0 to 1 (r, g, b, a)");
                else
                    part.clr = {c[0], c[1], c[2], c[3]};
            }
            std::string gun;
            if (Optional(entry, path, "gun", gun)) {
                const auto found = gunIndex_.find(gun);
                if (found == gunIndex_.end())
                    Fail(path + "/gun", "names \"" + gun + "\", which is not in " + GunsFile + ".json");
                else
                    part.gun = &out_.guns_[found->second];
            }
            out_.parts_.push_back(std::move(part));
        });
    }

    void Categories(const Json& json) {
        Section(json, CategoriesFile, "categories", [&](const Json& entry, const std::string& path) {
            ItemCategoryData c;
            Name(entry, path, c.assetName, categoryIndex_, out_.categories_.size());
            Enum(entry, path, "stage", ItemCategoryData::StageCount, StageName, c.stage);
            Enum(entry, path, "part", LevelItemDataTypeCount, TypeName, c.part);
            Abilities(entry, path, c);
            Optional(entry, path, "maxLvl", c.maxLvl);
            if (c.maxLvl < 1) Fail(path + "/maxLvl", "must be at least 1");
            Optional(entry, path, "isDamage", c.isDamage);
            Optional(entry, path, "isHp", c.isHp);
            Range(entry, path, "minDamage", "maxDamage", c.minDamage, c.maxDamage);
            Range(entry, path, "minHP", "maxHP", c.minHP, c.maxHP);
            Range(entry, path, "minPrice", "maxPrice", c.minPrice, c.maxPrice);
            CategoryParts(entry, path, c);
            out_.categories_.push_back(std::move(c));
        });
    }

    void Eras(const Json& json) {
        std::vector<bool> stageSeen(ItemCategoryData::StageCount, false);
        std::vector<std::string> usedBy(out_.categories_.size());
        Section(json, ErasFile, "eras", [&](const Json& entry, const std::string& path) {
            LevelItemData era;
            Name(entry, path, era.assetName, eraIndex_, out_.eras_.size());
            if (engine::FindMember(entry, "persianName"))
                NonEmpty(entry, path, "persianName", era.persianName);
            NonEmpty(entry, path, "icon", era.icon);
            if (Enum(entry, path, "stage", ItemCategoryData::StageCount, StageName, era.stage)) {
                const size_t stage = static_cast<size_t>(era.stage);
                if (stage != out_.eras_.size())
                    Fail(path + "/stage", "is " + std::string(StageName(era.stage)) +
                                              "; the eras must list " +
                                              "Stage_01 … Stage_10 in order, one each");
                if (stageSeen[stage]) Fail(path + "/stage", "repeats an era already listed");
                stageSeen[stage] = true;
            }
            static constexpr const char* Slots[LevelItemDataTypeCount] = {
                "gun", "helmet", "shoes", "body", "boundle_01", "boundle_02", "boundle_03", "boundle_04"};
            ItemCategoryData** fields[LevelItemDataTypeCount] = {
                &era.gun,        &era.helmet,     &era.shoes,      &era.body,
                &era.boundle_01, &era.boundle_02, &era.boundle_03, &era.boundle_04};
            for (int slot = 0; slot < LevelItemDataTypeCount; ++slot) {
                std::string name;
                if (!reader_.Require(entry, file_, path, Slots[slot], name)) continue;
                const auto found = categoryIndex_.find(name);
                if (found == categoryIndex_.end()) {
                    Fail(path + "/" + Slots[slot],
                         "names \"" + name + "\", which is not in " + CategoriesFile + ".json");
                    continue;
                }
                ItemCategoryData& category = out_.categories_[found->second];
                const auto type = static_cast<LevelItemDataType>(slot);
                if (category.stage != era.stage)
                    Fail(path + "/" + Slots[slot], "names a category of " +
                                                       std::string(StageName(category.stage)) +
                                                       " in the era of " + std::string(StageName(era.stage)));
                if (category.part != type)
                    Fail(path + "/" + Slots[slot],
                         "names a category of slot " + std::string(TypeName(category.part)));
                std::string& owner = usedBy[found->second];
                if (!owner.empty())
                    Fail(path + "/" + Slots[slot],
                         "names \"" + name + "\", already the category of " + owner);
                owner = era.assetName + "/" + Slots[slot];
                *fields[slot] = &category;
            }
            LevelRows(entry, path, era);
            era.RebuildLabels();
            out_.eras_.push_back(std::move(era));
        });
        if (out_.eras_.size() != static_cast<size_t>(ItemCategoryData::StageCount))
            reader_.Fail(ErasFile + std::string(".json"), "/eras",
                         "has " + std::to_string(out_.eras_.size()) + " eras; one per stage (10) is needed");
        for (size_t i = 0; i < usedBy.size(); ++i)
            if (usedBy[i].empty())
                reader_.Fail(CategoriesFile + std::string(".json"), "/categories/" + std::to_string(i),
                             "\"" + out_.categories_[i].assetName + "\" is the category of no era");
    }

    void Levels(const Json& json) {
        std::map<std::string, size_t> levelIndex;
        Section(json, LevelsFile, "levels", [&](const Json& entry, const std::string& path) {
            ProbilityData level;
            Name(entry, path, level.assetName, levelIndex, out_.levels_.size());
            EraRows(entry, path, level);
            if (const Json* steps = engine::FindMember(entry, "priceUpgrade")) {
                if (!steps->is_array()) Fail(path + "/priceUpgrade", "is not an array");
                for (size_t i = 0; steps->is_array() && i < steps->size(); ++i) {
                    CurrencyNeeded step;
                    if (!Korvel::system::Currency::ReadValue((*steps)[i], step))
                        Fail(At(path + "/priceUpgrade", i),
                             "must be {\"type\": currency, \"count\": amount}");
                    else if (!step.count.IsFinite() || !(step.count > BigDouble(0.0)))
                        Fail(At(path + "/priceUpgrade", i) + "/count", "must be a finite amount above zero");
                    else
                        level.priceUpgrade.push_back(std::move(step));
                }
            }
            Optional(entry, path, "timeToLvlUp", level.timeToLvlUp);
            if (level.timeToLvlUp < 0) Fail(path + "/timeToLvlUp", "must not be below zero");
            level.RebuildLabels();
            out_.levels_.push_back(std::move(level));
        });
        if (json.is_object() && out_.levels_.empty() && engine::FindMember(json, "levels"))
            reader_.Fail(LevelsFile + std::string(".json"), "/levels", "is empty");
    }

private:
    template <class Each>
    void Section(const Json& json, const char* file, const char* member, Each each) {
        file_ = std::string(file) + ".json";
        const Json* list = engine::FindMember(json, member);
        const std::string path = std::string("/") + member;
        if (!list || !list->is_array()) {
            Fail(path, list ? "is not an array" : "is missing");
            return;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            if (!(*list)[i].is_object()) {
                Fail(At(path, i), "is not an object");
                continue;
            }
            each((*list)[i], At(path, i));
        }
    }

    void Fail(const std::string& path, const std::string& reason) { reader_.Fail(file_, path, reason); }

    template <class T>
    bool Optional(const Json& entry, const std::string& path, const char* member, T& field) {
        return engine::FindMember(entry, member) && reader_.Require(entry, file_, path, member, field);
    }

    void NonEmpty(const Json& entry, const std::string& path, const char* member, std::string& field) {
        if (reader_.Require(entry, file_, path, member, field) && field.empty())
            Fail(path + "/" + member, "is empty");
    }

    // The asset name: present, not empty, not used by an earlier entry of the file.
    void Name(const Json& entry, const std::string& path, std::string& field,
              std::map<std::string, size_t>& index, size_t position) {
        NonEmpty(entry, path, "name", field);
        if (field.empty()) return;
        if (!index.emplace(field, position).second) Fail(path + "/name", "\"" + field + "\" is used twice");
    }

    template <class E>
    bool Enum(const Json& entry, const std::string& path, const char* member, int count,
              std::string_view (*name)(E), E& out) {
        const Json* value = engine::FindMember(entry, member);
        if (value && ReadEnum(*value, count, name, out)) return true;
        Fail(path + "/" + member, value ? "is not a known " + std::string(member) : "is missing");
        return false;
    }

    void Abilities(const Json& entry, const std::string& path, ItemCategoryData& c) {
        const Json* pool = engine::FindMember(entry, "abilities");
        if (pool && !pool->is_array()) Fail(path + "/abilities", "is not an array");
        for (size_t i = 0; pool && pool->is_array() && i < pool->size(); ++i) {
            const std::string at = At(path + "/abilities", i);
            ItemCategoryData::AbilityClass a;
            if (!Enum((*pool)[i], at, "ability", ItemCategoryData::AbilityCount, AbilityName, a.ability))
                continue;
            if (a.ability == ItemCategoryData::Ability::None)
                Fail(at + "/ability", "is None, which gives nothing");
            const Json* range = engine::FindMember((*pool)[i], "range");
            if (!range || !ReadPair(*range, a.range))
                Fail(at + "/range", "must be two whole numbers [low, high]");
            else if (a.range.first < 0 || a.range.first > a.range.second || a.range.second > MaxAbilityValue)
                Fail(at + "/range",
                     "must be ordered, 0 <= low <= high <= " + std::to_string(MaxAbilityValue));
            a.RebuildName();
            c.abilities.push_back(std::move(a));
        }
        if (const Json* count = engine::FindMember(entry, "countAbility")) {
            if (!ReadPair(*count, c.countAbility))
                Fail(path + "/countAbility", "must be two whole numbers [low, high]");
            else if (c.countAbility.first < 0 || c.countAbility.first > c.countAbility.second)
                Fail(path + "/countAbility", "must be ordered, 0 <= low <= high");
            else if (c.countAbility.first > static_cast<int32_t>(c.abilities.size()))
                Fail(path + "/countAbility", "asks for more abilities than the pool holds");
        }
    }

    void Range(const Json& entry, const std::string& path, const char* low, const char* high, BigDouble& min,
               BigDouble& max) {
        bool ok = true;
        for (auto [member, field] : {std::pair{low, &min}, std::pair{high, &max}}) {
            const Json* value = engine::FindMember(entry, member);
            if (!value) continue;  // zero, as an unset amount is
            if (!Korvel::system::Currency::ReadAmount(*value, *field) || !field->IsFinite() ||
                *field < BigDouble(0.0)) {
                Fail(path + "/" + member, "must be a finite amount not below zero");
                ok = false;
            }
        }
        if (ok && min > max) Fail(path + "/" + low, std::string("is above ") + high);
    }

    void CategoryParts(const Json& entry, const std::string& path, ItemCategoryData& c) {
        std::vector<std::string> names;
        if (!reader_.Require(entry, file_, path, "parts", names)) return;
        for (size_t i = 0; i < names.size(); ++i) {
            const auto found = partIndex_.find(names[i]);
            if (found == partIndex_.end()) {
                Fail(At(path + "/parts", i),
                     "names \"" + names[i] + "\", which is not in " + PartsFile + ".json");
                continue;
            }
            const ItemPart& part = out_.parts_[found->second];
            // Each slot shows what its parts carry: the weapon, the head, the worn body.
            if (c.part == LevelItemDataType::Gun && !part.gun)
                Fail(At(path + "/parts", i), "\"" + part.name + "\" has no gun, but this is a Gun category");
            if (c.part == LevelItemDataType::Helmet && part.head.empty())
                Fail(At(path + "/parts", i),
                     "\"" + part.name + "\" has no head, but this is a Helmet category");
            if (c.part == LevelItemDataType::Body && part.inGame.empty())
                Fail(At(path + "/parts", i),
                     "\"" + part.name + "\" has no inGame sprite, but this is a Body category");
            c.parts.push_back(&part);
        }
        if (std::none_of(c.parts.begin(), c.parts.end(), [](const ItemPart* p) { return !p->first; }))
            Fail(path + "/parts", "has no part that can be forged (every part is marked first)");
    }

    void LevelRows(const Json& entry, const std::string& path, LevelItemData& era) {
        const Json* rows = engine::FindMember(entry, "probilties");
        if (!rows || !rows->is_array() || rows->empty()) {
            Fail(path + "/probilties", "must be a list of at least one level-offset row");
            return;
        }
        era.probilties.clear();
        int64_t total = 0;
        for (size_t i = 0; i < rows->size(); ++i) {
            const std::string at = At(path + "/probilties", i);
            LevelItemData::Probility row;
            if (!(*rows)[i].is_object()) {
                Fail(at, "is not an object");
                continue;
            }
            Optional((*rows)[i], at, "probilty", row.probilty);
            Optional((*rows)[i], at, "value", row.value);
            if (row.probilty < 0) Fail(at + "/probilty", "is below zero");
            total += std::max(0, row.probilty);
            era.probilties.push_back(std::move(row));
        }
        if (total <= 0) Fail(path + "/probilties", "has no row with a weight above zero");
    }

    void EraRows(const Json& entry, const std::string& path, ProbilityData& level) {
        const Json* rows = engine::FindMember(entry, "probilties");
        if (!rows || !rows->is_array() || rows->empty()) {
            Fail(path + "/probilties", "must be a list of at least one era row");
            return;
        }
        float total = 0;
        for (size_t i = 0; i < rows->size(); ++i) {
            const std::string at = At(path + "/probilties", i);
            ProbilityData::Probilty row;
            std::string era;
            if (!(*rows)[i].is_object()) {
                Fail(at, "is not an object");
                continue;
            }
            if (reader_.Require((*rows)[i], file_, at, "item", era)) {
                const auto found = eraIndex_.find(era);
                if (found == eraIndex_.end())
                    Fail(at + "/item", "names \"" + era + "\", which is not in " + ErasFile + ".json");
                else
                    row.item = &out_.eras_[found->second];
            }
            Optional((*rows)[i], at, "probilty", row.probilty);
            if (!std::isfinite(row.probilty) || row.probilty < 0)
                Fail(at + "/probilty", "must be a finite weight not below zero");
            else
                total += row.probilty;
            // The upgrade screen sets row i of one level beside row i of the next.
            if (!out_.levels_.empty() && row.item) {
                const auto& first = out_.levels_.front().probilties;
                if (i >= first.size() || first[i].item != row.item)
                    Fail(at + "/item",
                         "must name the same era as row " + std::to_string(i) + " of the first level");
            }
            level.probilties.push_back(row);
        }
        if (!out_.levels_.empty() && level.probilties.size() != out_.levels_.front().probilties.size())
            Fail(path + "/probilties", "must have as many rows as the first level");
        if (std::fabs(total - WeightTotal) > 0.001f)
            Fail(path + "/probilties", "weights add up to " + engine::NumberText(total) + ", not 100");
    }

    engine::ContentReader& reader_;
    EquipmentCatalogue& out_;
    std::string file_;
    std::map<std::string, size_t> gunIndex_, partIndex_, categoryIndex_, eraIndex_;
};

std::unique_ptr<EquipmentCatalogue> EquipmentCatalogue::Load(engine::ContentReader& reader) {
    Files files;
    bool ok = true;
    for (auto [name, json] : {std::pair{GunsFile, &files.guns}, std::pair{PartsFile, &files.parts},
                              std::pair{CategoriesFile, &files.categories}, std::pair{ErasFile, &files.eras},
                              std::pair{LevelsFile, &files.levels}}) {
        std::optional<Json> read = reader.Load(name);
        if (read) *json = std::move(*read);
        ok = read.has_value() && ok;
    }
    if (!ok) return nullptr;
    return Read(files, reader);
}

std::unique_ptr<EquipmentCatalogue> EquipmentCatalogue::Read(const Files& files,
                                                             engine::ContentReader& reader) {
    const size_t errorsBefore = reader.errors().size();
    auto catalogue = std::make_unique<EquipmentCatalogue>();
    Loader loader(reader, *catalogue);
    // Each vector is complete before the next one points into it.
    loader.Guns(files.guns);
    loader.Parts(files.parts);
    loader.Categories(files.categories);
    loader.Eras(files.eras);
    loader.Levels(files.levels);
    if (reader.errors().size() != errorsBefore) return nullptr;
    return catalogue;
}

void EquipmentCatalogue::AttachStore(engine::SecureStore* store) {
    for (ItemCategoryData& category : categories_) category.AttachStore(store);
    for (ProbilityData& level : levels_) level.AttachStore(store);
}

LevelItemData* EquipmentCatalogue::Era(ItemCategoryData::Stage stage) {
    const auto found =
        std::find_if(eras_.begin(), eras_.end(), [&](const LevelItemData& e) { return e.stage == stage; });
    return found == eras_.end() ? nullptr : &*found;
}

const ItemPart* EquipmentCatalogue::FindPart(const std::string& name) const {
    const auto found =
        std::find_if(parts_.begin(), parts_.end(), [&](const ItemPart& p) { return p.name == name; });
    return found == parts_.end() ? nullptr : &*found;
}
