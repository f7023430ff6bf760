/*
 * Converts points, rotation and scale between an object's local space and world space. Nothing is
 * cached: each world value is worked out by recursion through the parents, so a change to a parent
 * shows at the next call.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace engine {
namespace {
constexpr float DegToRad = 3.14159265358979f / 180.f;
Vec3 Rotate(Vec3 p, float degrees) {
    if (degrees == 0) return p;
    const float c = std::cos(degrees * DegToRad), s = std::sin(degrees * DegToRad);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}
}  // namespace

Transform* Transform::parent() const {
    auto* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

// Order matters: scale, rotate, move, then the parent's turn. With scale 2, rotation 90 and
// position (5, 0, 0), the local point (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (5, 2, 0).
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 q{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    q = Rotate(q, localRotation) + localPosition;
    if (auto* p = parent()) return p->TransformPoint(q);
    return q;
}

// Undoes TransformPoint in reverse: the outermost parent first, then this object's move, rotation
// and scale.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 q = world;
    if (auto* p = parent()) q = p->InverseTransformPoint(q);
    q = Rotate(q - localPosition, -localRotation);
    // An axis scaled to 0 has no inverse; it yields 0 instead of an infinity or NaN.
    auto safeDiv = [](float v, float s) { return s == 0 ? 0.f : v / s; };
    return {safeDiv(q.x, localScale.x), safeDiv(q.y, localScale.y), safeDiv(q.z, localScale.z)};
}

void Transform::SetPosition(Vec3 world) {
    auto* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    auto* p = parent();
    return localRotation + (p ? p->rotation() : 0.f);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale;
    if (auto* p = parent()) {
        const Vec3 ps = p->lossyScale();
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

}  // namespace engine
