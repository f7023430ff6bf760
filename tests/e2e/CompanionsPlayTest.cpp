/*
 * Plays the companion screens by tapping their buttons in one running game, then checks what
 * reaches the battle. The steps build on each other: a power is bought, equipped and left to fire
 * by itself, then a second one is equipped and its damage numbers are watched, and last a card is
 * unlocked and the hero's health compared. Log lines and the popup hook serve as the probes.
 */
#include <gtest/gtest.h>

#include "battle/BattleEffects.h"
#include "battle/Characater.h"
#include "battle/FriendManager.h"
#include "companions/CardController.h"
#include "companions/PowerUpManager.h"
#include "e2e/GameFixture.h"
#include "economy/currency/BigDoubleExtensions.h"
#include "economy/currency/CurrencyManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace {

using CompanionsPlay = GameFixture;

TEST_F(CompanionsPlay, SummonEquipAndFightWithPowersFiringOnTheirCooldowns) {
    Seconds(1);
    auto* currencies = Korvel::system::Currency::CurrencyManager::Instance();
    ASSERT_NE(currencies, nullptr);
    currencies->AddCurrency(
        Korvel::system::Currency::CurrencyNeeded(Korvel::SpecialData::NameCurrency::Book, 100), "", "");
    ASSERT_TRUE(Tap("Canvas/MainMenu/PowerUpHud/Powers"));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Tap("Canvas/CompanionDialogs/PowerUpUi/Window/Buy"));
    ASSERT_TRUE(Tap("Canvas/CompanionDialogs/PowerUpUi/Window/Collection/PowerUpUiItem0/Back"));
    ASSERT_TRUE(Tap("Canvas/CompanionDialogs/PowerUpDetailPanel/Window/Equip"));
    PowerUpManager* powers = PowerUpManager::Instance();
    ASSERT_NE(powers, nullptr);
    ASSERT_EQ(powers->SellectedPowerUps().size(), 1u);
    const Characater* hero = scene().FindObjectOfType<FriendManager>(true)->character.get();
    ASSERT_NE(hero, nullptr);
    const BigDouble bonusHp = powers->SellectedPowerUps()[0]->_data->Hp();
    EXPECT_GT(bonusHp, BigDouble(0.0));

    ASSERT_TRUE(Tap("Canvas/CompanionDialogs/PowerUpUi/Window/TitleBand/Close"));
    ASSERT_TRUE(Tap("Canvas/MainMenu/PowerUpHud/Auto"));
    int fired = 0;
    // The listener holds a reference to the local counter, so it has to be removed before the test
    // returns; no ASSERT may stand in between.
    const int listener = engine::Log::AddListener([&](engine::LogLevel, std::string_view line) {
        if (line.starts_with("Fire_")) ++fired;
    });
    Seconds(40);
    engine::Log::RemoveListener(listener);
    // One firing would not show that the cooldown starts again, hence at least two.
    EXPECT_GE(fired, 2) << "the power fired on its own, cooldown after cooldown";

    // The hero's Skill_Damage bonus raises the hit-all power's damage numbers.
    PowerUpManager::PW* thunder = powers->Find("PW_Thunder");
    ASSERT_NE(thunder, nullptr);
    // Makes sure of one copy whatever the four purchases brought.
    if (thunder->_data->Count() == 0 && thunder->_data->Lvl() == 0) thunder->_data->Add(1);
    ASSERT_TRUE(Tap("Canvas/MainMenu/PowerUpHud/Powers"));
    // Item names carry the position in PowerUps(). The search compares addresses, so it ends only
    // because Find points into that same container.
    size_t index = 0;
    while (&powers->PowerUps()[index] != thunder) ++index;
    ASSERT_TRUE(Tap("Canvas/CompanionDialogs/PowerUpUi/Window/Collection/PowerUpUiItem" + std::to_string(index) + "/Back"));
    ASSERT_TRUE(Tap("Canvas/CompanionDialogs/PowerUpDetailPanel/Window/Equip"));
    ASSERT_TRUE(thunder->_isSellected);
    ASSERT_TRUE(Tap("Canvas/CompanionDialogs/PowerUpUi/Window/TitleBand/Close"));
    Characater* fighter = scene().FindObjectOfType<FriendManager>(true)->character.get();
    fighter->passives[size_t(ItemCategoryData::Ability::Skill_Damage)].value = 100;
    const PowerUpTemplate& effect = thunder->_data->_pw;
    // A bonus of 100 is expected to double the damage: 50 would show as 100. The popup passes
    // text, so the expected number is formatted too.
    const std::string raised = FormatCashInt(effect._damage.Value(effect._lvl) * BigDouble(2.0));
    bool shown = false;
    auto& popups = scene().Statics<BattleEffects>().showText;
    const auto previous = popups;
    // Forwards to the earlier hook, so popups still appear while being watched.
    popups = [&](int type, engine::Vec2 at, const std::string& value, bool critical) {
        shown = shown || value == raised;
        if (previous) previous(type, at, value, critical);
    };
    Seconds(30);
    // Put back before the locals captured by reference go away.
    popups = previous;
    EXPECT_TRUE(shown) << "a damage number of " << raised;

    // The cards' totals reach the hero: a card's health multiplier raises its maximum.
    CardController* cards = scene().FindObjectOfType<CardController>(true);
    ASSERT_NE(cards, nullptr);
    const BigDouble before = hero->hp;
    for (CardData& card : cards->cards)
        if (card.ability == CardData::Ability::Hp) {
            card.Unlock();
            break;
        }
    cards->CalculateParam();
    Frames(2);
    const CardController::Totals& totals = CardController::totals(scene());
    // With a total of 1 the next check would pass without any bonus applied.
    EXPECT_GT(totals.hp, BigDouble(1.0));
    // The tolerance is relative: from 1000 health and a total of 1.5, 1500 is expected within
    // 0.001.
    EXPECT_NEAR(hero->hp.ToDouble(), (before * totals.hp).ToDouble(), before.ToDouble() * 1e-6);
}

}  // namespace
