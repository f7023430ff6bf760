/*
 * Offers a new item against the worn one and passes the player's choice to one of two callbacks.
 * Build makes the dialog once, hidden, with two captioned cards and a button under each; Show then
 * refills that same dialog for every offer. Because the panel is reused, Show resets whatever the
 * previous offer left: button handlers, visible halves and column positions. Pressing a button
 * hides the panel first and runs the callback after.
 */
#include "forge/ui/SellEquipItem.h"

#include "economy/currency/BigDoubleExtensions.h"
#include "forge/ui/ForgeWidgets.h"
#include "forge/ui/ShowDetailItem.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

void SellEquipItem::Show(const Item* equiped, const Item& newItem, engine::Callback<> equip, engine::Callback<> sell) {
    if (root) forge_ui::OpenDialog(*root);
    // Handlers from the previous offer are dropped here. Without this they would pile up, and one
    // press would also run the choices of earlier offers.
    for (auto* button : {sell_btn.get(), equip_btn.get()})
        if (button) button->onClick.Clear();
    // A null worn item means an empty slot: the left column and the sell button go away, and
    // equipping is the one choice left.
    const bool compare = equiped != nullptr;
    if (previusObj) previusObj->SetActive(compare);
    if (sell_btn) sell_btn->gameObject().SetActive(compare);
    // The two cards get the same pair in opposite order, so where a value differs their arrows
    // point opposite ways.
    if (compare && item_01) item_01->Show(*equiped, &newItem);
    if (item_02) {
        item_02->Show(newItem, equiped);
        // Alone, the new item and its button stand in the middle, not beside an empty half.
        engine::GameObject* column = item_02->gameObject().parent();
        // The card's parent is moved, not the card, so the caption above it comes along.
        for (engine::GameObject* side : {column, equip_btn ? &equip_btn->gameObject() : nullptr}) {
            if (!side) continue;
            auto& rect = engine::RectTransform::Of(*side);
            // Only x changes; the height set in Build stays. With both items shown, x returns to
            // the side, which matters after an offer that stood in the middle.
            rect.SetAnchoredPosition({compare ? sideX_ : 0, rect.anchoredPosition().y});
        }
    }
    // The caption says which is new; the card's own "new" ribbon would say it twice, and on
    // the worn item it says nothing true.
    for (ShowDetailItem* card : {item_01.get(), item_02.get()})
        if (card && card->new_item) card->new_item->SetActive(false);
    if (sellPrice_txt) sellPrice_txt->SetText(FormatCash(newItem.price));
    engine::Ref<SellEquipItem> self(this);
    // Hide comes before the callback because selling can bring up the next offer in this same
    // panel; hiding afterwards would close that one. The callback is captured by value, since it
    // runs long after Show has returned. Equip follows the same order.
    if (sell_btn) sell_btn->onClick.Add([self, sell] {
        if (self) self->Hide();
        sell();
    });
    if (equip_btn) equip_btn->onClick.Add([self, equip] {
        if (self) self->Hide();
        equip();
    });
}

void SellEquipItem::Hide() {
    if (root) root->SetActive(false);
}

SellEquipItem& SellEquipItem::Build(engine::GameObject& parent, const UiKit& kit) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float spacing = theme.Size("spacing");
    const float buttonHeight = theme.Size("buttonHeight");
    const float cardWidth = theme.Size("forgeCardWidth");
    const float cardHeight = ShowDetailItem::Height(kit);
    const float captionHeight = theme.Size("textNormal") * 1.5f;
    const float width = theme.Size("forgeDialogWidth");
    // Summed from top to bottom: margin, title band, gap, caption, card, double margin, buttons,
    // margin. The first three terms are the same ones that `top` uses, so a change to one needs
    // the other.
    const float height = pad + buttonHeight + spacing + captionHeight + cardHeight + 2 * pad + buttonHeight + pad;

    forge_ui::Dialog dialog = forge_ui::MakeDialog(kit, parent, "SellEquipItem", {width, height}, "آیتم تازه");
    auto& panel = dialog.root->AddComponent<SellEquipItem>();
    engine::GameObject& window = *dialog.window;
    const float top = -(pad + buttonHeight + spacing);
    // Distance of each column's centre from the middle, leaving one `pad` between the cards. With
    // a card of 400 and a pad of 20 it is 210, so the right card spans 10 to 410.
    const float cardX = (cardWidth + pad) / 2;

    // Right: the new item, where a right-to-left reader starts; left: the one it would replace.
    auto card = [&](const char* name, const char* caption, float x, engine::Color captionColour) -> ShowDetailItem& {
        engine::GameObject& column = kit.MakeRect(window, name, {cardWidth, captionHeight + cardHeight});
        UiKit::Place(column, {0.5f, 1}, {0.5f, 1}, {x, top}, {cardWidth, captionHeight + cardHeight});
        engine::Text& label = kit.MakeLabel(column, "Caption", caption, theme.Size("textNormal"), captionColour,
                                            {cardWidth, captionHeight}, engine::HAlign::Center, true, true);
        UiKit::Place(label.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {cardWidth, captionHeight});
        ShowDetailItem& shown = ShowDetailItem::Build(column, kit, "Card", cardWidth);
        UiKit::Place(shown.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -captionHeight}, {cardWidth, cardHeight});
        return shown;
    };
    ShowDetailItem& fresh = card("New", "جدید", cardX, theme.Color("good"));
    ShowDetailItem& worn = card("Equipped", "پوشیده", -cardX, theme.Color("textDim"));

    // The buttons under their cards: equip under the new item, sell under the old place.
    const engine::Vec2 buttonSize{cardWidth - pad, buttonHeight};
    // Measured from the window's centre to the button's centre. For a height of 1000, pad 20 and
    // button 100 it is -430, which puts the lower edge 20 above the window's bottom.
    const float buttonY = -height / 2 + pad + buttonHeight / 2;
    engine::Button& equip = kit.MakeButton(window, "Equip", "بپوش", theme.Color("buttonGreen"), buttonSize, "",
                                           theme.Size("textTitle"));
    UiKit::Place(equip.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {cardX, buttonY}, buttonSize);
    engine::Button& sell = kit.MakeButton(window, "Sell", "", theme.Color("button"), buttonSize, "");
    UiKit::Place(sell.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-cardX, buttonY}, buttonSize);
    // "فروش" and the price with its coin, read from the right.
    const float coin = theme.Size("iconSmall");
    engine::Text& sellLabel = kit.MakeLabel(sell.gameObject(), "Text", "فروش", theme.Size("textTitle"),
                                            theme.Color("text"), {buttonSize.x / 2, buttonHeight}, engine::HAlign::Center,
                                            true, true);
    UiKit::Place(sellLabel.gameObject(), {1, 0.5f}, {1, 0.5f}, {-pad / 2, 0}, {buttonSize.x / 2 - pad / 2, buttonHeight});
    engine::UiImage& coinIcon = kit.MakeIcon(sell.gameObject(), "Coin", "Coin", {coin, coin});
    // The pivot is the right edge, so the coin ends just left of the button's middle. The price
    // then fills what remains from the coin to the button's left edge.
    UiKit::Place(coinIcon.gameObject(), {0.5f, 0.5f}, {1, 0.5f}, {-spacing / 2, 0}, {coin, coin});
    const engine::Vec2 priceSize{buttonSize.x / 2 - coin - spacing, buttonHeight};
    engine::Text& price = kit.MakeLabel(sell.gameObject(), "Price", "", theme.Size("textNormal"), theme.Color("accent"),
                                        priceSize, engine::HAlign::Right, true, true);
    UiKit::Place(price.gameObject(), {0.5f, 0.5f}, {1, 0.5f}, {-coin - spacing, 0}, priceSize);

    panel.root = dialog.root;
    panel.sideX_ = cardX;
    // Finds the column by the name given to `card` above, so the two strings must stay equal.
    // Hiding the column hides its caption too.
    panel.previusObj = window.Find("Equipped");
    panel.item_01 = &worn;
    panel.item_02 = &fresh;
    panel.sell_btn = &sell;
    panel.equip_btn = &equip;
    panel.sellPrice_txt = &price;
    return panel;
}
