#pragma once
#include <string>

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
// no Awake, OnEnable or OnDestroy.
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
    virtual void BeforeAwake() {}
    virtual void BeforeEnable() {}
    virtual void BeforeStart() {}
    virtual void AfterDisable() {}
    virtual void AfterDestroy() {}

    GameObject* gameObject_ = nullptr;
    size_t registryIndex_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable called, OnDisable not yet
    bool destroyRequested_ = false;
};

}  // namespace engine
