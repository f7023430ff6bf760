#pragma once
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace Korvel::Helper::Singleton {

/// How Instance() comes by the scene's one T, and what it does once that T is gone.
struct SingletonPolicy {
    enum class Source : uint8_t {
        Find,    ///< the scene's T, or none
        Create,  ///< the scene's T, else a new object named T::TypeName carrying a T
        Prefab,  ///< the scene's T, else a copy of the prefab named T::TypeName
    };
    Source source = Source::Find;
    /// Inactive objects count when looking for the T.
    bool includeInactive = false;
    /// Disabling or destroying the instance makes the next Instance() look (or build) again.
    /// Without it Instance() reads none once the instance is destroyed, until a new T is
    /// created (that one takes the place).
    bool lookAgain = false;
    /// A T made by Create survives scene loads.
    bool keepOnLoad = false;
};

/// The scene's active T; none when there is none.
inline constexpr SingletonPolicy FindInScene{};
/// The scene's T, inactive ones included (managers set up on first use).
inline constexpr SingletonPolicy FindInSceneOrInactive{.includeInactive = true};
/// The scene's T, else one made on a new object that survives scene loads.
inline constexpr SingletonPolicy CreateWhenMissing{
    .source = SingletonPolicy::Source::Create, .includeInactive = true, .keepOnLoad = true};
/// The scene's T, else one built from its prefab; built again once disabled or destroyed.
inline constexpr SingletonPolicy FromPrefab{
    .source = SingletonPolicy::Source::Prefab, .includeInactive = true, .lookAgain = true};

/// Base of a component type T of which a scene holds one: `class Guide : public
/// SceneSingleton<Guide, FromPrefab>`. Instance() finds or makes it as the policy says; the
/// state is the current scene's, so every new scene starts fresh.
///
/// The base keeps its place in the engine's private steps, so a subclass overrides Awake,
/// OnEnable, OnDisable and OnDestroy without calling it:
/// - created (before its Awake): a T takes the place when it is empty. A second T while the
///   first lives is a duplicate: its component (not its object) is destroyed before its
///   Awake runs, and "[Singleton] trying to instantiate a second instance of singleton
///   class." is logged once; the first stays.
/// - destroyed (after its OnDestroy): the place empties; see SingletonPolicy::lookAgain.
/// Instance() looks (or builds) until it has an instance. A look that finds none is
/// remembered: until a T is added to the scene or activated, Instance() answers none at
/// once instead of walking the scene's components again. The
/// first call that hands an instance out calls its OnInstanceFound, once (again after a
/// lookAgain policy lost it), also when the instance took its place before anyone asked.
template <class T, SingletonPolicy Policy>
class SceneSingleton : public engine::Component {
public:
    struct State {
        engine::Ref<T> instance;
        bool init = false;  ///< Instance() has found (or built) the instance
        bool missing = false;  ///< the last look found none, and no T was added or activated since
    };

    static T* Instance() {
        engine::Scene* scene = engine::Scene::Current();
        if (!scene) return nullptr;
        State& s = scene->Statics<State>();
        if (!s.init) {
            if (s.missing && !s.instance) return nullptr;
            // Set first: a call made while the instance is found, built or set up returns at once.
            s.init = true;
            if (!s.instance) s.instance = Locate(*scene);
            T* found = s.instance.get();
            if (found) {
                static_cast<SceneSingleton*>(found)->OnInstanceFound();
            } else {
                s.init = false;  // nothing yet: the next call looks again once a T may be found
                // A prefab may still be registered later: only a plain search is remembered.
                s.missing = Policy.source == SingletonPolicy::Source::Find;
            }
        }
        return s.instance.get();
    }
    /// There is a live instance (without looking for one).
    static bool IsInitialized() {
        engine::Scene* scene = engine::Scene::Current();
        return scene && scene->Statics<State>().instance != nullptr;
    }

protected:
    /// Set-up that the first user of Instance() must find done.
    virtual void OnInstanceFound() {}
    /// The next Instance() looks (or builds) again.
    static void LookAgain() {
        if (engine::Scene* scene = engine::Scene::Current()) scene->Statics<State>().init = false;
    }

private:
    static T* Locate(engine::Scene& scene) {
        if (T* found = scene.FindObjectOfType<T>(Policy.includeInactive)) return found;
        if constexpr (Policy.source == SingletonPolicy::Source::Create) {
            engine::GameObject& object = scene.CreateObject(T::TypeName);
            if constexpr (Policy.keepOnLoad) scene.DontDestroyOnLoad(object);
            return &object.AddComponent<T>();
        } else if constexpr (Policy.source == SingletonPolicy::Source::Prefab) {
            engine::GameObject* copy = scene.Instantiate(T::TypeName);  // logs an unknown prefab
            return copy ? copy->GetComponentInChildren<T>(true) : nullptr;
        } else {
            return nullptr;
        }
    }

    T* Self() { return static_cast<T*>(this); }
    void Findable() final { scene().Statics<State>().missing = false; }
    void BeforeAwake() final {
        State& s = scene().Statics<State>();
        if (!s.instance) s.instance = Self();
        if (s.instance == Self()) return;
        scene().Destroy(*this);
        engine::Log::Error("[Singleton] trying to instantiate a second instance of singleton class.");
    }
    void AfterDisable() final {
        if constexpr (Policy.lookAgain) Release();
    }
    void AfterDestroy() final { Release(); }
    void Release() {
        State& s = scene().Statics<State>();
        if (s.instance != Self()) return;
        s.instance.Reset();
        if constexpr (Policy.lookAgain) s.init = false;
    }
};

}  // namespace Korvel::Helper::Singleton
