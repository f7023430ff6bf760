#include "battle/ArcFlight.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void ArcFlight::Start(engine::Vec2 from, engine::Vec2 to) {
    startPos = from;
    target = {to.x, to.y, 0};
    cash = 0;
    cashTime = 0;
    // With `heigth` 1.2, a shot from y 0 up to y 2 gets 3.2, while a downward shot keeps 1.2.
    targetHeigth = from.y > to.y ? heigth : std::fabs(from.y - to.y) + heigth;
}

void ArcFlight::Place(engine::Transform& projectile, engine::GameObject* visual, float duration) {
    // A zero duration counts as a finished flight, which avoids the division and puts the
    // projectile on its target.
    cashTime = duration > 0 ? cash / duration : 1.f;
    const engine::Vec2 at = engine::Lerp(startPos, target.xy(), engine::Clamp01(cashTime));
    projectile.SetPosition({at.x, at.y, 0});
    if (visual) visual->transform().localPosition = {0, curveH ? curveH(cashTime) * targetHeigth : 0.f, 0};
}
