#pragma once
#include "core/SceneSingleton.h"

namespace Korvel::Helper::Singleton {

/// Base of a component type T of which the scene holds one, built from the prefab named
/// after the type when the scene has none. T derives from SingletonResurces<T> and names
/// itself: `static constexpr const char* TypeName = "Guide";`. Instance() finds it
/// (inactive ones included) or builds it, names its object after the type and keeps it
/// across scene loads when `dontDestory` is set; disabling or destroying it makes the next
/// Instance() look (or build) again (see SceneSingleton).
template <class T>
class SingletonResurces : public SceneSingleton<T, FromPrefab> {
public:
    /// Keep the object when scenes change (authored).
    bool dontDestory = false;

    /// The next Instance() looks (or builds) again.
    static void resetInit() { SceneSingleton<T, FromPrefab>::LookAgain(); }
    virtual void Load() {}

private:
    void OnInstanceFound() final {
        this->gameObject().SetName(T::TypeName);
        if (dontDestory) this->scene().DontDestroyOnLoad(this->gameObject());
    }
};

}  // namespace Korvel::Helper::Singleton
