/*
 * Draws the upgrade list and the detail pane below it, and lays out their widgets in code. The
 * Build functions create the objects and keep references to them; texts, sprites and visibility
 * follow when the panel opens. Opening runs Init on the tiles, which settles locked, buyable or
 * maximum and ties each tile to the panel. A tile's click, or the opening itself, hands a tile to
 * the panel's Show, which remembers it in `upgrade`. The buy button then raises that tile's data,
 * redraws tile and detail, and calls `upgraded`.
 */
#include "upgrades/UpgradeShower.h"

#include "battle/campaign/LevelManager.h"
#include "frame/kit/ScreenWiring.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "presentation/LanguageController.h"
#include "upgrades/UpgradeData.h"

namespace Korvel::Tool::Upgrade {

namespace {

// Looks the sprite up by name in the UiKit of the image's own scene. A null image is skipped, and
// without a UiKit the image keeps the sprite it had.
void SetSprite(const engine::Ref<engine::UiImage>& image, const std::string& name) {
    if (!image) return;
    if (const UiKit* kit = image->scene().Service<UiKit>()) image->sprite = kit->SpriteNamed(name);
}

// Skips a null reference, so a panel that lacks some of its parts can still be refreshed.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

std::string PriceIcon(const UpgradeData::Level& level) {
    return level.price.GetSprite();
}

// `Name` is a key into the language table, not the text shown, so it is looked up again on each
// redraw.
std::string NameOf(const UpgradeData& data) {
    auto* language = LanguageController::Instance();
    return language ? language->GetString(data.Name) : "";
}

}  // namespace

// Fills the row from entry `slot` of the current and the next level's values. The two levels are
// bounds-checked apart, because there may be no next level and its list of values is a separate
// one.
void UpgradeItemShower_Ui::Show(UpgradeData& data, size_t slot) {
    gameObject().SetActive(true);
    const UpgradeData::Level* now = data.nowLevel();
    const UpgradeData::Level* next = data.nextLevel();
    if (!now || slot >= now->values.size()) return;
    SetSprite(icon_img, now->values[slot].icon);
    if (name_txt) name_txt->SetText(now->values[slot].name);
    if (nowValue_txt) nowValue_txt->SetText(now->values[slot].value.ToString());
    if (upgradeValue_txt && next && slot < next->values.size())
        upgradeValue_txt->SetText(next->values[slot].value.ToString());
}

void UpgradeItemShower_Ui::Hide() {
    gameObject().SetActive(false);
}

// Settles which of the three states the tile shows. It has to stand being repeated: the panel runs
// it on the tiles at every opening and again on one tile after a bought level. `parent` is set
// first because Upgrade() reaches the panel through it.
void UpgradeShower::Init(Upgrade_Panel& panel) {
    parent = &panel;
    if (!data) return;
    // Unlocking comes before the state is read below, so a tile whose stage has just been reached
    // is drawn open in this same pass. The campaign is asked only while the upgrade is still
    // locked.
    if (!data->allowUpgrade() && LevelManager::ChekUnlock(scene(), unlock)) Unlock();
    // Bound for locked tiles too, since Upgrade() tests the lock itself. As Init repeats, this
    // binding must replace the earlier one, or a single click would open the detail several times.
    SetOnlyClick(button, engine::Callback<>::Bind(this, &UpgradeShower::Upgrade));
    const UpgradeData::Level* level = data->nowLevel();
    // An upgrade without a current level is drawn as locked as well, because there is no sprite or
    // price to take from it.
    if (!data->allowUpgrade() || !level) {
        SetShown(lockobj, true);
        SetShown(maxobj, false);
        SetShown(upgrade_OBJ, false);
        if (icon_img) icon_img->gameObject().SetActive(false);
        return;
    }
    SetShown(lockobj, false);
    SetShown(upgrade_OBJ, true);
    if (icon_img) icon_img->gameObject().SetActive(true);
    SetSprite(icon_img, level->sprite);
    // The current level's picture stays at the maximum, but there is nothing left to buy, so the
    // price is neither shown nor written.
    if (data->max()) {
        SetShown(maxobj, true);
        SetShown(upgrade_OBJ, false);
        return;
    }
    SetShown(maxobj, false);
    if (price_txt) price_txt->SetText(level->price.count.ToString());
    SetSprite(icon_price_img, PriceIcon(*level));
}

// Click handler of the tile. It buys nothing: it opens the detail, and the purchase goes through
// the panel's own Upgrade().
void UpgradeShower::Upgrade() {
    // A locked tile opens nothing.
    if (parent && data && data->allowUpgrade()) parent->Show(*this);
}

// Init reads allowUpgrade() again right after this call and relies on OnLock() having changed it.
void UpgradeShower::Unlock() {
    if (data) data->OnLock();
}

// Binds the two buttons and refreshes the tiles. Show() also calls this directly, so it can run
// more than once for one opening and each step must bear repeating.
void Upgrade_Panel::OnEnable() {
    SetOnlyClick(exit_btn, engine::Callback<>::Bind(this, &Upgrade_Panel::Hide));
    SetOnlyClick(upgrade_btn, engine::Callback<>::Bind(this, &Upgrade_Panel::Upgrade));
    length = static_cast<int>(showers.size());
    for (const engine::Ref<UpgradeShower>& tile : showers)
        if (tile) tile->Init(*this);
}

// The detail is switched off before the search, so it stays hidden when no tile is unlocked.
// Otherwise the first unlocked tile in list order is opened, judged by the state that Init has
// just brought up to date.
void Upgrade_Panel::Show() {
    SetShown(root, true);
    OnEnable();  // the tiles may have unlocked since the panel was built
    SetShown(upgradePanelObj, false);
    for (const engine::Ref<UpgradeShower>& tile : showers)
        if (tile && tile->data && tile->data->allowUpgrade()) return Show(*tile);
}

void Upgrade_Panel::Hide() {
    SetShown(root, false);
}

// Redraws the detail from `tile.data`, which must not be null: the callers here test it
// beforehand. The tile is kept in `upgrade`, the one the buy button acts on.
void Upgrade_Panel::Show(UpgradeShower& tile) {
    SetShown(upgradePanelObj, true);
    upgrade = &tile;
    UpgradeData& data = *tile.data;
    const UpgradeData::Level* level = data.nowLevel();
    if (!level) return;
    SetSprite(icon_img, level->sprite);
    if (name_txt) name_txt->SetText(NameOf(data));
    SetShown(maxObject, data.max());
    if (upgrade_btn) upgrade_btn->gameObject().SetActive(!data.max());
    // The price is the one held by the current level, as on the tile. Its amount and icon are
    // children of the buy button, so they disappear with it at the maximum.
    if (price_txt) price_txt->SetText(level->price.count.ToString());
    SetSprite(iconCurrency_img, PriceIcon(*level));
    // Level indexes count from 0, so `<=` lights a star at the first level already: index 0 lights
    // one, index 1 two, index 2 or above all three.
    for (int i = 0; i < static_cast<int>(starts.size()); ++i) SetShown(starts[size_t(i)], i <= data.index);
    // Hiding both rows first keeps values of the tile shown before from lingering. One value fills
    // the first row and two fill both; with none, or more than two, both rows stay hidden.
    if (shower01) shower01->Hide();
    if (shower02) shower02->Hide();
    if (level->values.size() == 2) {
        if (shower01) shower01->Show(data, 0);
        if (shower02) shower02->Show(data, 1);
    } else if (level->values.size() == 1 && shower01) {
        shower01->Show(data, 0);
    }
}

// Raises the tile last opened; `upgrade` is null until a detail has been shown. `upgraded` is
// called last, when the data, the tile and the detail already stand at the new level.
void Upgrade_Panel::Upgrade() {
    UpgradeShower* tile = upgrade.get();
    if (!tile || !tile->data) return;
    if (tile->data->max()) {
        engine::Log::Info("---> Maximum " + tile->data->assetName);
        return;
    }
    // A false result means no level was gained, so nothing is redrawn and `upgraded` does not
    // report a purchase.
    if (!tile->data->LevelUp()) return;
    tile->Init(*this);
    Show(*tile);
    if (upgraded) upgraded();
}

// The component sits on the row's own background panel, so Show and Hide switch the whole row with
// its children. Icon and name hang from the right edge, the figures from the left, and the texts
// stay blank until Show.
UpgradeItemShower_Ui& UpgradeItemShower_Ui::Build(engine::GameObject& parent, const UiKit& kit,
                                                  std::string name, float width) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float icon = theme.Size("iconMedium");
    const float height = icon + 2 * pad;
    engine::UiImage& panel =
        kit.MakePanel(parent, std::move(name), theme.Color("panelLight"), {width, height});
    auto& row = panel.gameObject().AddComponent<UpgradeItemShower_Ui>();
    engine::UiImage& iconImage = kit.MakeIcon(panel.gameObject(), "Icon", "star", {icon, icon});
    UiKit::Place(iconImage.gameObject(), {1, 0.5f}, {1, 0.5f}, {-pad, 0}, {icon, icon});
    row.icon_img = &iconImage;
    const float text = theme.Size("textTitle");
    const float nameWidth = width * 0.4f;
    engine::Text& label =
        kit.MakeLabel(panel.gameObject(), "Name", "", theme.Size("textNormal"), theme.Color("text"),
                      {nameWidth, height}, engine::HAlign::Right, true);
    UiKit::Place(label.gameObject(), {1, 0.5f}, {1, 0.5f}, {-2 * pad - icon, 0}, {nameWidth, height});
    row.name_txt = &label;
    // Read right to left: the value now, an arrow, the next level's value.
    const float figure = (width - nameWidth - icon - 4 * pad - icon * 0.6f) / 2;
    // The two figures share what the other parts leave. With width 600, icon 60 and padding 10,
    // the name takes 240 and the arrow 36, so each figure gets (600 - 240 - 60 - 40 - 36) / 2 =
    // 112. The next value then spans 10 to 122, the arrow 122 to 158 and the value now 158 to 270,
    // one padding short of the name at 280.
    engine::Text& now = kit.MakeLabel(panel.gameObject(), "Now", "", text, theme.Color("text"),
                                      {figure, height}, engine::HAlign::Center, true, true);
    UiKit::Place(now.gameObject(), {0, 0.5f}, {0, 0.5f}, {pad + figure + icon * 0.6f, 0}, {figure, height});
    row.nowValue_txt = &now;
    engine::UiImage& arrow =
        kit.MakeIcon(panel.gameObject(), "Arrow", "arrow_up", {icon * 0.6f, icon * 0.6f});
    UiKit::Place(arrow.gameObject(), {0, 0.5f}, {0, 0.5f}, {pad + figure, 0}, {icon * 0.6f, icon * 0.6f});
    engine::Text& next = kit.MakeLabel(panel.gameObject(), "Next", "", text, theme.Color("good"),
                                       {figure, height}, engine::HAlign::Center, true, true);
    UiKit::Place(next.gameObject(), {0, 0.5f}, {0, 0.5f}, {pad, 0}, {figure, height});
    row.upgradeValue_txt = &next;
    return row;
}

// Keeps the address of `data`, which must therefore outlive the tile. The tile is not usable yet:
// its panel, click handler, price and state come with Init.
UpgradeShower& UpgradeShower::Build(engine::GameObject& parent, const UiKit& kit, UpgradeData& data,
                                    float size) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    engine::Button& button =
        kit.MakeButton(parent, data.assetName, "", theme.Color("panelLight"), {size, size});
    auto& tile = button.gameObject().AddComponent<UpgradeShower>();
    tile.data = &data;
    tile.button = &button;
    const float icon = size * 0.5f;
    engine::UiImage& picture = kit.MakeIcon(button.gameObject(), "Picture", "upgrade", {icon, icon});
    UiKit::Place(picture.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -pad}, {icon, icon});
    tile.icon_img = &picture;
    const float bandHeight = size * 0.28f;
    engine::UiImage& band = kit.MakePanel(button.gameObject(), "Price", theme.Color("backgroundDeep"),
                                          {size - 2 * pad, bandHeight});
    UiKit::Place(band.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, pad}, {size - 2 * pad, bandHeight});
    tile.upgrade_OBJ = &band.gameObject();
    const float coin = bandHeight * 0.7f;
    engine::UiImage& priceIcon = kit.MakeIcon(band.gameObject(), "Icon", "Upgrade", {coin, coin});
    UiKit::Place(priceIcon.gameObject(), {1, 0.5f}, {1, 0.5f}, {-pad / 2, 0}, {coin, coin});
    tile.icon_price_img = &priceIcon;
    // Icon and amount fill the band exactly between two half paddings. With size 200 and padding
    // 10 the band is 180 wide and the icon 39.2, which leaves 200 - 30 - 39.2 = 130.8 for the
    // text.
    engine::Text& price =
        kit.MakeLabel(band.gameObject(), "Text", "", theme.Size("textNormal"), theme.Color("text"),
                      {size - 3 * pad - coin, bandHeight}, engine::HAlign::Center, true);
    UiKit::Place(price.gameObject(), {0, 0.5f}, {0, 0.5f}, {pad / 2, 0}, {size - 3 * pad - coin, bandHeight});
    tile.price_txt = &price;
    // Occupies the same rectangle as the price band, so the two must not be visible together; Init
    // shows one or the other.
    engine::Text& max =
        kit.MakeLabel(button.gameObject(), "Max", "حداکثر", theme.Size("textNormal"), theme.Color("accent"),
                      {size - 2 * pad, bandHeight}, engine::HAlign::Center, true, true);
    UiKit::Place(max.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, pad}, {size - 2 * pad, bandHeight});
    tile.maxobj = &max.gameObject();
    engine::UiImage& lock = kit.MakeIcon(button.gameObject(), "Lock", "lock", {icon, icon});
    tile.lockobj = &lock.gameObject();
    return tile;
}

// Lays the dialog out from the top down: title strip, tiles, detail. The heights are summed first
// because the dialog is created at its final size, so an added row needs a share in `height` or
// `detailHeight` as well as its own step of `y` or `dy`. The data pointers in `upgrades` must not
// be null.
Upgrade_Panel& Upgrade_Panel::Build(engine::GameObject& parent, const UiKit& kit,
                                    const std::vector<std::pair<UpgradeData*, Vector2Int>>& upgrades) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float spacing = theme.Size("spacing");
    const float buttonHeight = theme.Size("buttonHeight");
    const float width = theme.Size("dialogWidth");
    const float inner = width - 2 * pad;
    // Three tiles and the two gaps between them fill the inner width: 620 with spacing 10 gives
    // tiles of 200.
    const float tile = (inner - 2 * spacing) / 3;
    const float rowHeight = theme.Size("iconMedium") + 2 * pad;
    // Adding 2 before the integer division rounds up: 7 upgrades need 9 / 3 = 3 rows, 6 need 8 / 3
    // = 2, and an empty list needs none.
    const int tileRows = (static_cast<int>(upgrades.size()) + 2) / 3;
    const float detailHeight = theme.Size("iconLarge") + 2 * rowHeight + buttonHeight + 5 * spacing + 2 * pad;
    const float height =
        pad + buttonHeight + spacing + tileRows * (tile + spacing) + spacing + detailHeight + pad;

    const DialogParts dialog = MakeDialog(kit, parent, "UpgradePanel", {width, height}, Title);
    auto& panel = dialog.holder.AddComponent<Upgrade_Panel>();
    panel.root = &dialog.root;
    panel.exit_btn = &dialog.close;
    engine::GameObject& body = dialog.body;
    // `y` is measured from the body's centre, so height / 2 is its top edge; the start lies below
    // the title strip.
    float y = height / 2 - pad - buttonHeight - spacing;

    // Tiles from the right, three a row.
    engine::GameObject& grid = kit.MakeRect(body, "Tiles", {inner, tileRows * (tile + spacing)});
    UiKit::Place(grid, {0.5f, 0.5f}, {0.5f, 1}, {0, y}, {inner, tileRows * (tile + spacing)});
    // With tiles of 200 and spacing 10, index 4 falls in column 1 and row 1, so it sits at x =
    // -210, top = -210 from the grid's top right corner. The order kept in `showers` also decides
    // which unlocked tile Show() opens first.
    for (size_t i = 0; i < upgrades.size(); ++i) {
        UpgradeShower& shower = UpgradeShower::Build(grid, kit, *upgrades[i].first, tile);
        shower.unlock = upgrades[i].second;
        const float x = -float(i % 3) * (tile + spacing);
        const float top = -float(i / 3) * (tile + spacing);
        UiKit::Place(shower.gameObject(), {1, 1}, {1, 1}, {x, top}, {tile, tile});
        panel.showers.push_back(&shower);
    }
    y -= tileRows * (tile + spacing) + spacing;

    engine::UiImage& detail = kit.MakePanel(body, "Detail", theme.Color("panelLight"), {inner, detailHeight});
    UiKit::Place(detail.gameObject(), {0.5f, 0.5f}, {0.5f, 1}, {0, y}, {inner, detailHeight});
    panel.upgradePanelObj = &detail.gameObject();
    engine::GameObject& d = detail.gameObject();
    const float large = theme.Size("iconLarge");
    // Unlike `y`, `dy` counts down from the top edge of the detail pane, so it starts at minus one
    // padding.
    float dy = -pad;
    engine::UiImage& picture = kit.MakeIcon(d, "Picture", "upgrade", {large, large});
    UiKit::Place(picture.gameObject(), {1, 1}, {1, 1}, {-2 * pad, dy}, {large, large});
    panel.icon_img = &picture;
    const float nameWidth = inner - large - 5 * pad;
    engine::Text& name = kit.MakeLabel(d, "Name", "", theme.Size("textTitle"), theme.Color("text"),
                                       {nameWidth, large * 0.55f}, engine::HAlign::Right, true, true);
    UiKit::Place(name.gameObject(), {1, 1}, {1, 1}, {-3 * pad - large, dy}, {nameWidth, large * 0.55f});
    panel.name_txt = &name;
    const float star = large * 0.38f;
    // Star 0 is the rightmost and the others follow to the left, so they light up from right to
    // left as the level rises.
    for (size_t i = 0; i < panel.starts.size(); ++i) {
        engine::UiImage& s = kit.MakeIcon(d, "Star" + std::to_string(i), "star", {star, star});
        UiKit::Place(s.gameObject(), {1, 1}, {1, 1},
                     {-3 * pad - large - float(i) * (star + spacing), dy - large * 0.6f}, {star, star});
        panel.starts[i] = &s.gameObject();
    }
    engine::Text& max =
        kit.MakeLabel(d, "Max", "بیشترین سطح", theme.Size("textNormal"), theme.Color("accent"),
                      {nameWidth / 2, star}, engine::HAlign::Left, true, true);
    UiKit::Place(max.gameObject(), {0, 1}, {0, 1}, {2 * pad, dy - large * 0.6f}, {nameWidth / 2, star});
    panel.maxObject = &max.gameObject();
    dy -= large + spacing;
    const float rowWidth = inner - 2 * pad;
    panel.shower01 = &UpgradeItemShower_Ui::Build(d, kit, "Value0", rowWidth);
    UiKit::Place(panel.shower01->gameObject(), {0.5f, 1}, {0.5f, 1}, {0, dy}, {rowWidth, rowHeight});
    dy -= rowHeight + spacing;
    panel.shower02 = &UpgradeItemShower_Ui::Build(d, kit, "Value1", rowWidth);
    UiKit::Place(panel.shower02->gameObject(), {0.5f, 1}, {0.5f, 1}, {0, dy}, {rowWidth, rowHeight});
    dy -= rowHeight + 2 * spacing;
    // The buy button carries the price: its currency's icon and the amount.
    const engine::Vec2 buy{inner * 0.6f, buttonHeight};
    engine::Button& upgrade = kit.MakeButton(d, "Upgrade", "", theme.Color("buttonGreen"), buy);
    UiKit::Place(upgrade.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, dy}, buy);
    panel.upgrade_btn = &upgrade;
    const float coin = theme.Size("iconMedium") * 0.8f;
    engine::UiImage& currency = kit.MakeIcon(upgrade.gameObject(), "Currency", "Upgrade", {coin, coin});
    UiKit::Place(currency.gameObject(), {1, 0.5f}, {1, 0.5f}, {-2 * pad, 0}, {coin, coin});
    panel.iconCurrency_img = &currency;
    engine::Text& price =
        kit.MakeLabel(upgrade.gameObject(), "Price", "", theme.Size("textTitle"), theme.Color("text"),
                      {buy.x - coin - 4 * pad, buttonHeight}, engine::HAlign::Center, true, true);
    UiKit::Place(price.gameObject(), {0, 0.5f}, {0, 0.5f}, {pad, 0}, {buy.x - coin - 4 * pad, buttonHeight});
    panel.price_txt = &price;
    // Stays hidden until Show(tile) has a tile to fill it with.
    detail.gameObject().SetActive(false);
    return panel;
}

}  // namespace Korvel::Tool::Upgrade
