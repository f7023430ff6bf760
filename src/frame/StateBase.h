#pragma once
#include "frame/PageTable.h"
#include "platform/core/Component.h"

/// Base of the components told every page change. While enabled it is one of
/// GameManager's state listeners, in the order it was enabled; a disabled component
/// misses the changes made meanwhile and is not told the current page when it comes back.
/// It registers in the engine's private steps, so a subclass's OnEnable and OnDisable need
/// not call the base; it is registered before its OnEnable runs and until its OnDisable ends.
class StateBase : public engine::Component {
public:
    using State = GameState;

    /// Called synchronously from GameManager::SetState with the new page.
    virtual void UpdateAction(State /*state*/) {}

private:
    void BeforeEnable() final;
    void AfterDisable() final;
};
