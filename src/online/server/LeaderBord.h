#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class ContentReader;
class GameObject;
class RecyclingList;
class Text;
}  // namespace engine

class UiKit;

namespace Korvel::system::Server {

enum class ScoreType { score_1 = 0, score_2 = 1, score_3 = 2, score_4 = 3, score_5 = 4 };
const char* ScoreTypeName(ScoreType type);

/// One row of the online board.
class LeaderBordShower : public engine::Component {
public:
    engine::Ref<engine::Text> name_txt, score_txt, rank_txt;
};

/// The client of the backend's league board: submits a score and fetches the top entries
/// of a league. Offline or on any failure the board stays as it was and the loading
/// overlay goes away; a line tells the player that no board came.
class LeaderBord : public engine::Component {
public:
    struct Leage {
        std::string name;  ///< sent as the league key
        std::string icon;
        std::pair<int, int> score{0, 0};  ///< lower bound inclusive, upper exclusive
        int multyplie = 1;
        bool Chek(int _score) const { return score.first <= _score && _score < score.second; }
    };
    struct UserLeaderBord {
        int id = 0;
        std::string username, data;
    };
    struct LeagueLeaderBord {
        UserLeaderBord user;
        int score_1 = 0;
    };
    struct DataLeaderBord {
        std::vector<LeagueLeaderBord> league;
        std::string updated_at;
        int userRank = 0;
    };
    struct RootLeaderBord {
        std::string status, message;
        DataLeaderBord data;
        bool Read(const std::string& text);
        bool Successful() const { return status == "successful"; }
    };
    static std::optional<std::vector<Leage>> LoadLeages(engine::ContentReader& reader);

    int countplayer = 10;
    std::optional<Leage> leage;
    std::vector<Leage> leages;
    DataLeaderBord dataLeader;
    int score = 0;
    engine::Ref<engine::GameObject> leaderBord_Panel, loading_Panel;
    engine::Ref<engine::Text> status_txt;
    engine::Ref<LeaderBordShower> userShower;
    engine::Ref<engine::RecyclingList> poolShower;

    void SendScore(int _value, ScoreType _type);
    void ShowLeaderBord(int _highScore, ScoreType _type);
    const Leage* FindLeage(int _score) const;
    const Leage* FindNextLeage(const Leage& current) const;
    void ShowLeaderBordTest();
    void SendScoreTest();

    static LeaderBord& Build(engine::GameObject& parent, const UiKit& kit);

private:
    engine::Routine Fetch(ScoreType type);
    engine::Routine Submit(int value, ScoreType type);
    void Draw();
};

}  // namespace Korvel::system::Server
