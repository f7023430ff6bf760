/*
 * Keeps the canvas's children in layer order by matching their names against `layers`. Arrange
 * pairs each child with its layer in one pass, noting any disorder, and moves siblings only when
 * it found some.
 */
#include "frame/kit/ScreenLayers.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

ScreenLayer ScreenLayers::LayerOf(const std::string& childName) const {
    for (const auto& [name, layer] : layers)
        if (name == childName) return layer;
    return ScreenLayer::Menus;
}

void ScreenLayers::Arrange() {
    const auto& children = gameObject().children();
    std::vector<std::pair<ScreenLayer, engine::GameObject*>> order;
    order.reserve(children.size());
    bool sorted = true;
    for (const auto& child : children) {
        const ScreenLayer layer = LayerOf(child->name());
        // Comparing with the previous child is enough: Menus, Dialogs, Menus is caught at the
        // third.
        if (!order.empty() && layer < order.back().first) sorted = false;
        order.emplace_back(layer, child.get());
        const bool listed = std::any_of(layers.begin(), layers.end(),
                                        [&](const auto& l) { return l.first == child->name(); });
        if (!listed && std::find(reported_.begin(), reported_.end(), child->name()) == reported_.end()) {
            reported_.push_back(child->name());
            engine::Log::Info("ScreenLayers: " + child->name() + " has no layer; it is drawn with the menus");
        }
    }
    if (sorted) return;
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Moves use the copied pointers because reindexing reorders the child list itself; going
    // upward, positions already set stay put.
    for (size_t i = 0; i < order.size(); ++i) order[i].second->SetSiblingIndex(static_cast<int>(i));
}
