#pragma once
#include <string>

#include "companions/PowerUpFormule.h"
#include "platform/core/Math.h"

/// A pet's visual template as authored: its picture, where it would stand beside the
/// hero, and the effect numbers it carries. Pets take no part in battle, so no object is
/// ever made from it; owned pets refer to it by name.
struct PetController {
    std::string name;  ///< the asset name, saved as `_petString`
    std::string icon;
    engine::Vec2 _pivot;
    int32_t _lvl = 0;
    PowerUpFormule _damage;
    int fireSfx = 0;
    float _duration = 0.5f;
};
