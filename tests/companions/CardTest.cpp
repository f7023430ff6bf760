/*
 * Tests drawing, paying for and levelling cards, and the totals they add up to. The formula and
 * row tests call plain functions; the others run a CardController in the companions fixture's
 * scene with a single card to draw. The controller is created after the fixture's own first step,
 * so those tests step once more before Init, and a purchase needs further steps before its cards
 * arrive.
 */
#include <gtest/gtest.h>

#include "companions/CardController.h"
#include "companions/CardInfo.h"
#include "companions/CompanionsFixture.h"

namespace companions_test {
namespace {

// The value at level 1 equals a: a card made with 1.05 brings its total to 1.05 once unlocked.
CardData Card(const std::string& name, CardData::Ability ability, float a) {
    CardData card;
    card.assetName = name;
    card.ability = ability;
    card.value = {false, a, 0.05f, -1, false};
    return card;
}

class Cards : public CompanionsFixture {
protected:
    void SetUp() override {
        CompanionsFixture::SetUp();
        auto scope = scene->Construct();
        // Bare items: the page is not looked at here.
        scene->RegisterPrefab(
            CardShower::PrefabName, [](engine::Scene& s, engine::GameObject* parent) -> engine::GameObject& {
                engine::GameObject& item = parent ? parent->CreateChild("Card") : s.CreateObject("Card");
                item.AddComponent<CardShower>();
                return item;
            });
        cards = &scene->CreateObject("Cards").AddComponent<CardController>();
        // Both pools build their items from the prefab registered above, so its name must match in
        // both.
        cards->poolShower.template_ = cards->poolGiveCard.template_ = CardShower::PrefabName;
        CardContent content;
        content.cards = {Card("Shield", CardData::Ability::Hp, 1.05f)};
        // One row holding card 0 with the whole weight: whatever number is drawn, the result is
        // Shield, which makes the counts below exact.
        content.posibilties = {{{0}, 100}};
        content.price_1 = Currency(Kind::Gem, BigDouble(1.0));
        content.price_10 = Currency(Kind::Gem, BigDouble(10.0));
        cards->SetContent(content);
    }
    CardController* cards = nullptr;
};

TEST(CardDraw, RowsOfEightyAndTwentyShareTenThousandDraws) {
    const std::vector<int> weights{8000, 2000};
    EXPECT_EQ(CardController::RowOf(weights, 0), 0u);
    // The upper bound of a row is inclusive: 8000 still belongs to row 0 and 8001 is the first
    // draw of row 1.
    EXPECT_EQ(CardController::RowOf(weights, 8000), 0u) << "row 0 owns 0 ... 8000";
    EXPECT_EQ(CardController::RowOf(weights, 8001), 1u);
    EXPECT_EQ(CardController::RowOf(weights, 9999), 1u);
    EXPECT_EQ(CardController::RowOf({0, 100}, 0), 0u) << "a zero row only as row 0 with r = 0";
}

TEST(CardDraw, TheLevelFormulaAtItsDefaultsNeedsTheLevel) {
    const CardData::Formule need;
    for (int lvl : {1, 2, 5}) EXPECT_EQ(need.Value(lvl), float(lvl));
    const CardData::Formule geometric{true, 2, 3, 0, false};
    // The geometric form multiplies by a power of the level: 2 * 3^2 = 18.
    EXPECT_EQ(geometric.Value(2), 18);
    EXPECT_EQ(CardData::Formule::RoundUp(2.1f), 3);
    EXPECT_EQ(CardData::Formule::RoundUp(2.f), 2);
    // 0.0505 becomes 0.050 and the trailing zero is dropped.
    EXPECT_EQ(ThreeDecimals(0.0505), "0.05");
    EXPECT_EQ(ThreeDecimals(1.0625), "1.062") << "halves to even";
}

TEST_F(Cards, BuyingTenOfOneCardUnlocksItOnceAndAddsNineCopies) {
    Steps(1);
    cards->Init();
    const BigDouble gems = Balance(Kind::Gem);
    cards->Buy_10();
    cards->Buy_10();  // ignored while the pack is drawn
    Steps(150);
    CardData& card = cards->cards[0];
    EXPECT_EQ(card.level(), 1);
    EXPECT_EQ(card.count(), 10);
    // Ten gems are gone, not twenty: the second call neither paid nor drew.
    EXPECT_EQ(Balance(Kind::Gem), gems - BigDouble(10.0));
    SavePoint();
    EXPECT_EQ(blob.GetInt("Shield_Value", 0), 10) << "kept in the save blob";
    // A fresh card levels at once and then needs two.
    EXPECT_TRUE(card.avalible(cards->level));
    card.Upgrade(cards->level);
    EXPECT_EQ(card.level(), 2);
    // The step from level 1 used up one copy, 10 - 1 = 9.
    EXPECT_EQ(card.count(), 9);
}

TEST_F(Cards, TotalsAddEachUnlockedCardsValueAboveOne) {
    Steps(1);
    cards->Init();
    // The reference is taken once and read again after each CalculateParam, so the controller has
    // to update this same object rather than replace it.
    const CardController::Totals& totals = CardController::totals(*scene);
    EXPECT_EQ(totals.hp, BigDouble(1.0));
    EXPECT_EQ(totals.damage, BigDouble(1.0));
    int changed = 0;
    cards->totalsChanged = [&] { ++changed; };
    cards->cards[0].Unlock();
    cards->CalculateParam();
    // Totals start at 1 and take the part above one: 1 + (1.05 - 1). The card's value is a float,
    // so the match is near and not exact.
    EXPECT_NEAR(totals.hp.ToDouble(), 1.05, 1e-6);
    EXPECT_EQ(totals.damage, BigDouble(1.0));
    EXPECT_EQ(changed, 1);
    cards->CalculateParam();
    EXPECT_EQ(changed, 1) << "told only of a change";
}

TEST_F(Cards, APackThatCannotBePaidDrawsNothing) {
    // Spends the entire balance, so that even the price of one gem cannot be met.
    Currency(Kind::Gem, Balance(Kind::Gem)).Use("", "");
    Steps(1);
    cards->Init();
    cards->Buy_1();
    Steps(50);
    EXPECT_TRUE(cards->cards[0].Lock());
}

}  // namespace
}  // namespace companions_test
