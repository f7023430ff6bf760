#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace engine {

class GameObject;
class Scene;
class Transform;
class Collider2D;

// Base of all behaviour. The scene calls the hooks in this order (see Scene.h for the
// frame): Awake once when the object is first active; OnEnable each time the component
// becomes active and enabled; Start once before its first physics step or frame update;
// FixedUpdate each physics step; Update each frame; LateUpdate each frame after
// routines; OnDisable when it stops being active and enabled; OnDestroy at the end of the
// frame in which it (or its object) was destroyed, if it was ever awoken.
//
// A base class that must register itself (a page listener, a singleton) does it in the
// private steps below, not in the public hooks, and overrides them `final`: a subclass
// then overrides Awake or OnEnable freely, without having to call the base. Only the
// scene calls them, each right around its public hook: BeforeAwake, Awake; BeforeEnable,
// OnEnable; BeforeStart, Start; OnDisable, AfterDisable; OnDestroy, AfterDestroy. A
// component that BeforeAwake destroys (a second singleton) counts as never awoken: it gets
// no Awake, OnEnable or OnDestroy. Findable runs when the component is added and each time
// it is activated (before BeforeAwake), for a type that remembers a search that found none.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Active in the hierarchy, enabled, and not being destroyed.
    bool isActiveAndEnabled() const { return live_ && !destroyRequested_; }

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    Time& time() const;
    Random& random() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

private:
    friend class Scene;
    friend class GameObject;
    virtual void Findable() {}
    virtual void BeforeAwake() {}
    virtual void BeforeEnable() {}
    virtual void BeforeStart() {}
    virtual void AfterDisable() {}
    virtual void AfterDestroy() {}

    GameObject* gameObject_ = nullptr;
    size_t registryIndex_ = 0;
    uint64_t order_ = 0;      // creation order, never reused
    uint8_t frameHooks_ = 0;  // FrameHook bits of its type
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable called, OnDisable not yet
    bool destroyRequested_ = false;
};

// The per-frame hooks a component type overrides. The scene calls a phase only on live
// components whose type has its hook (see Scene.h), so an empty body costs nothing.
enum FrameHook : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };

namespace detail {
// True when T (or a base between it and Component) declares the hook. A name that cannot
// be read plainly (private, overloaded) counts as declared: calling an empty body is
// harmless, skipping a real one is not.
template <class T>
concept InheritsFixedUpdate = requires {
    requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
};
template <class T>
concept InheritsUpdate = requires {
    requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
};
template <class T>
concept InheritsLateUpdate = requires {
    requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
};
}  // namespace detail

template <class T>
constexpr uint8_t FrameHooksOf() {
    return (detail::InheritsFixedUpdate<T> ? 0 : kFixedUpdateHook) |
           (detail::InheritsUpdate<T> ? 0 : kUpdateHook) |
           (detail::InheritsLateUpdate<T> ? 0 : kLateUpdateHook);
}

}  // namespace engine
