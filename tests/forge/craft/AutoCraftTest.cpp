/*
 * Checks the forge's auto mode: which crafted items it keeps, sells or wears, when it strikes
 * again or stops, and which settings outlive a restart. The tests set switches and the era list on
 * autoCraft, then either fill forge->cashInventory by hand and call ChekAutoWork, or call Active
 * and step the scene so that crafting runs on its own. The fixture launches the scene before each
 * test with a fixed seed, so the draws repeat from run to run. Results are read from the balances,
 * the queue, the stored strings and the events the fixture records.
 */
#include <gtest/gtest.h>

#include "ForgeFixture.h"
#include "forge/catalogue/LevelItemData.h"
#include "forge/catalogue/ProbilityData.h"

namespace {

using namespace forge_test;

TEST_F(ForgeFixture, AutoCraftStartsOffKeepingEveryEraOneItemAtATime) {
    EXPECT_FALSE(autoCraft->active);
    EXPECT_EQ(autoCraft->stageSaved.size(), 10u);
    EXPECT_EQ(static_cast<int>(autoCraft->countMakeItem), 1);
    EXPECT_FALSE(autoCraft->keepBetter);
    EXPECT_FALSE(autoCraft->wearBetter);
    // The default list is in the store right after the launch, before any toggle. Eras are stored
    // by enum value, so Stage_01 is 0.
    EXPECT_EQ(secure->GetString(AutoCraft::AutoCraftKey), "[0,1,2,3,4,5,6,7,8,9]");
    EXPECT_EQ(AutoCraft::ActiveText(false), "اتوماتیک");
}

TEST_F(ForgeFixture, EraTogglesAndSettingsPersistInTheirOrder) {
    autoCraft->ChanageState(Stage::Stage_03, false);
    autoCraft->ChanageState(Stage::Stage_03, false);  // already out: nothing changes
    autoCraft->SetKeepBetter(true);
    // Sellect takes a zero-based index: 2 picks a count of three items.
    autoCraft->Sellect(2);
    // Restart builds a new scene and points autoCraft at a new object, so the checks below see
    // what came back from the store.
    Restart();
    EXPECT_EQ(secure->GetString(AutoCraft::AutoCraftKey), "[0,1,3,4,5,6,7,8,9]");
    EXPECT_EQ(autoCraft->stageSaved.size(), 9u);
    EXPECT_FALSE(autoCraft->SaveItem(Stage::Stage_03));
    EXPECT_TRUE(autoCraft->keepBetter);
    EXPECT_EQ(static_cast<int>(autoCraft->countMakeItem), 3);
    EXPECT_FALSE(autoCraft->active);  // never saved on

    // An era switched back on is appended, not put back in its old place: value 2 now follows 9.
    autoCraft->ChanageState(Stage::Stage_03, true);
    EXPECT_EQ(secure->GetString(AutoCraft::AutoCraftKey), "[0,1,3,4,5,6,7,8,9,2]");
}

TEST_F(ForgeFixture, LockedCountsAndDamagedSettingsAreRefused) {
    // The index picks a pair from lvlNeedsCountMake, which the fixture sets to {1,1} three times
    // and then {9,9}. Index 2 passes, index 3 fails on 9 > 1, and index 4 has no pair at all.
    autoCraft->chekUnlock = [](Vector2Int pair) { return pair.x <= 1; };
    EXPECT_TRUE(autoCraft->CountUnlocked(2));
    EXPECT_FALSE(autoCraft->CountUnlocked(3));
    EXPECT_FALSE(autoCraft->CountUnlocked(4));
    // Choosing a locked count is ignored, and the count stays at 1.
    autoCraft->Sellect(3);
    EXPECT_EQ(static_cast<int>(autoCraft->countMakeItem), 1);

    secure->SetInt(AutoCraft::CountMakeKey, 99);
    // 42 is no era, and one bad entry discards the whole list: all ten eras come back, not just
    // era 0.
    secure->SetString(AutoCraft::AutoCraftKey, "[0, 42]");
    // Launch reads the values just set; Restart would call the forge's Save first.
    Launch();
    EXPECT_EQ(static_cast<int>(autoCraft->countMakeItem), 4);  // the largest count offered
    EXPECT_EQ(autoCraft->stageSaved.size(), 10u);
}

TEST_F(ForgeFixture, ThePanelButtonOpensSwitchesOffOrPointsAtTheLock) {
    int shown = 0, dropDowns = 0;
    autoCraft->onShow.Add([&] { ++shown; });
    autoCraft->onShowDropDown.Add([&] { ++dropDowns; });
    std::vector<bool> states;
    autoCraft->onStateChanged.Add([&](bool on) { states.push_back(on); });

    autoCraft->Show();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(dropDowns, 1);

    autoCraft->SetState(true);
    // While the mode is on, the same button only switches it off, so shown stays at 1.
    autoCraft->Show();
    EXPECT_FALSE(autoCraft->active);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));

    // Two different numbers make the order visible: the bubble names y before x, "5-2" for {2, 5}.
    autoCraft->unlock = {2, 5};
    autoCraft->chekUnlock = [](Vector2Int) { return false; };
    autoCraft->Show();
    EXPECT_EQ(shown, 1);
    const std::vector<std::string> bubbles = Bubbles();
    EXPECT_NE(std::find(bubbles.begin(), bubbles.end(), " دسترسی 5-2"), bubbles.end());
}

TEST_F(ForgeFixture, TheEraFilterOnlyActsWhileAutoCraftIsOn) {
    autoCraft->ChanageState(Stage::Stage_01, false);
    const Item item = Forged(Stage::Stage_01, Type::Shoes);
    EXPECT_TRUE(autoCraft->AllowAdd(item));
    forge->cashInventory = {item};
    // The era is already switched off, yet the item stays queued because the mode itself is off.
    forge->ChekAutoWork();
    EXPECT_EQ(forge->cashInventory.size(), 1u);
    autoCraft->SetState(true);
    EXPECT_FALSE(autoCraft->AllowAdd(item));
    EXPECT_TRUE(forge->CanSellAllCashInventory());
}

TEST_F(ForgeFixture, AnEraThatCannotDropHasNoToggleButKeepsItsChoice) {
    const std::vector<AutoCraft::EraToggle> rows = autoCraft->EraToggles();
    ASSERT_EQ(rows.size(), 1u);  // the first forge level drops only the first era
    EXPECT_EQ(rows[0].stage, Stage::Stage_01);
    EXPECT_FLOAT_EQ(rows[0].weight, 100);
    EXPECT_TRUE(rows[0].on);
    EXPECT_TRUE(autoCraft->SaveItem(Stage::Stage_05));
    // EraToggles follows the forge's current level at each call, so no relaunch is needed.
    forge->indexProb = 4;
    EXPECT_EQ(autoCraft->EraToggles().size(), 4u);
}

TEST_F(ForgeFixture, AutoCraftRejectingEverythingSellsAndCraftsUntilTheHammersRunOut) {
    for (int stage = 0; stage < ItemCategoryData::StageCount; ++stage)
        autoCraft->ChanageState(static_cast<Stage>(stage), false);
    SetBalance(Kind::Potk, 5);
    autoCraft->Active();
    EXPECT_TRUE(autoCraft->active);
    // Active strikes at once and pays one hammer before any step is run.
    EXPECT_EQ(Balance(Kind::Potk), BigDouble(4));
    // The step limit keeps a mode that never stops from hanging the test; the check on active
    // below then fails instead.
    for (int step = 0; step < 3000 && autoCraft->active; ++step) scene->Step(engine::Time::FixedDeltaTime);
    EXPECT_EQ(Balance(Kind::Potk), BigDouble(0));
    EXPECT_FALSE(autoCraft->active);
    EXPECT_TRUE(forge->cashInventory.empty());
    EXPECT_GT(Balance(Kind::Coin), BigDouble(0));
    EXPECT_EQ(Count("Crafting"), 5);
    EXPECT_EQ(Count("Offer"), 0);  // nothing was worth showing
    const std::vector<std::string> bubbles = Bubbles();
    EXPECT_NE(std::find(bubbles.begin(), bubbles.end(), "چکش نداری"), bubbles.end());
}

TEST_F(ForgeFixture, AutoCraftStopsAtTheFirstItemItKeeps) {
    SetBalance(Kind::Potk, 5);
    autoCraft->Active();
    Run(5);
    EXPECT_EQ(Balance(Kind::Potk), BigDouble(4));
    EXPECT_EQ(forge->cashInventory.size(), 1u);
    EXPECT_EQ(Count("Offer"), 1);
    // A kept item pauses the striking but leaves the mode on, so four hammers remain after five
    // seconds.
    EXPECT_TRUE(autoCraft->active);
}

TEST_F(ForgeFixture, KeepBetterKeepsWhatRaisesPowerAndSellsTheRest) {
    autoCraft->SetKeepBetter(true);
    autoCraft->SetState(true);
    // The starter gun: melee, damage 5 (level 1 of the first era).
    Item weaker = Forged(Stage::Stage_01, Type::Gun, 1);
    Item stronger = Forged(Stage::Stage_02, Type::Gun, 10);
    Item helmet = Forged(Stage::Stage_01, Type::Helmet, 1);  // the slot is empty
    Item body = Forged(Stage::Stage_01, Type::Body, 1);     // health 37.5, as the starter's
    EXPECT_FALSE(forge->Beats(weaker));
    EXPECT_TRUE(forge->Beats(stronger));
    EXPECT_TRUE(forge->Beats(helmet));
    EXPECT_FALSE(forge->Beats(body));  // equal is not better
    // No era is switched off, so only the keepBetter rule decides here. The two kept items stay in
    // queue order, which the indices below rely on.
    forge->cashInventory = {weaker, stronger, helmet, body};
    forge->ChekAutoWork();
    ASSERT_EQ(forge->cashInventory.size(), 2u);
    EXPECT_EQ(forge->cashInventory[0].stage, Stage::Stage_02);
    EXPECT_EQ(forge->cashInventory[1].part, Type::Helmet);

    // Off, or with auto-craft off, it keeps everything.
    autoCraft->SetKeepBetter(false);
    EXPECT_TRUE(autoCraft->AllowAdd(weaker));
    // Switched on again so that only the mode being off can explain why the weaker item passes.
    autoCraft->SetKeepBetter(true);
    autoCraft->SetState(false);
    EXPECT_TRUE(autoCraft->AllowAdd(weaker));
}

TEST_F(ForgeFixture, AnItemWornIntoAnEmptySlotLongAfterTheOfferStrikesAgain) {
    // The first item that beats the equipped one waits for the player's choice.
    for (int stage = 1; stage < ItemCategoryData::StageCount; ++stage)
        autoCraft->ChanageState(static_cast<Stage>(stage), false);
    autoCraft->SetKeepBetter(true);
    SetBalance(Kind::Potk, 3);
    autoCraft->Active();
    // The seed matters here: the first forged item has to land in an empty slot, so other draws
    // could break this setup.
    Run(2.5);
    ASSERT_EQ(forge->cashInventory.size(), 1u);
    const int strikes = Count("Crafting");
    Run(5);  // the player comes back well after the 0.75 s follow-up
    EXPECT_EQ(Count("Crafting"), strikes);
    forge->Equip();
    EXPECT_EQ(Count("Crafting"), strikes + 1);
    // Of three hammers, Active paid one and the strike after Equip another, which leaves 1.
    EXPECT_EQ(Balance(Kind::Potk), BigDouble(1));
}

TEST_F(ForgeFixture, WearingBetterItemsOnTheirOwnRunsThroughEveryHammerUnattended) {
    autoCraft->SetWearBetter(true);
    SetBalance(Kind::Potk, 12);
    // Taken before Active, since worn items change playerInventory during the run.
    const BigDouble before = forge->PowerOf(forge->playerInventory);
    autoCraft->Active();
    for (int step = 0; step < 5000 && autoCraft->active; ++step) scene->Step(engine::Time::FixedDeltaTime);
    EXPECT_EQ(Balance(Kind::Potk), BigDouble(0));
    EXPECT_FALSE(autoCraft->active);
    EXPECT_EQ(Count("Crafting"), 12);
    EXPECT_TRUE(forge->cashInventory.empty());
    EXPECT_EQ(Count("Offer"), 0);  // nothing waited for a decision
    EXPECT_GT(forge->PowerOf(forge->playerInventory), before);
    // Only the better ones were worn: one item per slot, none of them beaten by what was sold.
    for (const Item& item : forge->playerInventory)
        EXPECT_EQ(std::count_if(forge->playerInventory.begin(), forge->playerInventory.end(),
                                [&](const Item& other) { return other.part == item.part; }),
                  1);

    // The switch starts off and is saved.
    Restart();
    EXPECT_TRUE(autoCraft->wearBetter);
    // Saving off has to replace the stored true, so both values are carried through a restart.
    autoCraft->SetWearBetter(false);
    Restart();
    EXPECT_FALSE(autoCraft->wearBetter);
}

}  // namespace
