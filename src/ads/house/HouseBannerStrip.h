#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class UiKit;

/// The house stand-in's banner: a 320 x 50 strip (points; 960 x 150 canvas units) at the
/// bottom of the screen that promotes the game. A tap on it is reported to `onClick`.
class HouseBannerStrip : public engine::Component {
public:
    /// Points to canvas units: a phone 360 points wide shows the 1080-unit canvas.
    static constexpr float UnitsPerPoint = 3;

    engine::Ref<engine::GameObject> strip;
    engine::Ref<engine::Button> touch;
    std::function<void()> onClick;

    void Show();
    void Hide();
    bool Shown() const;

    void Awake() override;

    /// The hidden strip "HouseBanner" at the bottom of `canvas`.
    static HouseBannerStrip& Build(engine::GameObject& canvas, const UiKit& kit);

private:
    void Clicked();
};
