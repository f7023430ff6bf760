#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/numeric/BigDouble.h"
#include "platform/render/Sprite.h"

namespace engine {
class SpriteRenderer;
class WorldLabel;
class GameObject;
}  // namespace engine
class UiKit;

/// A bar in the world (a fighter's health): the front bar follows the value at once, the
/// optional back bar slides after it over `time` seconds.
class ProgressBarController : public engine::Component {
public:
    enum class Type : int { Fill_360 = 0, Vertical = 1 };

    bool showText = false;
    engine::Ref<engine::WorldLabel> shower_txt;
    Type type = Type::Vertical;
    engine::Ref<engine::SpriteRenderer> progress;
    engine::Ref<engine::SpriteRenderer> backSr;
    engine::Vec2 limit{0, 1};  ///< the size range mapped onto 0 .. 1
    float cash = 0;
    engine::Vec3 defaultScale{1, 1, 1};
    bool x = true, y = true;
    bool changeSprite = false;
    engine::Ref<engine::SpriteRenderer> sr;
    std::vector<engine::Sprite> sprites;
    float step = 0;
    int32_t length = -1;
    bool isBack = false;
    float cashValue = 0;
    float time = 1;
    float timerBack = 0;
    engine::Vec3 followCash{1, 1, 1};
    engine::Vec3 startDeeault{1, 1, 1};
    engine::BigDouble value;

    void OnEnable() override;
    /// Maps now / full onto the bar (0 when `now` is 0).
    void SetValue(const engine::BigDouble& now, const engine::BigDouble& full);
    void LateUpdate() override;
    void Show();
    void Hide();

    /// A fighter's health bar under `parent` at local `offset`: a dark frame, the pale
    /// back bar and the front bar (green for the hero, red for enemies), `width` x
    /// `height` world units, anchored at its left end. Hidden until shown.
    static ProgressBarController& BuildHealthBar(engine::GameObject& parent, const UiKit& kit, engine::Vec2 offset,
                                                 float width, float height, bool enemy);
};
