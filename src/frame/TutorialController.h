#pragma once
#include "core/SpecialData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

/// Makes a scene object behave differently during the tutorial: while enabled it hears
/// every tutorial step and fires its events (each optional, wired in the scene).
class TutorialController : public engine::Component {
public:
    using Step = Korvel::SpecialData::Tutorial;

    /// The step this object belongs to.
    Step state = Step::Click;
    /// Before its step is reached.
    engine::Event<> tutorialState;
    /// From its step on.
    engine::Event<> normalState;
    /// While its step is the current one.
    engine::Event<> inState;
    /// While another step is current.
    engine::Event<> notState;

    /// First inState or notState, then tutorialState or normalState.
    void OnStep(Step step);

    void OnEnable() override;
    void OnDisable() override;
};
