#pragma once
#include <string>
#include <vector>

#include "core/SpecialData.h"
#include "economy/currency/CurrencyNeeded.h"
#include "platform/core/Ref.h"
#include "platform/store/Obscured.h"

namespace Korvel {
class ISaveBlob;
}

namespace Korvel::system::Achievement {

class AchievementItemUi;

/// One tiered achievement: progress counts across all tiers (the targets are cumulative);
/// reaching the current tier's target makes its reward claimable, and the claim moves to the
/// next tier. Saved in the save blob under "Achivment_" + name as {"now","level","finish",
/// "readyReward"}.
///
/// Once the last tier is claimed the achievement is finished: it keeps counting but pays
/// nothing more (its last reward is not handed out again on every later report).
struct AchivmentData {
    static constexpr const char* SavePrefix = "Achivment_";

    struct Level {
        engine::ObscuredInt value = 1;  ///< the progress target of the tier
        Korvel::system::Currency::CurrencyNeeded reward;
    };

    std::string name;  ///< forms the save key
    SpecialData::Achivment kind = SpecialData::Achivment::Test_01;
    std::string title;
    std::string description;
    std::string icon;  ///< a sprite of the atlas
    engine::ObscuredInt now = 0;
    engine::ObscuredInt level = 0;
    engine::ObscuredBool finish = false;
    engine::ObscuredBool readyReward = false;
    engine::Ref<AchievementItemUi> shower;
    std::vector<Level> levels;

    /// The current tier; the tiers may not be empty.
    const Level& nowLevel() const;
    std::string SaveKey() const { return SavePrefix + name; }

    /// Counts one (or `value`); returns whether the tier's reward can be claimed.
    bool Use();
    bool Use(int value);
    /// Grants the tier's reward at once and moves to the next tier (or finishes); nothing
    /// unless it is claimable. Saves.
    void GiveReward(ISaveBlob* blob);
    void Save(ISaveBlob& blob) const;
    /// Absent or unreadable: all zero. A tier beyond the content (tiers removed) is the last.
    void Load(ISaveBlob& blob);
};

}  // namespace Korvel::system::Achievement
