/*
 * Builds the mission widget and switches it between two faces: progress text with a reward, and a
 * "Ready" panel with the claim button and a reward display of its own. Build lays out both and
 * leaves the widget hidden, Init connects the button, and each UpdateShow picks the face from the
 * mission's own count. The parts are held as refs and tested before use, so a missing one is
 * skipped and the rest still updates.
 */
#include "economy/mission/DailyMissionShower.h"

#include "economy/reward/CurrencyGroupShower_Item.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

using Korvel::system::Currency::CurrencyGroupShower_Item;

// Registers the prefab on first use in the scene, so Build needs no earlier setup. The result may
// be null; UpdateShow then shows no reward on that face.
CurrencyGroupShower_Item* RewardItem(engine::GameObject& parent, const UiKit& kit, const char* name,
                                     engine::Vec2 anchor, engine::Vec2 position) {
    engine::Scene& scene = parent.scene();
    if (!scene.HasPrefab(CurrencyGroupShower_Item::PrefabName))
        CurrencyGroupShower_Item::RegisterPrefab(scene, kit);
    engine::GameObject* object = scene.Instantiate(CurrencyGroupShower_Item::PrefabName, &parent);
    if (!object) return nullptr;
    object->SetName(name);
    const UiTheme& theme = kit.theme();
    UiKit::Place(*object, anchor, anchor, position,
                 {theme.Size("currencyItemWidth"), theme.Size("currencyItemHeight")});
    return object->GetComponent<CurrencyGroupShower_Item>();
}

}  // namespace

void DailyMissionShower::Init(engine::Callback<> callback) {
    if (engine::Button* button = claim_btn.get()) {
        // Clearing first keeps a repeated Init from stacking callbacks, which would run the claim
        // several times on one click.
        button->onClick.Clear();
        button->onClick.Add(std::move(callback));
    }
}

void DailyMissionShower::UpdateShow(const DailyMission::Item& item, const std::string& doneValue,
                                    const Korvel::system::Currency::CurrencyNeeded* missionReward) {
    // Ends the hidden state left by Build or by an earlier Hide.
    gameObject().SetActive(true);
    const bool ready = item.ready();
    if (engine::GameObject* done = readyRewardObj.get()) done->SetActive(ready);
    // Each face has its own display. At 3 of 5 the text ends in "3/5" and `reward` is filled; at 5
    // of 5 the panel comes up, `rewardClaim` is filled and the texts below keep their last values.
    CurrencyGroupShower_Item* display = ready ? rewardClaim.get() : reward.get();
    if (!ready) {
        if (engine::Text* count = countDone_txt.get()) count->SetText(doneValue);
        if (engine::Text* name = name_txt.get())
            name->SetText(item.title + " " + std::to_string(item.now) + "/" + std::to_string(item.capecity));
    }
    if (!display) return;
    // Hiding matters because the display is reused: otherwise the reward of the mission shown
    // before would stay.
    if (missionReward)
        display->Show(*missionReward);
    else
        display->Hide();
}

void DailyMissionShower::Hide() {
    gameObject().SetActive(false);
}

DailyMissionShower& DailyMissionShower::Build(engine::GameObject& parent, const UiKit& kit,
                                              engine::Vec2 size) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float spacing = theme.Size("spacing");
    const float icon = theme.Size("iconSmall");
    engine::UiImage& panel = kit.MakePanel(parent, "MissionWidget", theme.Color("shadow"), size);
    DailyMissionShower& widget = panel.gameObject().AddComponent<DailyMissionShower>();
    engine::GameObject& body = panel.gameObject();

    engine::UiImage& scroll = kit.MakeIcon(body, "Icon", "mission", {icon, icon});
    UiKit::Place(scroll.gameObject(), {1, 1}, {1, 1}, {-spacing, -spacing}, {icon, icon});
    const float textHeight = theme.Size("textNormal") * 1.5f;
    // Two lines of text: long mission texts wrap instead of running out of the widget.
    const engine::Vec2 nameSize{size.x - icon - 3 * spacing, 2 * textHeight};
    engine::Text& name = kit.MakeLabel(body, "Name", "", theme.Size("textSmall"), theme.Color("text"),
                                       nameSize, engine::HAlign::Right, true, true);
    // The width leaves one spacing at each side and one beside the icon. With a width of 400, an
    // icon of 40 and a spacing of 10, the label is 330 wide and its right edge lies 60 from the
    // widget's, which leaves 10 on the left.
    UiKit::Place(name.gameObject(), {1, 1}, {1, 1}, {-icon - 2 * spacing, -spacing}, nameSize);
    widget.name_txt = &name;
    const engine::Vec2 countSize{2.5f * icon, textHeight};
    engine::Text& count = kit.MakeLabel(body, "CountDone", "", theme.Size("textSmall"), theme.Color("accent"),
                                        countSize, engine::HAlign::Center, true, true);
    UiKit::Place(count.gameObject(), {1, 0}, {1, 0}, {-spacing, spacing}, countSize);
    widget.countDone_txt = &count;
    widget.reward = RewardItem(body, kit, "Reward", {0, 0}, {pad, spacing / 2});

    // Over the whole widget once the mission is complete.
    engine::UiImage& ready = kit.MakePanel(body, "Ready", theme.Color("panelLight"), size);
    UiKit::Fill(ready.gameObject());
    widget.readyRewardObj = &ready.gameObject();
    const engine::Vec2 buttonSize{size.x * 0.5f, size.y - 2 * spacing};
    engine::Button& claim =
        kit.MakeButton(ready.gameObject(), "Claim", "دریافت جایزه", theme.Color("buttonGreen"), buttonSize,
                       "", theme.Size("textNormal"));
    UiKit::Place(claim.gameObject(), {1, 0.5f}, {1, 0.5f}, {-spacing, 0}, buttonSize);
    widget.claim_btn = &claim;
    // A child of the panel, so it appears and disappears together with the claim button.
    widget.rewardClaim = RewardItem(ready.gameObject(), kit, "Reward", {0, 0.5f}, {pad, 0});
    // Both start inactive: the first UpdateShow activates the widget and decides whether the panel
    // shows.
    ready.gameObject().SetActive(false);
    body.SetActive(false);
    return widget;
}
