#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsLayers.h"

namespace engine {

class Scene;

/// What a ray found: the collider (none when it found nothing), where and how far along.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vec2 point;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

/// The 2D collision world of one scene: every active and enabled Collider2D, the layer
/// matrix, trigger contacts and queries. No bodies and no forces: colliders are where their
/// transforms put them, every one of them may move, and each physics step compares them
/// anew.
///
/// Each physics step (after every FixedUpdate) the system finds the pairs that overlap now
/// and did not in the previous step, where at least one of the two is a trigger and their
/// layers touch, and sends OnTriggerEnter2D(other) to the active and enabled components
/// of both objects: pairs in the order their colliders were enabled, the first collider's
/// object first. A pair is told once on entering; it enters again after it has been apart,
/// or after either collider was disabled or changed to a layer it does not touch. A
/// contact is delivered only while both colliders are still active, enabled and not being
/// destroyed: once a handler destroys, deactivates or disables either of them, their
/// remaining contacts of the step are dropped.
///
/// Queries see triggers too and take a mask of layers (PhysicsLayers::MaskOf, GetMask);
/// where several colliders qualify, the one nearest the camera (lowest world z) comes
/// first, then the one enabled first. Their pointers are valid until the end of the frame.
class PhysicsSystem {
    struct Key {
        explicit Key() = default;
    };

public:
    /// The scene's system, made (and hooked into the scene's physics steps) on first use.
    static PhysicsSystem& Of(Scene& scene);
    explicit PhysicsSystem(Key) {}
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    LayerMatrix& layerMatrix() { return layers_; }
    const LayerMatrix& layerMatrix() const { return layers_; }

    /// The collider containing the point, or nullptr.
    Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = PhysicsLayers::AllLayers) const;
    /// A ray of zero length at `origin`: hits the collider containing that point.
    RaycastHit2D Raycast(Vec2 origin, uint32_t layerMask = PhysicsLayers::AllLayers) const;
    /// Every collider overlapping the circle.
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                              uint32_t layerMask = PhysicsLayers::AllLayers) const;

    /// One contact pass; the scene runs it in every physics step.
    void Step();
    /// Colliders taking part now.
    size_t colliderCount() const { return colliders_.size() - holes_; }

private:
    friend class Collider2D;
    struct Proxy {
        ColliderShape shape;
        Collider2D* collider;
        size_t slot;
        uint32_t serial;
        int layer;
        bool trigger;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // grid cells covered
    };
    struct Pair {
        uint64_t key;  // serials of both, the smaller one high
        size_t a, b;   // proxies; a has the smaller serial
    };

    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Compact();
    void FindPairs();
    void Consider(size_t i, size_t k);
    bool Live(const Proxy& proxy) const;
    void Deliver(const Proxy& to, const Proxy& other);
    template <class Test>
    std::vector<Collider2D*> Matching(uint32_t layerMask, Test test) const;

    LayerMatrix layers_;
    std::vector<Collider2D*> colliders_;  // by slot; nullptr where one left during a step
    size_t holes_ = 0;
    uint32_t nextSerial_ = 1;
    std::vector<uint64_t> contacts_;  // keys of the pairs touching after the last step, sorted
    // Scratch of Step, kept to avoid allocating each step.
    std::vector<Proxy> proxies_;
    std::vector<uint32_t> cellStart_;  // grid: proxies of cell c are cellItems_[cellStart_[c] .. [c + 1])
    std::vector<uint32_t> cellItems_;
    std::vector<uint32_t> cellFill_;  // write cursors while filling the cells
    std::vector<uint32_t> large_;  // proxies covering too many cells, tested against all
    std::vector<Pair> pairs_;
    std::vector<Pair> entering_;
    std::vector<uint64_t> keys_;
};

}  // namespace engine
