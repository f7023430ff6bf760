#pragma once
#include <vector>

#include "core/SceneSingleton.h"
#include "core/SpecialData.h"
#include "economy/achievement/AchivmentData.h"

namespace Korvel {
class ISaveBlob;
}

namespace Korvel::system::Achievement {

class AchievementItemUi;

/// The achievement list. Progress is reported by kind (`Use`); what is reported counts
/// toward the achievement of that kind, when one is authored. Saved through the save
/// pipeline's write phase (and once more when disabled), and at every claim.
class Achievement
    : public Korvel::Helper::Singleton::SceneSingleton<Achievement,
                                                       Korvel::Helper::Singleton::FindInSceneOrInactive> {
public:
    std::vector<AchivmentData> achivments;
    int countAchivment = 0;

    void Init() { Load(); }
    void Load();
    void Use(SpecialData::Achivment type);
    void Use(SpecialData::Achivment type, int value);
    /// Claims the row's achievement when it is claimable, and redraws the row.
    virtual void GiveReward(AchievementItemUi& row);
    virtual void Save();
    /// The authored achievement of a kind, or null.
    AchivmentData* Find(SpecialData::Achivment type);
    /// Some reward can be claimed (the button's mark).
    bool AnythingReady() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SaveTo(ISaveBlob& blob) const;
};

/// Reports progress on demand (a test aid).
class AchivmentTest : public engine::Component {
public:
    SpecialData::Achivment type = SpecialData::Achivment::Test_01;
    int count = 1;
    void Use();
};

}  // namespace Korvel::system::Achievement
