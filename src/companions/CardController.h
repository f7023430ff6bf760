#pragma once
#include <functional>
#include <vector>

#include "companions/CardContent.h"
#include "companions/CardData.h"
#include "companions/CardShower.h"
#include "core/ObjectPool.h"
#include "frame/StateBase.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/numeric/BigDouble.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class CardInfo;
class UiKit;

/// The card page: buys packs of 1 and 10 (each draw unlocks a new card or adds a copy,
/// shown in the draw panel), lists the unlocked cards, levels them up in the detail popup
/// and sums them into the two overall multipliers, health and damage, which the hero's
/// totals take. Card copies and levels live in the save blob. It is the game's card
/// manager from start-up (GameStartup's CardController, initialised there).
class CardController : public StateBase {
public:
    /// The overall multipliers (static in the game, per scene here).
    struct Totals {
        BigDouble hp = BigDouble(1.0);
        BigDouble damage = BigDouble(1.0);
    };
    static Totals& totals(engine::Scene& scene) { return scene.Statics<Totals>(); }

    std::vector<CardContent::Posibilty> posibilties;
    CardData::Formule level;
    std::vector<CardData> cards;
    Korvel::Tool::ObjectPool::ObjectPool<CardShower> poolShower, poolGiveCard;
    Korvel::system::Currency::CurrencyNeeded price_1, price_10;

    engine::Ref<engine::GameObject> root;
    engine::Ref<CardInfo> cardInfo;
    engine::Ref<engine::Button> buy1_btn, buy10_btn, closeGive_btn;
    engine::Ref<engine::Text> price1_txt, price10_txt, damage_txt, hp_txt;
    engine::Ref<engine::GameObject> giveShower_Panel, placeholder;
    /// Told whenever the totals change (the hero is rebuilt with them).
    std::function<void()> totalsChanged;

    void SetContent(const CardContent& content);
    /// Once at start-up: the pools, the totals, the page hidden.
    void Init();
    void UpdateAction(State state) override;
    void Show();
    void Hide();
    /// Lists the unlocked cards again (after an upgrade).
    void ShowPage();
    void ShowCard(CardData& data);
    void Buy_1();
    void Buy_10();
    /// `count` draws, shown one after the other in the draw panel.
    engine::Routine AddCard(int count);
    /// The draw of one card (rows weighted by value x 100); null without cards.
    CardData* RandomCard();
    /// The row a whole number `r` in [0, total) falls in: the first where r minus the
    /// weights so far reaches 0 or below.
    static size_t RowOf(const std::vector<int>& weights, int r);
    void CalculateParam();
    /// Unlocked cards in page order.
    std::vector<CardData*> Unlocked();
    bool drawing() const { return drawing_ != 0; }

    /// Builds the page into the card page's content (`content`) and the popups into
    /// `dialogs`, and the CardController on `content`'s object.
    static CardController& Build(engine::GameObject& pageRoot, engine::GameObject& content,
                                 engine::GameObject& dialogs, const UiKit& kit);

    void Awake() override;
    void OnDestroy() override;

private:
    void Buy(const Korvel::system::Currency::CurrencyNeeded& price, const char* item, int count);
    engine::RoutineId drawing_ = 0;
};
