#pragma once
#include <string>

#include "platform/core/Math.h"

struct GunTemplate;

/// One visual variant of an equipment category.
struct ItemPart {
    std::string name;    ///< asset name, written into the inventory's JSON
    bool first = false;  ///< starting equipment only: never forged
    std::string persianName = "آیتم";
    std::string icon;                  ///< sprite for lists and slots
    std::string inGame;                ///< sprite worn on the hero's body (Body items)
    engine::Color clr{1, 1, 1, 1};     ///< tint of the worn body sprite
    const GunTemplate* gun = nullptr;  ///< the weapon of a Gun item
    std::string head;                  ///< the head picture of a Helmet item
};
