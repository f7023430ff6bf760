#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/QueryGrid.h"

namespace engine {

class GameObject;
class Scene;

/// What a ray found: the collider (none when it found nothing), where and how far along.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vec2 point;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

/// A collider a distance query found and how far it is from the point (0 when the point
/// is on or inside it).
struct ColliderDistance {
    Collider2D* collider = nullptr;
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
///
/// Distance queries (Nearest, Within) are the battle's: many characters asking for their
/// nearest opponent in every step. They search a grid per layer that is built from the
/// places of the colliders at the contact pass of each physics step (and at the first
/// distance query ever, and at SyncTransforms), so every character of a step sees the same
/// picture, whatever the order they ask in, and a query costs a few cells, not the crowd.
/// A collider disabled, destroyed or moved to another layer since is left out at once; one
/// enabled since, or a move since, is seen from the next physics step (or SyncTransforms).
/// Distances are measured to the outline of each shape; equal distances go to the collider
/// enabled first, so results do not depend on the grid.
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

    /// The collider of `layerMask` nearest to `point`, at most `maxDistance` away, leaving
    /// out the colliders of `excluding` (the asking character itself); none when there is
    /// no such collider.
    ColliderDistance Nearest(Vec2 point, uint32_t layerMask, const GameObject* excluding = nullptr,
                             float maxDistance = std::numeric_limits<float>::infinity()) const;
    /// Every collider of `layerMask` at most `radius` from `point` (touching counts), nearest
    /// first, leaving out those of `excluding`, into `found` (cleared first; reuse it to
    /// avoid allocating).
    void Within(Vec2 point, float radius, uint32_t layerMask, std::vector<ColliderDistance>& found,
                const GameObject* excluding = nullptr) const;
    /// Makes the distance queries see the colliders as they are now (after moving many
    /// objects outside the physics step, or after enabling some).
    void SyncTransforms();

    /// One contact pass; the scene runs it in every physics step.
    void Step();
    /// Colliders taking part now.
    size_t colliderCount() const { return colliders_.size() - holes_; }

private:
    friend class Collider2D;
    struct Proxy {
        Collider2D* collider;
        size_t slot;
        uint32_t serial;
        int layer;
        bool trigger;
    };
    struct Pair {
        uint64_t key;  // serials of both, the smaller one high
        size_t a, b;   // proxies; a has the smaller serial
    };

    struct Indexed {
        Collider2D* collider;
        size_t slot;
        uint32_t serial;
        int layer;
    };

    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Compact();
    void FindPairs();
    void Consider(size_t i, size_t k);
    bool Live(const Proxy& proxy) const;
    bool Live(const Collider2D* collider, size_t slot, uint32_t serial) const;
    void BuildIndex() const;
    // The indexed colliders a distance query may take: live, still on their layer, not excluded.
    bool Eligible(const Indexed& e, const GameObject* excluding) const;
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
    std::vector<ColliderShape> proxyShapes_;  // by proxy
    std::vector<uint32_t> allProxies_;
    QueryGrid pairGrid_;
    std::vector<Pair> pairs_;
    std::vector<Pair> entering_;
    std::vector<uint64_t> keys_;
    // The distance queries' picture (see the class comment); built on demand, then kept
    // fresh at every contact pass once a query has been made.
    mutable bool indexed_ = false;
    mutable bool indexWanted_ = false;
    mutable std::vector<ColliderShape> indexShapes_;
    mutable std::vector<Indexed> indexEntries_;
    mutable std::array<std::vector<uint32_t>, PhysicsLayers::Count> layerMembers_;  // scratch
    mutable std::array<QueryGrid, PhysicsLayers::Count> grids_;
    mutable uint32_t indexedLayers_ = 0;
};

}  // namespace engine
