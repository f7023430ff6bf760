/*
 * Draws one achievement into a row and builds the prefab that such rows come from. Show binds the
 * row to an entry and redraws it in full, and UpdateData repeats that after progress or a claim. A
 * press on the claim button goes through the achievement list, which pays the entry and then calls
 * back into UpdateData. Hide unbinds the row so that the pool can hand it out for another entry.
 */
#include "economy/achievement/AchievementItemUi.h"

#include <algorithm>

#include "economy/achievement/Achievement.h"
#include "economy/currency/BigDoubleExtensions.h"
#include "economy/reward/CurrencyIcon.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Korvel::system::Achievement {

void AchievementItemUi::Show(int rowIndex, AchivmentData& shown) {
    gameObject().SetActive(true);
    index = rowIndex;
    data = &shown;
    // An entry without tiers stops here, because nowLevel() needs at least one. The row is active
    // and bound by then, but its texts and button are left as they were.
    if (shown.levels.empty()) return;
    const AchivmentData::Level& tier = shown.nowLevel();
    if (engine::UiImage* type = rewardType_img.get())
        Currency::SetCurrencyIcon(*type, tier.reward.GetSprite());
    if (engine::UiImage* icon = icon_img.get()) Currency::SetCurrencyIcon(*icon, shown.icon);
    if (engine::Text* title = title_txt.get()) title->SetText(shown.title);
    if (engine::Text* description = description_txt.get()) description->SetText(shown.description);
    const int target = tier.value;
    // Progress counts across tiers and can pass the current target: 14 toward a target of 10 is
    // shown as 10/10.
    const int progress = std::min(static_cast<int>(shown.now), target);
    // Progress, then target: the fraction reads "3 of 10" in a right-to-left line.
    if (engine::Text* value = value_txt.get())
        value->SetText(std::to_string(progress) + "/" + std::to_string(target));
    // 3 of 10 fills 0.3 of the bar. A target of zero counts as full, which also avoids a division
    // by zero.
    if (engine::UiImage* bar = progesBar_img.get())
        bar->SetFillAmount(target > 0 ? float(progress) / float(target) : 1.f);
    if (engine::Text* reward = reward_txt.get()) reward->SetText(FormatCash(tier.reward.count));
    if (engine::GameObject* done = completed.get()) done->SetActive(shown.finish);
    if (engine::Button* button = giveReward_btn.get()) {
        // Show runs again on each redraw and for each new entry. Without the clearing, handlers
        // would pile up and one press would call GiveReward several times.
        button->onClick.Clear();
        button->onClick.Add(engine::Callback<>::Bind(this, &AchievementItemUi::GiveReward));
        // While the target is not reached the button stays visible but cannot be pressed. Once the
        // achievement is finished it disappears and the completed label takes its place.
        button->SetInteractable(shown.readyReward);
        button->gameObject().SetActive(!shown.finish);
    }
}

void AchievementItemUi::GiveReward() {
    if (Achievement* list = Achievement::Instance()) list->GiveReward(*this);
}

void AchievementItemUi::UpdateData() {
    // Show activates the row, so an unbound row must not get there; the null check keeps a hidden
    // row hidden.
    if (data) Show(index, *data);
}

bool AchievementItemUi::GetState() {
    return gameObject().activeSelf();
}

void AchievementItemUi::Hide() {
    // The entry's link is cut only while it still points here. If another row has taken the entry
    // over, that row keeps receiving its updates.
    if (data && data->shower.get() == this) data->shower = nullptr;
    data = nullptr;
    gameObject().SetActive(false);
}

void AchievementItemUi::RegisterPrefab(engine::Scene& scene, const UiKit& kit, float width) {
    // The prefab function runs later, whenever a row is created, and works through this pointer.
    // The kit must therefore outlive the registration.
    const UiKit* k = &kit;
    scene.RegisterPrefab(
        PrefabName, [k, width](engine::Scene& s, engine::GameObject* parent) -> engine::GameObject& {
            const UiTheme& theme = k->theme();
            const float pad = theme.Size("padding");
            const float spacing = theme.Size("spacing");
            const float icon = theme.Size("iconMedium");
            const float small = theme.Size("textSmall");
            const float height = theme.Size("achievementRowHeight");
            const engine::Vec2 size{width, height};
            // With a parent the row is a sized panel; without one it is a bare object that carries
            // no background or size of its own.
            engine::GameObject& root =
                parent ? k->MakePanel(*parent, PrefabName, theme.Color("panelLight"), size).gameObject()
                       : s.CreateObject(PrefabName);
            auto& row = root.AddComponent<AchievementItemUi>();
            engine::UiImage& picture = k->MakeIcon(root, "Icon", "trophy", {icon, icon});
            UiKit::Place(picture.gameObject(), {1, 0.5f}, {1, 0.5f}, {-pad, 0}, {icon, icon});
            row.icon_img = &picture;
            const float buttonWidth = 2.2f * icon;
            // The row is shared out as pad, button, pad, text, pad, icon, pad from left to right.
            // With width 600, icon 50 and pad 10 the button takes 110 and the text 600 - 50 - 110
            // - 40 = 400.
            const float textWidth = width - icon - buttonWidth - 4 * pad;
            // The right edge of the text column, measured from the row's right edge: -70 in the
            // same example, just left of the icon and its two pads.
            const float right = -2 * pad - icon;
            engine::Text& title =
                k->MakeLabel(root, "Title", "", theme.Size("textNormal"), theme.Color("accent"),
                             {textWidth, small * 1.5f}, engine::HAlign::Right, true, true);
            UiKit::Place(title.gameObject(), {1, 1}, {1, 1}, {right, -spacing}, {textWidth, small * 1.5f});
            row.title_txt = &title;
            engine::Text& description =
                k->MakeLabel(root, "Description", "", small, theme.Color("text"), {textWidth, small * 1.3f},
                             engine::HAlign::Right, false, true);
            UiKit::Place(description.gameObject(), {1, 1}, {1, 1}, {right, -spacing - small * 1.5f},
                         {textWidth, small * 1.3f});
            row.description_txt = &description;
            // The progress figure on the title's line, at its left end; the bar along the bottom.
            engine::Text& value =
                k->MakeLabel(root, "Value", "", small, theme.Color("textDim"), {textWidth / 3, small * 1.5f},
                             engine::HAlign::Left, true, true);
            // Hung from the row's right edge but pivoted at its own left, so right - textWidth
            // puts it at the left end of the text column.
            UiKit::Place(value.gameObject(), {1, 1}, {0, 1}, {right - textWidth, -spacing},
                         {textWidth / 3, small * 1.5f});
            row.value_txt = &value;
            const float barHeight = spacing;
            engine::UiImage& track =
                k->MakeFill(root, "Progress", theme.Color("shadow"), {textWidth, barHeight});
            UiKit::Place(track.gameObject(), {1, 0}, {1, 0}, {right, spacing}, {textWidth, barHeight});
            engine::UiImage& fill = k->MakeFill(track.gameObject(), "Fill", theme.Color("good"), {0, 0});
            UiKit::Fill(fill.gameObject());
            // SetFillAmount in Show needs a filled image. The fill is anchored to the whole track,
            // so the track's size alone decides the bar's length.
            fill.type = engine::UiImage::Type::Filled;
            fill.fill = {engine::FillMethod::Horizontal, 0};
            fill.fill.fromEnd = true;
            row.progesBar_img = &fill;

            const engine::Vec2 buttonSize{buttonWidth, height - 2 * spacing};
            engine::Button& claim = k->MakeButton(root, "Claim", "", theme.Color("buttonGreen"), buttonSize);
            UiKit::Place(claim.gameObject(), {0, 0.5f}, {0, 0.5f}, {pad, 0}, buttonSize);
            row.giveReward_btn = &claim;
            const float rewardIcon = theme.Size("iconSmall");
            engine::UiImage& type =
                k->MakeIcon(claim.gameObject(), "RewardIcon", "Coin", {rewardIcon, rewardIcon});
            UiKit::Place(type.gameObject(), {1, 1}, {1, 1}, {-spacing, -spacing}, {rewardIcon, rewardIcon});
            row.rewardType_img = &type;
            // The amount gets what the reward icon leaves of the button's top line. A button of
            // 110 with an icon of 30 and spacing 5 leaves 70, from 5 to 75, where the icon begins.
            engine::Text& amount = k->MakeLabel(
                claim.gameObject(), "Reward", "", theme.Size("textNormal"), theme.Color("text"),
                {buttonWidth - rewardIcon - 2 * spacing, rewardIcon}, engine::HAlign::Center, true, true);
            UiKit::Place(amount.gameObject(), {0, 1}, {0, 1}, {spacing, -spacing},
                         {buttonWidth - rewardIcon - 2 * spacing, rewardIcon});
            row.reward_txt = &amount;
            engine::Text& label =
                k->MakeLabel(claim.gameObject(), "Label", ClaimText, small, theme.Color("text"),
                             {buttonWidth, small * 1.4f}, engine::HAlign::Center, true, true);
            UiKit::Place(label.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, spacing / 2},
                         {buttonWidth, small * 1.4f});
            // Same place and size as the claim button, but its sibling and not its child, so it
            // can be seen while the button is inactive. Show activates one of the two according to
            // finish.
            engine::Text& done =
                k->MakeLabel(root, "Completed", CompletedText, theme.Size("textNormal"), theme.Color("good"),
                             buttonSize, engine::HAlign::Center, true, true);
            UiKit::Place(done.gameObject(), {0, 0.5f}, {0, 0.5f}, {pad, 0}, buttonSize);
            row.completed = &done.gameObject();
            return root;
        });
}

}  // namespace Korvel::system::Achievement
