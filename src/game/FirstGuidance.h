#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}
class UiKit;

/// The first-time guidance: while the tutorial's Click step is current and the main page
/// shows, a hand bobs over the anvil's craft button; once the first craft has ended that
/// step, the hand points at the offer's wear button until that first offer is closed.
/// Nothing else pops up.
class FirstGuidance final : public engine::Component {
public:
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::GameObject> craftButton;
    engine::Ref<engine::GameObject> offer;  ///< the offer dialog's root
    engine::Ref<engine::GameObject> wearButton;

    void LateUpdate() override;

    /// The hand on a child "TutorialHand" of `canvas` (a bubble: over the dialogs); the
    /// targets are found by their paths.
    static FirstGuidance& Build(engine::GameObject& canvas, const UiKit& kit);
    static constexpr const char* HandName = "TutorialHand";

private:
    bool sawClickStep_ = false;  ///< this run began in the Click step
    bool wearShown_ = false;     ///< the wear hint has been given and its offer closed
    bool handOnWear_ = false;    ///< the hand points at the wear button now
    float time_ = 0;
};
