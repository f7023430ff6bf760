/*
 * Lays out a summon screen and returns its parts for a caller to bind. Build works down from the
 * title band: slots first, then the collection grid in whatever height remains above the bottom
 * row, which holds the buy button and a place for the level button. It attaches no click handlers;
 * WireSummonButtons does that separately with the caller's actions. SlotLabel supplies the text
 * for a slot that holds no power.
 */
#include "companions/SummonScreen.h"

#include "companions/PowerUpUiItem.h"
#include "economy/reward/CurrencyGroupShower.h"
#include "forge/ui/ForgeWidgets.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

std::string SlotLabel(Vector2Int place, bool reached) {
    // An open slot gets the fixed word; a locked one shows its place, so {2, 5} gives "2-5".
    return reached ? "خالی" : std::to_string(place.x) + "-" + std::to_string(place.y);
}

void WireSummonButtons(engine::Button* close, engine::Button* buy, std::function<void()> hide,
                       std::function<void()> make) {
    if (close) {
        // Old listeners are cleared first, so wiring the same button twice still runs its action
        // once. A null button is skipped.
        close->onClick.Clear();
        close->onClick.Add(std::move(hide));
    }
    if (buy) {
        buy->onClick.Clear();
        buy->onClick.Add(std::move(make));
    }
}

SummonScreen SummonScreen::Build(engine::GameObject& parent, const UiKit& kit, const std::string& name,
                                 const std::string& title, const std::string& buyLabel, engine::Vec2 cell,
                                 int columns) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float spacing = theme.Size("spacing");
    const float buttonHeight = theme.Size("buttonHeight");
    const float inner = Width - 2 * pad;
    forge_ui::Dialog dialog = forge_ui::MakeDialog(kit, parent, name, {Width, Height}, title);
    SummonScreen screen;
    screen.root = dialog.root;
    screen.window = dialog.window;
    engine::GameObject& window = *dialog.window;
    // Without a title band `screen.close` is not set here, which WireSummonButtons accepts as a
    // null button.
    if (engine::GameObject* band = window.Find("TitleBand")) {
        const engine::Vec2 size{buttonHeight - 16, buttonHeight - 16};
        engine::Button& close = kit.MakeButton(*band, "Close", "", theme.Color("buttonRed"), size, "close");
        UiKit::Place(close.gameObject(), {0, 0.5f}, {0, 0.5f}, {8, 0}, size);
        screen.close = &close;
    }
    // `y` is the offset from the window's top and becomes more negative with each block placed.
    float y = -(pad + buttonHeight + pad);
    // The three slots, the first at the right where a right-to-left reader starts.
    const engine::Vec2 slot{220, 250};
    engine::UiImage& slotBand =
        kit.MakePanel(window, "Slots", theme.Color("backgroundDeep"), {inner, slot.y + 2 * spacing});
    UiKit::Place(slotBand.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, y}, {inner, slot.y + 2 * spacing});
    for (size_t i = 0; i < screen.slots.size(); ++i) {
        engine::GameObject& tile =
            PowerUpUiItem::Build(slotBand.gameObject(), kit, slot, "Slot" + std::to_string(i));
        // Offsets run from the band's centre: with a spacing of 10 the three slots land at +250, 0
        // and -250, leaving 30 between tiles.
        UiKit::Place(tile, {0.5f, 0.5f}, {0.5f, 0.5f}, {(1.f - float(i)) * (slot.x + 3 * spacing), 0}, slot);
        screen.slots[i] = tile.GetComponent<PowerUpUiItem>();
    }
    y -= slot.y + 2 * spacing + pad;
    const float bottom = pad + buttonHeight + pad;
    // `y` is negative, so adding it subtracts the space already used. With a height of 1600, `y`
    // at -500 and a bottom of 140, the grid gets 960.
    const float collectionHeight = Height + y - bottom;
    engine::GameObject& collection = kit.MakeRect(window, "Collection", {inner, collectionHeight});
    UiKit::Place(collection, {0.5f, 1}, {0.5f, 1}, {0, y}, {inner, collectionHeight});
    auto& grid = collection.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = cell;
    grid.spacing = {spacing, spacing};
    // Filling starts at the upper right, the same reading direction as the slots.
    grid.startCorner = engine::GridLayoutGroup::Corner::UpperRight;
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = columns;
    grid.childAlignment = engine::TextAnchor::UpperCenter;
    screen.collection = &collection;

    const engine::Vec2 buySize{inner * 0.56f, buttonHeight};
    engine::Button& buy = kit.MakeButton(window, "Buy", "", theme.Color("button"), buySize);
    UiKit::Place(buy.gameObject(), {1, 0}, {1, 0}, {-pad, pad}, buySize);
    // The label takes the right half of the button and the price 45% of its width from the left,
    // so the two share one button without overlapping while the spacing stays small.
    engine::Text& label =
        kit.MakeLabel(buy.gameObject(), "Title", buyLabel, theme.Size("textTitle"), theme.Color("text"),
                      {buySize.x * 0.5f, buySize.y}, engine::HAlign::Center, true, true);
    UiKit::Place(label.gameObject(), {1, 0.5f}, {1, 0.5f}, {-spacing, 0}, {buySize.x * 0.5f, buySize.y});
    auto& price = Korvel::system::Currency::CurrencyGroupShower::Build(buy.gameObject(), kit,
                                                                       {buySize.x * 0.45f, buySize.y * 0.7f});
    UiKit::Place(price.gameObject(), {0, 0.5f}, {0, 0.5f}, {spacing, 0},
                 {buySize.x * 0.45f, buySize.y * 0.7f});
    screen.buy = &buy;
    screen.price = &price;
    // An empty rectangle that the caller fills with its own button. Its width is what the buy
    // button and one padding leave over: with `inner` 1000 and padding 20, that is 1000 - 560 - 20
    // = 420.
    engine::GameObject& place = kit.MakeRect(window, "LevelPlace", {inner - buySize.x - pad, buttonHeight});
    UiKit::Place(place, {0, 0}, {0, 0}, {pad, pad}, {inner - buySize.x - pad, buttonHeight});
    screen.levelButtonPlace = &place;
    return screen;
}
