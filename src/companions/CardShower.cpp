/*
 * Builds one card's widget tree and fills it from a CardData. Build runs once per card: it creates
 * the widgets, stores them in the component's refs, wires the tap and leaves the root inactive.
 * Show then activates the card and writes every visible part, so a reused card keeps nothing from
 * its previous data. Hide only deactivates the object, and that active flag is the state the pool
 * reads through GetState.
 */
#include "companions/CardShower.h"

#include "companions/CardData.h"
#include "forge/ui/ForgeWidgets.h"
#include "frame/kit/UiKit.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "presentation/LanguageController.h"

namespace {
constexpr engine::Vec2 kSize{230, 330};
}

// The rarity is clamped before it indexes the names, so -1 takes the common colour and 7 the last
// one instead of reading past the array.
engine::Color RarityColor(const UiKit& kit, int rarity) {
    static constexpr const char* Names[] = {"rarityCommon", "rarityRare", "rarityEpic", "rarityLegendry"};
    return kit.theme().Color(Names[std::clamp(rarity, 0, 3)]);
}

// Only the address of `data` is kept, for the tap handler, so the CardData must outlive every tap
// this card can receive. Each widget ref is tested before use, so a card with some parts left
// unset still shows the rest.
void CardShower::Show(CardData& data, float need, bool isNew) {
    data_ = &data;
    gameObject().SetActive(true);
    const UiKit* kit = scene().Service<UiKit>();
    if (frame_img && kit) frame_img->color = RarityColor(*kit, int(data.rarity));
    if (icon_img && kit) icon_img->SetSprite(kit->SpriteNamed(data.icon));
    if (title_txt)
        if (auto* language = LanguageController::Instance())
            title_txt->SetText(language->GetString(data.title));
    if (level_txt) level_txt->SetText(" سطح " + std::to_string(data.level()));
    const int count = data.count();
    // `need` is cut to a whole number for the text only; the bar below divides by the uncut value.
    if (progress_txt) progress_txt->SetText(std::to_string(int(need)) + "/" + std::to_string(count));
    // With 3 copies of 10 needed the fill is 0.3: accent colour, no arrow. With 12 of 10 it is
    // 1.2: the "good" colour and the arrow. A need of 0 or less counts as full, which also avoids
    // dividing by zero.
    const float fill = need > 0 ? float(count) / need : 1.f;
    if (bar_img) {
        bar_img->SetFillAmount(fill);
        if (kit) bar_img->color = kit->theme().Color(fill >= 1 ? "good" : "accent");
    }
    if (levelUp_obj) levelUp_obj->SetActive(fill >= 1);
    if (new_obj) new_obj->SetActive(isNew);
    if (ani) ani->Play(isNew ? "New" : "Copy");
}

bool CardShower::GetState() {
    return gameObject().activeSelf();
}

void CardShower::Hide() {
    gameObject().SetActive(false);
}

engine::GameObject& CardShower::Build(engine::GameObject& parent, const UiKit& kit) {
    const UiTheme& theme = kit.theme();
    engine::GameObject& root = kit.MakeRect(parent, PrefabName, kSize);
    auto& card = root.AddComponent<CardShower>();
    engine::Button& button = kit.MakeButton(root, "Frame", "", engine::Color::White(), kSize);
    UiKit::Fill(button.gameObject());
    card.click_btn = &button;
    card.frame_img = button.gameObject().GetComponent<engine::UiImage>();
    engine::UiImage& inner = kit.MakePanel(button.gameObject(), "Inner", theme.Color("backgroundDeep"),
                                           {kSize.x - 16, kSize.y - 16});
    UiKit::Fill(inner.gameObject(), 8, 8, 8, 8);
    // The panels over the button ignore raycasts so that a tap on them still reaches the button
    // beneath.
    inner.raycastTarget = false;
    engine::UiImage& icon = kit.MakeIcon(button.gameObject(), "Icon", "card", {130, 130});
    UiKit::Place(icon.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -46}, {130, 130});
    card.icon_img = &icon;
    engine::Text& level =
        kit.MakeLabel(button.gameObject(), "Level", "", theme.Size("textSmall"), theme.Color("accent"),
                      {kSize.x - 20, 36}, engine::HAlign::Center, true, true);
    UiKit::Place(level.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -10}, {kSize.x - 20, 36});
    card.level_txt = &level;
    engine::Text& title =
        kit.MakeLabel(button.gameObject(), "Title", "", theme.Size("textSmall"), theme.Color("text"),
                      {kSize.x - 20, 44}, engine::HAlign::Center, true);
    UiKit::Place(title.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 64}, {kSize.x - 20, 44});
    card.title_txt = &title;
    engine::UiImage& back =
        kit.MakePanel(button.gameObject(), "Bar", theme.Color("shadow"), {kSize.x - 30, 40});
    UiKit::Place(back.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 18}, {kSize.x - 30, 40});
    back.raycastTarget = false;
    card.barBack_img = &back;
    engine::UiImage& fill =
        kit.MakePanel(back.gameObject(), "Fill", theme.Color("accent"), {kSize.x - 30, 40});
    UiKit::Fill(fill.gameObject());
    // The amount set in Show draws only a share of the image because its type is Filled.
    fill.type = engine::UiImage::Type::Filled;
    fill.raycastTarget = false;
    card.bar_img = &fill;
    engine::Text& progress =
        kit.MakeLabel(back.gameObject(), "Progress", "", theme.Size("textSmall"), theme.Color("text"),
                      {kSize.x - 30, 40}, engine::HAlign::Center, true, true);
    UiKit::Fill(progress.gameObject());
    card.progress_txt = &progress;
    engine::UiImage& up = kit.MakeIcon(button.gameObject(), "LevelUp", "arrow_up", {48, 48});
    // The centre lies 24 in from the top and right edges, half of the 48 size, so the arrow sits
    // flush in the corner.
    UiKit::Place(up.gameObject(), {1, 1}, {0.5f, 0.5f}, {-24, -24}, {48, 48});
    card.levelUp_obj = &up.gameObject();
    // Between the picture and the title.
    engine::Text& isNew = kit.MakeLabel(root, "New", "تازه", theme.Size("textSmall"), theme.Color("good"),
                                        {160, 44}, engine::HAlign::Center, true, true);
    // The picture ends 46 + 130 = 176 below the top and the title starts at 330 - 64 - 44 = 222.
    // Centred at 198 and 44 high, this label covers 176 to 220; a change to either neighbour means
    // moving it too.
    UiKit::Place(isNew.gameObject(), {0.5f, 1}, {0.5f, 0.5f}, {0, -198}, {160, 44});
    card.new_obj = &isNew.gameObject();
    card.ani = &forge_ui::AddAnimator(root, "CardShower");
    const engine::Ref<CardShower> self(card);
    // The handler reads `onClick` and `data_` at the moment of the tap, so the callback may be
    // assigned after Build and a reused card reports its current data. Before the first Show
    // `data_` is null and a tap does nothing.
    button.onClick.Add([self] {
        if (self && self->onClick && self->data_) self->onClick(*self->data_);
    });
    root.SetActive(false);
    return root;
}
