#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace engine {

// Builds a fresh object tree under `parent` (nullptr: the root) and returns its root.
using PrefabFactory = std::function<GameObject&(Scene&, GameObject* parent)>;

struct AsyncOperation {
    bool isDone = false;
};

// The world: owns the root objects and, through them, every object and component.
//
// One frame (Step):
//   1. physics steps, as many as the accumulated scaled time asks (0.02 s each); in each:
//      pending Starts, FixedUpdate of every live component, then the fixed-step systems
//      (trigger contacts);
//   2. pending Starts, then Update;
//   3. routines whose wait is over are resumed;
//   4. pending Starts, then LateUpdate;
//   5. the render callback (the host draws here);
//   6. end of frame: objects and components marked for destruction get OnDisable and
//      OnDestroy and are freed; a requested scene load replaces the scene.
// Components are called in the order they were created. A component added during a pass
// is not called by that pass; its Start runs before the next pass that would call it. One
// enabled again (or whose object is activated) during a pass is called by it when it comes
// after the component being called and was created before the pass began; one disabled,
// deactivated or destroyed is not called from then on.
//
// Only what has a hook is called: each of FixedUpdate, Update and LateUpdate has a list of
// the live (active and enabled) components whose type overrides it, kept in creation order.
// A component joins the lists when it is enabled and leaves them when it is disabled, so a
// pass visits exactly the components it calls.
//
// Creation: Awake then OnEnable run at once for a component added to an active object,
// except inside a construction scope (scene builders, prefabs), where they run for the
// whole tree when the scope closes, so that Awake can find every object of the tree.
// A component on an inactive object is awoken when the object first becomes active.
// Each public hook has the engine-private step of its base class right around it (see
// Component): BeforeAwake, BeforeEnable and BeforeStart run just before, AfterDisable and
// AfterDestroy just after.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene the game code's static accessors address (set by the host).
    static Scene* Current();
    void MakeCurrent();

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Deferred to the end of the frame; the target stops receiving calls at once.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // A root object (or a path below it, "Canvas/Footer"), or nullptr.
    GameObject* FindObject(std::string_view path) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : registry_)
            if (c && Visible(*c, includeInactive))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : registry_)
            if (c && Visible(*c, includeInactive))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }

    class ConstructionScope {
    public:
        explicit ConstructionScope(Scene& s) : scene_(&s) { ++s.constructionDepth_; }
        ConstructionScope(ConstructionScope&& o) noexcept : scene_(std::exchange(o.scene_, nullptr)) {}
        ConstructionScope(const ConstructionScope&) = delete;
        ~ConstructionScope() {
            if (scene_) scene_->EndConstruction();
        }

    private:
        Scene* scene_;
    };
    [[nodiscard]] ConstructionScope Construct() { return ConstructionScope(*this); }

    void RegisterPrefab(std::string name, PrefabFactory factory);
    bool HasPrefab(const std::string& name) const { return prefabs_.count(name) != 0; }
    // Builds the named prefab under parent; nullptr (and an error logged) when unknown.
    GameObject* Instantiate(const std::string& prefab, GameObject* parent = nullptr);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    const IWallClock& clock() const { return *clock_; }
    void SetClock(const IWallClock* clock);

    // Non-owning typed services (stores, audio, platform stand-ins) set by the host.
    template <class T>
    void SetService(T* service) {
        const size_t slot = TypeSlot<T>();
        if (slot >= services_.size()) services_.resize(slot + 1);
        services_[slot] = service;
    }
    template <class T>
    T* Service() const {
        const size_t slot = TypeSlot<T>();
        return slot < services_.size() ? static_cast<T*>(services_[slot]) : nullptr;
    }
    // Per-scene storage for what the game code keeps as static fields, so that every new
    // scene (a test, a restart) starts from fresh values.
    template <class T>
    T& Statics() {
        const size_t slot = TypeSlot<T>();
        if (slot >= statics_.size()) statics_.resize(slot + 1);
        auto& held = statics_[slot];
        if (!held) held = std::make_shared<T>();
        return *static_cast<T*>(held.get());
    }

    // One whole frame of `unscaledDelta` real seconds (clamped to Time::MaximumDeltaTime).
    void Step(float unscaledDelta, const std::function<void()>& render = {});
    // Fixed-step systems: the place for a step over many objects at once (a battle walking
    // its characters in one list, the physics contact pass). A system runs once in every
    // physics step, after the FixedUpdate of every component, in the order the systems
    // were added, as many times per frame as physics steps are due (none while the time
    // scale is 0); Time::deltaTime is the fixed step meanwhile. A system added while the
    // systems run, by one of them, runs from that same step on; one removed stops at once
    // (also when it removes itself). Prefer one system walking plain arrays to a
    // FixedUpdate per object: it runs in a predictable order and stays in the cache.
    using FixedSystemId = uint64_t;
    FixedSystemId AddFixedStepSystem(std::function<void()> system);
    void RemoveFixedStepSystem(FixedSystemId id);

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Told after an object's place among its siblings or parents, its active state, its
    // components or their enabled state change, and when its destruction is requested:
    // the UI lays out again only the rectangles such a change reaches. One per scene.
    using HierarchyListener = void (*)(GameObject& changed);
    void SetHierarchyListener(HierarchyListener listener) { hierarchyListener_ = listener; }
    HierarchyListener hierarchyListener() const { return hierarchyListener_; }

    void RegisterSceneBuilder(std::string name, std::function<void(Scene&)> builder);
    // Replaces every object not kept with DontDestroyOnLoad by the named scene at the end
    // of the frame; the operation reads done from then on.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Builds the named scene now (used for the first scene).
    bool LoadScene(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }

    // Routines (Component::StartRoutine uses these).
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component& owner);
    size_t RoutineCount() const;

private:
    friend class GameObject;
    friend class Component;
    // A small number of its own for each type asking for a service or statics, the same in
    // every scene: the lookups run many times a frame (every singleton's Instance()), and
    // comparing type names in a tree costs far more than an index.
    static size_t NextTypeSlot();
    template <class T>
    static size_t TypeSlot() {
        static const size_t slot = NextTypeSlot();
        return slot;
    }
    struct RoutineEntry {
        Routine::Handle handle;
        Ref<Component> owner;
        RoutineId id = 0;
        bool stopped = false;
        std::shared_ptr<bool> done;
    };

    static bool Visible(const Component& c, bool includeInactive);
    void Register(Component& c);
    void OnComponentAttached(Component& c);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void EndConstruction();
    void FlushStarts();
    enum Phase { kFixedPhase, kUpdatePhase, kLatePhase, kPhaseCount };
    void RunPhase(Phase phase, void (Component::*hook)());
    static std::vector<Component*>::iterator PlaceOf(std::vector<Component*>& list, const Component& c);
    void JoinPhases(Component& c);
    void LeavePhases(Component& c);
    void FixedStep();
    void RunRoutines();
    void ResumeRoutine(size_t index);
    void EndOfFrame();
    void MarkDestroyed(GameObject& o);
    void DestroyNow(GameObject& o);
    void DestroyComponentNow(Component& c);
    void CompactRegistry();
    void Broadcast(const std::function<void(Component&)>& call);
    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& o);
    void BuildScene(const std::string& name);
    void HierarchyChanged(GameObject& o) {
        if (hierarchyListener_) hierarchyListener_(o);
    }

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> registry_;  // creation order; nullptr holes until compacted
    bool registryHasHoles_ = false;
    uint64_t nextOrder_ = 0;
    // Per phase: the live components whose type has its hook, in creation order.
    std::vector<Component*> phases_[kPhaseCount];
    // The pass being run (kPhaseCount: none) and the index of the next entry it visits:
    // joining or leaving before that index moves it, so the walk stays on its entry.
    Phase runningPhase_ = kPhaseCount;
    size_t phaseCursor_ = 0;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingAwake_;  // inside a construction scope
    int constructionDepth_ = 0;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutineId_ = 1;
    struct FixedSystem {
        FixedSystemId id;
        std::function<void()> run;
        bool removed = false;  // kept until the systems stop running: it may be the one running
    };
    // A deque: a running system may add another without moving itself.
    std::deque<FixedSystem> fixedSystems_;
    FixedSystemId nextFixedSystemId_ = 1;
    bool runningFixedSystems_ = false;
    std::map<std::string, PrefabFactory> prefabs_;
    std::map<std::string, std::function<void(Scene&)>> sceneBuilders_;
    std::string activeScene_;
    std::string pendingLoad_;
    std::shared_ptr<AsyncOperation> pendingLoadOp_;
    std::vector<void*> services_;                 // by TypeSlot
    std::vector<std::shared_ptr<void>> statics_;  // by TypeSlot
    HierarchyListener hierarchyListener_ = nullptr;
    Time time_;
    Random random_;
    SystemClock systemClock_;
    const IWallClock* clock_ = &systemClock_;
};

}  // namespace engine
