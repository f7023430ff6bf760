/*
 * Draws the forge level-up dialog and picks the one action it offers. Show is the single redraw:
 * it stores the forge, refills the pooled era rows, then looks at the forge's top level, its timer
 * and the paid steps, in that order, to choose which button is visible and what a press calls.
 * Upgrade, apply and skip presses are forwarded to the forge and redraw nothing themselves. While
 * the skip button is visible, FixedUpdate repaints the countdown and goes back to Show when the
 * timer finishes. Build lays out the widgets and fills the references that the other methods test
 * for null.
 */
#include "forge/ui/UpgardeForgeUi.h"

#include "economy/currency/CurrencyNeeded.h"
#include "economy/reward/CurrencyGroupShower.h"
#include "economy/timer/TimerFunc.h"
#include "forge/catalogue/ProbilityData.h"
#include "forge/craft/ForgeOdds.h"
#include "forge/craft/SystemCraft.h"
#include "forge/ui/ForgeWidgets.h"
#include "forge/ui/ProgesbarByNameUI.h"
#include "frame/Guide.h"
#include "frame/kit/UiKit.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

// Accepts null, so Show can switch widgets without testing them first.
void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}

}  // namespace

void UpgardeForgeUi::Awake() {
    progesbarsPool.Init();
    if (price) price->Init();
    if (skipPrice) skipPrice->Init();
}

// Replaces whatever the button did before. The upgrade button alternates between Upgrade and
// AddUpgrade from one Show to the next, and without the Clear a single press would run both. The
// listener keeps a Ref to the panel and tests it before the call.
void UpgardeForgeUi::Rewire(engine::Button* button, void (UpgardeForgeUi::*action)()) {
    if (!button) return;
    button->onClick.Clear();
    button->onClick.Add([self = engine::Ref<UpgardeForgeUi>(this), action] {
        if (self) (self.get()->*action)();
    });
}

// May be called again on an open panel, as FixedUpdate does. The cases return early, so their
// order matters: top level first, then an active timer, and payment only when neither applies.
void UpgardeForgeUi::Show(SystemCraft& systemCraft, bool animation) {
    systemCraft_ = &systemCraft;
    progesbarsPool.HideAll();
    if (root) root->SetActive(true);
    // Emptied together with the pool, so that Animation shakes only rows filled by this call.
    cashItems.clear();
    // indexProb counts from zero while the player's levels count from one: index 0 reads as level
    // 1 here and level 2 in the next heading.
    if (nowLvl_txt) nowLvl_txt->SetText(" سطح " + std::to_string(systemCraft.indexProb + 1));
    if (nextLvl_txt) nextLvl_txt->SetText(" سطح " + std::to_string(systemCraft.indexProb + 2));
    ProbilityData* now = systemCraft.nowProb();
    if (!now) return;
    ProbilityData* next = systemCraft.nextProb();
    // Counts drawn rows only. If the second of three entries has no era, the other two get sibling
    // indices 0 and 1, which keeps the column in table order whichever objects the pool hands out.
    int order = 0;
    for (const ForgeOdds::EraRow& row : ForgeOdds::Eras(*now, next)) {
        if (!row.era) continue;
        UpgradeForgeUiItem* item = progesbarsPool.EmptyObject();
        if (!item) break;
        item->Show(*row.era, row.now, row.next, row.revealed);
        item->gameObject().SetSiblingIndex(order++);
        cashItems.emplace_back(item);
    }
    // A run still in progress is stopped first, or two routines would shake the same rows out of
    // step. A Show without animation leaves a running one alone.
    if (animation) {
        StopRoutine(animation_);
        animation_ = StartRoutine(Animation());
    }
    // The bar starts on the payment progress; the waiting branch below overwrites it with the
    // countdown, and the top level hides it.
    if (progesbar) progesbar->Show_2("", now->scaleUpgarde());
    Rewire(skip_btn.get(), &UpgardeForgeUi::Skip);
    Rewire(close_btn.get(), &UpgardeForgeUi::Hide);

    // Nothing is left to buy, so both buttons go. The next-level heading was already written above
    // and has to be blanked again.
    if (systemCraft.IsMax()) {
        SetShown(upgrade_btn.get(), false);
        SetShown(skip_btn.get(), false);
        if (progesbar) progesbar->Hide();
        if (nextLvl_txt) nextLvl_txt->SetText("");
        return;
    }
    Korvel::Tool::Timer::TimerFunc* timer = systemCraft.timerFunc.get();
    // Active covers both a wait still running and one that has finished but is not yet applied;
    // Ready tells the two apart.
    if (timer && timer->active) {
        if (timer->Ready()) {
            SetShown(upgrade_btn.get(), true);
            SetShown(skip_btn.get(), false);
            if (titleUpgrade_txt) titleUpgrade_txt->SetText("اعمال ارتقا");
            SetShown(price.get(), false);
            SetShown(titleUpgrade_txt.get(), true);
            if (upgrade_btn) upgrade_btn->SetInteractable(true);
            Rewire(upgrade_btn.get(), &UpgardeForgeUi::AddUpgrade);
        } else {
            SetShown(upgrade_btn.get(), false);
            SetShown(skip_btn.get(), true);
            if (skipPrice) skipPrice->Show(systemCraft.SkipPrice());
            if (progesbar) progesbar->ShowText(timer->TimeRemindStrRtl(), timer->scale());
        }
        return;
    }
    if (titleUpgrade_txt) titleUpgrade_txt->SetText("ارتقا");
    Rewire(upgrade_btn.get(), &UpgardeForgeUi::Upgrade);
    // No step is left to pay at this level, so the button shows its title instead of a price. The
    // press still goes to Upgrade, and the forge decides what it does.
    if (now->isMax()) {
        SetShown(price.get(), false);
        if (upgrade_btn) upgrade_btn->SetInteractable(true);
        SetShown(titleUpgrade_txt.get(), true);
    } else {
        const Korvel::system::Currency::CurrencyNeeded step = now->nowPriceUpgrade();
        SetShown(price.get(), true);
        if (price) price->Show(step);
        // An unaffordable step disables the button, unlike the skip button, which stays pressable
        // and explains the shortage.
        if (upgrade_btn) upgrade_btn->SetInteractable(step.Available());
        // Title and price fill the same button face, so wherever the button is shown exactly one
        // of them is visible.
        SetShown(titleUpgrade_txt.get(), false);
    }
    SetShown(upgrade_btn.get(), true);
    SetShown(skip_btn.get(), false);
}

// The visible skip button is the sign that a wait is being shown. Testing activeInHierarchy also
// stops the work when a parent is hidden, and systemCraft_ is null until the first Show.
void UpgardeForgeUi::FixedUpdate() {
    if (!skip_btn || !skip_btn->gameObject().activeInHierarchy() || !systemCraft_) return;
    Korvel::Tool::Timer::TimerFunc* timer = systemCraft_->timerFunc.get();
    if (!timer) return;
    if (progesbar) progesbar->ShowText(timer->TimeRemindStrRtl(), timer->scale());
    if (skipPrice) skipPrice->Show(systemCraft_->SkipPrice());
    // Once the timer is Ready, Show hides the skip button, which closes the gate above, so the
    // redraw is not repeated on later ticks. It passes false so the rows do not shake again.
    if (timer->IsEnd() || timer->Ready()) Show(*systemCraft_, false);
}

// Shakes the rows one after another: row i starts about 0.05 + 0.25 * i seconds in, so the fourth
// row starts at 0.8 s.
engine::Routine UpgardeForgeUi::Animation() {
    if (txtAni) txtAni->SetTrigger("Show");
    co_await engine::WaitForSeconds{0.05f};
    // Goes by index and reads the size again after each wait, because a Show without animation can
    // clear and refill cashItems meanwhile; an iterator would not survive that.
    for (size_t i = 0; i < cashItems.size(); ++i) {
        if (UpgradeForgeUiItem* row = cashItems[i].get()) row->Shake();
        co_await engine::WaitForSeconds{0.25f};
    }
    // Back to the idle value, so a later Show does not try to stop a routine that has already
    // ended.
    animation_ = 0;
}

void UpgardeForgeUi::Upgrade() {
    if (systemCraft_) systemCraft_->Upgrade();
}

void UpgardeForgeUi::AddUpgrade() {
    if (systemCraft_) systemCraft_->LvlUp();
}

// The price is asked for again at the press rather than taken from the label. When it is not
// affordable the forge is not called, and the bubble appears at the skip button.
void UpgardeForgeUi::Skip() {
    if (!systemCraft_) return;
    if (systemCraft_->SkipPrice().Available()) {
        systemCraft_->Skip();
        return;
    }
    if (Guide* guide = Guide::Instance())
        guide->Show("الماس کافی نداری", skip_btn ? skip_btn->transform().position() : engine::Vec3{});
}

// Only visibility changes: the forge reference and the rows stay until the next Show.
void UpgardeForgeUi::Hide() {
    if (root) root->SetActive(false);
}

UpgardeForgeUi& UpgardeForgeUi::Build(engine::GameObject& parent, const UiKit& kit) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float spacing = theme.Size("spacing");
    const float buttonHeight = theme.Size("buttonHeight");
    const float width = theme.Size("forgeDialogWidth");
    const float inner = width - 2 * pad;
    const float headHeight = theme.Size("textNormal") * 1.6f;
    const float rowsHeight = UpgradeForgeUiItem::RowsHeight(kit);
    const float barHeight = 100;
    // Adds up the same blocks and gaps that y steps through below, plus the button row at the
    // bottom. A block added or resized in one place must be matched in the other.
    const float height = pad + buttonHeight + spacing + headHeight + spacing + rowsHeight + 2 * spacing + barHeight +
                         2 * spacing + buttonHeight + pad;

    forge_ui::Dialog dialog = forge_ui::MakeDialog(kit, parent, "UpgardeForgeUi", {width, height}, "ارتقای کوره");
    auto& panel = dialog.root->AddComponent<UpgardeForgeUi>();
    engine::GameObject& window = *dialog.window;
    float y = -(pad + buttonHeight + spacing);

    // The column heads: the era at the right, this level and the next over their chances.
    engine::GameObject& head = kit.MakeRect(window, "Head", {inner, headHeight});
    UiKit::Place(head, {0.5f, 1}, {0.5f, 1}, {0, y}, {inner, headHeight});
    auto& headAnimator = forge_ui::AddAnimator(head, "ButtonPop");
    const float valueWidth = 140;
    engine::Text& eraHead = kit.MakeLabel(head, "Era", "عصر", theme.Size("textNormal"), theme.Color("textDim"),
                                          {inner / 2, headHeight}, engine::HAlign::Right, true);
    UiKit::Place(eraHead.gameObject(), {1, 0.5f}, {1, 0.5f}, {-spacing, 0}, {inner / 2, headHeight});
    engine::Text& nowHead = kit.MakeLabel(head, "NowLvl", "", theme.Size("textNormal"), theme.Color("accent"),
                                          {valueWidth + spacing, headHeight}, engine::HAlign::Center, true, true);
    // Wider than the row's value but centred on it. With spacing 20 this heading starts at 150 and
    // is 160 wide, centre 230; the row's value starts at 160 and is 140 wide, also centre 230.
    UiKit::Place(nowHead.gameObject(), {0, 0.5f}, {0, 0.5f}, {valueWidth + spacing / 2, 0}, {valueWidth + spacing, headHeight});
    engine::Text& nextHead = kit.MakeLabel(head, "NextLvl", "", theme.Size("textNormal"), theme.Color("good"),
                                           {valueWidth, headHeight}, engine::HAlign::Center, true, true);
    UiKit::Place(nextHead.gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {valueWidth, headHeight});
    y -= headHeight + spacing;

    UpgradeForgeUiItem::BuildRows(window, kit, panel.progesbarsPool, UpgradeForgeUiItem::PrefabName, inner, y);
    y -= rowsHeight + 2 * spacing;

    ProgesbarByNameUI& bar = ProgesbarByNameUI::Build(window, kit, "Progress", {inner, barHeight});
    UiKit::Place(bar.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, y}, {inner, barHeight});

    // The action: upgrade at the right, skip in its place while the wait runs, close at the left.
    const engine::Vec2 actionSize{inner * 0.55f, buttonHeight};
    // The buttons are anchored to the bottom edge by their vertical middle, so half their height
    // is added: padding 30 and height 100 give 80.
    const float buttonY = pad + buttonHeight / 2;
    engine::Button& upgrade = kit.MakeButton(window, "Upgrade", "", theme.Color("buttonGreen"), actionSize);
    UiKit::Place(upgrade.gameObject(), {1, 0}, {1, 0.5f}, {-pad, buttonY}, actionSize);
    engine::Text& title = kit.MakeLabel(upgrade.gameObject(), "Title", "ارتقا", theme.Size("textTitle"),
                                        theme.Color("text"), actionSize, engine::HAlign::Center, true, true);
    UiKit::Fill(title.gameObject());
    auto& cost = Korvel::system::Currency::CurrencyGroupShower::Build(upgrade.gameObject(), kit, actionSize);
    UiKit::Fill(cost.gameObject());
    cost.gameObject().GetComponent<engine::HorizontalLayoutGroup>()->childAlignment = engine::TextAnchor::MiddleCenter;

    engine::Button& skip = kit.MakeButton(window, "Skip", "", theme.Color("buttonBlue"), actionSize);
    // Takes the same place as the upgrade button; no branch of Show leaves both visible.
    UiKit::Place(skip.gameObject(), {1, 0}, {1, 0.5f}, {-pad, buttonY}, actionSize);
    engine::Text& skipTitle = kit.MakeLabel(skip.gameObject(), "Title", "فوری", theme.Size("textTitle"),
                                            theme.Color("text"), {actionSize.x * 0.4f, buttonHeight},
                                            engine::HAlign::Center, true, true);
    UiKit::Place(skipTitle.gameObject(), {1, 0.5f}, {1, 0.5f}, {-spacing, 0}, {actionSize.x * 0.4f, buttonHeight});
    const engine::Vec2 gemSize{actionSize.x * 0.5f, buttonHeight};
    auto& gems = Korvel::system::Currency::CurrencyGroupShower::Build(skip.gameObject(), kit, gemSize);
    UiKit::Place(gems.gameObject(), {0, 0.5f}, {0, 0.5f}, {spacing, 0}, gemSize);
    gems.gameObject().GetComponent<engine::HorizontalLayoutGroup>()->childAlignment = engine::TextAnchor::MiddleCenter;
    // Starts hidden because FixedUpdate takes a visible skip button to mean that a wait is
    // running.
    skip.gameObject().SetActive(false);

    // What the action button leaves, less a gap of two spacings: with inner 800 and spacing 20 the
    // action takes 440 and this one 320.
    const engine::Vec2 closeSize{inner - actionSize.x - 2 * spacing, buttonHeight};
    engine::Button& close = kit.MakeButton(window, "Close", "بستن", theme.Color("buttonRed"), closeSize, "close",
                                           theme.Size("textNormal"));
    UiKit::Place(close.gameObject(), {0, 0}, {0, 0.5f}, {pad, buttonY}, closeSize);

    panel.progesbar = &bar;
    panel.close_btn = &close;
    panel.txtAni = &headAnimator;
    panel.nowLvl_txt = &nowHead;
    panel.nextLvl_txt = &nextHead;
    panel.upgrade_btn = &upgrade;
    panel.titleUpgrade_txt = &title;
    panel.price = &cost;
    panel.skipPrice = &gems;
    panel.skip_btn = &skip;
    panel.timerSkip_txt = &skipTitle;
    panel.root = dialog.root;
    return panel;
}
