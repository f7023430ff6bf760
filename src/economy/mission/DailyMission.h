#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/currency/CurrencyNeeded.h"
#include "frame/StateBase.h"
#include "platform/core/Ref.h"
#include "platform/store/Obscured.h"

class DailyMissionShower;

/// A fresh set of missions each day, drawn from the pool by the day of the month, shown one
/// at a time: the first open mission counts what the game reports, and once complete its
/// reward is claimed from the widget and the next one becomes current. The widget shows on
/// the main menu and the battle and hides on the card, upgrade and shop pages.
///
/// Saved in the save blob: "Day_DailyMission" (the day of the month of the set, default
/// -10) and "DailyMissions" (the set as a JSON array of {"name","title","now","capecity"}).
/// A pool smaller than `length` gives a set of the whole pool.
class DailyMission : public StateBase {
public:
    /// The kinds the game reports; a pool entry counts for the kind whose name it has.
    enum class Msision : int {
        Defeat_Enemy = 0,
        Spawn_Units = 1,
        Spawn_FirtsSoldier = 2,
        Spawn_SecondSoldier = 3,
        Spawn_ThirdSoldier = 4,
        Craft_Item = 5,
        Sell_Item = 6,
        Win_Level = 7,
        Win_Stage = 8,
        Forge_LevelUp = 9,
        Watch_Ads = 10,
        Spin_Wheel = 11,
        Collect_Energy = 12,
    };
    static constexpr int MsisionCount = 13;
    static std::string_view MsisionName(Msision kind);
    static std::optional<Msision> MsisionFromName(std::string_view name);

    static constexpr const char* DayKey = "Day_DailyMission";
    static constexpr const char* MissionsKey = "DailyMissions";
    static constexpr const char* BlockedLog = "Turorial Block Mission";

    /// One pool entry; `name` is a kind's name.
    struct DailyMissionData {
        std::string name;
        engine::ObscuredBool addStage = false;  ///< authored, not used
        engine::ObscuredInt defaultValue = 1;   ///< the target
        Korvel::system::Currency::CurrencyNeeded reward;
        std::string title;  ///< the mission text, key words in it
        int GetValue() const { return defaultValue; }
    };
    /// One mission of today's set.
    struct Item {
        std::string name;
        std::string title;
        int now = 0;
        int capecity = 0;
        bool ready() const { return now >= capecity; }
    };
    struct KeyWord {
        std::string key;    ///< placeholder in the mission texts
        std::string value;  ///< the name of the soldier text that replaces it
    };

    int startMission = 0;  ///< tutorial step from which missions count
    engine::ObscuredBool readyReward = false;
    std::vector<DailyMissionData> missions;
    std::vector<Item> missionSelected;
    engine::ObscuredInt length = 5;
    std::vector<KeyWord> keyWords;
    engine::Ref<DailyMissionShower> shower;
    /// The last Init picked a new day's set.
    bool freshSet = false;

    /// The current tutorial step; unset: every step allows missions.
    std::function<int()> tutorialStep;
    /// The language text of a soldier name; unset: the name itself.
    std::function<std::string(const std::string&)> soldierText;
    /// Restores today's set or picks a new one, saves it and sets up the widget.
    void Init();
    /// One unit of progress of `mission`; ignored before the tutorial step, without a set,
    /// or while a complete mission waits for its claim (then nothing is saved either way
    /// except as below). Saves whenever it gets past the tutorial check.
    void Use(Msision mission);
    /// The current mission's reward flies to its display and the next one becomes current.
    void Claim();
    void Save();
    void UpdateShower();
    /// "n/length": the current mission's place in today's set.
    std::string doneCount() const;
    std::string FindKeyWord(const std::string& text) const;
    const Korvel::system::Currency::CurrencyNeeded* Findreward(const std::string& name) const;
    /// Missions of a set: `length`, or the whole pool when it is smaller.
    int SetLength() const;

    void UpdateAction(State state) override;

private:
    bool Blocked() const;
};
