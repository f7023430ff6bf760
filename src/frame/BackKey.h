#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

/// The back key (Escape, a phone's back button): it closes the open dialog, the one added
/// last first; with none open it returns to the main menu; on the main menu it does nothing.
/// Dialogs add themselves once (in Awake) with how to tell they are open and how to close
/// them; a dialog whose owner is destroyed is dropped. Each scene has its own list.
/// Enter and Space (outside a text field) press the default button of the open dialog
/// added last that has one.
class BackKey final : public engine::Component {
public:
    /// `close` runs when the key is pressed while `isOpen` says the dialog shows; `accept`
    /// (when given) on Enter or Space. A dialog without `close` leaves the back key to the
    /// ones under it.
    static void AddDialog(engine::Component& owner, std::function<bool()> isOpen, std::function<void()> close,
                          std::function<void()> accept = nullptr);
    /// What one press does.
    static void Back(engine::Scene& scene);
    /// What one press of Enter or Space does.
    static void Accept(engine::Scene& scene);

    void Update() override;

private:
    struct Dialog {
        engine::Ref<engine::Component> owner;
        std::function<bool()> isOpen;
        std::function<void()> close;
        std::function<void()> accept;
    };
    struct Dialogs {
        std::vector<Dialog> list;
    };
    static bool RunTopmost(engine::Scene& scene, std::function<void()> Dialog::*action);
};
