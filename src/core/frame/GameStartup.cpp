/*
 * Registers the main menu, the environment and the tutorial manager under their Manager keys,
 * giving the first and last an init call.
 */
#include "core/frame/GameStartup.h"

#include "core/frame/Enviroment.h"
#include "core/frame/MainMenu.h"
#include "core/frame/TutorialManager.h"

GameStartup::GameStartup() {
    Register<MainMenu>(Manager::MainMenu).init = Call(&MainMenu::Init);
    Register<Enviroment>(Manager::Enviroment);
    Register<TutorialManager>(Manager::TutorialManager).init = Call(&TutorialManager::Init);
}
