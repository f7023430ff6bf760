/*
 * Keeps one shared table of layer names and turns names into indices and masks. SetName lets a
 * non-empty name stand for one layer at most, so NameToLayer has a single answer; an empty entry
 * is an unnamed layer.
 */
#include "platform/physics/PhysicsLayers.h"

#include <array>
#include <string>

#include "platform/core/Log.h"

namespace engine {
namespace {

std::array<std::string, PhysicsLayers::Count>& Names() {
    static std::array<std::string, PhysicsLayers::Count> names = [] {
        std::array<std::string, PhysicsLayers::Count> n;
        n[PhysicsLayers::Default] = "Default";
        return n;
    }();
    return names;
}

}  // namespace

bool PhysicsLayers::SetName(int layer, std::string_view name) {
    if (!MaskOf(layer) || name.empty()) {
        Log::Error("PhysicsLayers: no layer " + std::to_string(layer) + " to name \"" + std::string(name) + "\"");
        return false;
    }
    // Repeating a layer's own name is accepted; only another layer holding it is an error.
    const int named = NameToLayer(name);
    if (named >= 0 && named != layer) {
        Log::Error("PhysicsLayers: \"" + std::string(name) + "\" names layer " + std::to_string(named) + " already");
        return false;
    }
    Names()[size_t(layer)] = std::string(name);
    return true;
}

int PhysicsLayers::NameToLayer(std::string_view name) {
    // Without this an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int layer = 0; layer < Count; ++layer)
        if (names[size_t(layer)] == name) return layer;
    return -1;
}

std::string_view PhysicsLayers::LayerToName(int layer) {
    // The view points into the table, so renaming the layer can invalidate it.
    return MaskOf(layer) ? std::string_view(Names()[size_t(layer)]) : std::string_view{};
}

uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // An unknown name gives -1, whose mask is 0, so it adds no layer.
    for (std::string_view name : names) mask |= MaskOf(NameToLayer(name));
    return mask;
}

}  // namespace engine
