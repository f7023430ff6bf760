/*
 * Counts progress for one tiered achievement, pays its tiers and keeps its record in the save
 * blob. Use raises the counter and decides whether the current tier can be claimed; GiveReward
 * pays that tier, then moves on or finishes. Both flags are stored with the counter and the tier.
 */
#include "economy/achievement/AchivmentData.h"

#include <algorithm>
#include <climits>

#include "core/ISaveBlob.h"
#include "economy/achievement/AchievementItemUi.h"
#include "economy/currency/CurrencyManager.h"
#include "platform/core/Log.h"
#include "platform/json/JsonFields.h"
#include "platform/json/JsonParse.h"

namespace Korvel::system::Achievement {

const AchivmentData::Level& AchivmentData::nowLevel() const {
    const int last = static_cast<int>(levels.size()) - 1;
    return levels[size_t(std::clamp(static_cast<int>(level), 0, std::max(0, last)))];
}

bool AchivmentData::Use() {
    return Use(1);
}

bool AchivmentData::Use(int value) {
    if (levels.empty()) return false;
    // Saturates: a counter of a long-lived save must not wrap to a negative.
    const long long sum = static_cast<long long>(static_cast<int>(now)) + value;
    now = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
    // Worked out anew at each report, so a negative value can take the claim back. A finished
    // achievement is left out, as its last target stays reached and would become claimable again.
    if (!finish) readyReward = now >= nowLevel().value;
    if (AchievementItemUi* row = shower.get()) row->UpdateData();
    return readyReward;
}

void AchivmentData::GiveReward(ISaveBlob* blob) {
    if (!readyReward || levels.empty()) return;
    readyReward = false;
    // Paid before level moves, since nowLevel() would then give the next tier's reward.
    if (auto* manager = Currency::CurrencyManager::Instance())
        manager->AddCurrency(nowLevel().reward, "Achivment", name);
    // With targets 10 and 25 and progress 30, claiming the first tier makes the second claimable
    // at once.
    if (level + 1 < static_cast<int>(levels.size())) {
        level = level + 1;
        // Targets are cumulative: progress already past the next tier makes it claimable.
        readyReward = now >= nowLevel().value;
    } else {
        finish = true;
    }
    // Written at once; from the old record a reload would offer the paid tier again.
    if (blob) Save(*blob);
}

void AchivmentData::Save(ISaveBlob& blob) const {
    engine::Json record{{"now", static_cast<int>(now)},
                        {"level", static_cast<int>(level)},
                        {"finish", static_cast<bool>(finish)},
                        {"readyReward", static_cast<bool>(readyReward)}};
    blob.SetString(SaveKey(), record.dump());
}

void AchivmentData::Load(ISaveBlob& blob) {
    // Reset first, so the early returns below leave a fresh start and not the state of an earlier
    // load.
    now = 0;
    level = 0;
    finish = false;
    readyReward = false;
    const std::string text = blob.GetString(SaveKey(), "");
    if (text.empty()) return;
    engine::JsonParseResult parsed = engine::ParseJson(text);
    if (!parsed || !parsed.value->is_object()) {
        engine::Log::Error("Achievement " + name + ": the saved progress cannot be read; it starts again");
        return;
    }
    const engine::Json& record = *parsed.value;
    auto number = [&](const char* key) {
        // A missing field or one of another type counts as zero, and the other fields are still
        // read.
        const auto it = record.find(key);
        return it != record.end() && it->is_number_integer() ? it->get<int>() : 0;
    };
    auto flag = [&](const char* key) {
        const auto it = record.find(key);
        return it != record.end() && it->is_boolean() && it->get<bool>();
    };
    now = std::max(0, number("now"));
    // A saved level of 5 with three tiers left becomes 2, the last index.
    level = std::clamp(number("level"), 0, std::max(0, static_cast<int>(levels.size()) - 1));
    finish = flag("finish");
    // Taken as saved, not compared with the target again until the next report or claim.
    readyReward = flag("readyReward");
}

}  // namespace Korvel::system::Achievement
