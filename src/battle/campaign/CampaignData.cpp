#include "battle/campaign/CampaignData.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "platform/render/HexColor.h"
#include "presentation/LanguageIds.h"

namespace {

namespace Language = Korvel::SpecialData::Language;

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

/// The checks of one stage file, each recording its problem under the file and the JSON
/// pointer `path` of the member's parent.
class StageReader {
public:
    StageReader(engine::ContentReader& reader, std::string file) : reader_(reader), file_(std::move(file)) {}

    /// The member as an array of objects; records a problem (and returns null) otherwise.
    const engine::Json* Objects(const engine::Json& parent, const std::string& path, const char* member) {
        const engine::Json* list = engine::FindMember(parent, member);
        const std::string where = path + "/" + member;
        if (!list || !list->is_array()) {
            Fail(where, list ? "is not an array" : "is missing");
            return nullptr;
        }
        if (list->empty()) {
            Fail(where, "is empty");
            return nullptr;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            if (!(*list)[i].is_object()) {
                Fail(where + "/" + std::to_string(i), "is not an object");
                return nullptr;
            }
        }
        return list;
    }

    /// A finite amount member above zero (with `orEqual`: not below zero); a missing
    /// optional member keeps `out`.
    bool Amount(const engine::Json& parent, const std::string& path, const char* member, BigDouble& out,
                bool required, bool orEqual) {
        const engine::Json* value = engine::FindMember(parent, member);
        const std::string where = path + "/" + member;
        if (!value) return required ? Fail(where, "is missing") : true;
        BigDouble amount;
        if (!Korvel::system::Currency::ReadAmount(*value, amount) || !amount.IsFinite())
            return Fail(where, "is not a finite amount");
        const BigDouble zero(0.0);
        if (orEqual ? amount < zero : !(amount > zero))
            return Fail(where, orEqual ? "is below zero" : "must be above zero");
        out = amount;
        return true;
    }

    bool Text(const engine::Json& parent, const std::string& path, const char* member, std::string& out,
              bool required) {
        const engine::Json* value = engine::FindMember(parent, member);
        const std::string where = path + "/" + member;
        if (!value) return required ? Fail(where, "is missing") : true;
        if (!engine::ReadValue(*value, out)) return Fail(where, "is not a text");
        if (required && out.empty()) return Fail(where, "is empty");
        return true;
    }

    bool Colour(const engine::Json& parent, const std::string& path, const char* member, engine::Color& out) {
        const engine::Json* value = engine::FindMember(parent, member);
        if (!value) return true;
        std::optional<engine::Color> colour;
        if (value->is_string()) colour = engine::ParseHexColorValue(value->get<std::string>());
        if (!colour) return Fail(path + "/" + member, "is not a #RRGGBB or #RRGGBBAA colour");
        out = *colour;
        return true;
    }

    bool Pivot(const engine::Json& parent, const std::string& path, engine::Vec2& out) {
        const engine::Json* value = engine::FindMember(parent, "pivot");
        if (!value) return true;
        if (!value->is_array() || value->size() != 2 || !(*value)[0].is_number() || !(*value)[1].is_number())
            return Fail(path + "/pivot", "is not a pair of numbers [x, y]");
        out = {(*value)[0].get<float>(), (*value)[1].get<float>()};
        if (!std::isfinite(out.x) || !std::isfinite(out.y)) return Fail(path + "/pivot", "is not finite");
        return true;
    }

    template <typename T>
    bool Require(const engine::Json& parent, const std::string& path, std::string_view member, T& out) {
        return reader_.Require(parent, file_, path, member, out);
    }

    bool Kind(const engine::Json& parent, const std::string& path, int& out) {
        if (!Require(parent, path, "kind", out)) return false;
        if (!IsTextId(Language::Category::Soldiers, out))
            return Fail(path + "/kind", std::to_string(out) + " is not a Soldiers text id");
        return true;
    }

    bool Fail(const std::string& path, std::string_view reason) {
        reader_.Fail(file_, path, reason);
        return false;
    }

private:
    engine::ContentReader& reader_;
    std::string file_;
};

std::map<int, StageEnemyData::SoldierEnemyData> ReadKinds(const engine::Json& json, StageReader& in, bool& ok) {
    std::map<int, StageEnemyData::SoldierEnemyData> kinds;
    const engine::Json* list = in.Objects(json, "", "kinds");
    if (!list) {
        ok = false;
        return kinds;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const engine::Json& entry = (*list)[i];
        const std::string path = "/kinds/" + std::to_string(i);
        StageEnemyData::SoldierEnemyData kind;
        const bool known = in.Kind(entry, path, kind.kind);
        bool good = in.Amount(entry, path, "hp", kind.hp, true, false) && known;
        good = in.Amount(entry, path, "damage", kind.damage, true, true) && good;
        good = in.Colour(entry, path, "body", kind.body) && good;
        good = in.Text(entry, path, "head", kind.head, false) && good;
        good = in.Text(entry, path, "bodySprite", kind.bodySprite, false) && good;
        // A kind with a bad value is still known, so its soldiers do not repeat the problem.
        if (known && !kinds.emplace(kind.kind, kind).second) good = in.Fail(path + "/kind", "is defined twice");
        ok = good && ok;
    }
    return kinds;
}

bool ReadLevel(const engine::Json& entry, const std::string& path,
               const std::map<int, StageEnemyData::SoldierEnemyData>& kinds, StageReader& in,
               StageEnemyData::Level& level) {
    BigDouble power(1.0);
    bool ok = in.Amount(entry, path, "power", power, false, false);
    const engine::Json* waves = in.Objects(entry, path, "waves");
    if (!waves) return false;
    for (size_t w = 0; w < waves->size(); ++w) {
        const std::string wavePath = path + "/waves/" + std::to_string(w);
        const engine::Json* soldiers = in.Objects((*waves)[w], wavePath, "soldiers");
        if (!soldiers) {
            ok = false;
            continue;
        }
        StageEnemyData::Wave wave;
        for (size_t s = 0; s < soldiers->size(); ++s) {
            const engine::Json& soldier = (*soldiers)[s];
            const std::string soldierPath = wavePath + "/soldiers/" + std::to_string(s);
            StageEnemyData::SoldierInfo info;
            int kind = 0;
            bool good = in.Require(soldier, soldierPath, "kind", kind);
            good = in.Pivot(soldier, soldierPath, info.pivot) && good;
            const auto found = kinds.find(kind);
            if (good && found == kinds.end())
                good = in.Fail(soldierPath + "/kind", std::to_string(kind) + " is not one of the stage's kinds");
            if (good) {
                info.soldier = found->second;
                info.soldier.hp = found->second.hp * power;
                info.soldier.damage = found->second.damage * power;
                wave.soldiers.push_back(std::move(info));
            }
            ok = good && ok;
        }
        level.waves.push_back(std::move(wave));
    }
    return ok;
}

}  // namespace

std::optional<StageEnemyData> CampaignData::ReadStage(const engine::Json& json, std::string_view name,
                                                      engine::ContentReader& reader) {
    StageReader in(reader, std::string(StageFolder) + "/" + std::string(name) + ".json");
    StageEnemyData stage;
    stage.name = std::string(name);
    bool ok = true;
    if (const std::optional<int> id = TextId(Language::Category::StageName, name)) stage.nameId = *id;
    else ok = in.Fail("", "\"" + stage.name + "\" is not a StageName text entry");
    if (!json.is_object()) {
        in.Fail("", "is not an object");
        return std::nullopt;
    }
    ok = in.Text(json, "", "enviroment", stage.enviroment, true) && ok;
    const auto kinds = ReadKinds(json, in, ok);
    if (const engine::Json* levels = in.Objects(json, "", "levels")) {
        for (size_t l = 0; l < levels->size(); ++l) {
            StageEnemyData::Level level;
            ok = ReadLevel((*levels)[l], "/levels/" + std::to_string(l), kinds, in, level) && ok;
            stage.levels.push_back(std::move(level));
        }
    } else {
        ok = false;
    }
    if (!ok) return std::nullopt;
    stage.OnValidateUpdte();
    return stage;
}

std::optional<CampaignData> CampaignData::Load(engine::ContentReader& reader) {
    const std::string file = std::string(AssetName) + ".json";
    const std::optional<engine::Json> json = reader.Load(AssetName);
    if (!json) return std::nullopt;
    CampaignData data;
    bool ok = true;
    if (!reader.Require(*json, file, "", "rewardKillEnemy", data.rewardKillEnemy)) {
        ok = false;
    } else if (!data.rewardKillEnemy.count.IsFinite() || !(data.rewardKillEnemy.count > BigDouble(0.0))) {
        reader.Fail(file, "/rewardKillEnemy/count", "must be a finite amount above zero");
        ok = false;
    }

    std::vector<std::string> names;
    if (!reader.Require(*json, file, "", "stages", names)) return std::nullopt;
    if (names.empty()) {
        reader.Fail(file, "/stages", "is empty");
        return std::nullopt;
    }
    std::set<std::string> seen;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string path = "/stages/" + std::to_string(i);
        // The name becomes a file path: only the text table's own stage names are taken.
        if (!TextId(Language::Category::StageName, names[i])) {
            reader.Fail(file, path, "\"" + names[i] + "\" is not a StageName text entry");
            ok = false;
            continue;
        }
        if (!seen.insert(names[i]).second) {
            reader.Fail(file, path, "\"" + names[i] + "\" is listed twice");
            ok = false;
            continue;
        }
        const std::optional<engine::Json> stageJson = reader.Load(std::string(StageFolder) + "/" + names[i]);
        std::optional<StageEnemyData> stage = stageJson ? ReadStage(*stageJson, names[i], reader) : std::nullopt;
        if (stage) data.stages.push_back(std::move(*stage));
        else ok = false;
    }
    if (!ok) return std::nullopt;
    return data;
}
