/*
 * Finds trigger overlaps in each physics step and answers point, circle and distance queries over
 * one scene's colliders. Unregister only empties a slot; the next Step compacts the list, gathers
 * proxies, pairs them through a grid, compares the sorted pair keys with those of the previous
 * step and delivers the new ones. Nearest and Within read shapes copied by BuildIndex, while
 * OverlapPoint and OverlapCircleAll work out current shapes from the collider list. Slot and
 * serial together tell whether a remembered collider is still the same registration, so deliveries
 * and distance queries check both.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace engine {
namespace {
// The scene owns its physics system through its per-scene storage, so both go together.
struct PhysicsSlot {
    std::unique_ptr<PhysicsSystem> system;
};

float WorldZ(const Collider2D* c) { return c->transform().position().z; }
}  // namespace

PhysicsSystem& PhysicsSystem::Of(Scene& scene) {
    auto& slot = scene.Statics<PhysicsSlot>();
    if (!slot.system) {
        slot.system = std::make_unique<PhysicsSystem>(Key{});
        // The hook keeps a bare pointer, so the system must stay at one address while the scene
        // can run it; it is therefore made once, on the heap, and the hook is added only then.
        scene.AddFixedStepSystem([system = slot.system.get()] { system->Step(); });
    }
    return *slot.system;
}

// Serial 0 means not registered, so a second call changes nothing. A collider added during a step
// goes behind the slots its proxies refer to and is paired from the next step on.
void PhysicsSystem::Register(Collider2D& collider) {
    if (collider.serial_ != 0) return;
    collider.slot_ = colliders_.size();
    collider.serial_ = nextSerial_++;
    // 0 stays reserved for unregistered colliders, so the count goes on at 1 after it wraps.
    if (nextSerial_ == 0) nextSerial_ = 1;
    colliders_.push_back(&collider);
}

void PhysicsSystem::Unregister(Collider2D& collider) {
    if (collider.serial_ == 0) return;
    // Only marked: a step may be walking the list; Compact closes the gap before the next one.
    colliders_[collider.slot_] = nullptr;
    // A later Register then gives a new slot and a new serial, so the collider counts as newly
    // enabled and its old contact keys do not match.
    collider.serial_ = 0;
    ++holes_;
}

// Closes the gaps without changing the enabling order: slots {A, null, C} become {A, C}, and C's
// slot_ goes from 2 to 1. Unregister uses slot_ as an index, so it must be rewritten here. Proxies
// hold slots too, so this runs only before they are gathered.
void PhysicsSystem::Compact() {
    if (holes_ == 0) return;
    indexed_ = false;  // it names colliders by slot
    std::erase(colliders_, nullptr);
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot_ = i;
    holes_ = 0;
}

void PhysicsSystem::Step() {
    Compact();
    FindPairs();
    entering_.clear();
    // Both lists are sorted by key, so one walk finds the new pairs: with old contacts {5, 9} and
    // pairs {5, 7, 9}, only 7 enters.
    size_t j = 0;
    for (const Pair& p : pairs_) {
        while (j < contacts_.size() && contacts_[j] < p.key) ++j;
        if (j == contacts_.size() || contacts_[j] != p.key) entering_.push_back(p);
    }
    // Done before any delivery, so a pair counts as touching even when its handlers are dropped.
    // The old list becomes scratch for the next step.
    contacts_.swap(keys_);
    // Before the contacts: their handlers may ask.
    if (indexWanted_) BuildIndex();
    for (const Pair& p : entering_) {
        Deliver(proxies_[p.a], proxies_[p.b]);
        Deliver(proxies_[p.b], proxies_[p.a]);
    }
}

void PhysicsSystem::FindPairs() {
    proxies_.clear();
    proxyShapes_.clear();
    pairs_.clear();
    keys_.clear();
    for (size_t slot = 0; slot < colliders_.size(); ++slot) {
        // Compact has just run, so there are no null slots to skip.
        Collider2D* c = colliders_[slot];
        const int layer = c->gameObject().layer;
        if (layers_.MaskFor(layer) == 0 || c->gameObject().destroyRequested()) continue;
        const ColliderShape shape = c->WorldShape();
        // A collider at an infinite or undefined place touches nothing.
        if (!std::isfinite(shape.min.x + shape.min.y + shape.max.x + shape.max.y)) continue;
        proxies_.push_back({c, slot, c->serial_, layer, c->isTrigger});
        proxyShapes_.push_back(shape);
    }
    const size_t n = proxies_.size();
    // keys_ is empty here, so Step forgets the old contacts and those pairs can enter again later.
    if (n < 2) return;
    // Each collider meets only its neighbours: linear in the number of colliders at a
    // given crowding.
    allProxies_.resize(n);
    for (size_t i = 0; i < n; ++i) allProxies_[i] = static_cast<uint32_t>(i);
    pairGrid_.Build(proxyShapes_, allProxies_);
    pairGrid_.VisitPairs([this](uint32_t i, uint32_t k) { Consider(i, k); });
    // The key order serves both as the delivery order and as the order that the walk in Step
    // relies on.
    std::sort(pairs_.begin(), pairs_.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
    for (const Pair& p : pairs_) keys_.push_back(p.key);
}

// The grid only proposes pairs that are close; the trigger, layer and exact shape tests are made
// here.
void PhysicsSystem::Consider(size_t i, size_t k) {
    const Proxy& p = proxies_[i];
    const Proxy& q = proxies_[k];
    if (!p.trigger && !q.trigger) return;
    if (!layers_.Collides(p.layer, q.layer) || !proxyShapes_[i].Overlaps(proxyShapes_[k])) return;
    const bool pFirst = p.serial < q.serial;
    const uint64_t lo = pFirst ? p.serial : q.serial, hi = pFirst ? q.serial : p.serial;
    // The smaller serial goes high, whichever way round the grid passed the two: serials 7 and 3
    // give 3 << 32 | 7 = 12884901895.
    pairs_.push_back({lo << 32 | hi, pFirst ? i : k, pFirst ? k : i});
}

bool PhysicsSystem::Live(const Proxy& proxy) const { return Live(proxy.collider, proxy.slot, proxy.serial); }

bool PhysicsSystem::Live(const Collider2D* collider, size_t slot, uint32_t serial) const {
    // Slots are not reused between compactions, and the serial tells a re-enabled collider
    // apart; the collider is looked at only while its slot still holds it (alive).
    if (slot >= colliders_.size() || colliders_[slot] != collider) return false;
    return collider->serial_ == serial && collider->isActiveAndEnabled() && !collider->gameObject().destroyRequested();
}

void PhysicsSystem::SyncTransforms() {
    // From now on each Step rebuilds the index as well, just as after a distance query.
    indexWanted_ = true;
    BuildIndex();
}

// A collider has the same position in indexShapes_ and indexEntries_, and that position is what
// the grids hand to the visitors of Nearest and Within.
void PhysicsSystem::BuildIndex() const {
    indexShapes_.clear();
    indexEntries_.clear();
    for (auto& members : layerMembers_) members.clear();
    for (size_t slot = 0; slot < colliders_.size(); ++slot) {
        Collider2D* c = colliders_[slot];
        // A slot can be null here, unlike in FindPairs, because a query may build the index
        // between an Unregister and the next compaction.
        if (!c || c->gameObject().destroyRequested()) continue;
        const int layer = c->gameObject().layer;
        // The mask is 0 for numbers outside [0, Count), so the layer is a valid index into
        // layerMembers_ below.
        if (PhysicsLayers::MaskOf(layer) == 0) continue;
        const ColliderShape shape = c->WorldShape();
        if (!std::isfinite(shape.min.x + shape.min.y + shape.max.x + shape.max.y)) continue;
        layerMembers_[layer].push_back(static_cast<uint32_t>(indexShapes_.size()));
        indexShapes_.push_back(shape);
        indexEntries_.push_back({c, slot, c->serial_, layer});
    }
    indexedLayers_ = 0;
    for (int layer = 0; layer < PhysicsLayers::Count; ++layer) {
        if (!layerMembers_[layer].empty()) indexedLayers_ |= PhysicsLayers::MaskOf(layer);
        grids_[layer].Build(indexShapes_, layerMembers_[layer]);
    }
    indexed_ = true;
}

bool PhysicsSystem::Eligible(const Indexed& e, const GameObject* excluding) const {
    // Live must come first: the collider may be followed only once its slot is known to hold it
    // still.
    return Live(e.collider, e.slot, e.serial) && e.collider->gameObject().layer == e.layer &&
           &e.collider->gameObject() != excluding;
}

ColliderDistance PhysicsSystem::Nearest(Vec2 point, uint32_t layerMask, const GameObject* excluding,
                                        float maxDistance) const {
    // Written as a negated comparison so that a NaN distance is turned away along with negative
    // ones.
    if (!std::isfinite(point.x + point.y) || !(maxDistance >= 0)) return {};
    indexWanted_ = true;
    if (!indexed_) BuildIndex();
    ColliderDistance best{nullptr, maxDistance};
    uint32_t bestSerial = 0;
    auto visit = [&](uint32_t i) {
        const Indexed& e = indexEntries_[i];
        const float d = indexShapes_[i].Distance(point);
        // With no collider found yet, one at exactly maxDistance is still accepted; after that a
        // tie needs a smaller serial. The >= also drops repeated visits to the current best, and
        // Eligible runs only for a candidate that would win.
        if (d > best.distance || (d == best.distance && best.collider && e.serial >= bestSerial)) return;
        if (!Eligible(e, excluding)) return;
        best = {e.collider, d};
        bestSerial = e.serial;
    };
    const uint32_t layers = layerMask & indexedLayers_;
    // The best distance carries over between layers, so a near find in one layer shortens the
    // search in the next.
    for (int layer = 0; layer < PhysicsLayers::Count; ++layer)
        if (layers & PhysicsLayers::MaskOf(layer))
            grids_[layer].VisitNear(point, visit, [&] { return best.distance; });
    return best;
}

void PhysicsSystem::Within(Vec2 point, float radius, uint32_t layerMask, std::vector<ColliderDistance>& found,
                           const GameObject* excluding) const {
    // Cleared before the checks, so a bad point or radius leaves an empty list instead of old
    // results.
    found.clear();
    if (!std::isfinite(point.x + point.y) || !(radius >= 0) || !std::isfinite(radius)) return;
    indexWanted_ = true;
    if (!indexed_) BuildIndex();
    auto visit = [&](uint32_t i) {
        const float d = indexShapes_[i].Distance(point);
        if (d <= radius && Eligible(indexEntries_[i], excluding)) found.push_back({indexEntries_[i].collider, d});
    };
    const uint32_t layers = layerMask & indexedLayers_;
    // VisitWithin passes each member once, so no duplicates arise; it may pass members outside the
    // circle, which the distance test in visit drops.
    for (int layer = 0; layer < PhysicsLayers::Count; ++layer)
        if (layers & PhysicsLayers::MaskOf(layer)) grids_[layer].VisitWithin(point, radius, visit);
    // Found colliders are live, so their serials are the ones indexed.
    std::sort(found.begin(), found.end(), [](const ColliderDistance& a, const ColliderDistance& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->serial_ < b.collider->serial_;
    });
}

void PhysicsSystem::Deliver(const Proxy& to, const Proxy& other) {
    if (!Live(to) || !Live(other)) return;
    // Handlers may add or remove components: walk a snapshot.
    const auto components = to.collider->gameObject().GetComponents<Component>();
    // Held as Ref, so a component destroyed by an earlier handler reads as null below.
    const std::vector<Ref<Component>> snapshot(components.begin(), components.end());
    for (const Ref<Component>& ref : snapshot) {
        if (!Live(to) || !Live(other)) return;
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) c->OnTriggerEnter2D(*other.collider);
    }
}

// Walks the whole list and works out each shape at the time of the call, so moved and newly
// enabled colliders are seen at once, without the index; the cost grows with the number of
// colliders.
template <class Test>
std::vector<Collider2D*> PhysicsSystem::Matching(uint32_t layerMask, Test test) const {
    std::vector<Collider2D*> found;
    for (Collider2D* c : colliders_) {
        if (!c || c->gameObject().destroyRequested()) continue;
        if ((PhysicsLayers::MaskOf(c->gameObject().layer) & layerMask) == 0) continue;
        if (test(c->WorldShape())) found.push_back(c);
    }
    // The list is in enabling order; the stable sort keeps it for equal depths.
    std::stable_sort(found.begin(), found.end(), [](auto* a, auto* b) { return WorldZ(a) < WorldZ(b); });
    return found;
}

Collider2D* PhysicsSystem::OverlapPoint(Vec2 point, uint32_t layerMask) const {
    const auto found = Matching(layerMask, [&](const ColliderShape& s) { return s.Contains(point); });
    return found.empty() ? nullptr : found.front();
}

RaycastHit2D PhysicsSystem::Raycast(Vec2 origin, uint32_t layerMask) const {
    RaycastHit2D hit;
    hit.collider = OverlapPoint(origin, layerMask);
    if (hit.collider) hit.point = origin;
    return hit;
}

std::vector<Collider2D*> PhysicsSystem::OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask) const {
    const ColliderShape circle = ColliderShape::Circle(center, radius);
    return Matching(layerMask, [&](const ColliderShape& s) { return s.Overlaps(circle); });
}

}  // namespace engine
