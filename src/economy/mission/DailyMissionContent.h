#pragma once
#include <optional>
#include <vector>

#include "economy/mission/DailyMission.h"

namespace engine {
class ContentReader;
}

/// The daily missions (`DailyMission.json`): the tutorial step from which they count, the
/// missions a day, the key words of the texts and the pool, one entry per kind at most.
struct DailyMissionContent {
    static constexpr const char* FileName = "DailyMission";

    int startMission = 0;
    int length = 5;
    std::vector<DailyMission::KeyWord> keyWords;
    std::vector<DailyMission::DailyMissionData> missions;

    /// Reads and checks the file (a day may not ask for more missions than the pool has);
    /// every problem is recorded in `reader`; none when any.
    static std::optional<DailyMissionContent> Load(engine::ContentReader& reader);
    /// Sets the authored fields of `mission`.
    void ApplyTo(DailyMission& mission) const;
};
