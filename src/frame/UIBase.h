#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

/// Base of simple panels: a root shown or hidden, and a close button that hides it.
class UIBase : public engine::Component {
public:
    /// Whether the root is shown when the panel first becomes active.
    bool defaultState = false;
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Button> close_btn;

    virtual void Show();
    virtual void Hide();

private:
    /// Before the subclass's Start: sets the root to its default state and makes Hide the
    /// close button's only action, whatever the subclass overrides.
    void BeforeStart() final;
};
