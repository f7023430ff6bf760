#pragma once
#include "platform/core/Component.h"

namespace engine {

/// Sorts every sprite of its object's subtree as one unit: the group takes its place among
/// the other sprites and groups by its own layer and order, and the sprites inside it are
/// sorted among themselves only. Groups nest.
class SortingGroup final : public Component {
public:
    int sortingLayer = 0;  ///< lower layers are drawn first
    int sortingOrder = 0;  ///< within a layer, lower orders are drawn first
};

}  // namespace engine
