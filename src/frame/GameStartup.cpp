/*
 * Ties each manager slot to a function that finds it and to its optional steps. Find fills the
 * found array, which Run then reads, so it must go first.
 */
#include "frame/GameStartup.h"

#include "frame/Enviroment.h"
#include "frame/MainMenu.h"
#include "frame/TutorialManager.h"

GameStartup::GameStartup() {
    Register<MainMenu>(Manager::MainMenu).init = Call(&MainMenu::Init);
    Register<Enviroment>(Manager::Enviroment);
    Register<TutorialManager>(Manager::TutorialManager).init = Call(&TutorialManager::Init);
}

void GameStartup::Find(engine::Scene& scene) {
    // A slot nobody registered has no find function and becomes null; a second Find replaces the
    // earlier results.
    for (size_t i = 0; i < hooks.size(); ++i) found[i] = hooks[i].find ? hooks[i].find(scene) : nullptr;
}

void GameStartup::Run(Manager slot, Step Hooks::*step) const {
    const auto i = static_cast<size_t>(slot);
    // The member pointer picks the step, as in Run(slot, &Hooks::save).
    const Step& call = hooks[i].*step;
    if (engine::Component* target = found[i].get(); target && call) call(*target);
}

void GameStartup::RunAll(Step Hooks::*step) const {
    for (int i = 0; i < ManagerCount; ++i) Run(static_cast<Manager>(i), step);
}
