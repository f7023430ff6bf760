#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class Button;
class UiImage;
}  // namespace engine
class PowerUpData;
class UiKit;

/// The battle button of a selected power: its colour and icon under a fill that empties
/// during the cooldown (one colour) and again while it runs (another); a tap fires it.
class PowerUpHudItem : public engine::Component {
public:
    engine::Ref<engine::Button> _click_btn;
    engine::Ref<engine::UiImage> _icon_img, back_img, _progesBar_img;
    engine::Ref<engine::Animator> ani;
    engine::Color clrRunning, clrColddown;
    std::function<void()> _action;

    void Show(const PowerUpData& data, engine::Color color, std::function<void()> action);
    void SetState(float value, bool running);
    void Hide();
    void Start() override;

    static PowerUpHudItem& Build(engine::GameObject& parent, const UiKit& kit, const std::string& name,
                                 float size);

private:
    bool ready_ = false;
};
