/*
 * Assembles the card page, the draw panel and the detail popup from kit widgets and hands their
 * parts to a new CardController. The page has the totals along the top, the buy buttons along the
 * bottom and the card grid between them; the draw panel uses the same kind of grid and the same
 * item prefab. Prices and totals start as empty labels, which the controller's Show and
 * CalculateParam fill later. The pools are given their parent, template and size here, which has
 * to happen before the controller's Init starts them.
 */
#include "companions/CardController.h"
#include "companions/CardInfo.h"
#include "companions/CardShower.h"
#include "forge/ui/ForgeWidgets.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

// Shared by the page and the draw panel, so a change here affects both grids: four columns need
// 920 plus three spacings in width.
constexpr engine::Vec2 kCell{230, 330};

engine::GridLayoutGroup& Grid(engine::GameObject& object, int columns, float spacing) {
    auto& grid = object.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = kCell;
    grid.spacing = {spacing, spacing};
    // Children start in the upper right, in keeping with the right-to-left page. With four
    // columns, a pack of ten fills rows of 4, 4 and 2.
    grid.startCorner = engine::GridLayoutGroup::Corner::UpperRight;
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = columns;
    grid.childAlignment = engine::TextAnchor::UpperCenter;
    return grid;
}

// One overall total: its picture and "×" value.
engine::Text& Total(engine::GameObject& band, const UiKit& kit, const char* name, const char* icon,
                    const char* label, float x, float width) {
    // Laid out from the right: icon, label, then the value at the left edge. The label starts 96
    // from the right, which is the margin of 8, the icon's 76 and a gap of 12. Both texts take 0.4
    // of the width, so they stay apart when the remaining fifth holds 96 + 8, that is from a width
    // of 520 on.
    const UiTheme& theme = kit.theme();
    engine::GameObject& half = kit.MakeRect(band, name, {width, 100});
    UiKit::Place(half, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {width, 100});
    engine::UiImage& picture = kit.MakeIcon(half, "Icon", icon, {76, 76});
    UiKit::Place(picture.gameObject(), {1, 0.5f}, {1, 0.5f}, {-8, 0}, {76, 76});
    engine::Text& title =
        kit.MakeLabel(half, "Label", label, theme.Size("textNormal"), theme.Color("textDim"),
                      {width * 0.4f, 100}, engine::HAlign::Right, true);
    UiKit::Place(title.gameObject(), {1, 0.5f}, {1, 0.5f}, {-96, 0}, {width * 0.4f, 100});
    engine::Text& value = kit.MakeLabel(half, "Value", "", theme.Size("textTitle"), theme.Color("accent"),
                                        {width * 0.4f, 100}, engine::HAlign::Left, true, true);
    UiKit::Place(value.gameObject(), {0, 0.5f}, {0, 0.5f}, {8, 0}, {width * 0.4f, 100});
    return value;
}

// A pack's buy button: its count and its price in gems.
engine::Button& BuyButton(engine::GameObject& parent, const UiKit& kit, const char* name, const char* label,
                          engine::Vec2 size, float x, engine::Text*& price) {
    // The title takes half the width at the right; price and gem share the left 0.4. At a width of
    // 400 the price runs from 8 to 96, the gem from 96 to 160 and the title from 184 to 384.
    const UiTheme& theme = kit.theme();
    engine::Button& button = kit.MakeButton(parent, name, "", theme.Color("buttonGreen"), size);
    UiKit::Place(button.gameObject(), {0.5f, 0}, {0.5f, 0}, {x, 0}, size);
    engine::Text& title =
        kit.MakeLabel(button.gameObject(), "Title", label, theme.Size("textTitle"), theme.Color("text"),
                      {size.x * 0.5f, size.y}, engine::HAlign::Center, true, true);
    UiKit::Place(title.gameObject(), {1, 0.5f}, {1, 0.5f}, {-16, 0}, {size.x * 0.5f, size.y});
    engine::UiImage& gem = kit.MakeIcon(button.gameObject(), "Icon", "Gem", {64, 64});
    UiKit::Place(gem.gameObject(), {0, 0.5f}, {0, 0.5f}, {size.x * 0.4f - 64, 0}, {64, 64});
    engine::Text& cost =
        kit.MakeLabel(button.gameObject(), "Price", "", theme.Size("textNormal"), theme.Color("text"),
                      {size.x * 0.4f - 72, size.y}, engine::HAlign::Center, true, true);
    UiKit::Place(cost.gameObject(), {0, 0.5f}, {0, 0.5f}, {8, 0}, {size.x * 0.4f - 72, size.y});
    // Handed out through the parameter because the button is the return value; the controller
    // writes the amount into it later.
    price = &cost;
    return button;
}

}  // namespace

CardController& CardController::Build(engine::GameObject& pageRoot, engine::GameObject& content,
                                      engine::GameObject& dialogs, const UiKit& kit) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float spacing = theme.Size("spacing");
    const float buttonHeight = theme.Size("buttonHeight");
    // The controller goes two levels above content, so content must have a parent and a
    // grandparent; neither is tested.
    auto& controller = content.parent()->parent()->AddComponent<CardController>();
    controller.root = &pageRoot;
    controller.placeholder = content.Find("Placeholder");
    // The prefab function stays registered after Build returns and copies this pointer, so the kit
    // has to outlive every later creation of a card item.
    const UiKit* k = &kit;
    content.scene().RegisterPrefab(CardShower::PrefabName,
                                   [k](engine::Scene&, engine::GameObject* parent) -> engine::GameObject& {
                                       return CardShower::Build(*parent, *k);
                                   });

    // The two totals across the top.
    engine::UiImage& band = kit.MakePanel(content, "Totals", theme.Color("backgroundDeep"), {0, 120});
    UiKit::Fill(band.gameObject());
    auto& bandRect = engine::RectTransform::Of(band.gameObject());
    // These settings replace the stretch made by Fill: anchored to both top corners with a width
    // delta of 0, the band is as wide as its parent and 120 high.
    bandRect.SetAnchors({0, 1}, {1, 1});
    bandRect.SetPivot({0.5f, 1});
    bandRect.SetSizeDelta({0, 120});
    bandRect.SetAnchoredPosition({0, 0});
    const float half = (theme.Size("referenceWidth") - 4 * pad) / 2;
    // The halves are centred at +half / 2 and -half / 2, which puts health on the right and damage
    // on the left without overlap.
    controller.hp_txt = &Total(band.gameObject(), kit, "Hp", "ability_health", "سلامتی", half / 2, half);
    controller.damage_txt = &Total(band.gameObject(), kit, "Damage", "dagger", "صدمه", -half / 2, half);

    engine::GameObject& list = kit.MakeRect(content, "Cards", {0, 0});
    // Keeps clear of the buy row below and the 120 high totals band above, each with one padding;
    // a change to either height has to be repeated here.
    UiKit::Fill(list, 0, buttonHeight + pad, 0, 120 + pad);
    Grid(list, 4, spacing);
    controller.poolShower.parent = &list;
    controller.poolShower.template_ = CardShower::PrefabName;
    controller.poolShower.lengthItems = 8;

    engine::GameObject& buy = kit.MakeRect(content, "Buy", {0, buttonHeight});
    UiKit::Fill(buy);
    auto& buyRect = engine::RectTransform::Of(buy);
    buyRect.SetAnchors({0, 0}, {1, 0});
    buyRect.SetPivot({0.5f, 0});
    buyRect.SetSizeDelta({0, buttonHeight});
    buyRect.SetAnchoredPosition({0, 0});
    // Each button is one spacing narrower than its half and shifted outwards by half a spacing.
    // With half = 500 and spacing = 20 it is 480 wide and centred at 260, so it runs from 20 to
    // 500 and the gap in the middle is 40.
    const engine::Vec2 size{half - spacing, buttonHeight};
    // Plain pointers, since BuyButton fills a Text*& and the controller's own fields are Refs.
    engine::Text* price1 = nullptr;
    engine::Text* price10 = nullptr;
    controller.buy1_btn = &BuyButton(buy, kit, "Buy_1", "۱ کارت", size, half / 2 + spacing / 2, price1);
    controller.buy10_btn = &BuyButton(buy, kit, "Buy_10", "۱۰ کارت", size, -half / 2 - spacing / 2, price10);
    controller.price1_txt = price1;
    controller.price10_txt = price10;
    const engine::Ref<CardController> self(controller);
    controller.buy1_btn->onClick.Add([self] {
        if (self) self->Buy_1();
    });
    controller.buy10_btn->onClick.Add([self] {
        if (self) self->Buy_10();
    });

    // The draw panel: the pack's cards as they come, then the button that closes it.
    const engine::Vec2 panelSize{theme.Size("forgeDialogWidth"), 1400};
    forge_ui::Dialog draw =
        forge_ui::MakeDialog(kit, dialogs, "CardDraw", panelSize, "کارت‌های تازه");
    engine::GameObject& drawn = kit.MakeRect(*draw.window, "Cards", {0, 0});
    UiKit::Fill(drawn, pad, buttonHeight + 2 * pad, pad, buttonHeight + 2 * pad);
    Grid(drawn, 4, spacing);
    controller.poolGiveCard.parent = &drawn;
    controller.poolGiveCard.template_ = CardShower::PrefabName;
    // As many items as the largest pack draws, see Buy_10.
    controller.poolGiveCard.lengthItems = 10;
    engine::Button& close = kit.MakeButton(*draw.window, "Close", "ادامه", theme.Color("buttonGreen"),
                                           {panelSize.x * 0.5f, buttonHeight});
    UiKit::Place(close.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, pad}, {panelSize.x * 0.5f, buttonHeight});
    // Closing just hides the panel, so its root is all the handler needs. The drawn items stay in
    // the pool until AddCard hides them for the next pack.
    const engine::Ref<engine::GameObject> drawRoot(draw.root);
    close.onClick.Add([drawRoot] {
        if (drawRoot) drawRoot->SetActive(false);
    });
    controller.closeGive_btn = &close;
    controller.giveShower_Panel = draw.root;

    CardInfo& info = CardInfo::Build(dialogs, kit);
    // The link goes both ways: the controller opens the popup, and the popup needs the
    // controller's level formula and has it refresh totals and page after an upgrade.
    info.controller = &controller;
    controller.cardInfo = &info;
    return controller;
}
