/*
 * Draws one tile in one of two modes: a power with its level, copies and icon, or a slot with just
 * a label. Show and Show_2 switch the same child widgets on and off, so each must undo what the
 * other left behind. The tile remembers its power by name, and a click resolves that name through
 * the manager. Build creates the widgets and leaves the tile hidden until one of the two modes is
 * drawn.
 */
#include "companions/PowerUpUiItem.h"

#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

void PowerUpUiItem::Start() {
    if (!_click_btn) return;
    _click_btn->onClick.Add([self = engine::Ref<PowerUpUiItem>(this)] {
        PowerUpManager* manager = PowerUpManager::Instance();
        if (!self || !manager) return;
        // Looking the power up by name at each click avoids keeping a pointer into the manager's
        // list; a name that isn't found does nothing.
        if (PowerUpManager::PW* pw = manager->Find(self->_pw)) manager->Click(*pw);
    });
}

void PowerUpUiItem::Show(PowerUpManager::PW& pw) {
    _pw = pw._name;
    PowerUpData* data = pw._data;
    // A power at level 0 with one copy counts as owned and reads as level 1; with neither level
    // nor copies the tile hides itself.
    if (!data || (data->Lvl() <= 0 && data->Count() <= 0)) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    if (lvl_txt) lvl_txt->SetText(" سطح " + std::to_string(data->Lvl() + 1));
    // Show_2 turns the count and the icon off, so a tile that was an empty slot needs them turned
    // on again.
    if (count_obj) count_obj->SetActive(true);
    if (count_txt) count_txt->SetText(data->CountString());
    if (icon_img) {
        icon_img->gameObject().SetActive(true);
        if (const UiKit* kit = scene().Service<UiKit>()) icon_img->SetSprite(kit->SpriteNamed(data->Icon()));
    }
    if (back_img && pw.owner) back_img->color = pw.owner->GetColor(*data);
    // One ratio drives the fill, the arrow and the bar's colour. At 0.5 the bar is half full on
    // white with no arrow; from 1 upwards the arrow appears and the background turns green.
    const float scale = data->CountScale();
    if (progesBar_img) progesBar_img->SetFillAmount(scale);
    if (_canUpgrade) _canUpgrade->SetActive(scale >= 1);
    if (backProgesBar_img)
        backProgesBar_img->color = scale >= 1 ? engine::Color{0, 1, 0, 1} : engine::Color{1, 1, 1, 1};
    if (sellected_obj) sellected_obj->SetActive(pw._isSellected);
}

void PowerUpUiItem::Show_2(const std::string& text) {
    // Drops the previous power's name, so a click on an empty slot can't act on it.
    _pw.clear();
    gameObject().SetActive(true);
    if (lvl_txt) lvl_txt->SetText(text);
    // The fill and the count text are children of this object, so they vanish with it.
    if (count_obj) count_obj->SetActive(false);
    if (icon_img) icon_img->gameObject().SetActive(false);
    if (sellected_obj) sellected_obj->SetActive(false);
    if (_canUpgrade) _canUpgrade->SetActive(false);
    if (const UiKit* kit = scene().Service<UiKit>(); kit && back_img)
        back_img->color = kit->theme().Color("panelLight");
}

bool PowerUpUiItem::GetState() {
    // Reads the flag that Show, Show_2 and Hide set on this object itself.
    return gameObject().activeSelf();
}

void PowerUpUiItem::Hide() {
    gameObject().SetActive(false);
}

engine::GameObject& PowerUpUiItem::Build(engine::GameObject& parent, const UiKit& kit, engine::Vec2 size,
                                         const std::string& name) {
    const UiTheme& theme = kit.theme();
    engine::GameObject& root = kit.MakeRect(parent, name, size);
    auto& item = root.AddComponent<PowerUpUiItem>();
    engine::Button& button = kit.MakeButton(root, "Back", "", engine::Color::White(), size);
    UiKit::Fill(button.gameObject());
    item._click_btn = &button;
    // This is the button's own image, so colouring it by power tints the whole tile.
    item.back_img = button.gameObject().GetComponent<engine::UiImage>();
    const float iconSize = size.x * 0.56f;
    engine::UiImage& icon = kit.MakeIcon(button.gameObject(), "Icon", "power", {iconSize, iconSize});
    UiKit::Place(icon.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -size.y * 0.2f}, {iconSize, iconSize});
    // Decorative images over the button ignore the pointer so that they don't block its clicks.
    icon.raycastTarget = false;
    item.icon_img = &icon;
    engine::Text& lvl =
        kit.MakeLabel(button.gameObject(), "Lvl", "", theme.Size("textSmall"), theme.Color("text"),
                      {size.x - 12, size.y * 0.2f}, engine::HAlign::Center, true, true);
    UiKit::Place(lvl.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -4}, {size.x - 12, size.y * 0.2f});
    item.lvl_txt = &lvl;
    // A slot label fills the tile; a power's level sits on top.
    const float barHeight = size.y * 0.17f;
    engine::UiImage& back =
        kit.MakePanel(button.gameObject(), "Count", engine::Color::White(), {size.x - 16, barHeight});
    UiKit::Place(back.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 8}, {size.x - 16, barHeight});
    back.raycastTarget = false;
    // The bar's background serves twice: as the object that switches the whole count display and
    // as the image that changes colour.
    item.count_obj = &back.gameObject();
    item.backProgesBar_img = &back;
    engine::UiImage& fill =
        kit.MakePanel(back.gameObject(), "Fill", theme.Color("buttonBlue"), {size.x - 24, barHeight - 8});
    // The 4-unit margin matches the sizes above: a tile 232 wide has a bar of 216 and a fill of
    // 208.
    UiKit::Fill(fill.gameObject(), 4, 4, 4, 4);
    // The Filled type is what lets SetFillAmount show only part of the image.
    fill.type = engine::UiImage::Type::Filled;
    fill.raycastTarget = false;
    item.progesBar_img = &fill;
    engine::Text& count =
        kit.MakeLabel(back.gameObject(), "Text", "", theme.Size("textSmall") * 0.9f, theme.Color("text"),
                      {size.x - 16, barHeight}, engine::HAlign::Center, true, true);
    UiKit::Fill(count.gameObject());
    item.count_txt = &count;
    engine::UiImage& up = kit.MakeIcon(button.gameObject(), "CanUpgrade", "arrow_up", {44, 44});
    // The pivot is the icon's centre, 20 in from the corner, so a 44-unit icon sticks out 2 units
    // past both edges.
    UiKit::Place(up.gameObject(), {1, 1}, {0.5f, 0.5f}, {-20, -20}, {44, 44});
    item._canUpgrade = &up.gameObject();
    engine::UiImage& mark = kit.MakeIcon(button.gameObject(), "Sellected", "star", {48, 48});
    UiKit::Place(mark.gameObject(), {0, 1}, {0.5f, 0.5f}, {22, -22}, {48, 48});
    item.sellected_obj = &mark.gameObject();
    root.SetActive(false);
    return root;
}
