#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../platform/store/StoreTestSupport.h"
#include "GameFixture.h"
#include "economy/currency/CurrencyManager.h"
#include "frame/GameManager.h"
#include "online/Data.h"
#include "online/StringCompressor.h"
#include "platform/store/PlainStore.h"
#include "platform/store/StoreBackups.h"
#include "support/LogCapture.h"

namespace {

using Rows = std::map<std::string, std::string>;

// Every row of a closed store file, read with SQLite itself; none when it holds no table.
Rows ReadRows(const std::filesystem::path& file) {
    Rows rows;
    EditStoreFile(file, [&](sqlite3* db) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT CAST(k AS BLOB), CAST(v AS BLOB) FROM kv", -1, &raw, nullptr) != SQLITE_OK)
            return;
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

// The store's file and its journal and WAL companions.
const char* const Companions[] = {"", "-journal", "-wal", "-shm"};

// What the damage left and what the game kept of it, seen after the game quit twice.
struct Found {
    std::filesystem::path folder;
    Rows rows;                                    // the plain store's rows at the end
    std::string damagedBlob;                      // "Data" as the damage left it
    std::map<std::string, std::string> asFound;   // the store's files right after the damage, by suffix
};

// A damaged state written into the closed plain store from outside the game; what the next
// start must log (one error line holding `logged`) and keep (checked after it quit again, so
// a later save cannot have overwritten the kept copy). A disk-full state is a run: the disk
// fills up after the start, and the play that follows finds no room for a byte.
struct DamagedState {
    const char* name;
    std::function<void(const std::filesystem::path& storeFile, const std::string& savedBlob)> damage;
    const char* logged;
    std::function<void(const Found&)> kept;
    bool coinsReset = true;  // whether the coin balance starts again from the first amount
    bool diskFull = false;
};

using SqlDamage = std::function<void(sqlite3* db, const std::string& savedBlob)>;
// A damage done through SQLite on the closed store.
std::function<void(const std::filesystem::path&, const std::string&)> Sql(SqlDamage damage) {
    return [damage](const std::filesystem::path& file, const std::string& saved) {
        EditStoreFile(file, [&](sqlite3* db) { damage(db, saved); });
    };
}

const char* const CoinMantissa = "currencyMantissa_Coin";

void KeepsBlobUnder(const Found& found) {
    ASSERT_TRUE(found.rows.count(Data::BackupKey));
    EXPECT_EQ(found.rows.at(Data::BackupKey), found.damagedBlob);
}

// The store files kept aside under `label`: one set, each byte for byte as the damage left it.
void KeepsFilesAsFound(const Found& found, const std::string& label) {
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(found.folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(std::string(engine::PlainStore::FileName) + "." + label + "-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm"))
            kept.push_back(entry.path());
    }
    ASSERT_EQ(kept.size(), 1u) << "one copy, never written over";
    for (const auto& [suffix, bytes] : found.asFound) {
        SCOPED_TRACE(suffix);
        EXPECT_TRUE(ReadBytes(kept[0].string() + suffix) == bytes) << "kept exactly as found";
    }
}

// The store as a tool would leave it: its rows in a plain table without the key, one of them twice.
void DropTheKey(sqlite3* db, const std::string&) {
    Exec(db, "CREATE TABLE loose(k, v); INSERT INTO loose SELECT k, v FROM kv; "
             "INSERT INTO loose VALUES (CAST('Repeated' AS BLOB), 1), (CAST('Repeated' AS BLOB), 2); "
             "DROP TABLE kv; ALTER TABLE loose RENAME TO kv");
}

// A store of an older version, which kept a WAL: a commit left in the WAL (no checkpoint at
// close) while a page of the file itself is overwritten; SQLite would merge the WAL into
// the file when it closes it.
void DamagePageBesideAWal(const std::filesystem::path& file, const std::string&) {
    int root = 0;
    EditStoreFile(file, [&](sqlite3* db) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Exec(db,
             "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE notes(x); "
             "INSERT INTO notes VALUES ('after the save')");
        sqlite3_stmt* raw = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name='kv'", -1, &raw, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(raw), SQLITE_ROW);
        root = sqlite3_column_int(raw, 0);
        sqlite3_finalize(raw);
    });
    ASSERT_GT(std::filesystem::file_size(file.string() + "-wal"), 0u);
    std::string bytes = ReadBytes(file);
    const size_t page = 4096, at = (static_cast<size_t>(root) - 1) * page;
    ASSERT_GE(bytes.size(), at + page);
    bytes.replace(at, page, std::string(page, '\xff'));
    WriteBytes(file, bytes);
}

const DamagedState states[] = {
    {"OuterMemberRenamed", Sql([](sqlite3* db, const std::string&) {
         Exec(db, "UPDATE kv SET v=CAST(replace(CAST(v AS TEXT),'\"saveData\"','\"saveDqta\"') AS BLOB) "
                  "WHERE k=CAST('Data' AS BLOB)");
     }),
     "kept under \"DataDamaged\"", KeepsBlobUnder},
    {"OuterMemberMissing",
     Sql([](sqlite3* db, const std::string&) { WriteRow(db, "Data", R"({"score":0,"gem":0})"); }),
     "kept under \"DataDamaged\"", KeepsBlobUnder},
    {"SecondDamageKeepsTheFirstBackup", Sql([](sqlite3* db, const std::string& saved) {
         WriteRow(db, Data::BackupKey, "the first damage");
         WriteRow(db, "Data", saved.substr(0, saved.size() / 2));
     }),
     "an earlier damaged blob stays under \"DataDamaged\"",
     [](const Found& found) {
         EXPECT_EQ(found.rows.at(Data::BackupKey), "the first damage");
         EXPECT_EQ(found.rows.at(Data::LatestBackupKey), found.damagedBlob);
     }},
    {"NegativeBalanceOfAKindWithoutNegatives", Sql([](sqlite3* db, const std::string& saved) {
         WriteRow(db, "Data", WithPair(saved, CoinMantissa, "-1"));
     }),
     "currencyMantissaDamaged_Coin",
     [](const Found& found) {
         EXPECT_EQ(Pairs(found.rows.at("Data")).at("currencyMantissaDamaged_Coin"), "-1");
     }},
    {"EmptyMantissa", Sql([](sqlite3* db, const std::string& saved) {
         WriteRow(db, "Data", WithPair(saved, CoinMantissa, ""));
     }),
     "currencyMantissaDamaged_Coin",
     [](const Found& found) {
         const Rows pairs = Pairs(found.rows.at("Data"));
         EXPECT_EQ(pairs.at("currencyMantissaDamaged_Coin"), "");
         EXPECT_FALSE(pairs.at("currencyExponenDamaged_Coin").empty());
     }},
    // Far more than any pair list may be, in a few kilobytes: refused before inflating.
    {"InflatesPastThePairListLimit", Sql([](sqlite3* db, const std::string&) {
         WriteRow(db, "Data", Data::DataServerJson({0, 0, StringCompressor::CompressString(std::string(9u << 20, ' '))}));
     }),
     "length prefix out of range", KeepsBlobUnder},
    {"BlobStoredAsAnInteger", Sql([](sqlite3* db, const std::string&) {
         Exec(db, "UPDATE kv SET v=42 WHERE k=CAST('Data' AS BLOB)");
     }),
     "it is the number 42, not a text",
     [](const Found& found) { EXPECT_EQ(found.rows.at(Data::BackupKey), "42"); }},
    {"StoreFileOfNoBytes",
     [](const std::filesystem::path& file, const std::string&) { WriteBytes(file, ""); },
     "is damaged (the file is empty: 0 bytes)",
     [](const Found& found) { KeepsFilesAsFound(found, "damaged"); }},
    {"PageDamagedBesideAWal", DamagePageBesideAWal, "is damaged",
     [](const Found& found) {
         ASSERT_EQ(found.asFound.count("-wal"), 1u);
         KeepsFilesAsFound(found, "damaged");
     }},
    {"TableWithoutItsKey", Sql(DropTheKey), "its table had no key; rebuilt with the key",
     [](const Found& found) {
         EXPECT_EQ(found.rows.at("Repeated"), "2") << "the last of a repeated key";
         EXPECT_EQ(Pairs(found.rows.at("Data")).at(CoinMantissa), Pairs(found.damagedBlob).at(CoinMantissa));
         KeepsFilesAsFound(found, "unkeyed");
     },
     /*coinsReset=*/false},
    {"DiskFull", [](const std::filesystem::path&, const std::string&) {}, "the stores cannot be written",
     [](const Found& found) {
         EXPECT_NE(Pairs(found.rows.at("Data")).at(CoinMantissa), Pairs(found.damagedBlob).at(CoinMantissa))
             << "what was earned while the disk was full reached it once there was room";
     },
     /*coinsReset=*/false, /*diskFull=*/true},
};

// No file of this process may grow past its first byte, as on a full disk, while alive.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &before_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);  // a refused write fails, it does not kill
        rlimit none = before_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &before_);
        signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit before_{};
    sighandler_t oldHandler_;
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
    GameManager::SetPlaying(false);  // no kill pays coins in between
    Seconds(3);  // past the first save point, so the blob is on disk
    Close();
    // The damaged rules on their own: no backup to restore (restoring has its own tests).
    std::filesystem::remove_all(data.Path() / engine::StoreBackups::FolderName);

    Found found;
    found.folder = data.Path();
    const std::string saved = ReadRows(StoreFile()).at("Data");
    state.damage(StoreFile(), saved);
    // What the damage left, read from a copy: SQLite itself would merge a WAL on reading.
    const std::filesystem::path look = data.Path() / "look";
    std::filesystem::create_directory(look);
    for (const char* suffix : Companions) {
        const std::filesystem::path file = StoreFile().string() + suffix;
        if (!std::filesystem::exists(file)) continue;
        found.asFound[suffix] = ReadBytes(file);
        WriteBytes(look / (std::string(engine::PlainStore::FileName) + suffix), found.asFound[suffix]);
    }
    const Rows damagedRows = ReadRows(look / engine::PlainStore::FileName);
    std::filesystem::remove_all(look);
    if (damagedRows.count("Data")) found.damagedBlob = damagedRows.at("Data");

    {
        LogCapture log;
        Boot();
        GameManager::SetPlaying(false);  // only the test changes the balance
        EXPECT_EQ(scene().activeSceneName(), Data::GameSceneName) << "the game starts";
        EXPECT_EQ(Coins(), state.coinsReset ? 500 : played);
        std::optional<FullDisk> full;
        if (state.diskFull) {
            full.emplace();
            Korvel::system::Currency::CurrencyManager::Instance()->AddCurrency("Coin", 100, "", "");
            Seconds(3);
            GameManager::SaveData();
            Seconds(20);  // ten more flushes find no room
        }
        full.reset();
        // A start from defaults also has the hero report its missing weapon, and analytics
        // reports its own file on a full disk; neither is about the save.
        std::vector<std::string> errors;
        for (const std::string& line : log.errors)
            if (!line.starts_with("Characater:") && !line.starts_with("Analytics:")) errors.push_back(line);
        ASSERT_EQ(errors.size(), 1u) << "one line (a full disk: one for both stores, written together) "
                                     << testing::PrintToString(log.errors);
        for (const std::string& line : errors) EXPECT_NE(line.find(state.logged), std::string::npos) << line;
    }
    Seconds(3);
    Restart();  // a save and a second start never write over what was kept
    GameManager::SetPlaying(false);
    Seconds(3);
    Close();
    found.rows = ReadRows(StoreFile());
    state.kept(found);
}

INSTANTIATE_TEST_SUITE_P(EachState, DamagedSave, testing::ValuesIn(states),
                         [](const testing::TestParamInfo<DamagedState>& info) { return std::string(info.param.name); });

}  // namespace
