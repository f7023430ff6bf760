// What the forge screens show and do over a real forge: slot tiles, the compare card's
// values and arrows, the compare panel's two choices, the detail popup's odds, the upgrade
// panel's era rows and actions, the count drop-down and the auto-craft switches.
#include <gtest/gtest.h>

#include <map>

#include <algorithm>

#include "forge/catalogue/ProbilityData.h"
#include "forge/ui/AutoCraftPanel.h"
#include "forge/ui/DetailItem.h"
#include "forge/ui/DropDown.h"
#include "forge/ui/ForgeScreenFixture.h"
#include "forge/ui/ForgeWidgets.h"
#include "forge/ui/ProgesbarByNameUI.h"
#include "forge/ui/SellEquipItem.h"
#include "forge/ui/ShowDetailItem.h"
#include "forge/ui/UpgardeForgeUi.h"
#include "platform/anim/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"

namespace forge_ui_test {
namespace {

class ForgeScreensTest : public ForgeScreenFixture {
protected:
    ShowDetailItem& Card(const char* column) {
        return *Find(std::string("ForgeDialogs/SellEquipItem/Window/") + column + "/Card").GetComponent<ShowDetailItem>();
    }
    // Folds visibility and sprite into one string, so a single comparison tells "up", "down" and
    // "no arrow" apart. It asks activeInHierarchy, so an arrow inside a hidden line or card also
    // reads as "hidden".
    std::string ArrowOf(const std::string& card, const char* line) {
        engine::GameObject& arrow = Find(card + "/Lines/" + line + "/Arrow");
        return arrow.activeInHierarchy() ? arrow.GetComponent<engine::UiImage>()->sprite.name : std::string("hidden");
    }
};

TEST_F(ForgeScreensTest, SlotTilesShowTheEquippedItemOrTheEmptySlot) {
    // The fixture starts with a level 1 gun worn and the helmet slot empty, so these two tiles
    // cover both looks. The expected text keeps its leading space.
    EXPECT_EQ(TextAt("ForgePage/Gun/Badge/Title"), " سطح 1");
    EXPECT_TRUE(Shown("ForgePage/Gun/Icon"));
    EXPECT_FALSE(Shown("ForgePage/Gun/Slot"));
    EXPECT_EQ(Find("ForgePage/Gun/Back").GetComponent<engine::UiImage>()->color, kit.theme().EraColor(0));
    EXPECT_FALSE(Shown("ForgePage/Helmet/Badge"));
    EXPECT_TRUE(Shown("ForgePage/Helmet/Slot"));
    // A tap on an empty slot opens nothing; on an item its detail popup.
    Press("ForgePage/Helmet");
    EXPECT_FALSE(Shown("ForgeDialogs/DetailItem"));
    Press("ForgePage/Gun");
    EXPECT_TRUE(Shown("ForgeDialogs/DetailItem"));
    EXPECT_EQ(TextAt("ForgeDialogs/DetailItem/Window/Card/Name"), "چوبدستی");
}

TEST_F(ForgeScreensTest, TheCompareCardShowsPowerDamageAndArrowsAgainstTheOtherItem) {
    const std::string fresh = "ForgeDialogs/SellEquipItem/Window/New/Card";
    const std::string worn = "ForgeDialogs/SellEquipItem/Window/Equipped/Card";
    Item bow = Make(Stage::Stage_02, Type::Gun, "S02_Gun_2");  // ranged: counts 0.75
    Item sword = Make(Stage::Stage_02, Type::Gun, "S02_Gun_1");
    bow.damage = BigDouble(100);
    sword.damage = BigDouble(80);
    // Both items carry health and tie at 0, which sets up the no-arrow case further down while
    // damage alone differs.
    bow.hp = sword.hp = BigDouble(0);
    bow.isHp = sword.isHp = true;
    // The first argument is the worn item, passed by pointer because the slot may be empty; the
    // second is the new one.
    screen->ShowRepititveItem(&sword, bow);
    // The card shows weighted damage, 100 * 0.75 = 75, and the arrows compare that figure too: by
    // the raw 100 against 80 the new item would point up instead of down.
    EXPECT_EQ(TextAt(fresh + "/Lines/DamageLine/Text"), "صدمه : 75");
    EXPECT_EQ(ArrowOf(fresh, "DamageLine"), "arrow_down");  // 75 < 80
    EXPECT_EQ(ArrowOf(worn, "DamageLine"), "arrow_up");
    EXPECT_EQ(ArrowOf(fresh, "HpLine"), "hidden");  // equal health: no arrow
    EXPECT_TRUE(Shown("ForgeDialogs/SellEquipItem/Window/Sell"));

    // Only the worn side changes, from 80 to 70, so the same 75 now wins and the arrow has to turn
    // on a card that was already open.
    sword.damage = BigDouble(70);
    screen->ShowRepititveItem(&sword, bow);
    EXPECT_EQ(ArrowOf(fresh, "DamageLine"), "arrow_up");  // 75 > 70

    // An empty slot: the new item alone, no sell button, the arrows up.
    screen->ShowRepititveItem(nullptr, bow);
    EXPECT_FALSE(Shown("ForgeDialogs/SellEquipItem/Window/Sell"));
    EXPECT_FALSE(Shown("ForgeDialogs/SellEquipItem/Window/Equipped"));
    EXPECT_EQ(ArrowOf(fresh, "DamageLine"), "arrow_up");
    // Reads the live horizontal position on each call, because the window is laid out differently
    // for one card and for two.
    auto x = [&](const std::string& path) {
        return engine::RectTransform::Of(Find(path)).anchoredPosition().x;
    };
    EXPECT_EQ(x("ForgeDialogs/SellEquipItem/Window/New"), 0) << "alone, in the middle";
    EXPECT_EQ(x("ForgeDialogs/SellEquipItem/Window/Equip"), 0);
    EXPECT_FALSE(Shown(fresh + "/New")) << "the caption alone says it is new";
    // Going back from one card to two checks that the centred layout is undone and not just set
    // once.
    screen->ShowRepititveItem(&sword, bow);
    EXPECT_GT(x("ForgeDialogs/SellEquipItem/Window/New"), 0) << "beside the worn one, at the right";
    EXPECT_FALSE(Shown(worn + "/New")) << "no new mark on the worn item";
    screen->ShowRepititveItem(nullptr, bow);
    // A value the item does not carry has no line at all.
    Item ring = Make(Stage::Stage_01, Type::Bundle_01, "S01_Bundle_01_1");
    // The flag is cleared while the damage number stays as Make() gave it, so it is the flag that
    // takes the line away.
    ring.isDamage = false;
    screen->ShowRepititveItem(nullptr, ring);
    EXPECT_FALSE(Shown(fresh + "/Lines/DamageLine"));
}

TEST_F(ForgeScreensTest, AbilityLinesFollowTheItemsAbilities) {
    Item item = Make(Stage::Stage_01, Type::Helmet, "S01_Helmet_1");
    // Two abilities fill Ability0 and Ability1, which leaves Ability2 as the first row that must
    // stay hidden. The texts are compared with GetString(), so a change of wording there does not
    // break this test.
    item.abilities = {{"", ItemCategoryData::Ability::Lifesteal, 5}, {"", ItemCategoryData::Ability::Health, 2.5f}};
    screen->Show(item);
    const std::string card = "ForgeDialogs/DetailItem/Window/Card/Lines/";
    EXPECT_EQ(TextAt(card + "Ability0/Text"), item.abilities[0].GetString());
    EXPECT_EQ(TextAt(card + "Ability1/Text"), item.abilities[1].GetString());
    EXPECT_FALSE(Shown(card + "Ability2"));
    // Alone on its card an item has nothing to be compared with.
    EXPECT_FALSE(Shown(card + "HpLine/Arrow"));
}

TEST_F(ForgeScreensTest, TheDetailPopupShowsTheOddsOfTheNextItemOfItsKind) {
    Item item = Make(Stage::Stage_02, Type::Helmet, "S02_Helmet_1");
    screen->Show(item);
    LevelItemData& era = *catalogue->Era(Stage::Stage_02);
    const ItemCategoryData& category = *era.Category(Type::Helmet);
    const std::string levels = "ForgeDialogs/DetailItem/Window/Levels/";
    // One row per level the next item can have, lowest first, with the chances of every
    // offset that gives it added (at level 1 the negative offsets all give level 1).
    float total = 0;
    // The map does two jobs: its sorted keys give the lowest-first row order, and adding into an
    // existing key merges offsets that end on the same level.
    std::map<int, float> chances;
    // The weights are summed first so that each can be turned into a share of 100, whatever they
    // add up to.
    for (const auto& row : era.probilties) total += float(row.probilty);
    // With LastLvl() at 1, offsets of -2 and 0 both clamp to level 1 and their shares are added,
    // while +2 gives level 3 if maxLvl allows it. The clamp needs maxLvl to be at least 1.
    for (const auto& row : era.probilties)
        chances[std::clamp(category.LastLvl() + row.value, 1, category.maxLvl)] +=
            float(row.probilty) / total * 100;
    // Counts rows, not levels: the popup numbers its rows from 0 without gaps, even if the levels
    // themselves skip a number.
    size_t i = 0;
    for (const auto& [level, chance] : chances) {
        EXPECT_EQ(TextAt(levels + "Row" + std::to_string(i) + "/Name"), " سطح " + std::to_string(level));
        EXPECT_EQ(TextAt(levels + "Row" + std::to_string(i) + "/Chance"), forge_ui::PercentText(chance));
        ++i;
    }
    // Fewer levels than offsets shows that some offsets really were merged. Without this,
    // catalogue data with no overlap would pass the loop above and leave the adding untested.
    EXPECT_LT(chances.size(), era.probilties.size()) << "a new item's offsets meet at level 1";
    EXPECT_FALSE(Shown(levels + "Row" + std::to_string(chances.size())));
    // The ability pool's rows: one per distinct ability, each with a chance.
    const std::string abilities = "ForgeDialogs/DetailItem/Window/Abilities/";
    // The pool is checked only when the upper count is above 1; with catalogue data below that,
    // this part of the test checks nothing.
    if (category.countAbility.second > 1) {
        EXPECT_TRUE(Shown(abilities + "Row0"));
        EXPECT_NE(TextAt(abilities + "Row0/Chance"), "0%");
    }
}

TEST_F(ForgeScreensTest, ACraftStrikesTheAnvilThenOffersTheItemAndEquipFillsTheSlot) {
    SetBalance(Kind::Potk, 5);
    auto* anvil = Find("ForgePage/Anvil").GetComponent<engine::Animator>();
    Press("ForgePage/Craft/CraftButton");
    // One short frame lets the animator take up the strike before its state is read.
    scene->Step(0.02f);
    EXPECT_EQ(anvil->stateName(), "Strike");
    // Accepts either a lit spark or a strike younger than 0.33 s, so the check does not hang on
    // the exact frame in which the spark appears.
    EXPECT_TRUE(Find("ForgePage/Anvil/Spark0").activeSelf() || anvil->stateTime() < 0.33);
    // Long enough for the strike to end and the item to reach the queue.
    Run(1.6);
    // Has to stop the test on failure, since the first queue entry is read below.
    ASSERT_EQ(forge->cashInventory.size(), 1u);
    EXPECT_TRUE(Shown("ForgeDialogs/SellEquipItem"));
    EXPECT_TRUE(Shown("ForgePage/Waiting"));
    EXPECT_FALSE(Shown("ForgePage/Craft"));
    // The part comes from the craft and is not fixed here, so it is read from the queue. Both it
    // and the state of the slot must be taken before Equip is pressed, which changes the queue and
    // the slot.
    const Type part = forge->cashInventory[0].part;
    const bool occupied = forge->Equipped(part) != nullptr;
    Press("ForgeDialogs/SellEquipItem/Window/Equip");
    // Stops here if the slot stayed empty, because the next check dereferences the equipped item.
    ASSERT_TRUE(forge->Equipped(part));
    EXPECT_EQ(TextAt("ForgePage/" + std::string(TypeName(part)) + "/Badge/Title"),
              " سطح " + std::to_string(forge->Equipped(part)->lvl));
    // Over an occupied slot the old item comes back on offer; over an empty one the
    // craft button returns.
    EXPECT_EQ(Shown("ForgeDialogs/SellEquipItem"), occupied);
    EXPECT_EQ(Shown("ForgePage/Craft"), !occupied);
}

TEST_F(ForgeScreensTest, ALongQueueShowsItsFirstTilesAndCountsTheRest) {
    // Levels cycle from 1 to 5. The items go straight into the forge, so the screen is told to
    // redraw by hand afterwards.
    for (int i = 0; i < 200; ++i) forge->AddInentory(Forged(Stage::Stage_01, Type::Helmet, 1 + i % 5));
    screen->ShowCashInventory();
    int tiles = 0;
    // Counts the tiles that are switched on, not the children, so unused tiles may stay in the row
    // as long as they are inactive.
    for (const auto& child : Find("ForgePage/Waiting/Items").children()) tiles += child->activeSelf();
    EXPECT_EQ(tiles, SystemCraftUi::MaxWaitingTiles);
    // The badge gives the length of the whole queue, 200, and not the number left over after the
    // visible tiles.
    EXPECT_EQ(TextAt("ForgePage/Waiting/Offer/Badge/Text"), "200");
    EXPECT_TRUE(Shown("ForgeDialogs/SellEquipItem"));
    // Selling them one by one empties the row and brings the craft button back.
    for (int i = 0; i < 200; ++i) Press("ForgeDialogs/SellEquipItem/Window/" + std::string(forge->Equipped(Type::Helmet) ? "Sell" : "Equip"));
    // The helmet slot starts empty, so the first press equips and nothing comes back on offer; the
    // other 199 presses sell. That makes 200 presses for 200 items, and the button has to be
    // chosen anew on each pass.
    EXPECT_TRUE(forge->cashInventory.empty());
    EXPECT_TRUE(Shown("ForgePage/Craft"));
    EXPECT_FALSE(Shown("ForgePage/Waiting"));
}

TEST_F(ForgeScreensTest, ThePowerChangeShowsInTheColourOfItsDirection) {
    // The expected colours come from the game's own config, so retuning them there needs no change
    // here.
    const Config& config = scene->Statics<GameStartup>().config;
    // The new power comes first and the old one second: 1500 - 1000 gives "+500", while swapped
    // arguments would give "-500".
    screen->ShowChangePower(BigDouble(1500), BigDouble(1000));
    // The figure counts up from the old power and settles on the new one.
    EXPECT_EQ(TextAt("ForgePage/Power/Figure"), "1K");
    // At 0.3 s the count must be under way, and by 0.7 s in total it must have settled. Midway
    // only the two end values are ruled out, so the easing curve can change freely.
    Run(0.3);
    const std::string midway = TextAt("ForgePage/Power/Figure");
    EXPECT_NE(midway, "1K");
    EXPECT_NE(midway, "1.5K");
    Run(0.4);
    EXPECT_EQ(TextAt("ForgePage/Power/Figure"), "1.5K");
    EXPECT_EQ(TextAt("ForgePage/Power/Change/Text"), "+500");
    EXPECT_EQ(Find("ForgePage/Power/Change/Text").GetComponent<engine::Text>()->color.r, config.trueColor.r);
    // From 1500 down to 900 is -600. The change text and its colour are read without stepping a
    // frame, so they must be set in the call itself, unlike the counting figure.
    screen->ShowChangePower(BigDouble(900), BigDouble(1500));
    EXPECT_EQ(TextAt("ForgePage/Power/Change/Text"), "-600");
    EXPECT_EQ(Find("ForgePage/Power/Change/Text").GetComponent<engine::Text>()->color.r, config.falseColor.r);
}

TEST_F(ForgeScreensTest, UpgradePanelNamesTheDroppableErasAndHidesTheRest) {
    Press("ForgePage/UpgradeForge");
    ASSERT_TRUE(Shown("ForgeDialogs/UpgardeForgeUi"));
    const std::string rows = "ForgeDialogs/UpgardeForgeUi/Window/Rows/UpgradeForgeUiItem";
    const ProbilityData& level = *forge->nowProb();
    size_t lastDroppable = 0;
    for (size_t i = 0; i < level.probilties.size(); ++i)
        if (level.probilties[i].probilty != 0) lastDroppable = i;
    for (size_t i = 0; i < level.probilties.size(); ++i) {
        const std::string name = TextAt(rows + std::to_string(i) + "/Name");
        if (i <= lastDroppable)
            EXPECT_EQ(name, level.probilties[i].item->persianName) << i;
        else
            EXPECT_EQ(name, "???") << i;
    }
    // The last era must not be droppable at the starting forge level for this to hold: its icon is
    // then painted solid black, so only the outline shows.
    EXPECT_EQ(Find(rows + std::to_string(level.probilties.size() - 1) + "/Colour/Icon").GetComponent<engine::UiImage>()->color,
              (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(TextAt("ForgeDialogs/UpgardeForgeUi/Window/Head/NowLvl"), " سطح 1");
    EXPECT_EQ(TextAt("ForgeDialogs/UpgardeForgeUi/Window/Head/NextLvl"), " سطح 2");
}

TEST_F(ForgeScreensTest, UpgradeButtonPaysEachStepThenStartsTheWaitWhichSkipOrApplyEnds) {
    // Taken once as a reference and kept: after the upgrade is applied nowProb() moves on to the
    // next level, while this still names the first one.
    ProbilityData& level = *forge->nowProb();
    ASSERT_FALSE(level.priceUpgrade.empty());
    SetBalance(Kind::Coin, 0);
    Press("ForgePage/UpgradeForge");
    auto* upgrade = Find("ForgeDialogs/UpgardeForgeUi/Window/Upgrade").GetComponent<engine::Button>();
    EXPECT_FALSE(upgrade->IsInteractable());  // the first step is not affordable
    SetBalance(Kind::Coin, 1e6);
    // One payment per entry in priceUpgrade. The page button is pressed before each so the panel
    // is shown afresh; before the first pass it had last been opened with no coins.
    for (size_t step = 0; step < level.priceUpgrade.size(); ++step) {
        Press("ForgePage/UpgradeForge");
        Press("ForgeDialogs/UpgardeForgeUi/Window/Upgrade");
    }
    // With every step paid the same button changes its job: the next press starts the wait, and
    // after the wait it applies the upgrade.
    EXPECT_TRUE(level.isMax());
    EXPECT_TRUE(Shown("ForgeDialogs/UpgardeForgeUi/Window/Upgrade/Title"));
    Press("ForgeDialogs/UpgardeForgeUi/Window/Upgrade");  // starts the wait
    EXPECT_TRUE(timer->active);
    EXPECT_TRUE(Shown("ForgeDialogs/UpgardeForgeUi/Window/Skip"));
    EXPECT_FALSE(Shown("ForgeDialogs/UpgardeForgeUi/Window/Upgrade"));
    // Gives the panel a few frames to refresh the countdown; the timer's own text is then read at
    // the same moment, so the two can be equal.
    Run(0.1);
    EXPECT_EQ(TextAt("ForgeDialogs/UpgardeForgeUi/Window/Progress/Track/Text"), timer->TimeRemindStrRtl());
    // Skipping at forge level 1 costs nothing; then the apply button levels the forge up.
    Press("ForgeDialogs/UpgardeForgeUi/Window/Skip");
    EXPECT_TRUE(timer->Ready());
    EXPECT_EQ(TextAt("ForgeDialogs/UpgardeForgeUi/Window/Upgrade/Title"), "اعمال ارتقا");
    Press("ForgeDialogs/UpgardeForgeUi/Window/Upgrade");
    // The index counts from 0 and the shown level from 1, so index 1 is level 2 in both the panel
    // and the page.
    EXPECT_EQ(forge->indexProb, 1);
    EXPECT_EQ(TextAt("ForgeDialogs/UpgardeForgeUi/Window/Head/NowLvl"), " سطح 2");
    EXPECT_EQ(TextAt("ForgePage/UpgradeForge/Text"), " سطح 2");
}

TEST_F(ForgeScreensTest, SkipWithoutEnoughGemsShowsTheBubbleAndChangesNothing) {
    // Index 2 is forge level 3. The first level would not do, because skipping is free there and
    // no gems would be needed.
    forge->indexProb = 2;
    SetBalance(Kind::Gem, 0);
    // Coins are plentiful, so a refusal can only come from the missing gems.
    SetBalance(Kind::Coin, 1e9);
    ProbilityData& level = *forge->nowProb();
    // Setting the paid steps to the full count puts the level where only the wait is left, without
    // pressing through each payment.
    level.indexPrice(static_cast<int32_t>(level.priceUpgrade.size()));
    // No frames are stepped after the start, so only a skip that went through could make the timer
    // ready.
    timer->SetInformation(5000, {});
    timer->StartTimer();
    Press("ForgePage/UpgradeForge");
    Press("ForgeDialogs/UpgardeForgeUi/Window/Skip");
    EXPECT_FALSE(timer->Ready());
    const std::vector<std::string> bubbles = Bubbles();
    // Searches all the bubbles, so another message on screen at the same time does not upset the
    // check.
    EXPECT_NE(std::find(bubbles.begin(), bubbles.end(), "الماس کافی نداری"), bubbles.end());
}

TEST_F(ForgeScreensTest, AtTheLastForgeLevelThePanelOffersNoUpgrade) {
    // Indices start at 0, so the last level is one below the count.
    forge->indexProb = forge->levelCount() - 1;
    Press("ForgePage/UpgradeForge");
    EXPECT_FALSE(Shown("ForgeDialogs/UpgardeForgeUi/Window/Upgrade"));
    EXPECT_FALSE(Shown("ForgeDialogs/UpgardeForgeUi/Window/Skip"));
    EXPECT_FALSE(Shown("ForgeDialogs/UpgardeForgeUi/Window/Progress"));
    // The odds stay readable at the last level; only the controls for going further are gone.
    EXPECT_TRUE(Shown("ForgeDialogs/UpgardeForgeUi/Window/Rows/UpgradeForgeUiItem0"));
}

TEST_F(ForgeScreensTest, TheCountDropDownLocksWhatIsNotReachedAndSavesTheChoice) {
    autoCraft->unlock = {1, 1};
    // Looks at the first number alone: 9-9 fails because 9 > 1, and any lock that starts with 0 or
    // 1 is open.
    autoCraft->chekUnlock = [](Vector2Int lock) { return lock.x <= 1; };  // the fourth count opens at 9-9
    Press("ForgePage/AutoCraft");
    ASSERT_TRUE(Shown("ForgeDialogs/AutoCraftPanel"));
    const std::string drop = "ForgeDialogs/AutoCraftPanel/Window/Count/DropDown";
    EXPECT_EQ(TextAt(drop + "/Open/Title"), "1");
    Press(drop + "/Open");
    EXPECT_TRUE(Shown(drop + "/List"));
    // Items are numbered from 0, so DropDownItem2 is the third count and still open, while
    // DropDownItem3 is the fourth and locked.
    EXPECT_TRUE(Find(drop + "/List/DropDownItem2").GetComponent<engine::Button>()->IsInteractable());
    EXPECT_FALSE(Find(drop + "/List/DropDownItem3").GetComponent<engine::Button>()->IsInteractable());
    EXPECT_EQ(TextAt(drop + "/List/DropDownItem3/Lock/Text"), " دسترسی 9-9");
    Press(drop + "/List/DropDownItem1");
    EXPECT_FALSE(Shown(drop + "/List"));
    // Item 1 is the second entry and stands for a count of 2. The one choice must reach the mode,
    // the drop-down title, the craft button and the saved value.
    EXPECT_EQ(static_cast<int>(autoCraft->countMakeItem), 2);
    EXPECT_EQ(TextAt(drop + "/Open/Title"), "2");
    EXPECT_EQ(TextAt("ForgePage/Craft/CraftButton/Count"), "×2");
    // The fallback of 0 differs from the choice, so a value that was never written fails here.
    EXPECT_EQ(secure->GetInt(AutoCraft::CountMakeKey, 0), 2);
}

TEST_F(ForgeScreensTest, EraSwitchesAndTheKeepBetterRuleReachTheAutoMode) {
    autoCraft->unlock = {1, 1};
    Press("ForgePage/AutoCraft");
    const std::string row = "ForgeDialogs/AutoCraftPanel/Window/Rows/UpgradeForgeUiItemToggle";
    // Only eras that can drop at this level have a switch.
    size_t droppable = 0;
    // Adds one for each era with a chance. Using that count as an index limit below works because
    // the eras that cannot drop come last: with 2 droppable, rows 0 and 1 show and the rest are
    // hidden.
    for (const auto& r : forge->nowProb()->probilties) droppable += r.probilty != 0;
    for (size_t i = 0; i < size_t(ItemCategoryData::StageCount); ++i)
        EXPECT_EQ(Shown(row + std::to_string(i)), i < droppable) << i;
    auto* eraSwitch = Find(row + "0/Toggle").GetComponent<engine::Toggle>();
    EXPECT_TRUE(eraSwitch->isOn());
    // Set through the toggle and read back from the mode, so the link between the two is what gets
    // tested.
    eraSwitch->SetIsOn(false);
    EXPECT_FALSE(autoCraft->SaveItem(Stage::Stage_01));
    auto* keep = Find("ForgeDialogs/AutoCraftPanel/Window/KeepBetter/Toggle").GetComponent<engine::Toggle>();
    keep->SetIsOn(true);
    EXPECT_TRUE(autoCraft->keepBetter);
    // Start: on, a craft at once, the panel closed; the door's gear turns while it runs.
    SetBalance(Kind::Potk, 5);
    Press("ForgeDialogs/AutoCraftPanel/Window/Active");
    EXPECT_TRUE(autoCraft->active);
    EXPECT_FALSE(Shown("ForgeDialogs/AutoCraftPanel"));
    EXPECT_TRUE(Shown("ForgePage/AutoCraft/Running"));
    // The panel is already closed here, but its button text must have changed to the wording for
    // switching the running mode off.
    EXPECT_EQ(TextAt("ForgeDialogs/AutoCraftPanel/Window/Active/Text"), "غیر فعال");
}

TEST_F(ForgeScreensTest, TheNamedBarShowsItsShareAsFiguresOrPercent) {
    // The bar is driven directly, with no upgrade panel opened, so nothing else writes to it
    // between the calls.
    auto& bar = *Find("ForgeDialogs/UpgardeForgeUi/Window/Progress").GetComponent<ProgesbarByNameUI>();
    auto& fill = *Find("ForgeDialogs/UpgardeForgeUi/Window/Progress/Track/Fill").GetComponent<engine::UiImage>();
    bar.Show("پرداخت", 3, 4);
    EXPECT_EQ(TextAt("ForgeDialogs/UpgardeForgeUi/Window/Progress/Track/Text"), "3/4");
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.75f);
    bar.Show("", 1, 4);  // an empty name keeps the one shown
    EXPECT_EQ(TextAt("ForgeDialogs/UpgardeForgeUi/Window/Progress/Name"), "پرداخت");
    // Takes a share from 0 to 1: 0.456 is rounded to 46% in the text, while the fill keeps the
    // exact value. Unlike Show(), an empty name here is written as it is and clears the old one.
    bar.Show_2("", 0.456f);
    EXPECT_EQ(TextAt("ForgeDialogs/UpgardeForgeUi/Window/Progress/Track/Text"), "46%")
        << "percent is written one way everywhere";
    EXPECT_EQ(TextAt("ForgeDialogs/UpgardeForgeUi/Window/Progress/Name"), "");
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.456f);
}

}  // namespace
}  // namespace forge_ui_test
