#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

/// The physics layers: GameObject::layer holds one of these numbers. Layers decide which
/// colliders touch (LayerMatrix) and which ones a query sees (a mask with bit `1 << layer`
/// set per layer). Numbers outside [0, Count) belong to no layer: such colliders touch
/// nothing and no query finds them.
///
/// The engine names only layer 0, "Default"; the game names its own layers once at start
/// (SetName), as a project's settings would, and reads them back by name from content.
struct PhysicsLayers {
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;

    /// Names `layer` for the whole program. False (logged) for a number outside [0, Count)
    /// or a name that another layer has; naming a layer again with its own name is fine.
    static bool SetName(int layer, std::string_view name);
    /// The number of a named layer, or -1 when there is no such layer.
    static int NameToLayer(std::string_view name);
    /// The name of a layer number, or "" when it has none.
    static std::string_view LayerToName(int layer);
    /// The mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t MaskOf(int layer) {
        return layer >= 0 && layer < Count ? 1u << layer : 0u;
    }
};

}  // namespace engine
