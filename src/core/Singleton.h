#pragma once
#include "core/SceneSingleton.h"

namespace Korvel::Helper::Singleton {

/// Base of a component type T of which the scene holds one: T derives from Singleton<T>.
/// Instance() is the scene's active T; a second T removes itself before its Awake with
/// the error logged; once the instance is destroyed Instance() reads none until a new T
/// is created (see SceneSingleton).
template <class T>
class Singleton : public SceneSingleton<T, FindInScene> {};

}  // namespace Korvel::Helper::Singleton
