#include "platform/physics/PhysicsLayers.h"

#include <array>
#include <utility>

namespace engine {
namespace {
constexpr std::array<std::pair<int, std::string_view>, 5> kNames{{
    {PhysicsLayers::Default, "Default"},
    {PhysicsLayers::EnemyRange, "EnemyRange"},
    {PhysicsLayers::EnemyMellie, "EnemyMellie"},
    {PhysicsLayers::FriendMellie, "FriendMellie"},
    {PhysicsLayers::Off, "Off"},
}};
}  // namespace

int PhysicsLayers::NameToLayer(std::string_view name) {
    for (auto& [layer, n] : kNames)
        if (n == name) return layer;
    return -1;
}

std::string_view PhysicsLayers::LayerToName(int layer) {
    for (auto& [l, n] : kNames)
        if (l == layer) return n;
    return {};
}

uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) mask |= MaskOf(NameToLayer(name));
    return mask;
}

}  // namespace engine
