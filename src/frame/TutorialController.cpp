/*
 * Turns each tutorial step into two independent scene events, one chosen by equality with the
 * object's own step and one by order.
 */
#include "frame/TutorialController.h"

#include "frame/TutorialManager.h"

void TutorialController::OnStep(Step step) {
    if (step == state)
        inState.Invoke();
    else
        notState.Invoke();
    // With state 2, step 1 fires notState and tutorialState, step 2 inState and normalState, step
    // 3 notState and normalState.
    if (static_cast<int>(step) < static_cast<int>(state))
        tutorialState.Invoke();
    else
        normalState.Invoke();
}

void TutorialController::OnEnable() {
    if (TutorialManager* manager = TutorialManager::Instance())
        manager->AddAction(engine::Callback<Step>::Bind(this, &TutorialController::OnStep));
}

void TutorialController::OnDisable() {
    if (TutorialManager* manager = TutorialManager::Instance())
        manager->RemoveAction(engine::Callback<Step>::Bind(this, &TutorialController::OnStep));
}
