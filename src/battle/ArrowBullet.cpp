#include "battle/ArrowBullet.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"

void ArrowBullet::Born(bool enemy, const BigDouble& value, engine::Vec2 position, Hp& aimed, bool areaDamage,
                       float range, bool isCritical, Hp::SubmitDamageAction submit) {
    Bulllet::Born(enemy, value, position, aimed, areaDamage, range, isCritical, std::move(submit));
    transform().SetPosition({position.x, position.y, 0});
    // The arrow flies at where the target stands now; it does not follow.
    flight.Start(position, aimed.transform().position().xy());
    if (box) box->SetEnabled(true);
    gameObject().SetActive(true);
    if (arrow) cashPos = arrow->transform().position().xy();
}

bool ArrowBullet::Move() {
    if (!active) return false;
    Bulllet::Move();
    flight.cash += time().deltaTime;
    if (flight.cash < speed) {
        flight.Place(transform(), arrow.get(), speed);
    } else {
        if (box) box->SetEnabled(false);
        if (flight.cash > speed + flight.delayDamage) active = false;
    }
    return active;
}

void ArrowBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag != (isEnemy ? "Friend" : "Enemy")) return;
    Hp* victim = other.gameObject().GetComponent<Hp>();
    if (!victim) return;
    victim->Damage(damage, isEnemy, _isCritical, _SubmitDamageAction);
    Hide();
}
