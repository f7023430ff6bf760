/*
 * Runs the card page over one list of cards: it restores their saved state, draws new copies from
 * weighted rows and sums the unlocked cards into the two overall multipliers. SetContent has to
 * come before Awake, which reads the save into the cards already in the list. A purchase goes from
 * Buy into the AddCard routine, which changes the cards one by one, then refreshes page and totals
 * through Show and asks for a save. The detail popup keeps a pointer into the card list, so the
 * list must not be resized or replaced while that pointer is in use.
 */
#include "companions/CardController.h"

#include <algorithm>

#include "companions/CardInfo.h"
#include "companions/CardShower.h"
#include "core/ISaveBlob.h"
#include "economy/currency/BigDoubleExtensions.h"
#include "frame/GameManager.h"
#include "frame/SavePipeline.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void CardController::SetContent(const CardContent& content) {
    cards = content.cards;
    posibilties = content.posibilties;
    level = content.level;
    price_1 = content.price_1;
    price_10 = content.price_10;
}

void CardController::Awake() {
    Korvel::ISaveBlob* blob = scene().Service<Korvel::ISaveBlob>();
    for (CardData& card : cards) card.Read(blob);
    // The callback captures this, so OnDestroy has to remove the section before the controller
    // goes away.
    SavePipeline::Of(scene()).Add(*this, {.name = "cards", .write = [this](const SaveTargets& targets) {
                                              if (!targets.blob) return;
                                              for (const CardData& card : cards) card.Write(*targets.blob);
                                          }});
}

void CardController::OnDestroy() {
    SavePipeline::Of(scene()).Remove(*this);
}

void CardController::Init() {
    poolShower.Init();
    CalculateParam();
    Hide();
    poolGiveCard.Init();
    if (giveShower_Panel) giveShower_Panel->SetActive(false);
}

void CardController::UpdateAction(State state) {
    // Setting leaves the page as it stands, shown or hidden.
    if (state == State::Setting) return;
    if (state == State::Card)
        Show();
    else
        Hide();
}

void CardController::Show() {
    if (root) root->SetActive(true);
    if (placeholder) placeholder->SetActive(false);
    ShowPage();
    if (buy1_btn) buy1_btn->SetInteractable(price_1.Available());
    if (buy10_btn) buy10_btn->SetInteractable(price_10.Available());
    if (price1_txt) price1_txt->SetText(price_1.count.ToString());
    if (price10_txt) price10_txt->SetText(price_10.count.ToString());
    CalculateParam();
}

void CardController::ShowPage() {
    poolShower.HideAll();
    int order = 0;
    for (CardData* card : Unlocked()) {
        CardShower* item = poolShower.EmptyObject();
        if (!item) break;
        item->Show(*card, level.Value(card->level()), false);
        item->gameObject().SetSiblingIndex(order++);
        // The handler holds a Ref and tests it, so a click that arrives after the controller is
        // gone does nothing.
        const engine::Ref<CardController> self(this);
        item->onClick = [self](CardData& data) {
            if (self) self->ShowCard(data);
        };
    }
}

void CardController::Hide() {
    if (root) root->SetActive(false);
    if (cardInfo) cardInfo->Hide();
}

void CardController::ShowCard(CardData& data) {
    if (cardInfo) cardInfo->Show(data);
}

std::vector<CardData*> CardController::Unlocked() {
    std::vector<CardData*> out;
    for (CardData& card : cards)
        if (!card.Lock()) out.push_back(&card);
    return out;
}

// The order of the test matters: drawing_ comes first, so a click during a draw never reaches Use
// and costs nothing.
void CardController::Buy(const Korvel::system::Currency::CurrencyNeeded& price, const char* item, int count) {
    // One pack at a time: the draw panel shows a single pack.
    if (drawing_ || !price.Use("Card", item)) return;
    drawing_ = StartRoutine(AddCard(count));
    SavePipeline::Of(scene()).Moment(SaveMoment::Purchase);
}

void CardController::Buy_1() {
    Buy(price_1, "Buy_01", 1);
}

void CardController::Buy_10() {
    Buy(price_10, "Buy_10", 10);
}

// The cards come with a pause after each, half a second for a new one and a tenth for a copy, so
// ten copies take about one second. The close button stays hidden until the last card is out.
engine::Routine CardController::AddCard(int count) {
    if (giveShower_Panel) giveShower_Panel->SetActive(true);
    if (closeGive_btn) closeGive_btn->gameObject().SetActive(false);
    poolGiveCard.HideAll();
    for (int i = 0; i < count; ++i) {
        CardData* card = RandomCard();
        if (!card) break;
        // Taken before the card changes, since Unlock and Add both make Lock() false; the item's
        // look and the length of the pause still need the old answer.
        const bool isNew = card->Lock();
        if (isNew)
            card->Unlock();
        else
            card->Add();
        if (CardShower* shown = poolGiveCard.EmptyObject()) {
            shown->Show(*card, level.Value(card->level()), isNew);
            shown->gameObject().SetAsLastSibling();
        }
        co_await engine::WaitForSeconds{isNew ? 0.5f : 0.1f};
    }
    if (closeGive_btn) closeGive_btn->gameObject().SetActive(true);
    drawing_ = 0;
    // Lists newly unlocked cards, tests both prices again after the payment and recomputes the
    // totals.
    Show();
    GameManager::SaveData();
}

// Takes the weights off r one by one. With weights 7000, 2500 and 500, r = 7000 leaves exactly 0
// and gives row 0, r = 7001 gives row 1, and r = 9600 passes 2600 and 100 before going negative in
// row 2. An r beyond the sum ends in the last row.
size_t CardController::RowOf(const std::vector<int>& weights, int r) {
    for (size_t i = 0; i < weights.size(); ++i) {
        r -= weights[i];
        if (r <= 0) return i;
    }
    return weights.empty() ? 0 : weights.size() - 1;
}

// Draws in two steps: a row by weight, then a card of that row with equal chances. Four cards in a
// row therefore share its chance by quarters, so adding a card to a row makes its neighbours
// rarer.
CardData* CardController::RandomCard() {
    std::vector<int> weights;
    int total = 0;
    for (const CardContent::Posibilty& row : posibilties) {
        weights.push_back(int(row.value * 100));
        total += weights.back();
    }
    if (weights.empty()) return nullptr;
    const int r = total > 0 ? random().Range(0, total) : 0;
    const CardContent::Posibilty& row = posibilties[RowOf(weights, r)];
    if (row.cards.empty()) return nullptr;
    const size_t index = row.cards[size_t(random().Range(0, int(row.cards.size())))];
    return index < cards.size() ? &cards[index] : nullptr;
}

void CardController::CalculateParam() {
    Totals& sums = totals(scene());
    const Totals before = sums;
    sums = Totals{};
    // Each card adds what its multiplier has above 1 to a sum that starts at 1: two damage cards
    // of 1.05 and 1.1 give 1.15, not the product 1.155.
    for (CardData* card : Unlocked()) {
        BigDouble& total = card->ability == CardData::Ability::Damage ? sums.damage : sums.hp;
        total += BigDouble(double(card->nowValue()) - 1.0);
    }
    if (damage_txt) damage_txt->SetText("×" + FormatCash(sums.damage));
    if (hp_txt) hp_txt->SetText("×" + FormatCash(sums.hp));
    // Show recomputes the totals whenever the page opens, so the comparison with the old sums
    // spares the listener calls without a change.
    if ((sums.hp != before.hp || sums.damage != before.damage) && totalsChanged) totalsChanged();
}
