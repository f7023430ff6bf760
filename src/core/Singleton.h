#pragma once
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace Korvel::Helper::Singleton {

/// Base of a component type T of which the scene holds one: T derives from Singleton<T>.
/// The static fields live in the current scene's statics, so each new scene starts fresh.
/// It registers itself in the engine's private steps, so a subclass overrides Awake and
/// OnDestroy without calling the base; a second instance gets no Awake at all.
template <class T>
class Singleton : public engine::Component {
public:
    struct State {
        engine::Ref<T> instance;
        bool Init = false;
    };

    /// The scene's single active T, looked up on the first call only; may be none.
    static T* Instance() {
        engine::Scene* scene = engine::Scene::Current();
        if (!scene) return nullptr;
        State& s = scene->Statics<State>();
        if (!s.Init) {
            s.instance = scene->FindObjectOfType<T>();
            s.Init = true;
        }
        return s.instance.get();
    }
    static bool IsInitialized() {
        engine::Scene* scene = engine::Scene::Current();
        return scene && scene->Statics<State>().instance != nullptr;
    }

private:
    void BeforeAwake() final {
        State& s = scene().Statics<State>();
        if (!s.Init) {
            s.instance = static_cast<T*>(this);
            s.Init = true;
        } else if (Instance() != static_cast<T*>(this)) {
            scene().Destroy(*this);
            engine::Log::Error("[Singleton] trying to instantiate a second instance of singleton class.");
        }
    }
    // Init stays set: Instance does not search again and keeps returning none.
    void AfterDestroy() final {
        State& s = scene().Statics<State>();
        if (s.instance == static_cast<T*>(this)) s.instance.Reset();
    }
};

}  // namespace Korvel::Helper::Singleton
