/*
 * Reads the generators from Energy.json into two parallel lists, settings and titles, and hands
 * them out only when the load added no problem to the reader's errors.
 */
#include "economy/energy/EnergyContent.h"

#include "platform/content/ContentReader.h"

std::optional<EnergyContent> EnergyContent::Load(engine::ContentReader& reader) {
    std::optional<engine::ContentFile> file = reader.Open(FileName);
    if (!file) return std::nullopt;
    // The reader may already carry errors; only a count that grows during this load rejects it.
    const size_t problems = reader.errors().size();
    EnergyContent content;
    engine::ContentNames names(std::string(FileName) + ".json");
    file->root().Each("currencies", [&](const engine::ContentNode& entry, size_t index) {
        EnergySystem::Currency generator;
        std::string title;
        int amount = 1;
        float interval = 60;
        // Each read stands before `&& ok`, so a failed field does not keep the later ones from
        // being checked and recorded.
        bool ok = entry.Define("name", names, index, generator.name);
        ok = entry.Text("title", title) && ok;
        ok = entry.Get("typeReward", generator.typeReward) && ok;
        ok = entry.Number("amountPerInterval", amount, engine::AtLeast(1), engine::Need::Optional) && ok;
        ok = entry.Number("interval", interval, engine::Above(0), engine::Need::Optional) && ok;
        ok = entry.Number("maxAmount", generator.maxAmount, engine::Above(0)) && ok;
        if (!ok) return;
        generator.amountPerInterval = amount;
        generator.interval = interval;
        content.currencies.push_back(std::move(generator));
        content.titles.push_back(std::move(title));
    });
    if (reader.errors().size() != problems) return std::nullopt;
    return content;
}
