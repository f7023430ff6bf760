#pragma once
#include <span>
#include <vector>

#include "platform/render/RenderTypes.h"

namespace engine {

/// The part of `area` that none of `covers` hides, as few rectangles as the covers' edges
/// allow (horizontal slabs, each cut where covers cross it; slabs cut alike are merged).
/// Empty when everything is covered; {area} when nothing is.
std::vector<IntRect> Uncovered(IntRect area, std::span<const IntRect> covers);

}  // namespace engine
