/*
 * Turns presses of the back and accept keys into calls on the scene's open dialogs. Both keys
 * search one per-scene list through the same helper, told by a member pointer whether to run
 * `close` or `accept`. When no dialog takes the back key it falls through to the game state;
 * accept then does nothing.
 */
#include "frame/BackKey.h"

#include <algorithm>

#include "frame/GameManager.h"
#include "frame/MainMenu.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

void BackKey::AddDialog(engine::Component& owner, std::function<bool()> isOpen, std::function<void()> close,
                        std::function<void()> accept) {
    owner.scene().Statics<Dialogs>().list.push_back(
        {&owner, std::move(isOpen), std::move(close), std::move(accept)});
}

// Runs `action` of the open dialog added last that has one (a copy: it may add dialogs);
// false when no open dialog has it.
bool BackKey::RunTopmost(engine::Scene& scene, std::function<void()> Dialog::*action) {
    std::vector<Dialog>& list = scene.Statics<Dialogs>().list;
    // Entries of destroyed owners go first, so the loop never calls a callback whose owner is
    // gone.
    std::erase_if(list, [](const Dialog& d) { return !d.owner; });
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it).*action && it->isOpen && it->isOpen()) {
            const std::function<void()> run = (*it).*action;
            run();
            return true;
        }
    return false;
}

void BackKey::Accept(engine::Scene& scene) {
    RunTopmost(scene, &Dialog::accept);
}

void BackKey::Back(engine::Scene& scene) {
    if (RunTopmost(scene, &Dialog::close)) return;
    if (GameManager::state() == GameState::MainMenu) return;
    if (MainMenu* menu = GameManager::mainMenu())
        menu->ShowMainMenu();
    else
        GameManager::SetState(GameState::MainMenu);
}

void BackKey::Update() {
    const engine::Input* input = scene().Service<engine::Input>();
    if (input && input->backThisFrame()) Back(scene());
    const auto* ui = scene().Service<engine::UiSystem>();
    // Back runs first, so accept in the same frame sees the dialogs as back left them.
    if (input && input->acceptThisFrame() && !(ui && ui->WantsTextInput())) Accept(scene());
}
