/*
 * Builds the detail popup of a card and fills it from that card's current state. Build lays the
 * parts out from the top of the window downwards and connects both buttons; Show remembers the
 * card and rewrites the fields. Upgrade changes the remembered card and has the controller
 * recompute the totals before it calls Show again, because Show prints them. The popup holds a
 * plain pointer to a card it does not own, and Hide keeps that pointer. The controller link is set
 * after Build; without it Upgrade does nothing.
 */
#include "companions/CardInfo.h"

#include <cmath>
#include <cstdio>

#include "companions/CardController.h"
#include "companions/CardData.h"
#include "companions/CardShower.h"
#include "economy/currency/BigDoubleExtensions.h"
#include "forge/ui/ForgeWidgets.h"
#include "frame/kit/UiKit.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "presentation/LanguageController.h"

// Rounds in thousandths and trims the text afterwards: 0.0625 scales to 62.5, rounds to the even
// 62 and gives 0.062, while 1.05 prints as 1.050 and loses its last zero.
std::string ThreeDecimals(double value) {
    const double scaled = std::nearbyint(value * 1000.0);  // the default rounding mode: halves to even
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", scaled / 1000.0);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The point stops the loop above, so the zero in 10.000 that belongs to the whole number
    // survives: the text shrinks to "10." and then to "10".
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A tiny negative value such as -0.0002 rounds to minus zero, prints as -0.000 and is trimmed
    // to -0, which would look odd on the page.
    return text == "-0" ? "0" : text;
}

namespace {

// %g keeps six significant digits and drops trailing zeros, so a float 1.05 shows as 1.05 although
// its exact binary value differs slightly.
std::string Plain(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(value));
    return buffer;
}

}  // namespace

void CardInfo::Show(CardData& data) {
    // Kept for Upgrade, which works on the card shown last.
    data_ = &data;
    if (root) root->SetActive(true);
    const UiKit* kit = scene().Service<UiKit>();
    // Without a controller the default formula is used, so the remaining fields can still be
    // filled.
    const CardData::Formule need = controller ? controller->level : CardData::Formule{};
    if (frame_img && kit) frame_img->color = RarityColor(*kit, int(data.rarity));
    if (icon_img && kit) icon_img->SetSprite(kit->SpriteNamed(data.icon));
    // Uses the same formula and comparison as CardData::Upgrade, so the button is enabled when an
    // upgrade would go through.
    if (upgrade_btn) upgrade_btn->SetInteractable(data.avalible(need));
    if (auto* language = LanguageController::Instance()) {
        if (title_txt) title_txt->SetText(language->GetString(data.title));
        if (rarity_txt) rarity_txt->SetText(language->GetString(data.nameRarity));
    }
    if (level_txt) level_txt->SetText(" سطح " + std::to_string(data.level()));
    if (now_txt) now_txt->SetText(Plain(data.nowValue()));
    if (next_txt) next_txt->SetText(Plain(data.nextValue()));
    if (change_txt)
        change_txt->SetText("+" + ThreeDecimals(double(data.nextValue()) - double(data.nowValue())));
    const float copies = need.Value(data.level());
    if (progress_txt) progress_txt->SetText(std::to_string(data.count()) + "/" + std::to_string(int(copies)));
    // A need of 0 or less counts as met and gives a full bar, which also keeps the division away
    // from zero. Three copies of four needed give 0.75; surplus copies give a value above 1,
    // passed on as it is.
    if (bar_img) bar_img->SetFillAmount(copies > 0 ? float(data.count()) / copies : 1.f);
    const bool hp = data.ability == CardData::Ability::Hp;
    if (hp_img) hp_img->gameObject().SetActive(hp);
    if (damage_img) damage_img->gameObject().SetActive(!hp);
    const CardController::Totals& totals = CardController::totals(scene());
    if (total_txt) total_txt->SetText("×" + FormatCash(hp ? totals.hp : totals.damage));
}

void CardInfo::Hide() {
    if (root) root->SetActive(false);
}

void CardInfo::Upgrade() {
    if (!data_ || !controller) return;
    data_->Upgrade(controller->level);
    controller->CalculateParam();
    Show(*data_);
    // The page behind the popup shows the level's need as well, so its items are filled again.
    controller->ShowPage();
    if (effect) effect->SetTrigger("Show");
}

CardInfo& CardInfo::Build(engine::GameObject& parent, const UiKit& kit) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float width = theme.Size("dialogWidth");
    const float height = 1180;
    const float inner = width - 2 * pad;
    forge_ui::Dialog dialog = forge_ui::MakeDialog(kit, parent, "CardInfo", {width, height}, "");
    auto& info = dialog.root->AddComponent<CardInfo>();
    info.root = dialog.root;
    engine::GameObject& window = *dialog.window;
    // The dialog is made with an empty title and its label is borrowed here, so that Show can
    // write the card's name into it. If the label is not found, title_txt stays unset and Show
    // skips it.
    if (engine::GameObject* title = window.Find("TitleBand/Title"))
        info.title_txt = title->GetComponent<engine::Text>();

    // y is the running top edge of the next block, measured from the window's top and therefore
    // negative. Each block lowers it by its own height, some with padding added, so a block
    // inserted here moves all that follow, except the buttons, which hang on the bottom edge.
    float y = -(pad + theme.Size("buttonHeight") + pad);
    engine::UiImage& frame = kit.MakePanel(window, "Frame", engine::Color::White(), {300, 300});
    UiKit::Place(frame.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, y}, {300, 300});
    info.frame_img = &frame;
    engine::UiImage& back =
        kit.MakePanel(frame.gameObject(), "Back", theme.Color("backgroundDeep"), {276, 276});
    // An inset of 12 on every side leaves the frame's rarity colour visible as a border: 300 - 2 x
    // 12 = 276.
    UiKit::Fill(back.gameObject(), 12, 12, 12, 12);
    engine::UiImage& icon = kit.MakeIcon(frame.gameObject(), "Icon", "card", {220, 220});
    UiKit::Place(icon.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {220, 220});
    info.icon_img = &icon;
    // The animator sits on the frame, so the trigger sent by Upgrade goes to the picture and not
    // to the whole window.
    info.effect = &forge_ui::AddAnimator(frame.gameObject(), "ButtonPop");
    y -= 300 + pad;

    // Captures y by reference and lowers it after placing the text, so the order of the calls is
    // the order on screen and each call must stand where its line belongs.
    const auto line = [&](const char* name, float size, engine::Color colour, float h) -> engine::Text& {
        engine::Text& t =
            kit.MakeLabel(window, name, "", size, colour, {inner, h}, engine::HAlign::Center, true, true);
        UiKit::Place(t.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, y}, {inner, h});
        y -= h;
        return t;
    };
    info.rarity_txt = &line("Rarity", theme.Size("textNormal"), theme.Color("textDim"), 56);
    info.level_txt = &line("Level", theme.Size("textTitle"), theme.Color("accent"), 80);

    // Now -> next, with the change below.
    engine::GameObject& values = kit.MakeRect(window, "Values", {inner, 80});
    UiKit::Place(values, {0.5f, 1}, {0.5f, 1}, {0, y}, {inner, 80});
    engine::Text& now = kit.MakeLabel(values, "Now", "", theme.Size("textTitle"), theme.Color("text"),
                                      {inner / 3, 80}, engine::HAlign::Center, true, true);
    // The present value is at the right edge and the next one at the left, following the
    // right-to-left reading of the Persian labels.
    UiKit::Place(now.gameObject(), {1, 0.5f}, {1, 0.5f}, {0, 0}, {inner / 3, 80});
    info.now_txt = &now;
    engine::UiImage& arrow = kit.MakeIcon(values, "Arrow", "arrow_up", {64, 64});
    // A quarter turn lays the upward arrow along the row between the two values.
    arrow.gameObject().transform().localRotation = 90;
    UiKit::Place(arrow.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
    engine::Text& next = kit.MakeLabel(values, "Next", "", theme.Size("textTitle"), theme.Color("good"),
                                       {inner / 3, 80}, engine::HAlign::Center, true, true);
    UiKit::Place(next.gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {inner / 3, 80});
    info.next_txt = &next;
    y -= 80;
    info.change_txt = &line("Change", theme.Size("textNormal"), theme.Color("good"), 60);
    y -= pad;

    engine::UiImage& barBack = kit.MakePanel(window, "Bar", theme.Color("shadow"), {inner * 0.8f, 64});
    UiKit::Place(barBack.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, y}, {inner * 0.8f, 64});
    engine::UiImage& fill =
        kit.MakePanel(barBack.gameObject(), "Fill", theme.Color("accent"), {inner * 0.8f, 64});
    UiKit::Fill(fill.gameObject());
    // The panel keeps the full width of the bar; in this mode the amount set by Show decides how
    // much of it is drawn.
    fill.type = engine::UiImage::Type::Filled;
    info.bar_img = &fill;
    engine::Text& progress =
        kit.MakeLabel(barBack.gameObject(), "Progress", "", theme.Size("textNormal"), theme.Color("text"),
                      {inner * 0.8f, 64}, engine::HAlign::Center, true, true);
    UiKit::Fill(progress.gameObject());
    info.progress_txt = &progress;
    y -= 64 + pad;

    // The overall total of the card's ability.
    engine::GameObject& total = kit.MakeRect(window, "Total", {inner, 80});
    UiKit::Place(total, {0.5f, 1}, {0.5f, 1}, {0, y}, {inner, 80});
    info.hp_img = &kit.MakeIcon(total, "Hp", "ability_health", {64, 64});
    UiKit::Place(info.hp_img->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {130, 0}, {64, 64});
    info.damage_img = &kit.MakeIcon(total, "Damage", "dagger", {64, 64});
    // Same place as the health icon: Show activates one of the two by the card's ability, so they
    // never appear together.
    UiKit::Place(info.damage_img->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {130, 0}, {64, 64});
    engine::Text& sum = kit.MakeLabel(total, "Value", "", theme.Size("textTitle"), theme.Color("accent"),
                                      {220, 80}, engine::HAlign::Center, true, true);
    UiKit::Place(sum.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-20, 0}, {220, 80});
    info.total_txt = &sum;

    const float buttonHeight = theme.Size("buttonHeight");
    // Two buttons and one padding between them fill the inner width, hence (inner - pad) / 2 for
    // each.
    const engine::Vec2 half{(inner - pad) / 2, buttonHeight};
    engine::Button& upgrade =
        kit.MakeButton(window, "Upgrade", "ارتقا", theme.Color("buttonGreen"), half, "upgrade");
    UiKit::Place(upgrade.gameObject(), {1, 0}, {1, 0}, {-pad, pad}, half);
    info.upgrade_btn = &upgrade;
    engine::Button& close = kit.MakeButton(window, "Close", "بستن", theme.Color("buttonRed"), half, "close");
    UiKit::Place(close.gameObject(), {0, 0}, {0, 0}, {pad, pad}, half);
    info.close_btn = &close;
    // Both click handlers copy this Ref and test it, so they do nothing once the popup is gone.
    const engine::Ref<CardInfo> self(info);
    upgrade.onClick.Add([self] {
        if (self) self->Upgrade();
    });
    close.onClick.Add([self] {
        if (self) self->Hide();
    });
    return info;
}
