/*
 * Exercises the currency registry through a scene that is new for each test: start balances,
 * saving, caps, price checks, payment, grants, analytics and icons that fly to a display. Saved
 * values are placed in the blob before MakeManager, because set-up reads them. Requests then go
 * straight to the manager or through CurrencyNeeded and CurrencyName records, which depend on the
 * manager that Instance() finds. Results are read back from the balances, the blob, the recorded
 * analytics events and the captured log. Two fakes near the end stand in for the display and the
 * reward layer, so a test decides when an icon arrives.
 */
#include <gtest/gtest.h>

#include "CurrencyTestSupport.h"
#include "support/LogCapture.h"

namespace {

using namespace Korvel::system::Currency;
using Kind = Korvel::SpecialData::NameCurrency;
using Flow = engine::IAnalytics::FlowType;

// The manager's index overloads take a plain int, so the enum values are cast once here.
constexpr int Coin = static_cast<int>(Kind::Coin);
constexpr int Gem = static_cast<int>(Kind::Gem);
constexpr int UpgradeKind = static_cast<int>(Kind::Upgrade);

// GoogleTest builds a new fixture object for each test, so the scene, blob and analytics list
// never carry over. Protected inheritance is enough, because test bodies are members of derived
// classes.
class CurrencyManagerTest : public ::testing::Test, protected CurrencyScene {};

TEST_F(CurrencyManagerTest, FirstRunStartsFromFirstBalancesAndWritesBothKeys) {
    CurrencyManager& manager = MakeManager();
    // With 11 currencies the valid indexes run from 0 to 10.
    ASSERT_EQ(manager.length, 11);
    EXPECT_EQ(manager.CountCurrency("Gem"), BigDouble(10.0));
    // A balance is saved as two strings, mantissa and power of ten: 10 is "1" and "1", 100 is "1"
    // and "2", and zero is "0" and "0".
    EXPECT_EQ(blob.values.at("currencyMantissa_Gem"), "1");
    EXPECT_EQ(blob.values.at("currencyExponen_Gem"), "1");
    EXPECT_EQ(blob.values.at("currencyMantissa_Coin"), "0");
    EXPECT_EQ(blob.values.at("currencyExponen_Coin"), "0");
    EXPECT_EQ(blob.values.at("currencyMantissa_Egg"), "1");
    EXPECT_EQ(blob.values.at("currencyExponen_Egg"), "2");
}

TEST_F(CurrencyManagerTest, SavedBalanceIsLoadedAndEveryChangeWritten) {
    // These keys must exist before MakeManager, or set-up would take the first balance of 10
    // instead of 2.5e40.
    blob.values["currencyMantissa_Gem"] = "2.5";
    blob.values["currencyExponen_Gem"] = "40";
    CurrencyManager& manager = MakeManager();
    EXPECT_EQ(manager.CountCurrency(Gem), BigDouble(2.5, 40));

    // Every change is written at once, in standard form.
    manager.AddCurrency(CurrencyName{Gem}, BigDouble(7.5, 40), "", "");
    // 2.5e40 + 7.5e40 is 10e40, which is carried over to 1e41 before it is written, so both keys
    // change.
    EXPECT_EQ(blob.values.at("currencyMantissa_Gem"), "1");
    EXPECT_EQ(blob.values.at("currencyExponen_Gem"), "41");
}

TEST_F(CurrencyManagerTest, InstanceUsedBeforeTheManagerWokeSetsItUp) {
    engine::GameObject& holder = scene.CreateObject("Holder");
    // An inactive object does not wake its components, which leaves time to fill in data and lets
    // Instance() be the first to touch the manager.
    holder.SetActive(false);
    auto& manager = holder.AddComponent<CurrencyManager>();
    manager.data = TestCurrencies();
    // Instance() finds the manager that has not woken and sets it up on the way, so length and
    // balances are already usable on the next lines.
    ASSERT_EQ(CurrencyManager::Instance(), &manager);
    EXPECT_EQ(manager.length, 11);
    EXPECT_EQ(CurrencyNeeded(Kind::Gem, 10.0).nowValue(), BigDouble(10.0));

    // Waking later does not load again over balances changed meanwhile.
    manager.AddCurrency(CurrencyName{Gem}, 5.0, "", "");
    holder.SetActive(true);
    EXPECT_EQ(manager.CountCurrency(Gem), BigDouble(15.0));
}

TEST_F(CurrencyManagerTest, UseWithTooLittleChangesNothingAndSendsNothing) {
    CurrencyManager& manager = MakeManager();
    int calls = 0;
    // Registering does not call the callback by itself: the count is still 0 after the refused
    // purchase below. The null display means that only the value is listened to.
    manager.AddEvent(Gem, engine::Callback<BigDouble>([&](BigDouble) { ++calls; }), nullptr);
    // Taken after set-up, because a first run writes to the blob too.
    const int writesBefore = blob.writes;
    LogCapture log;

    // 10.5 against a balance of 10. The check comes before any effect, so balance, blob,
    // listeners, analytics and log all stay as they were.
    EXPECT_FALSE(CurrencyNeeded(Kind::Gem, 10.5).Use("Card", "Buy_01"));
    EXPECT_EQ(manager.CountCurrency(Gem), BigDouble(10.0));
    EXPECT_EQ(blob.writes, writesBefore);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(analytics.resources.empty());
    EXPECT_TRUE(log.lines.empty());

    // A price equal to the balance can be paid; the comparison includes equality.
    EXPECT_TRUE(CurrencyNeeded(Kind::Gem, 10.0).Use("Card", "Buy_01"));
    EXPECT_EQ(manager.CountCurrency(Gem), BigDouble(0.0));
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(analytics.resources.size(), 1u);
    EXPECT_EQ(analytics.resources[0].flow, Flow::Sink);
    EXPECT_EQ(analytics.resources[0].currency, "Gem");
    EXPECT_EQ(analytics.resources[0].amount, 10.f);
    EXPECT_EQ(analytics.resources[0].itemType, "Card");
    EXPECT_EQ(analytics.resources[0].itemId, "Buy_01");
    // The log line joins the flow and the currency name, then adds the category and the item after
    // underscores.
    EXPECT_TRUE(log.Has("SinkGem_Card_Buy_01"));
}

TEST_F(CurrencyManagerTest, FreePriceSavesAndNotifiesButReportsNothing) {
    CurrencyManager& manager = MakeManager();
    std::vector<BigDouble> seen;
    // Listeners receive the balance after the change, not the amount that was spent.
    manager.AddEvent(Coin, engine::Callback<BigDouble>([&](BigDouble v) { seen.push_back(v); }), nullptr);
    const int writesBefore = blob.writes;
    LogCapture log;

    EXPECT_TRUE(CurrencyNeeded(Kind::Coin, 0.0).Use("Craft", ""));
    EXPECT_EQ(seen, std::vector<BigDouble>{BigDouble(0.0)});
    // One write for the mantissa key and one for the exponent key, even though the balance stays
    // at 0.
    EXPECT_EQ(blob.writes, writesBefore + 2);
    EXPECT_TRUE(analytics.resources.empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(CurrencyManagerTest, PriceListChecksEachEntryAloneAndPaysFromTheLast) {
    CurrencyManager& manager = MakeManager();
    const std::vector<CurrencyNeeded> twiceGem = {{Kind::Gem, 8.0}, {Kind::Gem, 8.0}};
    EXPECT_TRUE(manager.ChekCount(twiceGem));  // 10 covers each 8, not their sum
    // An empty price list has no entry that could fail, so it counts as affordable.
    EXPECT_TRUE(manager.ChekCount(std::vector<CurrencyNeeded>{}));
    // One entry that is not covered fails the whole list, even though the 8 gems before it are
    // covered.
    EXPECT_FALSE(manager.ChekCount(std::vector<CurrencyNeeded>{{Kind::Gem, 8.0}, {Kind::Potk, 31.0}}));

    // Paying a list makes no check of its own. 10 - 8 - 8 leaves -6, since the gem, unlike the
    // coin, is not held at zero.
    manager.UseCurrency(twiceGem, "Upgrade", "Probilty");
    EXPECT_EQ(manager.CountCurrency(Gem), BigDouble(-6.0));

    // Coin may not go below zero: it stops at 0.
    manager.UseCurrency(std::vector<CurrencyNeeded>{{Kind::Coin, 5.0}, {Kind::Coin, 5.0}}, "", "");
    EXPECT_EQ(manager.CountCurrency(Coin), BigDouble(0.0));

    // From the last entry to the first: the analytics events come in reverse.
    analytics.resources.clear();
    manager.UseCurrency(std::vector<CurrencyNeeded>{{Kind::Potk, 1.0}, {Kind::Egg, 1.0}}, "Shop", "x");
    // Each entry of the list is paid and reported separately, so two entries give two events.
    ASSERT_EQ(analytics.resources.size(), 2u);
    EXPECT_EQ(analytics.resources[0].currency, "Egg");
    EXPECT_EQ(analytics.resources[1].currency, "Potk");
}

TEST_F(CurrencyManagerTest, CapAppliesToGrantsOnly) {
    // 1.5 with exponent 2 is 150, chosen to lie above this currency's max of 100.
    blob.values["currencyMantissa_Upgrade"] = "1.5";
    blob.values["currencyExponen_Upgrade"] = "2";
    CurrencyManager& manager = MakeManager();
    // Loading never caps.
    EXPECT_EQ(manager.CountCurrency(UpgradeKind), BigDouble(150.0));

    // A balance above max drops to max on the next grant, even a grant of 0.
    manager.AddCurrency(CurrencyName{UpgradeKind}, 0.0, "", "");
    EXPECT_EQ(manager.CountCurrency(UpgradeKind), BigDouble(100.0));

    // 100 - 30 leaves 70; granting 45 would make 115, and the cap brings it back to 100.
    manager.UseCurrency(UpgradeKind, 30.0, "", "");
    manager.AddCurrency(CurrencyName{UpgradeKind}, 45.0, "LevelUp", "Storage");
    EXPECT_EQ(manager.CountCurrency(UpgradeKind), BigDouble(100.0));

    // max changed at run time (a storage building) takes effect on the next grant.
    manager.GetCurrency(UpgradeKind)->max = 60;
    manager.UseCurrency(UpgradeKind, 0.0, "", "");
    EXPECT_EQ(manager.CountCurrency(UpgradeKind), BigDouble(100.0));  // spending never caps
    // 100 + 1 is over the new max of 60, so this grant lowers the balance to 60.
    manager.AddCurrency(CurrencyName{UpgradeKind}, 1.0, "", "");
    EXPECT_EQ(manager.CountCurrency(UpgradeKind), BigDouble(60.0));

    // Without haveMax nothing caps.
    manager.AddCurrency(CurrencyName{Gem}, 1e6, "", "");
    // The grant is added to the first balance of 10 and kept in full.
    EXPECT_EQ(manager.CountCurrency(Gem), BigDouble(1e6 + 10));
}

TEST_F(CurrencyManagerTest, GrantsReportSourceAndLogTheirLabels) {
    CurrencyManager& manager = MakeManager();
    LogCapture log;
    manager.AddCurrency("Coin", 25, "DailyMision", "Kill_10");
    manager.AddCurrency(CurrencyNeeded(Kind::Gem, 12.5), "Spiner", "Reward");
    // Without a category the grant still reaches the balance, but it leaves neither an analytics
    // event nor a log line.
    manager.AddCurrency(CurrencyNeeded(Kind::Gem, 3.0), "", "Ignored");
    ASSERT_EQ(analytics.resources.size(), 2u);
    EXPECT_EQ(analytics.resources[0].flow, Flow::Source);
    EXPECT_EQ(analytics.resources[0].currency, "Coin");
    EXPECT_EQ(analytics.resources[0].amount, 25.f);
    EXPECT_EQ(analytics.resources[1].amount, 12.f);  // whole number of the amount
    EXPECT_EQ(log.lines, (std::vector<std::string>{"SourceCoin_DailyMision_Kill_10", "SourceGem_Spiner_Reward"}));
    // 10 + 12.5 + 3: the balance keeps the half that the event drops, and includes the grant that
    // was not reported.
    EXPECT_EQ(manager.CountCurrency(Gem), BigDouble(25.5));
}

TEST_F(CurrencyManagerTest, UnknownNamesAndKindsGiveNoneAndChangeNothing) {
    CurrencyManager& manager = MakeManager();
    LogCapture log;
    EXPECT_EQ(manager.GetCurrency("Silver"), nullptr);
    EXPECT_EQ(manager.CountCurrency("Silver"), BigDouble(0.0));
    // Even a price of 0 fails here, because there is no currency to pay it from.
    EXPECT_FALSE(manager.ChekCount("Silver", 0));
    manager.UseCurrency("Silver", 5.0, "Shop", "x");
    manager.AddCurrency("Silver", 5, "Shop", "x");
    // The five calls above share a single error line, so an unknown name is mostly met with
    // silence and callers have to look at the result.
    EXPECT_EQ(log.errors, std::vector<std::string>{"not Found"});

    // 11 is the first index past the end and -1 the last one before the start, so both bounds of
    // the range check are tried.
    const CurrencyNeeded beyond(11, 1.0);
    const CurrencyNeeded negative(-1, 1.0);
    for (const CurrencyNeeded& bad : {beyond, negative}) {
        EXPECT_EQ(manager.GetCurrency(bad), nullptr);
        EXPECT_EQ(manager.CountCurrency(bad), BigDouble(0.0));
        EXPECT_FALSE(manager.ChekCount(bad));
        EXPECT_FALSE(manager.ChekCount(bad.type, 0));
        EXPECT_FALSE(bad.Available());
        EXPECT_FALSE(bad.Use("Shop", "x"));
        EXPECT_EQ(bad.GetSprite(), "");
        manager.UseCurrency(bad, "Shop", "x");
    }
    EXPECT_TRUE(analytics.resources.empty());
    // A known balance is read last to show that the bad indexes did not spill into another
    // currency.
    EXPECT_EQ(manager.CountCurrency(Gem), BigDouble(10.0));
}

TEST_F(CurrencyManagerTest, RecordsReadAsNoneWithoutAManager) {
    // MakeManager is not called in this test. Instance() returns null rather than creating a
    // manager, and none is left over from an earlier test.
    EXPECT_EQ(CurrencyManager::Instance(), nullptr);
    const CurrencyNeeded price(Kind::Gem, 0.0);
    // A free price is affordable with a manager, as the free purchase test shows, but not without
    // one.
    EXPECT_FALSE(price.Available());
    EXPECT_FALSE(price.Use("", ""));
    EXPECT_EQ(price.nowValue(), BigDouble(0.0));
    EXPECT_EQ(price.GetSprite(), "");
    EXPECT_EQ(price.GetLastShower(), nullptr);
    EXPECT_EQ(CurrencyName{Gem}.GetLastShower(), nullptr);
}

// A display standing for the balance bar.
class FakeDisplay final : public ICurrencyShower {
public:
    // A fixed, recognisable point, compared later with the target handed to the reward display.
    engine::Vec3 posShow() const override { return {4, 9, 0}; }
};

// Stands for the reward display: records each launch; Land() delivers the next icon as
// the real one does on arrival, crediting one equal part.
class FakeRewardShower final : public IRewardShower {
public:
    // Holds copies of what Show received, so a launch can still be read after the call has
    // returned.
    struct Launch {
        CurrencyNeeded value;
        std::string category, item;
        engine::Vec3 start, target;
        int count;
    };
    void Show(const CurrencyNeeded& value, const std::string& category, const std::string& item,
              engine::Vec3 startPos, engine::Vec3 position, int count) override {
        launches.push_back({value, category, item, startPos, position, count});
        // Each icon is stored as the index of its launch, which is how Land() gets back to the
        // currency, labels and count.
        for (int i = 0; i < count; ++i) inFlight.push_back(launches.size() - 1);
    }
    // Lands the oldest icon first. At least one must be in flight, because front() on an empty
    // vector is undefined.
    void Land() {
        const Launch& l = launches[inFlight.front()];
        inFlight.erase(inFlight.begin());
        // 100 coins in 8 icons give 12.5 for each landing. The division relies on the manager
        // passing a count of at least 1.
        const CurrencyNeeded part(l.value.type, l.value.count / BigDouble(l.count));
        CurrencyManager::Instance()->AddCurrency(part, l.category, l.item);
    }
    std::vector<Launch> launches;
    std::vector<size_t> inFlight;
};

TEST_F(CurrencyManagerTest, FlyingGrantCreditsEachPieceOnArrival) {
    // Created before the manager, since set-up looks for a reward display in the scene.
    auto& shower = scene.CreateObject("RewardShower").AddComponent<FakeRewardShower>();
    CurrencyManager& manager = MakeManager();
    ASSERT_TRUE(manager.setShower);  // found at set-up
    auto& display = scene.CreateObject("CoinBar").AddComponent<FakeDisplay>();
    manager.AddEvent(Coin, engine::Callback<BigDouble>([](BigDouble) {}), &display);

    manager.AddCurrency(CurrencyNeeded(Kind::Coin, 100.0), engine::Vec3{1, 2, 0}, "Shop", "100 --> Coin", 8);
    ASSERT_EQ(shower.launches.size(), 1u);
    EXPECT_EQ(shower.launches[0].target, (engine::Vec3{4, 9, 0}));
    EXPECT_EQ(shower.launches[0].start, (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(manager.cashtr.get(), &display);
    EXPECT_EQ(manager.CountCurrency(Coin), BigDouble(0.0));  // nothing before the icons land

    for (int i = 1; i <= 8; ++i) {
        shower.Land();
        // 12.5 is exact in binary, so the sums can be compared for equality, up to 100 after the
        // eighth icon.
        EXPECT_EQ(manager.CountCurrency(Coin), BigDouble(12.5 * i));
    }
    // Analytics sees one event for each landing, not one for the grant. Each amount is cut to 12,
    // so the events add up to 96 while the balance gains 100.
    ASSERT_EQ(analytics.resources.size(), 8u);
    for (const auto& event : analytics.resources) {
        EXPECT_EQ(event.flow, Flow::Source);
        EXPECT_EQ(event.amount, 12.f);
        EXPECT_EQ(event.itemId, "100 --> Coin");
    }
}

TEST_F(CurrencyManagerTest, FlyingGrantFallsBackToAGrantAtOnce) {
    CurrencyManager& manager = MakeManager();
    {
        LogCapture log;
        // No reward display exists yet, so the amount is credited directly, 10 + 5, and the error
        // says why nothing flew.
        manager.AddCurrency(CurrencyNeeded(Kind::Gem, 5.0), engine::Vec3{}, "Ads", "Bonus", 3);
        EXPECT_EQ(log.errors, std::vector<std::string>{"Not set Shower"});
        EXPECT_EQ(manager.CountCurrency(Gem), BigDouble(15.0));
    }
    auto& shower = scene.CreateObject("RewardShower").AddComponent<FakeRewardShower>();
    // This display was created after set-up had already looked for one, so it has to be attached
    // by hand.
    manager.Setshower(&shower);
    {
        LogCapture log;  // attached, but the gem has no display to fly to
        manager.AddCurrency(CurrencyNeeded(Kind::Gem, 5.0), engine::Vec3{}, "Ads", "Bonus", 3);
        EXPECT_EQ(log.errors, std::vector<std::string>{"Not Found Shower"});
        EXPECT_EQ(manager.CountCurrency(Gem), BigDouble(20.0));
    }
    {
        LogCapture log;  // nothing to carry: at once, no icons, no error
        auto& display = scene.CreateObject("GemBar").AddComponent<FakeDisplay>();
        manager.AddEvent(Gem, engine::Callback<BigDouble>([](BigDouble) {}), &display);
        // A negative grant subtracts at once: 20 - 2 is 18, and the zero grant after it changes
        // nothing.
        manager.AddCurrency(CurrencyNeeded(Kind::Gem, -2.0), engine::Vec3{}, "", "", 8);
        manager.AddCurrency(CurrencyNeeded(Kind::Gem, 0.0), engine::Vec3{}, "", "", 8);
        EXPECT_TRUE(log.errors.empty());
        EXPECT_TRUE(shower.launches.empty());
        EXPECT_EQ(manager.CountCurrency(Gem), BigDouble(18.0));
    }
    {
        LogCapture log;  // a currency the player never sees: at once, even with a display
        // A reference to the manager's own record, so changing shown takes effect immediately. It
        // is set back below because the last step needs the gem to fly.
        Currency& hidden = *manager.GetCurrency(Gem);
        hidden.shown = false;
        manager.AddCurrency(CurrencyNeeded(Kind::Gem, 2.0), engine::Vec3{}, "", "", 8);
        hidden.shown = true;
        EXPECT_TRUE(log.errors.empty());
        EXPECT_TRUE(shower.launches.empty());
        EXPECT_EQ(manager.CountCurrency(Gem), BigDouble(20.0));
    }
    // A detached shower falls back again; a pieces count below one still flies one icon.
    manager.RemoveShower();
    EXPECT_FALSE(manager.setShower);
    manager.Setshower(nullptr);
    EXPECT_FALSE(manager.setShower);
    manager.Setshower(&shower);
    manager.AddCurrency(CurrencyNeeded(Kind::Gem, 6.0), engine::Vec3{}, "", "", 0);
    ASSERT_EQ(shower.launches.size(), 1u);
    // The count of 0 is raised to 1; with no icon at all, nothing would ever arrive to credit the
    // 6 gems.
    EXPECT_EQ(shower.launches[0].count, 1);
}

TEST_F(CurrencyManagerTest, LastDisplayIsTheFlyingIconsTarget) {
    CurrencyManager& manager = MakeManager();
    Currency& gem = *manager.GetCurrency(Gem);
    auto& a = scene.CreateObject("A").AddComponent<FakeDisplay>();
    auto& b = scene.CreateObject("B").AddComponent<FakeDisplay>();
    // Kept in variables because removal is given the same callback that was registered.
    const auto cbA = engine::Callback<BigDouble>([](BigDouble) {});
    const auto cbB = engine::Callback<BigDouble>([](BigDouble) {});
    gem.AddShower(cbA, &a);
    gem.AddShower(cbB, &b);
    EXPECT_EQ(gem.last.get(), &a);  // set when the list grew to one
    // The newest entry in the list is the target, while the last field still holds the first
    // display.
    EXPECT_EQ(gem.LastShower(), &b);
    EXPECT_EQ(gem.changeValueEvents.Count(), 2u);

    gem.RemoveShower(cbB, &b);
    EXPECT_EQ(gem.LastShower(), &a);
    gem.RemoveShower(cbA, &a);
    EXPECT_TRUE(gem.showers.empty());
    EXPECT_EQ(gem.changeValueEvents.Count(), 0u);
    EXPECT_EQ(gem.LastShower(), &a);  // falls back to `last`

    // A display destroyed without unregistering is not a target.
    gem.AddShower(cbB, &b);
    scene.Destroy(b.gameObject());
    // The step lets the destruction take effect before the target is asked for.
    scene.Step(engine::Time::FixedDeltaTime);
    // Adding to the empty list had also moved the last field to this display, so the fallback is
    // gone as well and the earlier display does not return as a target.
    EXPECT_EQ(gem.LastShower(), nullptr);
}

}  // namespace
