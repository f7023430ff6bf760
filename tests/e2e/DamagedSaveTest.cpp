#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../platform/store/StoreTestSupport.h"
#include "GameFixture.h"
#include "economy/currency/CurrencyManager.h"
#include "online/Data.h"
#include "online/StringCompressor.h"
#include "platform/store/PlainStore.h"
#include "support/LogCapture.h"

namespace {

using Rows = std::map<std::string, std::string>;

// Every row of a closed store file, read with SQLite itself.
Rows ReadRows(const std::filesystem::path& file) {
    Rows rows;
    EditStoreFile(file, [&](sqlite3* db) {
        sqlite3_stmt* raw = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT CAST(k AS BLOB), CAST(v AS BLOB) FROM kv", -1, &raw, nullptr),
                  SQLITE_OK);
        std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> select(raw, &sqlite3_finalize);
        const auto text = [&](int column) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select.get(), column));
            return std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(select.get(), column)));
        };
        while (sqlite3_step(select.get()) == SQLITE_ROW) rows[text(0)] = text(1);
    });
    return rows;
}

void WriteRow(sqlite3* db, const std::string& key, const std::string& value) {
    sqlite3_stmt* raw = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(k, v) VALUES (?1, ?2)", -1, &raw, nullptr), SQLITE_OK);
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> insert(raw, &sqlite3_finalize);
    sqlite3_bind_blob(insert.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(insert.get(), 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(insert.get()), SQLITE_DONE);
}

// The pairs of a stored blob as a key -> value map (empty when it does not decode).
Rows Pairs(const std::string& blob) {
    Rows pairs;
    const auto outer = nlohmann::json::parse(blob, nullptr, false);
    if (!outer.is_object() || !outer.contains("saveData")) return pairs;
    const auto text = StringCompressor::DecompressString(outer["saveData"].get<std::string>());
    if (!text) return pairs;
    for (const auto& pair : nlohmann::json::parse(*text)) pairs[pair["key"]] = pair["value"];
    return pairs;
}

// A blob whose pair list holds `key` with `value` instead of what was saved.
std::string WithPair(const std::string& blob, const std::string& key, const std::string& value) {
    auto outer = nlohmann::json::parse(blob);
    auto list = nlohmann::json::parse(*StringCompressor::DecompressString(outer["saveData"].get<std::string>()));
    for (auto& pair : list)
        if (pair["key"] == key) pair["value"] = value;
    outer["saveData"] = StringCompressor::CompressString(list.dump());
    return outer.dump();
}

// A damaged state written into the closed plain store from outside the game; what the next
// start must log (one error line holding `logged`) and keep (checked on the rows after it
// quit again, so a later save cannot have overwritten the kept copy).
struct DamagedState {
    const char* name;
    std::function<void(sqlite3* db, const std::string& savedBlob)> damage;
    const char* logged;
    std::function<void(const Rows& rows, const std::string& damagedBlob)> kept;
    bool coinsReset = true;  // whether the coin balance starts again from the first amount
};

const char* const CoinMantissa = "currencyMantissa_Coin";

void KeepsBlobUnder(const Rows& rows, const std::string& damaged) {
    ASSERT_TRUE(rows.count(Data::BackupKey));
    EXPECT_EQ(rows.at(Data::BackupKey), damaged);
}

const DamagedState states[] = {
    {"OuterMemberRenamed",
     [](sqlite3* db, const std::string&) {
         Exec(db, "UPDATE kv SET v=CAST(replace(CAST(v AS TEXT),'\"saveData\"','\"saveDqta\"') AS BLOB) "
                  "WHERE k=CAST('Data' AS BLOB)");
     },
     "kept under \"DataDamaged\"", KeepsBlobUnder},
    {"OuterMemberMissing", [](sqlite3* db, const std::string&) { WriteRow(db, "Data", R"({"score":0,"gem":0})"); },
     "kept under \"DataDamaged\"", KeepsBlobUnder},
    {"SecondDamageKeepsTheFirstBackup",
     [](sqlite3* db, const std::string& saved) {
         WriteRow(db, Data::BackupKey, "the first damage");
         WriteRow(db, "Data", saved.substr(0, saved.size() / 2));
     },
     "an earlier damaged blob stays under \"DataDamaged\"",
     [](const Rows& rows, const std::string& damaged) {
         EXPECT_EQ(rows.at(Data::BackupKey), "the first damage");
         EXPECT_EQ(rows.at(Data::LatestBackupKey), damaged);
     }},
    {"NegativeBalanceOfAKindWithoutNegatives",
     [](sqlite3* db, const std::string& saved) { WriteRow(db, "Data", WithPair(saved, CoinMantissa, "-1")); },
     "currencyMantissaDamaged_Coin",
     [](const Rows& rows, const std::string&) {
         EXPECT_EQ(Pairs(rows.at("Data")).at("currencyMantissaDamaged_Coin"), "-1");
     }},
    {"EmptyMantissa", [](sqlite3* db, const std::string& saved) { WriteRow(db, "Data", WithPair(saved, CoinMantissa, "")); },
     "currencyMantissaDamaged_Coin",
     [](const Rows& rows, const std::string&) {
         const Rows pairs = Pairs(rows.at("Data"));
         EXPECT_EQ(pairs.at("currencyMantissaDamaged_Coin"), "");
         EXPECT_FALSE(pairs.at("currencyExponenDamaged_Coin").empty());
     }},
    // Far more than any pair list may be, in a few kilobytes: refused before inflating.
    {"InflatesPastThePairListLimit",
     [](sqlite3* db, const std::string&) {
         WriteRow(db, "Data", Data::DataServerJson({0, 0, StringCompressor::CompressString(std::string(9u << 20, ' '))}));
     },
     "length prefix out of range", KeepsBlobUnder},
};

class DamagedSave : public GameFixture, public testing::WithParamInterface<DamagedState> {
protected:
    std::filesystem::path StoreFile() const { return data.Path() / engine::PlainStore::FileName; }
    double Coins() {
        return Korvel::system::Currency::CurrencyManager::Instance()->CountCurrency("Coin").ToDouble();
    }
};

TEST_P(DamagedSave, StartsLogsOneLineAndKeepsTheDamagedOriginal) {
    const DamagedState& state = GetParam();
    Korvel::system::Currency::CurrencyManager::Instance()->AddCurrency("Coin", 1234, "", "");
    const double played = Coins();
    Seconds(3);  // past the first save point, so the blob is on disk
    Close();

    const std::string saved = ReadRows(StoreFile()).at("Data");
    EditStoreFile(StoreFile(), [&](sqlite3* db) { state.damage(db, saved); });
    const std::string damaged = ReadRows(StoreFile()).at("Data");

    {
        LogCapture log;
        Boot();
        EXPECT_EQ(scene().activeSceneName(), Data::GameSceneName) << "the game starts";
        // A start from defaults also has the hero report its missing weapon; that is not about the save.
        std::vector<std::string> errors;
        for (const std::string& line : log.errors)
            if (!line.starts_with("Characater:")) errors.push_back(line);
        ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(log.errors);
        EXPECT_NE(errors[0].find(state.logged), std::string::npos) << errors[0];
        EXPECT_EQ(Coins(), state.coinsReset ? 500 : played);
    }
    Seconds(3);
    Restart();  // a save and a second start never write over what was kept
    Seconds(3);
    Close();
    state.kept(ReadRows(StoreFile()), damaged);
}

INSTANTIATE_TEST_SUITE_P(EachState, DamagedSave, testing::ValuesIn(states),
                         [](const testing::TestParamInfo<DamagedState>& info) { return std::string(info.param.name); });

}  // namespace
