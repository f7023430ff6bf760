/*
 * Shows the forge page and links it to the forge logic in both directions. Build lays out the page
 * and its dialogs and stores references; Awake finds the logic objects and subscribes to their
 * events, and Start connects the buttons and draws the first state. Presses go to SystemCraft or
 * AutoCraft, whose events come back here as redraws. The list of waiting items decides whether the
 * craft button or the waiting row is visible. The power figure has state of its own: the roll in
 * progress and the value it must end on.
 */
#include "forge/ui/SystemCraftUi.h"

#include <string>

#include "economy/currency/BigDoubleExtensions.h"
#include "forge/catalogue/ProbilityData.h"
#include "forge/craft/AutoCraft.h"
#include "forge/craft/SystemCraft.h"
#include "forge/ui/AnvilSparks.h"
#include "forge/ui/AutoCraftPanel.h"
#include "forge/ui/DetailItem.h"
#include "forge/ui/ForgeWidgets.h"
#include "forge/ui/SellEquipItem.h"
#include "forge/ui/ShowDetailItem.h"
#include "forge/ui/UpgardeForgeUi.h"
#include "frame/GameStartup.h"
#include "frame/kit/UiKit.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

using Type = LevelItemDataType;

// The slots around the power figure: weapon and armour at the right, where a right-to-left
// reader starts, the four trinkets at the left.
constexpr std::array<Type, SystemCraftUi::SlotCount> kSlotOrder = {
    Type::Gun,       Type::Helmet,    Type::Body,      Type::Shoes,
    Type::Bundle_01, Type::Bundle_02, Type::Bundle_03, Type::Bundle_04,
};

// A null component gives the origin, so the position callbacks in Bind have an answer even when a
// button was not set.
engine::Vec3 PositionOf(const engine::Component* c) { return c ? c->transform().position() : engine::Vec3{}; }

}  // namespace

// References that are already set are kept. Binding happens here and not in Start because the
// first draw in Start can already make the forge ask for an offer, and the handler for it must be
// in place.
void SystemCraftUi::Awake() {
    if (!systemCraft) systemCraft = scene().FindObjectOfType<SystemCraft>(true);
    if (!autoCraft) autoCraft = scene().FindObjectOfType<AutoCraft>(true);
    Bind();
}

// Connects the logic's events to this screen's methods. Each handler holds a Ref and tests it when
// called, so an event raised after the screen is gone does nothing. Handlers are added and never
// removed here, so a second call would make each event run twice.
void SystemCraftUi::Bind() {
    engine::Ref<SystemCraftUi> self(this);
    if (SystemCraft* forge = systemCraft.get()) {
        SystemCraft::Screen& ui = forge->ui;
        ui.Refresh.Add([self] {
            if (self) self->Refresh();
        });
        ui.ShowCashInventory.Add([self] {
            if (self) self->ShowCashInventory();
        });
        ui.ShowRepititveItem.Add([self](const Item* equiped, const Item& item) {
            if (self) self->ShowRepititveItem(equiped, item);
        });
        ui.ShowPower.Add([self](BigDouble now) {
            if (self) self->ShowPower(now);
        });
        ui.ShowChangePower.Add([self](BigDouble now, BigDouble previus) {
            if (self) self->ShowChangePower(now, previus);
        });
        ui.ShowUpgradePanel.Add([self](bool animation) {
            if (self) self->ShowUpgradePanel(animation);
        });
        ui.Crafting.Add([self] {
            if (self && self->crafting_ani) self->crafting_ani->SetTrigger("Craft");
        });
        // These are single functions that the forge calls for an answer, not events with many
        // listeners. The position is read at the time of the call, so it follows the layout as it
        // then stands.
        ui.craftButtonPosition = [self] { return self ? PositionOf(self->craft_btn.get()) : engine::Vec3{}; };
        ui.anvilPosition = [self] {
            const engine::Vec3 at = self ? PositionOf(self->crafting_ani.get()) : engine::Vec3{};
            return engine::Vec2{at.x, at.y};
        };
        // The cards are built before any forge is known, so the catalogue is handed over here. A
        // card without one leaves its era line empty, and the detail popup without one shows no
        // odds.
        for (auto* card : {equipItem ? equipItem->item_01.get() : nullptr, equipItem ? equipItem->item_02.get() : nullptr,
                           detailItem ? detailItem->item_01.get() : nullptr})
            if (card) card->catalogue = forge->catalogue;
        if (detailItem) detailItem->catalogue = forge->catalogue;
    }
    if (AutoCraft* mode = autoCraft.get()) {
        if (autoCraftPanel) autoCraftPanel->Bind(*mode);
        mode->onStateChanged.Add([self](bool active) {
            if (self) self->ShowAutoState(active);
        });
        mode->onShowDropDown.Add([self] {
            if (self) self->ShowCount();
        });
        mode->showButtonPosition = [self] { return self ? PositionOf(self->autoCraft_btn.get()) : engine::Vec3{}; };
    }
    // Shared by the slot tiles. The waiting tiles are pooled and receive their own handler in
    // ShowCashInventory.
    auto showDetail = [self](const Item& item) {
        if (self) self->Show(item);
    };
    for (auto& tile : inventoyShowers)
        if (tile) tile->showDetail = showDetail;
}

void SystemCraftUi::Start() {
    // The pool must be ready before ShowCashInventory, at the end of this method, takes tiles from
    // it.
    poolCashInventory.Init();
    engine::Ref<SystemCraftUi> self(this);
    // The craft button and the anvil itself run the same action.
    auto craft = [self] {
        if (self && self->systemCraft) self->systemCraft->Craft();
    };
    if (craft_btn) craft_btn->onClick.Add(craft);
    if (anvil_btn) anvil_btn->onClick.Add(craft);
    // Asks the forge to raise the offer again, which comes back through ShowRepititveItem; this
    // brings back an offer whose panel is closed.
    if (swtichItem_btn) swtichItem_btn->onClick.Add([self] {
        if (self && self->systemCraft) self->systemCraft->ShowRepititiveITem();
    });
    if (upgradeforge_btn) upgradeforge_btn->onClick.Add([self] {
        if (self) self->ShowUpgradePanel(false);
    });
    if (autoCraft_btn) autoCraft_btn->onClick.Add([self] {
        if (self && self->autoCraft) self->autoCraft->Show();
    });
    // Events report changes, so the state that exists at the start has to be drawn once by hand.
    Refresh();
    ShowCashInventory();
    ShowCount();
}

void SystemCraftUi::Refresh() {
    const SystemCraft* forge = systemCraft.get();
    // Each tile looks up its item by its own `part`, so the order of the tiles does not matter.
    // Without a forge they all show as empty slots.
    for (auto& tile : inventoyShowers)
        if (tile) tile->SetData(forge ? forge->Equipped(tile->part) : nullptr);
    // The index counts from 0 and the label from 1, so index 0 reads as level 1.
    if (forgeLevel_txt && forge) forgeLevel_txt->SetText(" سطح " + std::to_string(forge->indexProb + 1));
}

// Swaps between crafting and deciding, according to whether items wait. Without a forge the page
// stays as it was. With waiting items it refills the row from the pool and then, unless auto-craft
// can deal with them, has the forge open the offer.
void SystemCraftUi::ShowCashInventory() {
    SystemCraft* forge = systemCraft.get();
    if (!forge) return;
    // A reference to the forge's own list, not a copy. It is last read before the call that ends
    // this method, which hands control back to the forge.
    const std::vector<Item>& waiting = forge->cashInventory;
    const bool any = !waiting.empty();
    if (craftObj) craftObj->SetActive(!any);
    if (cashInventoryObj) cashInventoryObj->SetActive(any);
    // The anvil stays visible while items wait, so its button is switched off; otherwise it could
    // still start a craft while the craft button is hidden.
    if (anvil_btn) anvil_btn->SetInteractable(!any);
    if (forgeLevel_txt) forgeLevel_txt->SetText(" سطح " + std::to_string(forge->indexProb + 1));
    if (!any) {
        // Nothing left to decide on (auto-craft sold it): the offer closes.
        if (equipItem) equipItem->Hide();
        return;
    }
    // All tiles go back first, or those of the previous list would stay in the row beside the new
    // ones.
    poolCashInventory.HideAll();
    engine::Ref<SystemCraftUi> self(this);
    // The row is capped at MaxWaitingTiles, while the badge below still gives the full number
    // waiting.
    const size_t shown = std::min<size_t>(waiting.size(), MaxWaitingTiles);
    // From the last to the first; the first stands at the right, next to the offer button.
    for (size_t i = shown; i-- > 0;) {
        ItemShowUI* tile = poolCashInventory.EmptyObject();
        if (!tile) break;
        tile->SetData(&waiting[i]);
        // Set on each refill because a tile from the pool may be fresh and have no handler yet.
        tile->showDetail = [self](const Item& item) {
            if (self) self->Show(item);
        };
        // The sibling index equals the item's place in the list. The row's layout is reversed, so
        // index 0 ends up at the far right.
        tile->gameObject().SetSiblingIndex(static_cast<int>(i));
    }
    if (waiting_txt) waiting_txt->SetText(std::to_string(waiting.size()));
    // The offer is held back only when auto-craft is running and the forge can sell everything
    // that waits. If auto-craft runs but the list cannot be sold whole, the player is asked.
    if (!(autoCraft && autoCraft->active && forge->CanSellAllCashInventory())) forge->ShowRepititiveITem();
}

// Opens the compare panel with `cashItem` on the worn side; null there means the slot is empty.
// The callbacks keep a Ref to the forge, not to this screen, and do nothing once the forge is
// gone.
void SystemCraftUi::ShowRepititveItem(const Item* cashItem, const Item& item) {
    if (!equipItem) return;
    engine::Ref<SystemCraft> forge = systemCraft;
    equipItem->Show(
        cashItem, item,
        [forge] {
            if (forge) forge->Equip();
        },
        [forge] {
            if (forge) forge->Sell();
        });
}

void SystemCraftUi::Show(const Item& item) {
    if (detailItem) detailItem->Show(&item);
}

// The page is redrawn even when there is no panel to open, so the level label keeps up with the
// forge.
void SystemCraftUi::ShowUpgradePanel(bool animation) {
    if (upgradeforgePanel && systemCraft) upgradeforgePanel->Show(*systemCraft, animation);
    Refresh();
}

// Sets the figure at once. A running roll is stopped first, since its next step would overwrite
// the text. The value is remembered so that OnDisable can restore it.
void SystemCraftUi::ShowPower(const BigDouble& now) {
    StopRoutine(powerRoll_);
    powerRoll_ = 0;
    powerShown_ = now;
    if (power_txt) power_txt->SetText(FormatCashInt(now));
}

// A roll cut short by hiding the page would leave a half-counted figure, so the final value is
// written instead. A handle of 0 means no roll is running and there is nothing to settle.
void SystemCraftUi::OnDisable() {
    if (powerRoll_) ShowPower(powerShown_);
}

// Counts the figure from one power to another over 0.6 seconds. Both values are taken by copy
// because the routine goes on after its caller has returned, when references could dangle. The
// step may be negative, in which case the figure counts down.
engine::Routine SystemCraftUi::RollPower(BigDouble from, BigDouble to) {
    const BigDouble step = to - from;
    co_await engine::Tween(0.6f, [this, from, step](float t) {
        // The easing is fast at first and slow at the end: from 100 to 200, half the time already
        // brings it to 187.5 before formatting.
        if (power_txt) power_txt->SetText(FormatCashInt(from + step * BigDouble(double(engine::Eased(engine::Ease::OutCubic, t)))));
    });
    // Reached when the count ends by itself. A stopped roll has its handle cleared in ShowPower.
    powerRoll_ = 0;
}

void SystemCraftUi::ShowChangePower(const BigDouble& now, const BigDouble& previus) {
    // Comes first for three reasons: it ends an older roll, records `now` as the value to settle
    // on, and leaves the right figure if the method returns on the next line.
    ShowPower(now);
    if (now == previus || !changePower_txt) return;
    // The figure counts to the new power; it stands at the end value if the screen hides.
    if (gameObject().activeInHierarchy()) powerRoll_ = StartRoutine(RollPower(previus, now));
    const Config& config = scene().Statics<GameStartup>().config;
    const bool rose = now > previus;
    changePower_txt->color = rose ? config.trueColor : config.falseColor;
    // A gain gets its plus sign here, so 120 to 150 reads "+30"; for a loss the difference is
    // already negative and is passed to the formatter as it is.
    changePower_txt->SetText(rose ? "+" + FormatCashInt(now - previus) : FormatCashInt(now - previus));
    if (showPower) showPower->Play("Show");
}

void SystemCraftUi::ShowCount() {
    // Never below 1, so a count of 0, or no auto mode at all, still reads "×1".
    const int count = autoCraft ? std::max(1, static_cast<int>(autoCraft->countMakeItem)) : 1;
    if (count_txt) count_txt->SetText("×" + std::to_string(count));
}

void SystemCraftUi::ShowAutoState(bool active) {
    if (autoIndicator) {
        // Both the object and its animator are switched, so the gear is hidden and its animation
        // is off together.
        autoIndicator->gameObject().SetActive(active);
        autoIndicator->SetEnabled(active);
    }
    ShowCount();
}

// Creates the whole page and its dialogs, then stores the references that the other methods use.
// Positions are measured from the page's centre, with the blocks of the middle column stacked from
// the top down.
SystemCraftUi& SystemCraftUi::Build(engine::GameObject& page, engine::GameObject& dialogs, const UiKit& kit) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float spacing = theme.Size("spacing");
    const float tile = theme.Size("forgeTile");
    const float height = theme.Size("forgeHeight");
    const float width = theme.Size("referenceWidth");
    const float top = height / 2;

    auto& screen = page.AddComponent<SystemCraftUi>();
    // The board behind it all: a wooden panel with a darker inlay for the anvil.
    engine::UiImage& board = kit.MakePanel(page, "Board", theme.Color("panel"), {width, height});
    UiKit::Fill(board.gameObject());

    // The slot columns.
    const float columnX = width / 2 - pad - tile / 2;
    for (size_t i = 0; i < kSlotOrder.size(); ++i) {
        const Type part = kSlotOrder[i];
        ItemShowUI& slot = ItemShowUI::Build(page, kit, std::string(TypeName(part)), tile);
        slot.part = part;
        const float x = i < 4 ? columnX : -columnX;
        // The first four slots form the right column and the rest the left, with i % 4 as the row.
        // For a height of 1000, pad 20, tile 120 and spacing 10, row 0 sits at 500 - 20 - 60 = 420
        // and i = 5 lands in the left column at 290.
        const float y = top - pad - tile / 2 - float(i % 4) * (tile + spacing);
        UiKit::Place(slot.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {tile, tile});
        slot.SetData(nullptr);
        // Stored by the enum's value, not by loop position, so each value must be a valid index of
        // the array.
        screen.inventoyShowers[static_cast<size_t>(part)] = &slot;
    }

    // The width left between the two slot columns: 1080 less twice (20 + 120 + 10) is 780.
    const float middle = width - 2 * (pad + tile + spacing);
    // The top edge of the next block. Each block hangs from it by a pivot at its top, and `y` then
    // drops by the block's height, so the blocks must be laid out in this order.
    float y = top - pad;

    // The power figure: its picture, the word and the figure, and the change that rises from it.
    const float powerHeight = 84;
    engine::UiImage& power = kit.MakePanel(page, "Power", theme.Color("backgroundDeep"), {middle - 2 * spacing, powerHeight},
                                           "pill");
    UiKit::Place(power.gameObject(), {0.5f, 0.5f}, {0.5f, 1}, {0, y}, {middle - 2 * spacing, powerHeight});
    const float bolt = powerHeight * 0.8f;
    engine::UiImage& boltIcon = kit.MakeIcon(power.gameObject(), "Icon", "high-voltage", {bolt, bolt});
    UiKit::Place(boltIcon.gameObject(), {1, 0.5f}, {1, 0.5f}, {-spacing, 0}, {bolt, bolt});
    engine::Text& caption = kit.MakeLabel(power.gameObject(), "Caption", "قدرت", theme.Size("textNormal"),
                                          theme.Color("textDim"), {140, powerHeight}, engine::HAlign::Right, true);
    UiKit::Place(caption.gameObject(), {1, 0.5f}, {1, 0.5f}, {-bolt - 2 * spacing, 0}, {140, powerHeight});
    const engine::Vec2 figureSize{200, powerHeight};
    engine::Text& figure = kit.MakeLabel(power.gameObject(), "Figure", "0", theme.Size("textTitle"), theme.Color("accent"),
                                         figureSize, engine::HAlign::Right, true, true);
    UiKit::Place(figure.gameObject(), {1, 0.5f}, {1, 0.5f}, {-bolt - 150 - 2 * spacing, 0}, figureSize);
    const engine::Vec2 changeSize{140, powerHeight};
    // The holder carries the place in the layout and the text inside it carries the animator, so
    // motion of the text is relative to a fixed spot.
    engine::GameObject& changeHolder = kit.MakeRect(power.gameObject(), "Change", changeSize);
    UiKit::Place(changeHolder, {0, 0.5f}, {0, 0.5f}, {spacing, 0}, changeSize);
    engine::Text& change = kit.MakeLabel(changeHolder, "Text", "", theme.Size("textNormal"), theme.Color("good"),
                                         changeSize, engine::HAlign::Center, true, true);
    // Transparent from the start: there is no change to report until ShowChangePower runs.
    change.color.a = 0;
    engine::Animator& changeAnimator = forge_ui::AddAnimator(change.gameObject(), "PowerChange");
    y -= powerHeight;

    // The anvil: a glow and the fire behind it, the hammer that swings from its handle, sparks.
    const float anvilSize = theme.Size("forgeAnvil");
    const float rigHeight = 360;
    engine::GameObject& rig = kit.MakeRect(page, "Anvil", {middle, rigHeight});
    UiKit::Place(rig, {0.5f, 0.5f}, {0.5f, 1}, {0, y}, {middle, rigHeight});
    engine::Button& anvilButton = rig.AddComponent<engine::Button>();
    engine::UiImage& hit = rig.AddComponent<engine::UiImage>();
    // An invisible picture that gives the button something to be pressed on, so the whole anvil
    // area takes taps and not just the drawn parts.
    hit.color = {0, 0, 0, 0};
    anvilButton.SetTargetGraphic(&hit);
    // The height of the anvil's striking face, 43.2 units below the centre of the 360 high area.
    // Glow, fire, anvil, hammer and sparks are all placed from this line, so moving it moves them
    // together.
    const float face = -rigHeight * 0.12f;
    engine::UiImage& glow = kit.MakeIcon(rig, "Glow", "glow", {anvilSize * 1.5f, anvilSize * 1.5f});
    glow.color = {1, 0.55f, 0.15f, 0.6f};
    UiKit::Place(glow.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, face + anvilSize * 0.15f}, {anvilSize * 1.5f, anvilSize * 1.5f});
    engine::GameObject& fireHolder = kit.MakeRect(rig, "Fire", {anvilSize * 0.7f, anvilSize * 0.7f});
    UiKit::Place(fireHolder, {0.5f, 0.5f}, {0.5f, 0}, {-anvilSize * 0.02f, face + anvilSize * 0.02f}, {anvilSize * 0.7f, anvilSize * 0.7f});
    engine::UiImage& fire = kit.MakeIcon(fireHolder, "Picture", "fire_picture", {anvilSize * 0.7f, anvilSize * 0.7f});
    UiKit::Fill(fire.gameObject());
    engine::GameObject& anvilHolder = kit.MakeRect(rig, "Anvil", {anvilSize, anvilSize});
    // The pivot is the bottom edge. At a size of 200 the picture starts 84 below the face line and
    // reaches 116 above it.
    UiKit::Place(anvilHolder, {0.5f, 0.5f}, {0.5f, 0}, {0, face - anvilSize * 0.42f}, {anvilSize, anvilSize});
    engine::UiImage& anvil = kit.MakeIcon(anvilHolder, "Picture", "anvil", {anvilSize, anvilSize});
    UiKit::Fill(anvil.gameObject());
    // The hammer turns about its handle's end, right of the anvil; its head strikes the face.
    const float hammer = anvilSize * 0.62f;
    engine::GameObject& hammerHolder = kit.MakeRect(rig, "Hammer", {hammer, hammer});
    UiKit::Place(hammerHolder, {0.5f, 0.5f}, {1, 0}, {anvilSize * 0.62f, face - hammer * 0.05f}, {hammer, hammer});
    engine::UiImage& hammerPicture = kit.MakeIcon(hammerHolder, "Picture", "Potk", {hammer, hammer});
    UiKit::Fill(hammerPicture.gameObject());
    AnvilSparks::Build(rig, kit, {0, face + anvilSize * 0.08f}, 16);
    engine::Animator& anvilAnimator = forge_ui::AddAnimator(rig, "Anvil");
    y -= rigHeight;

    // The craft button; while items wait, their row in its place.
    const float actionHeight = 130;
    engine::GameObject& craftArea = kit.MakeRect(page, "Craft", {middle, actionHeight});
    UiKit::Place(craftArea, {0.5f, 0.5f}, {0.5f, 1}, {0, y}, {middle, actionHeight});
    const engine::Vec2 craftSize{middle * 0.72f, actionHeight - spacing};
    engine::UiImage& craftGlow = kit.MakeIcon(craftArea, "Glow", "glow", {craftSize.x * 1.25f, craftSize.y * 1.9f});
    craftGlow.preserveAspect = false;
    craftGlow.color = {1, 0.76f, 0.28f, 0.55f};
    engine::Button& craft = kit.MakeButton(craftArea, "CraftButton", "", theme.Color("button"), craftSize, "Potk");
    // MakeButton's own icon is looked up by name and moved to the right edge to make room for the
    // label and the count.
    if (engine::GameObject* icon = craft.gameObject().Find("Icon"))
        UiKit::Place(*icon, {1, 0.5f}, {1, 0.5f}, {-spacing * 2, 0}, {craftSize.y * 0.72f, craftSize.y * 0.72f});
    engine::Text& craftLabel = kit.MakeLabel(craft.gameObject(), "Text", "بساز", theme.Size("textHuge") * 0.8f,
                                             theme.Color("text"), {craftSize.x * 0.45f, craftSize.y},
                                             engine::HAlign::Center, true, true);
    UiKit::Place(craftLabel.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {craftSize.y * 0.1f, 0}, {craftSize.x * 0.45f, craftSize.y});
    engine::Text& count = kit.MakeLabel(craft.gameObject(), "Count", "×1", theme.Size("textTitle"), theme.Color("accent"),
                                        {craftSize.x * 0.22f, craftSize.y}, engine::HAlign::Center, true, true);
    UiKit::Place(count.gameObject(), {0, 0.5f}, {0, 0.5f}, {spacing, 0}, {craftSize.x * 0.22f, craftSize.y});

    engine::UiImage& waitingArea = kit.MakePanel(page, "Waiting", theme.Color("backgroundDeep"), {middle, actionHeight});
    // Same place and size as the craft area, since ShowCashInventory shows one of the two at a
    // time. That is also why `y` is not lowered between them.
    UiKit::Place(waitingArea.gameObject(), {0.5f, 0.5f}, {0.5f, 1}, {0, y}, {middle, actionHeight});
    const engine::Vec2 offerSize{170, actionHeight - spacing};
    engine::Button& offer = kit.MakeButton(waitingArea.gameObject(), "Offer", "", theme.Color("buttonGreen"), offerSize,
                                           "up-arrow");
    UiKit::Place(offer.gameObject(), {1, 0.5f}, {1, 0.5f}, {-spacing / 2, 0}, offerSize);
    engine::UiImage& countBadge = kit.MakePanel(offer.gameObject(), "Badge", theme.Color("buttonRed"), {64, 48}, "pill");
    // Anchored to the button's top left corner by its own centre, so the badge sits across the
    // corner.
    UiKit::Place(countBadge.gameObject(), {0, 1}, {0.5f, 0.5f}, {8, -8}, {64, 48});
    engine::Text& waitingCount = kit.MakeLabel(countBadge.gameObject(), "Text", "", theme.Size("textSmall"),
                                               theme.Color("text"), {64, 48}, engine::HAlign::Center, true, true);
    UiKit::Fill(waitingCount.gameObject());
    const float small = theme.Size("forgeTileSmall");
    engine::GameObject& row = kit.MakeRect(waitingArea.gameObject(), "Items", {middle - offerSize.x - 2 * spacing, small});
    UiKit::Place(row, {0, 0.5f}, {0, 0.5f}, {spacing / 2, 0}, {middle - offerSize.x - 2 * spacing, small});
    auto& line = row.AddComponent<engine::HorizontalLayoutGroup>();
    line.spacing = spacing / 2;
    // Together with the right alignment this puts the first child at the right, which
    // ShowCashInventory relies on when it sets sibling indexes.
    line.reverseArrangement = true;
    line.childAlignment = engine::TextAnchor::MiddleRight;
    // The pool finds its tiles by this prefab's name, so the prefab has to be registered, and the
    // pool's parent and template set, before Start calls Init.
    ItemShowUI::RegisterPrefab(page.scene(), kit, small);
    screen.poolCashInventory.parent = &row;
    screen.poolCashInventory.template_ = ItemShowUI::PrefabName;
    screen.poolCashInventory.lengthItems = 4;
    waitingArea.gameObject().SetActive(false);
    y -= actionHeight + spacing;

    // The two doors: the forge level at the right, auto-craft at the left.
    const engine::Vec2 door{(middle - 3 * spacing) / 2, 96};
    const float doorIcon = door.y * 0.62f;
    // What remains beside the icon. With a door of 375 and spacing 10 the icon is 59.52 wide and
    // the text 290.48, which leaves a gap of 10 between them.
    const engine::Vec2 doorText{door.x - doorIcon - 2.5f * spacing, door.y};
    // A door: its picture at the right, its words beside it.
    auto doorLabel = [&](engine::Button& button, const char* text) {
        if (engine::GameObject* icon = button.gameObject().Find("Icon"))
            UiKit::Place(*icon, {1, 0.5f}, {1, 0.5f}, {-spacing, 0}, {doorIcon, doorIcon});
        engine::Text& label = kit.MakeLabel(button.gameObject(), "Text", text, theme.Size("textNormal"),
                                            theme.Color("text"), doorText, engine::HAlign::Center, true, true);
        UiKit::Place(label.gameObject(), {0, 0.5f}, {0, 0.5f}, {spacing / 2, 0}, doorText);
        return &label;
    };
    engine::Button& upgrade = kit.MakeButton(page, "UpgradeForge", "", theme.Color("buttonBlue"), door, "anvil");
    UiKit::Place(upgrade.gameObject(), {0.5f, 0.5f}, {0, 1}, {spacing / 2, y}, door);
    // The text here is a placeholder until Refresh writes the real level, which is why this label
    // is kept and the auto-craft one is not.
    engine::Text& level = *doorLabel(upgrade, " سطح 1");
    engine::Button& automatic = kit.MakeButton(page, "AutoCraft", "", theme.Color("buttonBlue"), door, "gear");
    UiKit::Place(automatic.gameObject(), {0.5f, 0.5f}, {1, 1}, {-spacing / 2, y}, door);
    doorLabel(automatic, "خودکار");
    // The running mark: a gear that turns while auto-craft works.
    engine::GameObject& spinner = kit.MakeRect(automatic.gameObject(), "Running", {doorIcon, doorIcon});
    // The pivot is the centre, so the mark turns in place. The extra half icon in x makes up for
    // that and lays it exactly over the door's own gear.
    UiKit::Place(spinner, {1, 0.5f}, {0.5f, 0.5f}, {-spacing - doorIcon / 2, 0}, {doorIcon, doorIcon});
    engine::UiImage& spin = kit.MakeIcon(spinner, "Picture", "gear", {doorIcon, doorIcon});
    UiKit::Fill(spin.gameObject());
    engine::Animator& spinAnimator = forge_ui::AddAnimator(spinner, "AutoIndicator");
    // Hidden until ShowAutoState reports that auto-craft is active.
    spinner.SetActive(false);

    // The dialogs go under their own parent, not under the page. Bind passes the catalogue and the
    // auto mode on to them, so these references must be set by the time it runs.
    screen.equipItem = &SellEquipItem::Build(dialogs, kit);
    screen.detailItem = &DetailItem::Build(dialogs, kit);
    screen.upgradeforgePanel = &UpgardeForgeUi::Build(dialogs, kit);
    screen.autoCraftPanel = &AutoCraftPanel::Build(dialogs, kit);
    screen.craftObj = &craftArea;
    screen.craft_btn = &craft;
    screen.anvil_btn = &anvilButton;
    // Used in two ways: the Crafting event triggers its swing, and its position is what the forge
    // gets as the anvil's place.
    screen.crafting_ani = &anvilAnimator;
    screen.swtichItem_btn = &offer;
    screen.cashInventoryObj = &waitingArea.gameObject();
    screen.waiting_txt = &waitingCount;
    screen.upgradeforge_btn = &upgrade;
    screen.forgeLevel_txt = &level;
    screen.autoCraft_btn = &automatic;
    screen.autoIndicator = &spinAnimator;
    screen.count_txt = &count;
    screen.power_txt = &figure;
    screen.changePower_txt = &change;
    screen.showPower = &changeAnimator;
    return screen;
}
