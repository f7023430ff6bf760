#pragma once
#include "platform/core/Component.h"

namespace engine {

/// Clips the drawing and the pointer rays of everything below the object to its rectangle
/// (its axis-aligned bounds on screen). Nested masks intersect.
class RectMask final : public Component {};

}  // namespace engine
