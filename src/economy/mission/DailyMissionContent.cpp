/*
 * Turns the daily mission file into checked values for a DailyMission. Load goes on past a bad
 * entry, so one run reports the problems of the whole pool, and returns content only if it added
 * no error to the reader. ApplyTo then copies the values over.
 */
#include "economy/mission/DailyMissionContent.h"

#include "platform/content/ContentReader.h"

std::optional<DailyMissionContent> DailyMissionContent::Load(engine::ContentReader& reader) {
    std::optional<engine::ContentFile> file = reader.Open(FileName);
    if (!file) return std::nullopt;
    // The reader may hold errors from before this call, so success means that the count has not
    // grown, not that it is zero.
    const size_t problems = reader.errors().size();
    const engine::ContentNode root = file->root();
    DailyMissionContent content;
    root.Number("startMission", content.startMission, engine::AtLeast(0), engine::Need::Optional);
    root.Number("length", content.length, engine::AtLeast(1), engine::Need::Optional);
    root.Each(
        "keyWords",
        [&](const engine::ContentNode& entry, size_t) {
            DailyMission::KeyWord word;
            if (entry.Text("key", word.key) && entry.Text("value", word.value))
                content.keyWords.push_back(std::move(word));
        },
        engine::Need::Optional, true);
    engine::ContentNames names(std::string(FileName) + ".json");
    root.Each("missions", [&](const engine::ContentNode& entry, size_t index) {
        DailyMission::DailyMissionData mission;
        int target = 1;
        bool ok = entry.Define("name", names, index, mission.name);
        if (ok && !DailyMission::MsisionFromName(mission.name))
            ok = entry.Member("name").Fail("names no mission kind (Defeat_Enemy, Craft_Item, ...)");
        // The read stands before `&& ok`, so this field is still checked when an earlier one has
        // failed.
        ok = entry.Number("defaultValue", target, engine::AtLeast(1)) && ok;
        ok = entry.Get("reward", mission.reward) && ok;
        ok = entry.Text("title", mission.title) && ok;
        if (!ok) return;
        mission.defaultValue = target;
        content.missions.push_back(std::move(mission));
    });
    // Skipped after any other problem, since a rejected entry shortens the pool and would cause a
    // misleading second message. With `length` left at 5, a pool of 4 fails here.
    if (content.length > static_cast<int>(content.missions.size()) && reader.errors().size() == problems)
        root.Member("length").Fail("asks for more missions a day than the pool has");
    if (reader.errors().size() != problems) return std::nullopt;
    return content;
}

void DailyMissionContent::ApplyTo(DailyMission& mission) const {
    mission.startMission = startMission;
    mission.length = length;
    mission.keyWords = keyWords;
    mission.missions = missions;
}
