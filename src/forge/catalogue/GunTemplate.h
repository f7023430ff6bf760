#pragma once
#include <string>

/// The part of a weapon template that the catalogue reads: its name (the prefab the hero
/// instantiates), its picture and whether it strikes in melee. Ranged guns count 0.75 of
/// their damage towards hero power.
struct GunTemplate {
    std::string name;
    std::string sprite;
    bool melle = true;
};
