/*
 * Reads the achievement list from the content file and checks it as it goes. Problems are
 * collected in the reader instead of stopping at the first, and a single new one rejects the whole
 * list.
 */
#include "economy/achievement/AchievementContent.h"

#include "platform/content/ContentReader.h"

namespace {

using Korvel::SpecialData::Achivment;

std::string_view KindName(Achivment kind) {
    return Korvel::SpecialData::AchivmentEnumName(kind);
}
constexpr engine::EnumNames<Achivment> KindNames{Korvel::SpecialData::AchivmentCount, KindName};

}  // namespace

std::optional<AchievementContent> AchievementContent::Load(engine::ContentReader& reader) {
    std::optional<engine::ContentFile> file = reader.Open(FileName);
    if (!file) return std::nullopt;
    // The reader may already hold errors from other content, so only growth beyond this count
    // rejects the list.
    const size_t problems = reader.errors().size();
    AchievementContent content;
    engine::ContentNames names(std::string(FileName) + ".json");
    file->root().Each("achivments", [&](const engine::ContentNode& entry, size_t index) {
        Korvel::system::Achievement::AchivmentData data;
        bool ok = entry.Enum("kind", KindNames, data.kind);
        // The kind's name also forms the save key, so two entries of one kind would share one
        // saved record.
        if (ok && !names.Add(std::string(KindName(data.kind)), index))
            ok = entry.Member("kind").Fail("is used twice");
        data.name = std::string(KindName(data.kind));
        // The read stands left of && so that it still runs, and reports its own problem, after an
        // earlier failure.
        ok = entry.Text("title", data.title) && ok;
        ok = entry.Text("description", data.description) && ok;
        ok = entry.Text("icon", data.icon) && ok;
        int previous = 0;
        entry.Each("levels", [&](const engine::ContentNode& tier, size_t) {
            Korvel::system::Achievement::AchivmentData::Level level;
            int value = 0;
            // Targets must rise: after 10 a tier of 5 is refused, and the next is still compared
            // with 10.
            if (!tier.Number("value", value, engine::Above(previous))) return;
            if (!tier.Get("reward", level.reward)) return;
            previous = value;
            level.value = value;
            data.levels.push_back(std::move(level));
        });
        if (ok && !data.levels.empty()) content.achivments.push_back(std::move(data));
    });
    if (reader.errors().size() != problems) return std::nullopt;
    return content;
}
