#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

/// Shows a control's padlock (UiKit::MakePadlock) exactly while `locked` says so, checked
/// every frame: a battle won opens it without the control knowing.
class LockMark final : public engine::Component {
public:
    engine::Ref<engine::GameObject> padlock;
    std::function<bool()> locked;

    void LateUpdate() override;
};
