#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/campaign/LevelManager.h"
#include "economy/currency/CurrencyManager.h"
#include "forge/catalogue/ProbilityData.h"
#include "forge/craft/SystemCraft.h"
#include "game/GameApp.h"
#include "online/Data.h"
#include "online/StringCompressor.h"
#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/settings/Settings.h"
#include "platform/store/PlainStore.h"
#include "platform/store/SecureStore.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

double Monotonic() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// What a save holds that a purchase and its price must agree on: the coins and hammers of
// the blob, and the forged items, the forge's level and step and the campaign's place of
// the secure store. The child reports every state it passes through, as a save point would
// see it, and when it began.
struct Moment {
    double since = 0;  // monotonic seconds the state began
    double coins = 0, hammers = 0;
    int items = 0, forgeLevel = 0, forgeStep = 0, stage = 0, level = 0;
    char stepKey[48] = {};  // the secure key of the forge's step at that level

    bool SameState(const Moment& o) const {
        return coins == o.coins && hammers == o.hammers && items == o.items && forgeLevel == o.forgeLevel &&
               forgeStep == o.forgeStep && stage == o.stage && level == o.level &&
               !std::strcmp(stepKey, o.stepKey);
    }
};

using Kind = Korvel::SpecialData::NameCurrency;

double Balance(Kind kind) {
    return Korvel::system::Currency::CurrencyManager::Instance()
        ->CountCurrency(static_cast<int>(kind))
        .ToDouble();
}

Moment Capture(engine::Scene& scene) {
    Moment m;
    SystemCraft* forge = scene.FindObjectOfType<SystemCraft>(true);
    LevelManager* campaign = scene.FindObjectOfType<LevelManager>(true);
    m.coins = Balance(Kind::Coin);
    m.hammers = Balance(Kind::Potk);
    m.items = static_cast<int>(forge->playerInventory.size() + forge->cashInventory.size());
    m.forgeLevel = forge->indexProb;
    if (ProbilityData* level = forge->nowProb()) {
        m.forgeStep = level->indexPrice();
        std::snprintf(m.stepKey, sizeof m.stepKey, "%s", level->IndexKey().c_str());
    }
    m.stage = campaign->indexStage();
    m.level = campaign->indexLvl();
    return m;
}

// Plays on the folder until killed: strikes, sells, equips, pays forge steps, levels the
// forge and wins levels, with the battle running; reports each state change on `fd`.
[[noreturn]] void Play(const std::filesystem::path& folder, unsigned seed, int fd) {
    engine::AppOptions options;
    options.headless = true;
    options.dataDir = folder.string();
    options.seed = seed;
    engine::FakeClock clock;
    std::string error;
    std::unique_ptr<GameApp> app = GameApp::Start(options, error, &clock);
    if (!app) _exit(3);
    for (int i = 0; i < 2; ++i) app->Frame();  // the start-up scene loads the game scene
    engine::Scene& scene = app->program().scene();
    SystemCraft* forge = scene.FindObjectOfType<SystemCraft>(true);
    LevelManager* campaign = scene.FindObjectOfType<LevelManager>(true);
    if (!forge || !campaign) _exit(4);
    std::mt19937 random(seed);
    Moment last;
    bool granted = false;
    for (;;) {
        if (scene.time().time > 3.5) {
            if (!granted) {  // the first purchases of each run
                auto* currencies = Korvel::system::Currency::CurrencyManager::Instance();
                currencies->AddCurrency("Potk", 40, "", "");
                currencies->AddCurrency("Coin", 5000, "", "");
                granted = true;
            }
            const int roll = static_cast<int>(random() % 200);
            if (roll < 4 && !forge->crafting() && Balance(Kind::Potk) >= 1)
                forge->Craft();
            else if (roll < 6 && !forge->cashInventory.empty())
                forge->Sell(0);
            else if (roll < 7 && !forge->cashInventory.empty())
                forge->Equip();
            else if (roll < 9)
                forge->Upgrade();
            else if (roll < 10)
                forge->LvlUp();
            else if (roll < 11)
                campaign->Win();
        }
        Moment now = Capture(scene);
        if (!now.SameState(last)) {
            now.since = Monotonic();
            if (write(fd, &now, sizeof now) != sizeof now) _exit(5);
            last = now;
        }
        app->Frame();
    }
}

// The state the stores hold after the kill, read as the next start would.
struct Saved {
    bool opened = false;
    bool blob = false;  // a save point has written the blob
    double coins = 0, hammers = 0;
    int items = 0, forgeLevel = 0, stage = 0, level = 0;
    std::unique_ptr<engine::SecureStore> secure;
};

double Amount(const std::map<std::string, std::string>& pairs, const std::string& name) {
    const auto mantissa = pairs.find("currencyMantissa_" + name),
               exponent = pairs.find("currencyExponen_" + name);
    if (mantissa == pairs.end() || exponent == pairs.end()) return -1;
    return std::stod(mantissa->second) * std::pow(10.0, std::stod(exponent->second));
}

int ListLength(const engine::SecureStore& store, const char* key) {
    const auto list = nlohmann::json::parse(store.GetString(key, "[]"), nullptr, false);
    return list.is_array() ? static_cast<int>(list.size()) : -1000;
}

Saved ReadSaved(const std::filesystem::path& folder) {
    Saved saved;
    const auto data = engine::DataFolder::Open(folder);
    auto plain = engine::PlainStore::Open(*data);
    saved.secure = engine::SecureStore::Open(*data, engine::Settings::Load(folder).StoreKeyBytes());
    if (!plain || !saved.secure || plain->FoundDamaged() || saved.secure->FoundDamaged()) return saved;
    saved.opened = true;
    saved.blob = plain->HasKey(Data::StoreKey);
    const auto outer = nlohmann::json::parse(plain->GetString(Data::StoreKey, "{}"), nullptr, false);
    std::map<std::string, std::string> pairs;
    if (outer.is_object() && outer.contains("saveData"))
        if (const auto text = StringCompressor::DecompressString(outer["saveData"].get<std::string>()))
            for (const auto& pair : nlohmann::json::parse(*text)) pairs[pair["key"]] = pair["value"];
    saved.coins = Amount(pairs, "Coin");
    saved.hammers = Amount(pairs, "Potk");
    saved.items = ListLength(*saved.secure, SystemCraft::InventoryKey) +
                  ListLength(*saved.secure, SystemCraft::InventoryCashKey);
    saved.forgeLevel = saved.secure->GetInt(SystemCraft::IndexProbKey, 0);
    saved.stage = saved.secure->GetInt(LevelManager::StageKey, 0);
    saved.level = saved.secure->GetInt(LevelManager::LevelKey, 0);
    return saved;
}

bool Near(double a, double b) {
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b));
}

bool Holds(const Saved& saved, const Moment& m) {
    return Near(saved.coins, m.coins) && Near(saved.hammers, m.hammers) && saved.items == m.items &&
           saved.forgeLevel == m.forgeLevel && saved.secure->GetInt(m.stepKey, 0) == m.forgeStep &&
           saved.stage == m.stage && saved.level == m.level;
}

// Starts the child, kills it at a random moment after its first report, and returns what it
// reported (each state with the time it began) and the time of the kill.
std::vector<Moment> PlayAndKill(const std::filesystem::path& folder, unsigned seed, std::mt19937& random,
                                double& killedAt) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        Play(folder, seed, fds[1]);
    }
    close(fds[1]);
    // Most kills land within the first second of play, some later, past a few save points.
    std::uniform_real_distribution<double> early(0.0, 1.2), late(1.2, 3.0);
    const double delay = random() % 5 == 0 ? late(random) : early(random);
    std::vector<Moment> moments;
    double deadline = -1;
    for (;;) {
        const double now = Monotonic();
        if (deadline >= 0 && now >= deadline) break;
        pollfd p{fds[0], POLLIN, 0};
        const int timeout = deadline < 0 ? 20000 : static_cast<int>((deadline - now) * 1000) + 1;
        if (poll(&p, 1, timeout) <= 0) {
            if (deadline < 0) break;  // the child never reported
            continue;
        }
        Moment m;
        if (read(fds[0], &m, sizeof m) != sizeof m) break;  // the child died
        moments.push_back(m);
        if (deadline < 0) deadline = Monotonic() + delay;
    }
    kill(child, SIGKILL);
    killedAt = Monotonic();
    int status = 0;
    waitpid(child, &status, 0);
    Moment m;
    while (read(fds[0], &m, sizeof m) == sizeof m) moments.push_back(m);
    close(fds[0]);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the child played until killed (exit " << WEXITSTATUS(status) << ")";
    return moments;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr int KillsPerCase = 3;
#else
constexpr int KillsPerCase = 26;
#endif

// A kill at any moment keeps every purchase with its price and every price with its
// purchase, and loses at most the last two seconds of real time.
void KillWhilePlaying(unsigned seed) {
    TempFolder folder;
    std::mt19937 random(seed);
    for (int trial = 0; trial < KillsPerCase; ++trial) {
        SCOPED_TRACE("kill " + std::to_string(trial));
        double killedAt = 0;
        const std::vector<Moment> moments = PlayAndKill(folder.Path(), seed + trial, random, killedAt);
        ASSERT_FALSE(moments.empty()) << "the child played";
        LogCapture log;
        const Saved saved = ReadSaved(folder.Path());
        ASSERT_TRUE(saved.opened) << "every store opens whole";
        EXPECT_TRUE(log.errors.empty()) << testing::PrintToString(log.errors);
        if (!saved.blob) {  // killed in the first run before its first save point
            EXPECT_LT(killedAt - moments.front().since, 2.0) << "the first save point comes within 2 s";
            continue;
        }
        // The saved state is one the game passed through, still current within 2 s of the kill.
        bool found = false;
        double newestEnd = 0;
        for (size_t i = 0; i < moments.size(); ++i) {
            if (!Holds(saved, moments[i])) continue;
            found = true;
            newestEnd = std::max(newestEnd, i + 1 < moments.size() ? moments[i + 1].since : killedAt);
        }
        ASSERT_TRUE(found) << "the stores hold a moment of play, not a purchase without its price: coins "
                           << saved.coins << ", hammers " << saved.hammers << ", items " << saved.items
                           << ", forge level " << saved.forgeLevel << ", place " << saved.stage << "-"
                           << saved.level;
        EXPECT_GE(newestEnd, killedAt - 2.0) << "the save is of a moment at most 2 s before the kill";
    }
}

TEST(CrashSave, KilledWhilePlayingKeepsAMomentOfPlayA) {
    KillWhilePlaying(100);
}
TEST(CrashSave, KilledWhilePlayingKeepsAMomentOfPlayB) {
    KillWhilePlaying(200);
}
TEST(CrashSave, KilledWhilePlayingKeepsAMomentOfPlayC) {
    KillWhilePlaying(300);
}
TEST(CrashSave, KilledWhilePlayingKeepsAMomentOfPlayD) {
    KillWhilePlaying(400);
}

}  // namespace
