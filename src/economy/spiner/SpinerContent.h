#pragma once
#include <optional>
#include <vector>

#include "economy/spiner/Spiner.h"

namespace engine {
class ContentReader;
}

/// The prize wheel (`Spiner.json`): the timer period of its free spin, the spin's length
/// and the prizes around the wheel, in order, each with its weight.
struct SpinerContent {
    static constexpr const char* FileName = "Spiner";

    int period = 10800;
    float time = 4;
    std::vector<Korvel::system::Spiner::Spiner::package> packages;

    /// Reads and checks the file; every problem is recorded in `reader`; none when any.
    static std::optional<SpinerContent> Load(engine::ContentReader& reader);
};
