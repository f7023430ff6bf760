#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class ContentReader;
class Text;
}  // namespace engine

class LeaderBordPanel;
class SubmitUserName_Panel;

/// The main menu's ranking, made on the device: the player's cups place them in a league,
/// their rank follows from how far into it they are, and the places around them are
/// filled with bots carrying built-in nicknames. Only the display name is saved.
///
/// The name is asked for when the player first opens the ranking.
///
/// Cups are a score the player only ever gains (the campaign place reached), never a
/// balance that spending would lower.
class LeaderBord : public engine::Component {
public:
    struct User {
        std::string name;
        int cup = 0;
        int rank = 0;
    };
    struct Leage {
        std::string name;
        int maxCup = 0;     ///< the league's highest cup count, inclusive
        int countUser = 0;  ///< the rank of a player at its bottom
    };
    struct LerpFloat {
        float nowValue = 0, StartValue = 0, target = 0, timeFilling = 1, timer = 0;
        void Step(float deltaTime);
    };
    /// The authored part: leagues, nicknames, sizes (Leaderboard.json).
    struct Content {
        static constexpr const char* AssetName = "Leaderboard";
        int countShowUser = 15;
        float timeChangeRankMenu = 1;
        std::vector<Leage> leages;
        std::vector<std::string> fakeNames;
        static std::optional<Content> Load(engine::ContentReader& reader);
    };
    static constexpr const char* NameKey = "USerName";

    std::string username;
    /// The player's cups now; set by the game.
    std::function<int()> cupCount;
    int countShowUser = 15;
    int rank = 0;
    int cup = 0;
    int indexLeage = 0;
    std::vector<User> users;
    std::vector<Leage> leages;
    engine::Ref<LeaderBordPanel> panel;
    engine::Ref<engine::Button> showLeaderBord_btn;
    engine::Ref<engine::Text> rankMenuShower_txt;
    float timeChangeRankMenu = 1;
    LerpFloat rankShower;
    std::vector<std::string> fakeNames;
    std::vector<std::string> fakeName;
    engine::Ref<SubmitUserName_Panel> userName_Panel;

    void Use(const Content& content);
    void UpdateCup();
    void MakeLeage();
    int FindLeage() const;
    void ShowLB();
    /// Saves a new display name and rebuilds the board with it.
    void SetUserName(const std::string& name);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::string DrawName();
};
