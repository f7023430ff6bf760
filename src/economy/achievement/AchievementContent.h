#pragma once
#include <optional>
#include <vector>

#include "economy/achievement/AchivmentData.h"

namespace engine {
class ContentReader;
}

/// The achievements (`Achievements.json`): per kind its texts, picture and tiers, whose
/// targets rise from tier to tier (progress counts across all of them).
struct AchievementContent {
    static constexpr const char* FileName = "Achievements";

    std::vector<Korvel::system::Achievement::AchivmentData> achivments;

    /// Reads and checks the file; every problem is recorded in `reader`; none when any.
    static std::optional<AchievementContent> Load(engine::ContentReader& reader);
};
