#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace Korvel::Helper::Singleton {

/// Base of a component type T of which the scene holds one, built from the prefab named
/// after the type when the scene has none. T derives from SingletonResurces<T> and names
/// itself: `static constexpr const char* TypeName = "Guide";`.
template <class T>
class SingletonResurces : public engine::Component {
public:
    struct State {
        engine::Ref<T> instance;
        bool Inited = false;
    };

    /// Keep the object when scenes change (authored).
    bool dontDestory = false;

    /// The scene's T (inactive ones included), else a fresh copy of the prefab T::TypeName.
    static T* Instance() {
        engine::Scene* scene = engine::Scene::Current();
        if (!scene) return nullptr;
        State& s = scene->Statics<State>();
        if (!s.Inited) {
            s.Inited = true;
            T* found = scene->FindObjectOfType<T>(true);
            if (!found)
                if (engine::GameObject* copy = scene->Instantiate(T::TypeName))
                    found = copy->GetComponentInChildren<T>(true);
            s.instance = found;
            if (found) {
                found->gameObject().SetName(T::TypeName);
                if (found->dontDestory) scene->DontDestroyOnLoad(found->gameObject());
            }
        }
        return s.instance.get();
    }
    static bool IsInitialized() {
        engine::Scene* scene = engine::Scene::Current();
        return scene && scene->Statics<State>().instance != nullptr;
    }
    static void resetInit() {
        if (engine::Scene* scene = engine::Scene::Current()) scene->Statics<State>().Inited = false;
    }
    virtual void Load() {}

private:
    // The next Instance searches (or builds) again. In the engine's private steps, so that a
    // subclass's OnDisable and OnDestroy need not call the base.
    void AfterDisable() final {
        State& s = scene().Statics<State>();
        s.instance.Reset();
        s.Inited = false;
    }
    void AfterDestroy() final {
        State& s = scene().Statics<State>();
        if (s.instance == static_cast<T*>(this)) s.instance.Reset();
    }
};

}  // namespace Korvel::Helper::Singleton
