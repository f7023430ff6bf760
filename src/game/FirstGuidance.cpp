/*
 * Moves a tutorial hand over the button the player should press next: first the craft button
 * during the click step, then the wear button of the first offer after it. LateUpdate picks the
 * target each frame from the tutorial step, the page and what is visible, and remembers progress
 * in a few flags. Build creates the hand and finds the buttons by path.
 */
#include "game/FirstGuidance.h"

#include <cmath>

#include "frame/GameManager.h"
#include "frame/TutorialManager.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace {

// Tests the whole parent chain, so a button inside a closed dialog counts as hidden, as does a
// missing object.
bool Shows(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

}  // namespace

void FirstGuidance::LateUpdate() {
    if (!hand) return;
    const TutorialManager* tutorial = TutorialManager::Instance();
    const bool clickStep = tutorial && tutorial->state == TutorialManager::Step::Click;
    if (clickStep) sawClickStep_ = true;
    const bool offerOpen = Shows(offer) && Shows(wearButton);
    engine::GameObject* target = nullptr;
    if (clickStep && GameManager::state() == GameState::MainMenu && !offerOpen && Shows(craftButton))
        target = craftButton.get();
    else if (sawClickStep_ && !clickStep && !wearShown_ && offerOpen)
        target = wearButton.get();
    // The player answered the first offer (any press while the hand shows it) or it closed:
    // the guidance is over for good.
    const auto* input = scene().Service<engine::Input>();
    // handOnWear_ still holds last frame's result here, so a press counts only once the hand has
    // already been shown on the button.
    if (handOnWear_ && (!offerOpen || (input && input->GetPointerDown()))) {
        wearShown_ = true;
        target = nullptr;
    }
    handOnWear_ = target && target == wearButton.get();

    if (!target) {
        if (hand->activeSelf()) hand->SetActive(false);
        return;
    }
    if (!hand->activeSelf()) hand->SetActive(true);
    // Unscaled time keeps the hand moving while the game is paused by its time scale.
    time_ += time().unscaledDeltaTime;
    const engine::Rect r = engine::RectTransform::Of(*target).WorldRect();
    // Just above the target's top edge, bobbing towards it.
    const float bob = 18 * (0.5f + 0.5f * std::sin(time_ * 6.f));
    const float size = engine::RectTransform::Of(*hand).sizeDelta().y;
    // The bob runs from 0 to 18, so a hand 120 high has its position 50 to 68 above the target's
    // top edge.
    hand->transform().SetPosition({r.x + r.width / 2, r.y + r.height + size / 2 - 10 + bob, 0});
}

FirstGuidance& FirstGuidance::Build(engine::GameObject& canvas, const UiKit& kit) {
    engine::Scene& scene = canvas.scene();
    engine::GameObject& root = kit.MakeRect(canvas, HandName, {0, 0});
    UiKit::Fill(root);
    // The component sits on the root, not on the hand, so LateUpdate keeps running while the hand
    // is inactive.
    auto& guidance = root.AddComponent<FirstGuidance>();
    const float size = kit.theme().Size("iconLarge");
    engine::UiImage& hand = kit.MakeIcon(root, "Hand", "tutorial_hand", {size, size});
    hand.raycastTarget = false;  // the tap goes to the button under it
    hand.gameObject().SetActive(false);
    guidance.hand = &hand.gameObject();
    // The forge page and its dialogs must exist by now, as the paths are resolved once; a button
    // not found is never pointed at.
    guidance.craftButton = scene.FindObject("Canvas/MainMenu/Main/ForgePage/Content/Craft/CraftButton");
    guidance.offer = scene.FindObject("Canvas/ForgeDialogs/SellEquipItem");
    guidance.wearButton = scene.FindObject("Canvas/ForgeDialogs/SellEquipItem/Window/Equip");
    return guidance;
}
