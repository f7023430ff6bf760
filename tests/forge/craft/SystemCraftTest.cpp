/*
 * Drives the forge through its public calls and checks what reaches the player's items, the
 * balances, the stores and the recorded screen events. A craft charges first and puts its items in
 * cashInventory when the strike ends; from there Sell turns the front item into coins and Equip
 * moves it into playerInventory, which in turn sets the power. Forge levels go through Upgrade, a
 * wait on the timer and LvlUp, with Skip as the paid way to end the wait. The later tests relaunch
 * the scene over the same stores to check what is saved, what is derived again and how damaged
 * text is handled.
 */
#include <gtest/gtest.h>


#include "ForgeFixture.h"
#include "forge/catalogue/LevelItemData.h"
#include "forge/catalogue/ProbilityData.h"
#include "forge/craft/InventoryJson.h"
#include "support/LogCapture.h"

namespace {

using namespace forge_test;

// The store is empty at this launch, so the equipment comes from startInventory. The expected
// power is (5 * 10 + 37.5) * 13 = 1137.5.
TEST_F(ForgeFixture, ANewSaveStartsWithTheStartingEquipmentAndItsPower) {
    ASSERT_EQ(forge->playerInventory.size(), 2u);
    const Item* gun = forge->Equipped(Type::Gun);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->item->name, "Starter_Gun");
    EXPECT_TRUE(forge->cashInventory.empty());
    EXPECT_EQ(forge->indexProb, 0);
    // Starter gun: damage 5 at level 1 of 20 (4 … 24); starter body: health 37.5 (30 … 180).
    EXPECT_NEAR(forge->power.ToDouble(), SystemCraft::CalculatePower(BigDouble(37.5), BigDouble(5.0)).ToDouble(), 1e-3);
    EXPECT_EQ(Count("Power"), 2);  // Load's refresh and the start, both without a change shown
    EXPECT_EQ(Count("ChangePower"), 0);
}

// The test balance holds 30 of Kind::Potk, so a craft of three leaves 27 at once. The strike lasts
// about a second and a half: it still runs after 1.0 s and is over after 1.52 s.
TEST_F(ForgeFixture, ACraftPaysEveryItemAtOnceAndMakesThemWhenTheStrikeEnds) {
    autoCraft->countMakeItem = 3;
    forge->Craft();
    EXPECT_EQ(Balance(Kind::Potk), BigDouble(27.0));
    EXPECT_TRUE(forge->crafting());
    EXPECT_EQ(Count("Crafting"), 1);

    // Pressed again during the strike: nothing is charged and no second craft starts.
    Run(1.0);
    forge->Craft();
    EXPECT_EQ(Balance(Kind::Potk), BigDouble(27.0));
    EXPECT_TRUE(forge->cashInventory.empty());

    Run(0.52);
    EXPECT_FALSE(forge->crafting());
    ASSERT_EQ(forge->cashInventory.size(), 3u);
    for (const Item& item : forge->cashInventory) {
        EXPECT_TRUE(item.newItem);
        EXPECT_NE(item.item, nullptr);
        EXPECT_FALSE(item.item->first);
    }
    EXPECT_EQ(Count("Offer"), 1);
    // The offer shows the front of the waiting list, the item that Sell and Equip act on.
    EXPECT_EQ(offered.indexItem, forge->cashInventory[0].indexItem);
    // One more second shows that the press during the strike was not queued for later.
    Run(1.0);
    EXPECT_EQ(Count("Crafting"), 1);

    // Three asked, two held: nothing is spent, the bubble says why.
    SetBalance(Kind::Potk, 2);
    forge->Craft();
    EXPECT_EQ(Balance(Kind::Potk), BigDouble(2.0));
    EXPECT_FALSE(forge->crafting());
    const std::vector<std::string> bubbles = Bubbles();
    EXPECT_NE(std::find(bubbles.begin(), bubbles.end(), "چکش نداری"), bubbles.end());
}

TEST_F(ForgeFixture, ASaleOfEightyLandsAsEightTensAndAllAtOnceWhenTheGameQuits) {
    Item item = Forged(Stage::Stage_01, Type::Helmet);
    item.price = 80;
    forge->cashInventory = {item, item};
    std::vector<double> balances;
    // The listener notes the balance after each change, so the test sees the separate payments and
    // not just their sum.
    CurrencyManager::Instance()->GetCurrency(0)->changeValueEvents.Add(
        [&](BigDouble now) { balances.push_back(now.ToDouble()); });
    // Sell removes the front item at once, while its coins arrive later with the icons.
    forge->Sell();
    EXPECT_EQ(forge->cashInventory.size(), 1u);
    EXPECT_TRUE(balances.empty());  // nothing before the icons land
    Run(4);
    EXPECT_TRUE(balances.empty());  // still in the air
    // The parts land between 4 and 5.1 seconds after the sale. The coin balance starts at 0, so
    // eight parts of 10 read as 10 to 80.
    Run(1.1);
    EXPECT_EQ(balances, (std::vector<double>{10, 20, 30, 40, 50, 60, 70, 80}));

    forge->Sell();
    // One step leaves the second sale unfinished; quitting must then pay whatever is still due, 80
    // + 80 = 160 in all.
    scene->Step(engine::Time::FixedDeltaTime);
    EXPECT_LT(Balance(Kind::Coin), BigDouble(160));
    scene->SendApplicationQuit();
    EXPECT_EQ(Balance(Kind::Coin), BigDouble(160));
    // Six seconds is past the landing time, so a part paid on quit and again on landing would show
    // here as more than 160.
    Run(6);
    EXPECT_EQ(Balance(Kind::Coin), BigDouble(160));  // each part exactly once
}

TEST_F(ForgeFixture, EquippingFillsAnEmptySlotOrSwapsWithTheItemThere) {
    const Item helmet = Forged(Stage::Stage_01, Type::Helmet, 5);
    forge->cashInventory = {helmet};
    forge->ShowRepititiveITem();
    EXPECT_FALSE(offeredOverEquipped);  // the panel shows no sell-the-old button
    const BigDouble before = forge->power;
    // No helmet is worn, so nothing returns to the waiting list and it ends up empty.
    forge->Equip();
    EXPECT_TRUE(forge->cashInventory.empty());
    ASSERT_NE(forge->Equipped(Type::Helmet), nullptr);
    EXPECT_EQ(forge->Equipped(Type::Helmet)->lvl, 5);
    EXPECT_GT(forge->power, before);
    EXPECT_EQ(changeBefore, before);
    EXPECT_EQ(changeNow, forge->power);

    // The gun's slot is taken by the starting gun, so this Equip is a swap, and the helmet behind
    // it must keep its place.
    const Item gun = Forged(Stage::Stage_02, Type::Gun, 3);
    forge->cashInventory = {gun, helmet};
    forge->ShowRepititiveITem();
    EXPECT_TRUE(offeredOverEquipped);
    forge->Equip();
    // The old gun waits first and is offered against the new one.
    ASSERT_EQ(forge->cashInventory.size(), 2u);
    EXPECT_EQ(forge->cashInventory[0].item->name, "Starter_Gun");
    EXPECT_EQ(forge->Equipped(Type::Gun)->stage, Stage::Stage_02);
    // The offer now comes from Equip alone, since the test does not call ShowRepititiveITem again
    // after the swap.
    EXPECT_TRUE(offeredOverEquipped);
    EXPECT_EQ(offered.item->name, "Starter_Gun");
    // cashItem gives the equipped item in the slot of the front waiting item, the one the offer is
    // compared with.
    EXPECT_EQ(forge->cashItem(), forge->Equipped(Type::Gun));
    // A swap replaces the item in its slot, so the count stays at gun, body and helmet.
    EXPECT_EQ(forge->playerInventory.size(), 3u);

    // Swapping back is the same button.
    forge->Equip();
    EXPECT_EQ(forge->Equipped(Type::Gun)->item->name, "Starter_Gun");
    EXPECT_EQ(forge->cashInventory[0].stage, Stage::Stage_02);
}

TEST_F(ForgeFixture, PowerIsTenTimesDamagePlusHealthTimesThirteen) {
    // Health comes first and damage second: (50 * 10 + 1000) * 13 = 19500. Swapped arguments would
    // give 130650.
    EXPECT_EQ(SystemCraft::CalculatePower(BigDouble(1000), BigDouble(50)), BigDouble(19500));

    // The live hero, once there, is what counts.
    forge->liveHero = [] { return SystemCraft::HeroStats{BigDouble(1000), BigDouble(50)}; };
    forge->UpdatePower(false);
    EXPECT_EQ(forge->power, BigDouble(19500));

    // Until then: the equipment totals as the hero would take them. A ranged gun counts
    // three quarters, the Health bonus raises health, a selected power adds its own.
    forge->liveHero = nullptr;
    Item bow = Forged(Stage::Stage_03, Type::Gun);
    ASSERT_TRUE(bow.item->gun);
    // Read from the catalogue, so the expected damage below holds whichever kind of gun the slot's
    // first forgeable part is.
    const bool ranged = !bow.item->gun->melle;
    // The power uses the values held by the item in memory, so round numbers can be set here
    // without regard to its level.
    bow.damage = 100;
    Item helmet = Forged(Stage::Stage_01, Type::Helmet);
    helmet.hp = 200;
    helmet.abilities = {{"", ItemCategoryData::Ability::Health, 10}};
    forge->playerInventory = {bow, helmet};
    forge->selectedPowers = [] { return std::vector<SystemCraft::PowerStats>{{BigDouble(30), BigDouble(5)}}; };
    forge->UpdatePower(true);
    const double damage = (ranged ? 75 : 100) + 5;
    // For a ranged gun, damage is 75 + 5 = 80 and health is 230 * 1.1 = 253, which gives (800 +
    // 253) * 13 = 13689.
    EXPECT_EQ(forge->power, BigDouble((damage * 10 + (200 + 30) * 1.1) * 13));
    // These totals come before the Health bonus: 200 from the helmet and 30 from the power make
    // 230, not 253. The empty first argument still counts the equipped items.
    const auto [hp, dmg] = forge->CalculateHPDamage({}, std::vector<SystemCraft::PowerStats>{{BigDouble(30), BigDouble(5)}});
    EXPECT_EQ(hp, BigDouble(230));
    EXPECT_EQ(dmg, BigDouble(damage));
}

// The hook must run once per change and receive the equipment after it: the two starting items and
// the new shoes make three.
TEST_F(ForgeFixture, TheHeroIsRebuiltOnEveryEquipmentChange) {
    int rebuilt = 0;
    size_t items = 0;
    forge->refreshHero = [&](const SystemCraft::Inventory& equipment) {
        ++rebuilt;
        items = equipment.size();
    };
    forge->cashInventory = {Forged(Stage::Stage_01, Type::Shoes)};
    forge->Equip();
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(items, 3u);
}

// From level index 2 on, the price is the whole number of 420-second spans left, plus one. 419 s
// costs 1, exactly 420 s already costs 2, 1000 s costs 3 and 4200 s costs 11. At indexes 0 and 1
// the time left has no effect.
TEST_F(ForgeFixture, SkipCostsNothingAtTheFirstTwoLevelsThenAGemPerStartedSevenMinutes) {
    timer->StartTimer();
    struct Case {
        int level;
        float left;
        double gems;
    } cases[] = {{0, 1000, 0}, {1, 1000, 0}, {1, 50000, 0}, {2, 1000, 3}, {2, 419, 1}, {2, 420, 2}, {2, 1, 1}, {5, 4200, 11}};
    for (const Case& c : cases) {
        forge->indexProb = c.level;
        timer->timeRemind = c.left;
        const auto price = forge->SkipPrice();
        EXPECT_EQ(price.type, static_cast<int>(Kind::Gem));
        EXPECT_EQ(price.count, BigDouble(c.gems)) << "level " << c.level << ", " << c.left << " s left";
    }
}

// Upgrade pays one price step per press and, once all steps are paid, starts the wait on the next
// press. The reference keeps pointing at the first level after LvlUp has moved nowProb on.
TEST_F(ForgeFixture, AForgeLevelIsPaidInStepsThenWaitedForThenApplied) {
    ProbilityData& first = *forge->nowProb();
    ASSERT_EQ(first.priceUpgrade.size(), 2u);
    // No coins: the step is not paid, the panel is redrawn as it was.
    forge->Upgrade();
    EXPECT_EQ(first.indexPrice(), 0);
    EXPECT_EQ(Count("Panel"), 1);

    SetBalance(Kind::Coin, 1000);
    forge->Upgrade();
    forge->Upgrade();
    EXPECT_TRUE(first.isMax());
    EXPECT_FALSE(timer->active);
    // Both steps are paid, so this third press starts the timer, whose delay is the level's own
    // waiting time.
    forge->Upgrade();
    EXPECT_TRUE(timer->active);
    EXPECT_EQ(static_cast<int>(timer->delay), first.timeToLvlUp);

    // Not before the wait is over, and a second press does not start it again.
    Run(1);
    forge->Upgrade();
    // A second has passed, so a restarted timer would show the full time again. LvlUp before the
    // timer is ready must leave the level alone.
    EXPECT_LT(timer->timeRemind, static_cast<float>(first.timeToLvlUp));
    forge->LvlUp();
    EXPECT_EQ(forge->indexProb, 0);

    Run(first.timeToLvlUp);
    ASSERT_TRUE(timer->Ready());
    forge->LvlUp();
    EXPECT_EQ(forge->indexProb, 1);
    EXPECT_FALSE(timer->active);
    EXPECT_FALSE(timer->Ready());
    EXPECT_EQ(Count("Panel+"), 1);
    // LvlUp also gives the timer the waiting time of the level just reached, ready for the next
    // upgrade.
    EXPECT_EQ(static_cast<int>(timer->delay), forge->nowProb()->timeToLvlUp);

    // The level is in the store at once: a crash now must not cost the wait again.
    ASSERT_TRUE(secure->Flush());
    // The store is reopened without forge->Save(), unlike in Restart, so the level can only come
    // from what LvlUp wrote itself.
    OpenStore();
    Launch();
    EXPECT_EQ(forge->indexProb, 1);
}

TEST_F(ForgeFixture, ASkipIsPaidBeforeTheWaitEnds) {
    // Index 2 is the first level where a skip has a price; below it the payment could not be
    // tested.
    forge->indexProb = 2;
    // Marks every price step as paid, so the next Upgrade starts the wait. Setting indexProb
    // directly bypasses LvlUp, so the timer must be given this level's delay by hand.
    forge->nowProb()->indexPrice(static_cast<int>(forge->nowProb()->priceUpgrade.size()));
    timer->SetInformation(forge->nowProb()->timeToLvlUp, nullptr);
    forge->Upgrade();
    ASSERT_TRUE(timer->active);
    // The price falls as time passes, so it is read now and no frame is run before the skip is
    // paid.
    const BigDouble price = forge->SkipPrice().count;
    ASSERT_GT(price, BigDouble(0));

    SetBalance(Kind::Gem, 0);
    // A skip that cannot be paid must leave the wait running.
    EXPECT_FALSE(forge->Skip());
    EXPECT_FALSE(timer->Ready());

    SetBalance(Kind::Gem, 100);
    EXPECT_TRUE(forge->Skip());
    EXPECT_TRUE(timer->Ready());
    EXPECT_EQ(Balance(Kind::Gem), BigDouble(100) - price);
    EXPECT_FALSE(forge->Skip());  // nothing left to skip
    // Skip only ends the wait; the level still changes in LvlUp.
    forge->LvlUp();
    EXPECT_EQ(forge->indexProb, 3);
}

TEST_F(ForgeFixture, AtTheLastLevelNoUpgradeIsOffered) {
    forge->indexProb = forge->levelCount() - 1;
    EXPECT_TRUE(forge->IsMax());
    EXPECT_EQ(forge->nextProb(), nullptr);
    // With this many coins, a refused upgrade cannot be put down to lack of money.
    SetBalance(Kind::Coin, 1e9);
    forge->Upgrade();
    EXPECT_FALSE(timer->active);
    EXPECT_EQ(Balance(Kind::Coin), BigDouble(1e9));
}

// Both lists are compared as written text, which covers every saved member, abilities included.
// The power is compared as well, since it must come out the same from the loaded equipment.
TEST_F(ForgeFixture, BothListsAndTheLevelComeBackAfterARestart) {
    forge->cashInventory = {Forged(Stage::Stage_02, Type::Shoes, 4)};
    forge->Equip();
    forge->cashInventory = {Forged(Stage::Stage_01, Type::Bundle_03, 2), Forged(Stage::Stage_03, Type::Gun, 7)};
    forge->cashInventory[1].abilities = {{"Damage [2 --> 5]", ItemCategoryData::Ability::Damage, 3}};
    forge->indexProb = 4;
    const std::string equipped = InventoryJson::Write(forge->playerInventory);
    const std::string waiting = InventoryJson::Write(forge->cashInventory);
    const BigDouble power = forge->power;

    Restart();
    EXPECT_EQ(InventoryJson::Write(forge->playerInventory), equipped);
    EXPECT_EQ(InventoryJson::Write(forge->cashInventory), waiting);
    EXPECT_EQ(forge->indexProb, 4);
    EXPECT_EQ(forge->power, power);
    EXPECT_EQ(secure->GetString(SystemCraft::InventoryKey), equipped);
}

// Damage, health, price and the part's name are replaced by wrong or mistyped values. None of this
// makes the list damaged: the part comes from indexItem and the values from level 6.
TEST_F(ForgeFixture, SavedValuesNeverCountOnlyTheLevel) {
    const Item shoes = Forged(Stage::Stage_02, Type::Shoes, 6);
    engine::Json list = engine::Json::parse(InventoryJson::Write({shoes}));
    list[0]["damage"] = {{"Mantissa", 9.0}, {"Exponent", 99}};
    list[0]["hp"] = "lots";
    list[0]["price"] = nullptr;
    list[0]["item"] = {{"name", "nothing"}};
    secure->SetString(SystemCraft::InventoryCashKey, list.dump());
    // Launch is used because Restart saves first and would write the forge's own list over this
    // text.
    Launch();
    ASSERT_EQ(forge->cashInventory.size(), 1u);
    const Item& loaded = forge->cashInventory[0];
    EXPECT_EQ(loaded.damage, shoes.damage);
    EXPECT_EQ(loaded.hp, shoes.hp);
    EXPECT_EQ(loaded.price, shoes.price);
    EXPECT_EQ(loaded.item, shoes.item);
}

TEST_F(ForgeFixture, ADamagedInventoryIsKeptAsideAndTheGameStartsFromTheStartingEquipment) {
    const std::string gun = InventoryJson::Write({Forged(Stage::Stage_02, Type::Gun)});
    // Stripping the brackets and joining the contents gives an array with two guns, valid JSON
    // that breaks the rule of one item per slot.
    const std::string twoGuns = "[" + gun.substr(1, gun.size() - 2) + "," + gun.substr(1, gun.size() - 2) + "]";
    std::string unknownEra = gun, unknownSlot = gun;
    // The lengths 9 and 8 cover the whole matched text, so only the number changes: to era 12 and
    // slot 9, both past the end.
    unknownEra.replace(unknownEra.find("\"stage\":1"), 9, "\"stage\":12");
    unknownSlot.replace(unknownSlot.find("\"part\":0"), 8, "\"part\":9");
    const char* const cases[] = {"not json at all {", "{\"stage\":1}", "[1,2]", "[{\"stage\":\"Stage_02\"}]"};
    std::vector<std::string> texts(std::begin(cases), std::end(cases));
    for (const std::string& t : {twoGuns, unknownEra, unknownSlot}) texts.push_back(t);
    const std::string waiting = InventoryJson::Write({Forged(Stage::Stage_01, Type::Shoes)});

    for (const std::string& text : texts) {
        // An existing backup is kept, so without this the second round would still find the text
        // of the first.
        secure->DeleteKey(std::string(SystemCraft::InventoryKey) + SystemCraft::DamagedSuffix);
        secure->SetString(SystemCraft::InventoryKey, text);
        secure->SetString(SystemCraft::InventoryCashKey, waiting);
        secure->SetInt(SystemCraft::IndexProbKey, 3);
        // The capture starts before the launch because the error is logged while loading. A new
        // one each round keeps the expected count at one.
        LogCapture log;
        Launch();
        EXPECT_EQ(secure->GetString(std::string(SystemCraft::InventoryKey) + SystemCraft::DamagedSuffix), text);
        EXPECT_EQ(log.errors.size(), 1u) << text;
        ASSERT_EQ(forge->playerInventory.size(), 2u) << text;
        EXPECT_EQ(forge->Equipped(Type::Gun)->item->name, "Starter_Gun");
        // The rest of the save is untouched.
        EXPECT_EQ(forge->cashInventory.size(), 1u) << text;
        EXPECT_EQ(forge->indexProb, 3);
    }

    // An earlier backup is not overwritten by a later damage.
    secure->SetString(SystemCraft::InventoryKey, "second damage");
    Launch();
    // The loop's last text is still the backup, although "second damage" was found damaged too.
    EXPECT_EQ(secure->GetString(std::string(SystemCraft::InventoryKey) + SystemCraft::DamagedSuffix), texts.back());
    // The damaged waiting list has its own backup and leaves nothing waiting.
    secure->SetString(SystemCraft::InventoryCashKey, "[{]");
    Launch();
    EXPECT_TRUE(forge->cashInventory.empty());
    EXPECT_EQ(secure->GetString(std::string(SystemCraft::InventoryCashKey) + SystemCraft::DamagedSuffix), "[{]");
}

// This list reads without fault, so the helmet stays and only the gun is added from the starting
// equipment.
TEST_F(ForgeFixture, EquipmentWithoutAGunGetsTheStartingGunBack) {
    secure->SetString(SystemCraft::InventoryKey, InventoryJson::Write({Forged(Stage::Stage_01, Type::Helmet)}));
    Launch();
    ASSERT_NE(forge->Equipped(Type::Gun), nullptr);
    EXPECT_EQ(forge->Equipped(Type::Gun)->item->name, "Starter_Gun");
    EXPECT_NE(forge->Equipped(Type::Helmet), nullptr);
}

TEST_F(ForgeFixture, AListThatWouldNotReadBackIsNotWritten) {
    forge->Save();
    const std::string before = secure->GetString(SystemCraft::InventoryKey);
    ASSERT_FALSE(before.empty());
    Item broken = Forged(Stage::Stage_01, Type::Helmet);
    // Slot 9 does not exist, so the reader would refuse this item. Pushing it straight into the
    // list bypasses Equip.
    broken.part = static_cast<Type>(9);
    forge->playerInventory.push_back(broken);
    LogCapture log;
    forge->Save();
    // The last good text stays in the store. The single error belongs to the equipped list, as the
    // waiting list is still written normally.
    EXPECT_EQ(secure->GetString(SystemCraft::InventoryKey), before);
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_FALSE(forge->IsJsonValid(InventoryJson::Write(forge->playerInventory)));
    EXPECT_TRUE(forge->IsJsonValid("[]"));
}

// Half a second is well inside the strike. The items are already paid for, so quitting must finish
// the craft at once; after the restart there are still two items, and the balance is 30 - 2 = 28,
// charged once.
TEST_F(ForgeFixture, ACraftStillStrikingWhenTheGameQuitsIsKept) {
    autoCraft->countMakeItem = 2;
    forge->Craft();
    Run(0.5);
    scene->SendApplicationQuit();
    EXPECT_FALSE(forge->crafting());
    ASSERT_EQ(forge->cashInventory.size(), 2u);
    Restart();
    EXPECT_EQ(forge->cashInventory.size(), 2u);
    EXPECT_EQ(Balance(Kind::Potk), BigDouble(28));
}

}  // namespace
