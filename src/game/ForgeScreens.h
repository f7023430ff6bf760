#pragma once

class MainMenu;
class UiKit;
namespace engine {
class GameObject;
}

/// The forge's screens on the main-menu page: the forge page between the power bar and the
/// header (driven by the menu's page animator), its dialogs in a layer over the canvas
/// drawn under the flying rewards, bubbles and message box built after it. The screens
/// find the forge and its auto mode in the scene once it is built.
void BuildForgeScreens(engine::GameObject& canvas, const UiKit& kit, MainMenu& menu);
