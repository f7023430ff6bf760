#include "frame/GameStartup.h"

#include "frame/Enviroment.h"
#include "frame/MainMenu.h"
#include "frame/TutorialManager.h"

GameStartup::GameStartup() {
    Register<MainMenu>(Manager::MainMenu).init = Call(&MainMenu::Init);
    Register<Enviroment>(Manager::Enviroment);
    Register<TutorialManager>(Manager::TutorialManager).init = Call(&TutorialManager::Init);
}
