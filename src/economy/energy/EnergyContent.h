#pragma once
#include <optional>
#include <string>
#include <vector>

#include "economy/energy/EnergySystem.h"

namespace engine {
class ContentReader;
}

/// The generators (`Energy.json`): each one's name (its save keys), the title on its row,
/// the currency it fills, how much per how many seconds and its cap.
struct EnergyContent {
    static constexpr const char* FileName = "Energy";

    std::vector<EnergySystem::Currency> currencies;
    std::vector<std::string> titles;

    /// Reads and checks the file; every problem is recorded in `reader`; none when any.
    static std::optional<EnergyContent> Load(engine::ContentReader& reader);
};
