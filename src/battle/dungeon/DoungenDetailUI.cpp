/*
 * Shows one dungeon at a time and lets the player browse its levels up to the first one not yet
 * won. Show binds the panel to a dungeon and starts at the frontier; the browse handlers move the
 * stage and level pair one step and hand it to Refresh, which redraws whatever depends on that
 * pair. Entering and claiming check the key price here and pass the rest to the dungeon
 * controller. Build lays the panel out once and leaves the dungeon pointer null, so Show has to
 * run before the buttons do anything.
 */
#include "battle/dungeon/DoungenDetailUI.h"

#include "battle/dungeon/DoungenController.h"
#include "battle/dungeon/DoungenData.h"
#include "economy/reward/ItemSubShowerShop.h"
#include "frame/kit/ScreenWiring.h"
#include "frame/kit/UiKit.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

// Switches the button's whole object rather than only its click, so a hidden button leaves no
// picture behind; an unset reference is skipped.
void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

// Keeps a raw pointer to `data`, which must outlive the panel's use of it, since Hide does not
// clear the pointer. The browsed pair is reset to the frontier on each call, so earlier browsing
// is forgotten.
void DoungenDetailUI::Show(DoungenData& data) {
    _data = &data;
    if (_root) _root->SetActive(true);
    // The dungeon needs its panel back because its reward icons fly from here.
    data._shower = this;
    _indexStage = data.nowStage();
    _indexLvl = data.nowLvl();
    if (_img)
        if (const UiKit* kit = scene().Service<UiKit>()) _img->sprite = kit->SpriteNamed(data._sprite);
    if (_nameEvent_txt) _nameEvent_txt->SetText(data._title);
    // The "/2" is fixed text, not a limit: a balance of 1 reads "1/2" and a balance of 3 would
    // read "3/2". Refresh does not rewrite this count.
    if (_countKey_txt) _countKey_txt->SetText(data._enterPrice.nowValue().ToString() + "/2");
    // The animator sits on the key icon's own object, so the image to repaint is found through it.
    if (_keyAni)
        if (auto* key = _keyAni->gameObject().GetComponent<engine::UiImage>())
            if (const UiKit* kit = scene().Service<UiKit>())
                key->sprite = kit->SpriteNamed(data._enterPrice.GetSprite());
    // The handlers are bound to the panel and read `_data` when clicked, so the same ones serve
    // whichever dungeon was shown last.
    SetOnlyClick(_next_btn, engine::Callback<>::Bind(this, &DoungenDetailUI::Next));
    SetOnlyClick(_previus_btn, engine::Callback<>::Bind(this, &DoungenDetailUI::Previus));
    SetOnlyClick(_enter_btn, engine::Callback<>::Bind(this, &DoungenDetailUI::Enter));
    SetOnlyClick(_lastReward_btn, engine::Callback<>::Bind(this, &DoungenDetailUI::ClaimLast));
    SetOnlyClick(_close_btn, engine::Callback<>::Bind(this, &DoungenDetailUI::Hide));
    Refresh();
}

void DoungenDetailUI::Hide() {
    if (_root) _root->SetActive(false);
}

// Must run after each change of the browsed pair, as nothing else redraws the level, the rewards
// and the button states.
void DoungenDetailUI::Refresh() {
    if (!_data) return;
    const DoungenData& data = *_data;
    // Indices count from 0 and the label from 1: stage 0, level 2 reads "1-3".
    if (_diffculity_txt)
        _diffculity_txt->SetText(std::to_string(_indexStage + 1) + "-" + std::to_string(_indexLvl + 1));
    // Pairs each reward line with its widget so that both go through the same steps.
    const std::pair<const DoungenData::Reward*, engine::Ref<Korvel::system::Currency::ItemSubShowerShop>*>
        lines[] = {{&data.reward_01, &_reward_01}, {&data.reward_02, &_reward_02}};
    for (auto [line, shower] : lines) {
        if (!*shower) continue;
        const auto reward = line->GetReward(data, _indexStage, _indexLvl);
        // A zero amount hides the widget instead of showing an empty reward.
        if (reward.count.IsZero())
            (*shower)->Hide();
        else
            (*shower)->Init(reward);
    }
    if (_rewardTxt) _rewardTxt->SetText(data.rewardTilte);
    // Browsing cannot pass the frontier, so a dungeon with nothing won yet stays on its first
    // level, where neither going back nor claiming is offered.
    const bool first = _indexStage == 0 && _indexLvl == 0;
    SetShown(_previus_btn, !first);
    SetShown(_next_btn, !(_indexStage == data.nowStage() && _indexLvl == data.nowLvl()));
    SetShown(_lastReward_btn, !first);
}

// Stops at the frontier, then steps within the stage or on to the next one: if stage 0 ends at
// level index 4, (0, 4) leads to (1, 0). Because the pair is below the frontier past the check,
// the next stage exists.
void DoungenDetailUI::Next() {
    if (!_data) return;
    if (_indexStage == _data->nowStage() && _indexLvl == _data->nowLvl()) return;
    if (_indexLvl < _data->LastLevel(_indexStage)) {
        ++_indexLvl;
    } else {
        ++_indexStage;
        _indexLvl = 0;
    }
    Refresh();
}

// The reverse of Next: (1, 0) leads to the last level of stage 0. The guard at (0, 0) keeps the
// stage index from going negative.
void DoungenDetailUI::Previus() {
    if (!_data || (_indexStage == 0 && _indexLvl == 0)) return;
    if (_indexLvl > 0) {
        --_indexLvl;
    } else {
        // The stage must drop first, because the level is then looked up in the stage being
        // entered.
        --_indexStage;
        _indexLvl = _data->LastLevel(_indexStage);
    }
    Refresh();
}

// Only tests the price and takes nothing itself; without enough keys the key icon shakes and the
// controller is not called.
void DoungenDetailUI::Enter() {
    if (!_data) return;
    if (!_data->_enterPrice.Available()) return Shake();
    if (DoungenController* controller = DoungenController::Instance())
        controller->Enter(*_data, _indexStage, _indexLvl);
    else
        engine::Log::Error("DoungenDetailUI: no dungeon controller");
}

// Passes no level, unlike Enter, because the level to claim follows from the frontier and not from
// the one being browsed.
void DoungenDetailUI::ClaimLast() {
    if (!_data) return;
    if (!_data->_enterPrice.Available()) return Shake();
    if (DoungenController* controller = DoungenController::Instance())
        controller->ClaimLast(*_data);
    else
        engine::Log::Error("DoungenDetailUI: no dungeon controller");
}

// The state played here belongs to the controller that Build takes from the animation library.
void DoungenDetailUI::Shake() {
    if (_keyAni) _keyAni->Play("Shake");
}

DoungenDetailUI& DoungenDetailUI::Build(engine::GameObject& canvas, const UiKit& kit) {
    using Korvel::system::Currency::ItemSubShowerShop;
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float spacing = theme.Size("spacing");
    const float buttonHeight = theme.Size("buttonHeight");
    const float width = theme.Size("dialogWidth");
    const float inner = width - 2 * pad;
    const float picture = 2 * theme.Size("iconLarge");
    const float rewardHeight = theme.Size("iconMedium") + 2 * pad;
    // Adds up the title line and every row placed below, with their gaps. A row added, removed or
    // resized needs the same change here, or the content no longer fits the dialog.
    const float height = pad + buttonHeight + spacing + picture + spacing + buttonHeight + spacing +
                         buttonHeight + spacing + theme.Size("textNormal") + spacing + rewardHeight +
                         2 * spacing + 2 * (buttonHeight + spacing) + pad;

    const DialogParts dialog = MakeDialog(kit, canvas, "DungeonDetail", {width, height}, "");
    auto& panel = dialog.holder.AddComponent<DoungenDetailUI>();
    panel._root = &dialog.root;
    panel._close_btn = &dialog.close;
    panel._nameEvent_txt = &dialog.title;
    engine::GameObject& body = dialog.body;
    // Top edge of the next row, measured from the body's centre. With height 1000, padding 20,
    // buttons 80 and spacing 10 it starts at 500 - 20 - 80 - 10 = 390.
    float y = height / 2 - pad - buttonHeight - spacing;
    // Places an object by its top edge and moves `y` down past it, so the order of calls is the
    // order on screen: a row 200 high placed at 390 leaves 180 for the next at spacing 10.
    const auto row = [&](engine::GameObject& object, float w, float h) {
        UiKit::Place(object, {0.5f, 0.5f}, {0.5f, 1}, {0, y}, {w, h});
        y -= h + spacing;
    };

    engine::UiImage& glow =
        kit.MakePanel(body, "Glow", theme.Color("panelLight"), {picture, picture}, "glow");
    row(glow.gameObject(), picture, picture);
    engine::UiImage& image =
        kit.MakeIcon(glow.gameObject(), "Picture", "dungeon", {picture * 0.8f, picture * 0.8f});
    panel._img = &image;

    // The browsed level between the browse buttons (next at the left, read right to left).
    engine::GameObject& browse = kit.MakeRect(body, "Browse", {inner, buttonHeight});
    row(browse, inner, buttonHeight);
    // The label gets what two arrows leave: with an inner width of 600 and buttons 80 high, each
    // arrow is 112 wide and 376 remain.
    const engine::Vec2 arrow{1.4f * buttonHeight, buttonHeight};
    engine::Button& previous =
        kit.MakeButton(browse, "Previous", "›", theme.Color("buttonBlue"), arrow, "", 64);
    UiKit::Place(previous.gameObject(), {1, 0.5f}, {1, 0.5f}, {0, 0}, arrow);
    panel._previus_btn = &previous;
    engine::Button& next = kit.MakeButton(browse, "Next", "‹", theme.Color("buttonBlue"), arrow, "", 64);
    UiKit::Place(next.gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0}, arrow);
    panel._next_btn = &next;
    engine::Text& difficulty =
        kit.MakeLabel(browse, "Difficulty", "", theme.Size("textHuge"), theme.Color("text"),
                      {inner - 2 * arrow.x, buttonHeight}, engine::HAlign::Center, true, true);
    UiKit::Place(difficulty.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                 {inner - 2 * arrow.x, buttonHeight});
    panel._diffculity_txt = &difficulty;

    // The keys held: the key's icon (which shakes when a key is missing) and the count.
    engine::GameObject& keys = kit.MakeRect(body, "Keys", {inner, buttonHeight});
    row(keys, inner, buttonHeight);
    const float keyIcon = theme.Size("iconMedium");
    // The sprite is a placeholder until Show sets the one of the dungeon's own key currency.
    engine::UiImage& key = kit.MakeIcon(keys, "KeyIcon", "Key_01", {keyIcon, keyIcon});
    UiKit::Place(key.gameObject(), {0.5f, 0.5f}, {0, 0.5f}, {spacing / 2, 0}, {keyIcon, keyIcon});
    auto& shake = key.gameObject().AddComponent<engine::Animator>();
    if (const auto* library = canvas.scene().Service<engine::AnimationLibrary>())
        if (auto controller = library->Controller("Shake")) shake.SetController(controller);
    panel._keyAni = &shake;
    engine::Text& count =
        kit.MakeLabel(keys, "Count", "", theme.Size("textTitle"), theme.Color("text"),
                      {inner / 2 - keyIcon, buttonHeight}, engine::HAlign::Right, true, true);
    UiKit::Place(count.gameObject(), {0.5f, 0.5f}, {1, 0.5f}, {-spacing / 2, 0},
                 {inner / 2 - keyIcon, buttonHeight});
    panel._countKey_txt = &count;

    engine::Text& caption =
        kit.MakeLabel(body, "RewardTitle", "", theme.Size("textNormal"), theme.Color("textDim"),
                      {inner, theme.Size("textNormal")}, engine::HAlign::Center, true);
    row(caption.gameObject(), inner, theme.Size("textNormal"));
    panel._rewardTxt = &caption;
    engine::UiImage& rewards =
        kit.MakePanel(body, "Rewards", theme.Color("panelLight"), {inner, rewardHeight});
    row(rewards.gameObject(), inner, rewardHeight);
    // The two amounts are centred at three quarters and one quarter of the width, so the first
    // stands on the right.
    const engine::Vec2 amount{inner / 2 - 2 * pad, rewardHeight - pad};
    ItemSubShowerShop& first = ItemSubShowerShop::Build(rewards.gameObject(), kit, "Reward01");
    UiKit::Place(first.gameObject(), {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 0}, amount);
    panel._reward_01 = &first;
    ItemSubShowerShop& second = ItemSubShowerShop::Build(rewards.gameObject(), kit, "Reward02");
    UiKit::Place(second.gameObject(), {0.25f, 0.5f}, {0.5f, 0.5f}, {0, 0}, amount);
    panel._reward_02 = &second;
    // The wider gap before the buttons, counted in the height as the doubled spacing.
    y -= spacing;

    const engine::Vec2 wide{inner * 0.7f, buttonHeight};
    engine::Button& enter = kit.MakeButton(body, "Enter", "نبرد", theme.Color("buttonGreen"), wide, "battle");
    row(enter.gameObject(), wide.x, wide.y);
    panel._enter_btn = &enter;
    // Its row is reserved even while Refresh hides the button, so the dialog keeps its size.
    engine::Button& claim = kit.MakeButton(body, "LastReward", "جایزه‌ی دوباره",
                                           theme.Color("button"), wide, "chest");
    row(claim.gameObject(), wide.x, wide.y);
    panel._lastReward_btn = &claim;
    return panel;
}
