#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

/// The main-menu backdrop, shown on every entry into the main menu.
class Enviroment : public engine::Component {
public:
    engine::Ref<engine::GameObject> baseObj;

    void Show();
    void Hide();
};
