#pragma once
#include <type_traits>
#include <typeinfo>

#include "platform/core/GameObject.h"

namespace engine {

/// The object's component of the final class T, or nullptr: what GetComponent<T> finds,
/// without its dynamic_cast, except that a component being destroyed is still found until
/// the end of the frame (the UI passes skip objects being destroyed anyway). The program is
/// linked statically, so every type has one type_info object and comparing their addresses
/// is exact; the UI passes look up rectangles and canvases of many objects every frame.
template <class T>
T* ExactComponent(const GameObject& object) {
    static_assert(std::is_final_v<T>, "only a final class has no subclasses to miss");
    for (const auto& c : object.components())
        if (&typeid(*c) == &typeid(T)) return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace engine
