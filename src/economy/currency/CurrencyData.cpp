/*
 * Turns the authored JSON of the currencies into checked Currency objects. Load opens the asset
 * and hands its JSON to Read, which passes every entry to ReadCurrency with its position as the
 * kind. Problems are gathered in the shared reader, and Read goes on past a bad entry so that one
 * run reports them for the whole list. If the reader's error list has grown by the end, the result
 * is nullopt.
 */
#include "economy/currency/CurrencyData.h"

#include <string>

#include "core/SpecialData.h"
#include "economy/currency/CurrencyNeeded.h"

namespace Korvel::system::Currency {

namespace {

void ReadCurrency(const engine::ContentNode& entry, int kind, Currency& out) {
    engine::ContentReader& reader = entry.reader();
    // The reader is shared by all entries, so only the errors added from here on concern this one.
    const size_t errorsBefore = reader.errors().size();
    entry.Text("name", out.name);
    entry.Text("icon", out.icon);
    // Optional members keep the documented defaults, but a present one must be right.
    entry.Get("allowNegative", out.allowNegative, engine::Need::Optional);
    entry.Get("haveMax", out.haveMax, engine::Need::Optional);
    entry.Get("shown", out.shown, engine::Need::Optional);
    if (const engine::Json* msg = engine::FindMember(entry.json(), "msg")) engine::ReadValue(*msg, out.msg);
    entry.Number("firstCount", out.firstCount);
    entry.Number("max", out.max, {}, engine::Need::Optional);
    // The checks below compare members with each other or with the kind, so they run only when
    // reading the members recorded no error.
    if (reader.errors().size() != errorsBefore) return;

    // A currency is looked up by its position but saved under its name, so both must mean the same
    // kind.
    const std::string expected = SpecialData::CurrencyEnumName(static_cast<SpecialData::NameCurrency>(kind));
    if (out.name != expected)
        entry.Member("name").Fail("is \"" + out.name + "\" but entry " + std::to_string(kind) +
                                  " must be the kind \"" + expected + "\"");
    if (!out.allowNegative && out.firstCount < BigDouble(0.0))
        entry.Member("firstCount").Fail("is below zero but allowNegative is false");
    if (out.haveMax && !(out.max > BigDouble(0.0))) entry.Member("max").Fail("must be above zero");
    // Without an authored max the default of 1000 counts: with haveMax set, a firstCount of 1000
    // passes and 1500 fails.
    if (out.haveMax && out.firstCount > out.max) entry.Member("firstCount").Fail("is above max");
}

}  // namespace

std::optional<CurrencyData> CurrencyData::Load(engine::ContentReader& reader) {
    const std::optional<engine::ContentFile> file = reader.Open(AssetName);
    if (!file) return std::nullopt;
    return Read(file->json(), reader, file->name());
}

std::optional<CurrencyData> CurrencyData::Read(const engine::Json& json, engine::ContentReader& reader,
                                               std::string_view file) {
    const size_t errorsBefore = reader.errors().size();
    const engine::ContentNode root(reader, file, json);
    const engine::ContentNode list = root.Member("currencies");
    if (list.json().is_array() && list.json().size() != static_cast<size_t>(SpecialData::CurrencyCount))
        list.Fail("has " + std::to_string(list.json().size()) + " entries; one per currency kind (" +
                  std::to_string(SpecialData::CurrencyCount) + ") is needed");
    CurrencyData data;
    root.Each("currencies", [&](const engine::ContentNode& entry, size_t i) {
        Currency currency;
        ReadCurrency(entry, static_cast<int>(i), currency);
        data.currencies.push_back(std::move(currency));
    });
    if (reader.errors().size() != errorsBefore) return std::nullopt;
    return data;
}

}  // namespace Korvel::system::Currency
