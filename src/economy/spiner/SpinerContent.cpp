/*
 * Reads the wheel's settings and prizes from its content file, gathering problems in the reader
 * and returning a result only when this load added none.
 */
#include "economy/spiner/SpinerContent.h"

#include "platform/content/ContentReader.h"

std::optional<SpinerContent> SpinerContent::Load(engine::ContentReader& reader) {
    std::optional<engine::ContentFile> file = reader.Open(FileName);
    if (!file) return std::nullopt;
    // The reader may already hold errors from other files, so only growth past this count fails
    // the load.
    const size_t problems = reader.errors().size();
    const engine::ContentNode root = file->root();
    SpinerContent content;
    root.Number("period", content.period, engine::AtLeast(1));
    root.Number("time", content.time, engine::Above(0), engine::Need::Optional);
    engine::ContentNames names(std::string(FileName) + ".json");
    root.Each("packages", [&](const engine::ContentNode& entry, size_t index) {
        Korvel::system::Spiner::Spiner::package prize;
        bool ok = entry.Define("name", names, index, prize.name);
        // The read stands before `&& ok`, so later fields are still checked after an earlier one
        // fails.
        ok = entry.Get("reward", prize.reward) && ok;
        ok = entry.Number("Chance", prize.Chance, engine::AtLeast(1), engine::Need::Optional) && ok;
        if (ok) content.packages.push_back(std::move(prize));
    });
    if (reader.errors().size() != problems) return std::nullopt;
    return content;
}
