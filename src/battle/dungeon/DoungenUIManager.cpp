/*
 * Lists the dungeons in a fixed set of rows and leads from a row to that dungeon's detail panel.
 * Build creates the rows once; each Show hides them all and fills as many as there are dungeons,
 * so balances and locks are read anew every time. A row's click tests the unlock point again and
 * either asks the controller for the detail panel or explains in a guide bubble what is still
 * needed.
 */
#include "battle/dungeon/DoungenUIManager.h"

#include "battle/campaign/LevelManager.h"
#include "battle/dungeon/DoungenController.h"
#include "battle/dungeon/DoungenData.h"
#include "frame/Guide.h"
#include "frame/MainMenu.h"
#include "frame/kit/ScreenWiring.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

// Without an image or a kit service the current sprite simply stays.
void SetSprite(const engine::Ref<engine::UiImage>& image, const std::string& name) {
    if (!image) return;
    if (const UiKit* kit = image->scene().Service<UiKit>()) image->sprite = kit->SpriteNamed(name);
}

}  // namespace

// Fills the row for one dungeon and switches it back on, since Show has just hidden it. Only
// pointers to `data` are kept, so it must outlive the row's use of it.
void DoungenUIItem::Init(DoungenData& data, DoungenController& controller) {
    _data = &data;
    gameObject().SetActive(true);
    if (title_txt) title_txt->SetText(data._title);
    SetSprite(_img, data._sprite);
    SetSprite(iconReward_img, data._reward.GetSprite());
    SetSprite(iconEnter_img, data._enterPrice.GetSprite());
    if (keyEnter_txt) keyEnter_txt->SetText(data._enterPrice.nowValue().ToString() + KeySuffix);
    // This result decides only the look of the row; the click makes its own test.
    const bool open = LevelManager::ChekUnlock(scene(), data._unlock);
    if (lock_obj) lock_obj->SetActive(!open);
    if (_img) _img->color.a = open ? 1.f : 0.45f;
    // The click captures these copies instead of the row itself, and checks the controller and
    // button references before using them.
    const engine::Ref<DoungenController> owner(&controller);
    DoungenData* target = &data;
    const engine::Ref<engine::Button> at = open_btn;
    SetOnlyClick(open_btn, engine::Callback<>([owner, target, at] {
                     if (!owner || !at) return;
                     // Tested at click time, so campaign progress made since the row was filled
                     // counts even if the lock is still drawn.
                     if (LevelManager::ChekUnlock(owner->scene(), target->_unlock)) {
                         owner->OpenDetail(*target);
                     } else if (Guide* guide = Guide::Instance()) {
                         // The bubble points at the middle of the pressed button; with no guide
                         // present a locked row does nothing.
                         guide->Show(MainMenu::AccessMessage(target->_unlock),
                                     WidgetCentre(at->gameObject()));
                     }
                 }));
}

void DoungenUIItem::Hide() {
    gameObject().SetActive(false);
}

// Hiding every row first clears what an earlier call left: with 3 rows and 2 dungeons the third
// row stays hidden.
void DoungenUIManager::Show(DoungenController& controller) {
    if (_root) _root->SetActive(true);
    // Closing goes through the controller rather than straight to this list's own Hide.
    SetOnlyClick(_close_btn, engine::Callback<>::Bind(&controller, &DoungenController::Hide));
    for (const engine::Ref<DoungenUIItem>& row : _itemPool)
        if (row) row->Hide();
    // Row and dungeon share one index, so a null entry leaves its row hidden instead of moving the
    // later ones up. Dungeons beyond the number of rows are not shown.
    for (size_t i = 0; i < controller._doungenDatas.size() && i < _itemPool.size(); ++i)
        if (_itemPool[i] && controller._doungenDatas[i])
            _itemPool[i]->Init(*controller._doungenDatas[i], controller);
}

void DoungenUIManager::Hide() {
    if (_root) _root->SetActive(false);
}

// The number of rows is settled here and sets the dialog's height; Show adds none. The open
// buttons get their click later, in Init.
DoungenUIManager& DoungenUIManager::Build(engine::GameObject& canvas, const UiKit& kit, size_t rows) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float spacing = theme.Size("spacing");
    const float buttonHeight = theme.Size("buttonHeight");
    const float width = theme.Size("dialogWidth");
    const float inner = width - 2 * pad;
    const float picture = theme.Size("iconLarge");
    const float rowHeight = picture + 2 * pad;
    // With padding 20, buttons 80, spacing 10 and rows 200 high, three rows need 20 + 80 + 10 + 3
    // * 210 + 20 = 760.
    const float height = pad + buttonHeight + spacing + float(rows) * (rowHeight + spacing) + pad;

    const DialogParts dialog = MakeDialog(kit, canvas, "DungeonList", {width, height}, Title);
    auto& list = dialog.holder.AddComponent<DoungenUIManager>();
    list._root = &dialog.root;
    list._close_btn = &dialog.close;
    engine::GameObject& body = dialog.body;
    // Top edge of the next row from the body's centre; for that height of 760 the rows start at
    // 270, 60 and -150.
    float y = height / 2 - pad - buttonHeight - spacing;

    const float small = theme.Size("iconSmall");
    for (size_t i = 0; i < rows; ++i) {
        engine::UiImage& line =
            kit.MakePanel(body, "Row" + std::to_string(i), theme.Color("panelLight"), {inner, rowHeight});
        UiKit::Place(line.gameObject(), {0.5f, 0.5f}, {0.5f, 1}, {0, y}, {inner, rowHeight});
        y -= rowHeight + spacing;
        engine::GameObject& r = line.gameObject();
        auto& item = r.AddComponent<DoungenUIItem>();
        engine::UiImage& image = kit.MakeIcon(r, "Picture", "dungeon", {picture, picture});
        UiKit::Place(image.gameObject(), {1, 0.5f}, {1, 0.5f}, {-pad, 0}, {picture, picture});
        item._img = &image;
        engine::UiImage& lock =
            kit.MakeIcon(image.gameObject(), "Lock", "lock", {picture * 0.5f, picture * 0.5f});
        item.lock_obj = &lock.gameObject();
        // What is left between the picture and the open button, which is two button heights wide.
        // The three paddings lie right of the picture, between picture and text, and left of the
        // button.
        const float textWidth = inner - picture - 3 * pad - 2 * buttonHeight;
        engine::Text& name = kit.MakeLabel(r, "Title", "", theme.Size("textTitle"), theme.Color("text"),
                                           {textWidth, rowHeight / 2}, engine::HAlign::Right, true, true);
        UiKit::Place(name.gameObject(), {1, 1}, {1, 1}, {-2 * pad - picture, -pad},
                     {textWidth, rowHeight / 2});
        item.title_txt = &name;
        // Under the name, from the right: the reward's icon, then the keys held over two.
        const float lineY = -pad - rowHeight / 2;
        const float caption = 110, keysWidth = 90;
        engine::Text& reward = kit.MakeLabel(r, "RewardCaption", "جایزه:", theme.Size("textNormal"),
                                             theme.Color("textDim"), {caption, small}, engine::HAlign::Right);
        UiKit::Place(reward.gameObject(), {1, 1}, {1, 1}, {-2 * pad - picture, lineY}, {caption, small});
        // Distance from the row's right edge, growing more negative as each item is placed further
        // left; each step is the width of the item just placed plus a gap.
        float x = -2 * pad - picture - caption - spacing;
        // This icon and the key's are placeholders that Init replaces with the dungeon's own
        // currencies.
        engine::UiImage& rewardIcon = kit.MakeIcon(r, "RewardIcon", "Coin", {small, small});
        UiKit::Place(rewardIcon.gameObject(), {1, 1}, {1, 1}, {x, lineY}, {small, small});
        x -= small + 2 * spacing;
        item.iconReward_img = &rewardIcon;
        engine::UiImage& keyIcon = kit.MakeIcon(r, "KeyIcon", "Key_01", {small, small});
        UiKit::Place(keyIcon.gameObject(), {1, 1}, {1, 1}, {x, lineY}, {small, small});
        x -= small + spacing / 2;
        item.iconEnter_img = &keyIcon;
        engine::Text& keys = kit.MakeLabel(r, "Keys", "", theme.Size("textNormal"), theme.Color("text"),
                                           {keysWidth, small}, engine::HAlign::Right, true);
        UiKit::Place(keys.gameObject(), {1, 1}, {1, 1}, {x, lineY}, {keysWidth, small});
        item.keyEnter_txt = &keys;
        const engine::Vec2 open{2 * buttonHeight, buttonHeight};
        engine::Button& go =
            kit.MakeButton(r, "Open", "ورود", theme.Color("button"), open, "", theme.Size("textNormal"));
        UiKit::Place(go.gameObject(), {0, 0.5f}, {0, 0.5f}, {pad, 0}, open);
        item.open_btn = &go;
        // Pushed from top to bottom, which is what lets Show match rows to dungeons by index.
        list._itemPool.push_back(&item);
    }
    return list;
}
