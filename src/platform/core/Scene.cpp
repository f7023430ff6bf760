/*
 * Drives components through their life, frame by frame. Activate wakes a component, queues its
 * first Start and enters it in the phase lists; Step flushes the Starts and walks those lists.
 * Destroy marks and queues its target, and EndOfFrame runs the last hooks, frees what was queued
 * and performs a requested scene load. Hooks may change these lists during a walk, so the walks go
 * by index and rely on a cursor, null holes, marks or a moved-out copy. Routines share one vector,
 * whose stopped entries stay in place until the end of the frame.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Log.h"

namespace engine {
namespace {
Scene* g_current = nullptr;
}

Scene::Scene() = default;

Scene::~Scene() {
    // Routine frames may hold references into objects: free them first, then the objects,
    // without calling hooks (the world is simply gone).
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    registry_.clear();
    for (auto& list : phases_) list.clear();
    pendingStart_.clear();
    pendingAwake_.clear();
    roots_.clear();
    if (g_current == this) g_current = nullptr;
}

Scene* Scene::Current() { return g_current; }

size_t Scene::NextTypeSlot() {
    // The counter is shared by the whole process, and atomic so that two types first used on
    // different threads still get different slots.
    static std::atomic<size_t> next{0};
    return next++;
}
void Scene::MakeCurrent() { g_current = this; }

void Scene::SetClock(const IWallClock* clock) { clock_ = clock ? clock : &systemClock_; }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *owned;
    o.parent_ = parent;
    o.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    (parent ? parent->children_ : roots_).push_back(std::move(owned));
    return o;
}

std::vector<std::unique_ptr<GameObject>>& Scene::SiblingsOf(GameObject& o) {
    return o.parent_ ? o.parent_->children_ : roots_;
}

// The first root with a matching name that is not being destroyed decides the result. For
// "Canvas/Footer" the head is "Canvas" and "Footer" is looked up below it; if that fails, later
// roots also named "Canvas" are not tried.
GameObject* Scene::FindObject(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != head || r->destroyRequested_) continue;
        if (slash == std::string_view::npos) return r.get();
        return r->Find(path.substr(slash + 1));
    }
    return nullptr;
}

bool Scene::Visible(const Component& c, bool includeInactive) {
    if (c.destroyRequested_ || c.gameObject_->destroyRequested_) return false;
    return includeInactive || c.gameObject_->activeInHierarchy_;
}

// order_ is never reused or changed, which keeps the phase lists sortable by it. registryIndex_ is
// just the current position and is rewritten by CompactRegistry.
void Scene::Register(Component& c) {
    c.registryIndex_ = registry_.size();
    c.order_ = nextOrder_++;
    registry_.push_back(&c);
    c.Findable();
}

void Scene::OnComponentAttached(Component& c) {
    if (c.gameObject_->activeInHierarchy_) Activate(c);
}

// May be called again for the same component: awoken_, live_ and started_ each guard their own
// step, so a component enabled a second time gets OnEnable but neither Awake nor Start again.
void Scene::Activate(Component& c) {
    if (c.destroyRequested_ || !c.gameObject_->activeInHierarchy_) return;
    c.Findable();
    if (constructionDepth_ > 0) {
        pendingAwake_.push_back(&c);
        return;
    }
    if (!c.awoken_) {
        c.awoken_ = true;
        c.BeforeAwake();
        if (c.destroyRequested_) {
            c.awoken_ = false;  // refused by its base: it never set anything up to undo
            return;
        }
        c.Awake();
        // Awake may have destroyed the component or deactivated its object, in which case OnEnable
        // must not follow.
        if (c.destroyRequested_ || !c.gameObject_->activeInHierarchy_) return;
    }
    if (c.enabled_ && !c.live_) {
        // Set, and the lists joined, before the enable hooks run: if OnEnable leads back to
        // Deactivate, that call finds a live component and can undo everything.
        c.live_ = true;
        if (!c.started_) pendingStart_.push_back(&c);
        JoinPhases(c);
        c.BeforeEnable();
        c.OnEnable();
    }
}

void Scene::Deactivate(Component& c) {
    // Keeps OnDisable paired with OnEnable: a component that was never enabled, or is already
    // disabled, gets no call.
    if (!c.live_) return;
    c.live_ = false;
    LeavePhases(c);
    c.OnDisable();
    c.AfterDisable();
}

void Scene::EndConstruction() {
    // Scopes nest, as when a scene builder instantiates a prefab. With two open, closing the inner
    // one takes the depth from 2 to 1 and wakes nothing; the outer one wakes the components of
    // both.
    if (--constructionDepth_ > 0) return;
    // Moved out first, because an Awake may open a scope of its own and fill pendingAwake_ again
    // during the loop.
    auto pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (Component* c : pending) Activate(*c);
}

void Scene::FlushStarts() {
    // Start may enable further components; they join the same flush.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // A null entry was destroyed while it waited. One disabled in the meantime is dropped here
        // and queued again by Activate when next enabled. One disabled and enabled again before
        // the flush is queued twice, and started_ skips the second entry.
        if (!c || c->started_ || !c->live_ || c->destroyRequested_) continue;
        c->started_ = true;
        c->BeforeStart();
        c->Start();
    }
    pendingStart_.clear();
}

namespace {
// Indexed by Phase, so the order must match that enum.
constexpr uint8_t PhaseHook[] = {kFixedUpdateHook, kUpdateHook, kLateUpdateHook};
}  // namespace

// Binary search for the first entry not older than c; the list must be sorted by order_. With
// orders 2, 5, 9, a component of order 5 gives index 1 (itself) and one of order 7 gives index 2
// (where to insert it).
std::vector<Component*>::iterator Scene::PlaceOf(std::vector<Component*>& list, const Component& c) {
    return std::lower_bound(list.begin(), list.end(), c.order_,
                            [](const Component* x, uint64_t order) { return x->order_ < order; });
}

void Scene::JoinPhases(Component& c) {
    for (int p = 0; p < kPhaseCount; ++p) {
        if (!(c.frameHooks_ & PhaseHook[p])) continue;
        auto& list = phases_[p];
        const auto at = PlaceOf(list, c);  // mostly the end: the newest component
        // Say orders 1, 4, 6 are listed and 4 is running, so the cursor is 2. If 3 joins at index
        // 1, the cursor moves to 3 and the next call is still 6; otherwise 4 would be called
        // twice.
        if (runningPhase_ == p && size_t(at - list.begin()) < phaseCursor_) ++phaseCursor_;
        list.insert(at, &c);
    }
}

void Scene::LeavePhases(Component& c) {
    for (int p = 0; p < kPhaseCount; ++p) {
        if (!(c.frameHooks_ & PhaseHook[p])) continue;
        auto& list = phases_[p];
        const auto at = PlaceOf(list, c);
        if (at == list.end() || *at != &c) continue;
        // The reverse case: if 4 in the list 1, 4, 6 disables itself while running, 6 slides to
        // index 1 and the cursor goes from 2 back to 1, so 6 is not skipped.
        if (runningPhase_ == p && size_t(at - list.begin()) < phaseCursor_) --phaseCursor_;
        list.erase(at);
    }
}

void Scene::RunPhase(Phase phase, void (Component::*hook)()) {
    const auto& list = phases_[phase];
    const uint64_t createdBefore = nextOrder_;  // a component added during the pass waits
    const Phase outerPhase = std::exchange(runningPhase_, phase);
    const size_t outerCursor = std::exchange(phaseCursor_, 0);
    while (phaseCursor_ < list.size()) {
        Component* c = list[phaseCursor_++];
        if (c->order_ >= createdBefore) break;  // creation order: the rest is newer still
        // A component that became live during this pass may not have had its Start yet; it is
        // passed over until a flush has run.
        if (c->started_ && !c->destroyRequested_) (c->*hook)();
    }
    runningPhase_ = outerPhase;
    phaseCursor_ = outerCursor;
}

void Scene::FixedStep() {
    FlushStarts();
    time_.inFixedStep = true;
    // Hooks read the fixed step as deltaTime from here on; Step puts the frame's own value back
    // after its last fixed step.
    time_.deltaTime = Time::FixedDeltaTime;
    RunPhase(kFixedPhase, &Component::FixedUpdate);
    runningFixedSystems_ = true;
    // The size is read again on each turn, so a system added by a running one is reached in this
    // same step.
    for (size_t i = 0; i < fixedSystems_.size(); ++i)
        if (!fixedSystems_[i].removed) fixedSystems_[i].run();
    runningFixedSystems_ = false;
    std::erase_if(fixedSystems_, [](const FixedSystem& s) { return s.removed; });
    time_.inFixedStep = false;
}

Scene::FixedSystemId Scene::AddFixedStepSystem(std::function<void()> system) {
    const FixedSystemId id = nextFixedSystemId_++;
    fixedSystems_.push_back({id, std::move(system)});
    return id;
}

void Scene::RemoveFixedStepSystem(FixedSystemId id) {
    for (auto it = fixedSystems_.begin(); it != fixedSystems_.end(); ++it) {
        if (it->id != id) continue;
        // While the systems run, only marked: the walk stays valid and a system may remove itself.
        if (runningFixedSystems_) it->removed = true;
        else fixedSystems_.erase(it);
        return;
    }
}

void Scene::Step(float unscaledDelta, const std::function<void()>& render) {
    const float dt = std::clamp(unscaledDelta, 0.f, Time::MaximumDeltaTime);
    ++time_.frameCount;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    const double scaled = static_cast<double>(dt) * time_.timeScale;
    // Worked out before the loop, which overwrites time_.time with the fixed time so that
    // FixedUpdate sees the clock of its own step.
    const double frameTime = time_.time + scaled;

    time_.fixedAccumulator += scaled;
    // Absorbs rounding, so that a sum a hair below a whole step still counts. With steps of 0.02
    // and scaled frames of 0.05, the first frame runs two steps and leaves 0.01; the second has
    // 0.06 and runs three.
    constexpr double epsilon = 1e-9;
    while (time_.fixedAccumulator + epsilon >= Time::FixedDeltaTime) {
        time_.fixedAccumulator -= Time::FixedDeltaTime;
        time_.fixedTime += Time::FixedDeltaTime;
        time_.time = time_.fixedTime;
        FixedStep();
    }
    time_.time = frameTime;
    time_.deltaTime = static_cast<float>(scaled);

    FlushStarts();
    RunPhase(kUpdatePhase, &Component::Update);
    RunRoutines();
    FlushStarts();
    RunPhase(kLatePhase, &Component::LateUpdate);
    if (render) render();
    EndOfFrame();
}

// ---- destruction -------------------------------------------------------------------

void Scene::Destroy(GameObject& object) {
    // Marking covers the whole subtree, so a later request for a child of a destroyed object ends
    // here and the child goes with its ancestor.
    if (object.destroyRequested_) return;
    MarkDestroyed(object);
    destroyObjects_.push_back(&object);
    HierarchyChanged(object);
}

void Scene::MarkDestroyed(GameObject& o) {
    o.destroyRequested_ = true;
    for (auto& c : o.components_) c->destroyRequested_ = true;
    for (auto& ch : o.children_) MarkDestroyed(*ch);
}

void Scene::Destroy(Component& component) {
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    destroyComponents_.push_back(&component);
    HierarchyChanged(component.gameObject());
}

void Scene::DestroyComponentNow(Component& c) {
    StopRoutinesOf(c);
    Deactivate(c);
    // A component that was never awoken gets no OnDestroy, as it has nothing to undo.
    if (c.awoken_) {
        c.OnDestroy();
        c.AfterDestroy();
    }
    // Leaves a hole instead of erasing, so the indices held by other components, and a Broadcast
    // under way, stay right until CompactRegistry.
    registry_[c.registryIndex_] = nullptr;
    registryHasHoles_ = true;
    // Nulled in place because FlushStarts may be walking this list by index.
    std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
    std::erase(pendingAwake_, &c);
}

// Runs the hooks parent first, then children, and frees no object itself; the caller does that by
// erasing the top object from its siblings. Indices are used because a hook may add components or
// children.
void Scene::DestroyNow(GameObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) DestroyComponentNow(*o.components_[i]);
    for (size_t i = 0; i < o.children_.size(); ++i) DestroyNow(*o.children_[i]);
}

void Scene::EndOfFrame() {
    // Hooks called here may destroy more; keep going until nothing is left.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        // Moved out so that whatever the hooks destroy lands in the emptied member and is handled
        // by the next round of the loop.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (Component* c : components) {
            if (c->gameObject_->destroyRequested_) continue;  // goes with its object
            DestroyComponentNow(*c);
            auto& list = c->gameObject_->components_;
            std::erase_if(list, [c](auto& p) { return p.get() == c; });
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        // Both a child and its parent may be queued, if the child was destroyed first. Freeing one
        // can free the other, and a Ref then reads as null where a raw pointer would dangle.
        std::vector<Ref<GameObject>> refs(objects.begin(), objects.end());
        for (auto& ref : refs) {
            GameObject* o = ref.get();
            if (!o) continue;  // freed with an ancestor
            DestroyNow(*o);
            if (!ref) continue;
            auto& siblings = SiblingsOf(*o);
            std::erase_if(siblings, [o](auto& p) { return p.get() == o; });
        }
    }
    if (!pendingLoad_.empty()) {
        const std::string name = std::exchange(pendingLoad_, {});
        BuildScene(name);
        if (pendingLoadOp_) pendingLoadOp_->isDone = true;
        pendingLoadOp_.reset();
    }
    CompactRegistry();
    // StopRoutine only marks an entry, so a routine that stops itself is not freed by that call;
    // its coroutine frame is destroyed here.
    std::erase_if(routines_, [](RoutineEntry& r) {
        if (!r.stopped) return false;
        if (r.handle) r.handle.destroy();
        return true;
    });
}

void Scene::CompactRegistry() {
    if (!registryHasHoles_) return;
    std::erase(registry_, nullptr);
    for (size_t i = 0; i < registry_.size(); ++i) registry_[i]->registryIndex_ = i;
    registryHasHoles_ = false;
}

void Scene::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    // The flag goes on the root because BuildScene tests roots alone, so keeping a child keeps its
    // whole tree.
    root->persistent_ = true;
}

// ---- prefabs and scenes ------------------------------------------------------------

void Scene::RegisterPrefab(std::string name, PrefabFactory factory) { prefabs_[std::move(name)] = std::move(factory); }

GameObject* Scene::Instantiate(const std::string& prefab, GameObject* parent) {
    auto it = prefabs_.find(prefab);
    if (it == prefabs_.end()) {
        Log::Error("Instantiate: no prefab named " + prefab);
        return nullptr;
    }
    // Closes after the factory has returned, so the tree is complete when its Awakes run, and they
    // run before the caller gets the pointer unless an outer scope is still open.
    auto scope = Construct();
    return &it->second(*this, parent);
}

void Scene::RegisterSceneBuilder(std::string name, std::function<void(Scene&)> builder) {
    sceneBuilders_[std::move(name)] = std::move(builder);
}

std::shared_ptr<AsyncOperation> Scene::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!sceneBuilders_.count(name)) {
        Log::Error("LoadSceneAsync: no scene named " + name);
        // Reads done at once, so code waiting on the operation does not wait for a load that will
        // not happen.
        op->isDone = true;
        return op;
    }
    pendingLoad_ = name;
    pendingLoadOp_ = op;
    return op;
}

bool Scene::LoadScene(const std::string& name) {
    if (!sceneBuilders_.count(name)) {
        Log::Error("LoadScene: no scene named " + name);
        return false;
    }
    BuildScene(name);
    return true;
}

void Scene::BuildScene(const std::string& name) {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (!roots_[i]->persistent_) Destroy(*roots_[i]);
    // Free the old scene's objects before the new one is built.
    auto load = std::exchange(pendingLoad_, {});
    // pendingLoad_ is empty during this call, otherwise EndOfFrame would start the requested load
    // and come back into BuildScene. A request set aside this way is put back afterwards.
    EndOfFrame();
    pendingLoad_ = load;
    activeScene_ = name;
    auto scope = Construct();
    sceneBuilders_[name](*this);
}

// ---- application events ------------------------------------------------------------

void Scene::Broadcast(const std::function<void(Component&)>& call) {
    // The count is fixed up front, so components created by a handler do not get this event.
    const size_t n = registry_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = registry_[i];
        if (c && c->awoken_ && !c->destroyRequested_ && c->gameObject_->activeInHierarchy_) call(*c);
    }
}

void Scene::SendApplicationPause(bool paused) { Broadcast([paused](Component& c) { c.OnApplicationPause(paused); }); }
void Scene::SendApplicationFocus(bool focused) { Broadcast([focused](Component& c) { c.OnApplicationFocus(focused); }); }
void Scene::SendApplicationQuit() { Broadcast([](Component& c) { c.OnApplicationQuit(); }); }

// ---- routines ----------------------------------------------------------------------

RoutineId Scene::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return 0;
    if (owner.destroyRequested_ || !owner.gameObject_->activeInHierarchy_) {
        Log::Warning("StartRoutine: " + owner.name() + " is inactive; the routine does not start");
        return 0;
    }
    // The entry in routines_ owns the coroutine from here on. Its first part runs before
    // StartRoutine returns, up to the first wait.
    Routine::Handle h = routine.Release();
    h.promise().scene = this;
    const RoutineId id = nextRoutineId_++;
    routines_.push_back({h, Ref<Component>(&owner), id, false, nullptr});
    ResumeRoutine(routines_.size() - 1);
    return id;
}

void Scene::ResumeRoutine(size_t index) {
    Routine::Handle h = routines_[index].handle;
    // Drops the wait that has just ended. If the routine sets no new condition before it suspends,
    // the empty one lets it resume at the next pass.
    h.promise().ready = nullptr;
    h.resume();
    // The vector may have grown while the routine ran: look the entry up again.
    RoutineEntry& e = routines_[index];
    if (h.done()) {
        e.stopped = true;
        if (e.done) *e.done = true;
        return;
    }
    auto& promise = h.promise();
    // The child starts in the same pass in which it is awaited. It takes over the parent's owner
    // and stopped flag, and the shared childDone flag is set when it finishes.
    if (promise.pendingChild) {
        Routine::Handle child = std::exchange(promise.pendingChild, {});
        child.promise().scene = this;
        const RoutineId id = nextRoutineId_++;
        routines_.push_back({child, e.owner, id, e.stopped, promise.childDone});
        ResumeRoutine(routines_.size() - 1);
    }
}

void Scene::RunRoutines() {
    // Routines started during the pass have already run their first part, so they are left for a
    // later pass.
    const size_t n = routines_.size();
    const int64_t frame = time_.frameCount;
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = routines_[i];
        if (e.stopped) continue;
        Component* owner = e.owner.get();
        // Deactivating the object ends the routine for good: activating it again does not resume
        // it. Disabling just the component does not stop it here.
        if (!owner || owner->destroyRequested_ || !owner->gameObject_->activeInHierarchy_) {
            e.stopped = true;
            continue;
        }
        auto& promise = e.handle.promise();
        // Nothing resumes in the frame in which it suspended.
        if (promise.suspendedFrame >= frame) continue;
        if (promise.ready && !promise.ready()) continue;
        ResumeRoutine(i);
    }
}

void Scene::StopRoutine(RoutineId id) {
    // A routine and the child it awaits (co_await Child()) are one routine to the caller:
    // follow the chain down, or the child would go on running for a parent that is gone.
    std::shared_ptr<bool> awaited;
    for (auto& r : routines_)
        if (r.id == id && !r.stopped) {
            r.stopped = true;
            awaited = r.handle.promise().childDone;
        }
    while (awaited) {
        // Each turn goes one level down: the child is the entry whose done flag is the very one
        // its parent holds as childDone. The walk ends at a routine that awaits nothing, or whose
        // last child has already finished.
        std::shared_ptr<bool> next;
        for (auto& r : routines_)
            if (r.done == awaited && !r.stopped) {
                r.stopped = true;
                next = r.handle.promise().childDone;
            }
        awaited = std::move(next);
    }
}

void Scene::StopRoutinesOf(const Component& owner) {
    for (auto& r : routines_)
        if (r.owner.get() == &owner || r.owner == nullptr) r.stopped = true;
}

size_t Scene::RoutineCount() const {
    // Stopped entries awaiting removal are left out; a parent and the child it awaits count as
    // two.
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r.stopped; }));
}

}  // namespace engine
