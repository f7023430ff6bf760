#include "economy/currency/CurrencyData.h"

#include <string>

#include "core/SpecialData.h"
#include "economy/currency/CurrencyNeeded.h"

namespace Korvel::system::Currency {

namespace {

bool ReadCurrency(const engine::Json& entry, engine::ContentReader& reader, std::string_view file,
                  const std::string& path, int kind, Currency& out) {
    const size_t errorsBefore = reader.errors().size();
    reader.Require(entry, file, path, "name", out.name);
    reader.Require(entry, file, path, "icon", out.icon);
    // Optional members keep the documented defaults, but a present one must be right.
    for (auto [member, field] : {std::pair<const char*, bool*>{"allowNegative", &out.allowNegative},
                                 std::pair<const char*, bool*>{"haveMax", &out.haveMax}})
        if (engine::FindMember(entry, member)) reader.Require(entry, file, path, member, *field);
    if (const engine::Json* msg = engine::FindMember(entry, "msg")) engine::ReadValue(*msg, out.msg);

    const auto amount = [&](const char* member, BigDouble& field, bool required) {
        const engine::Json* value = engine::FindMember(entry, member);
        if (!value) {
            if (required) reader.Fail(file, path + "/" + member, "is missing");
            return;
        }
        if (!ReadAmount(*value, field) || !field.IsFinite())
            reader.Fail(file, path + "/" + member, "is not a finite amount");
    };
    amount("firstCount", out.firstCount, true);
    amount("max", out.max, false);
    if (reader.errors().size() != errorsBefore) return false;

    const std::string expected = SpecialData::CurrencyEnumName(static_cast<SpecialData::NameCurrency>(kind));
    if (out.name != expected)
        reader.Fail(file, path + "/name", "is \"" + out.name + "\" but entry " + std::to_string(kind) +
                                              " must be the kind \"" + expected + "\"");
    if (out.icon.empty()) reader.Fail(file, path + "/icon", "is empty");
    if (!out.allowNegative && out.firstCount < BigDouble(0.0))
        reader.Fail(file, path + "/firstCount", "is below zero but allowNegative is false");
    if (out.haveMax && !(out.max > BigDouble(0.0))) reader.Fail(file, path + "/max", "must be above zero");
    if (out.haveMax && out.firstCount > out.max) reader.Fail(file, path + "/firstCount", "is above max");
    return reader.errors().size() == errorsBefore;
}

}  // namespace

std::optional<CurrencyData> CurrencyData::Load(engine::ContentReader& reader) {
    const std::optional<engine::Json> json = reader.Load(AssetName);
    if (!json) return std::nullopt;
    return Read(*json, reader, std::string(AssetName) + ".json");
}

std::optional<CurrencyData> CurrencyData::Read(const engine::Json& json, engine::ContentReader& reader,
                                               std::string_view file) {
    const engine::Json* list = engine::FindMember(json, "currencies");
    if (!list || !list->is_array()) {
        reader.Fail(file, "/currencies", list ? "is not an array" : "is missing");
        return std::nullopt;
    }
    bool ok = true;
    if (list->size() != static_cast<size_t>(SpecialData::CurrencyCount)) {
        reader.Fail(file, "/currencies",
                    "has " + std::to_string(list->size()) + " entries; one per currency kind (" +
                        std::to_string(SpecialData::CurrencyCount) + ") is needed");
        ok = false;
    }
    CurrencyData data;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string path = "/currencies/" + std::to_string(i);
        if (!(*list)[i].is_object()) {
            reader.Fail(file, path, "is not an object");
            ok = false;
            continue;
        }
        Currency currency;
        ok = ReadCurrency((*list)[i], reader, file, path, static_cast<int>(i), currency) && ok;
        data.currencies.push_back(std::move(currency));
    }
    if (!ok) return std::nullopt;
    return data;
}

}  // namespace Korvel::system::Currency
