#pragma once
#include <string>

#include "core/SceneSingleton.h"
#include "platform/json/JsonFields.h"
#include "platform/net/HttpClient.h"

namespace Korvel::system::Server {

class LeaderBord;
class UserController;

/// The client of the maker's backend: its base address, the access token and the header
/// built from it, and the guest login (UserController) that gets the token once per
/// installation. The game plays wholly without it; nothing waits on the network.
///
/// The token is kept in the tamper-resistant store (encrypted), never logged.
class GameCenter : public Korvel::Helper::Singleton::SceneSingleton<GameCenter,
                                                                       Korvel::Helper::Singleton::FindInScene> {
public:
    static constexpr const char* TokenKey = "gwjpkucou_536";

    /// What the backend's code keeps as static members, per scene.
    struct Statics {
        std::string _key;      ///< the access token; empty when not logged in
        std::string url_Main;  ///< the backend's base address, ending in "/"
        bool loading = false;  ///< the guest login waits for its reply
    };

    bool dontDestory = true;
    engine::Ref<LeaderBord> leaderBord;
    engine::Ref<UserController> user;

    /// The Authorization header's value: "Bearer " and the token (also when it is empty).
    static std::string key(engine::Scene& scene);
    /// Keeps the raw token; the save pipeline writes it to the store.
    static void SetKey(engine::Scene& scene, const std::string& token);
    /// A token was stored (read from the store at start) or obtained since.
    static bool IsRegister(engine::Scene& scene);
    static Statics& State(engine::Scene& scene) { return scene.Statics<Statics>(); }
    /// The scene's network client; none in a scene without one (every request then ends
    /// at once with an empty result).
    static engine::HttpClient* Http(engine::Scene& scene) { return scene.Service<engine::HttpClient>(); }

    /// The guest login's request body, members in this order.
    struct ConfigUSer {
        std::string device_id;
        int game_id = 0;
        engine::Json ToJson() const;
    };
    struct Game {
        int id = 0;
        std::string name;
        int player_count = 0;
        bool score_1 = false, score_2 = false, score_3 = false, score_4 = false, score_5 = false;
        std::string mandatory_update, current_version, created_at, updated_at;
    };
    struct User {
        int id = 0;
        std::string username, device_id;
        engine::Json unique_id, data;
        std::string role, created_at, updated_at;
    };
    struct UserGameProfile {
        engine::Json data;
        std::string updated_at, created_at;
    };
    struct Data {
        std::string access_token;
        Game game;
        User user;
        UserGameProfile user_game_profile;
    };
    struct Root {
        std::string status, message;
        Data data;
        /// False (with nothing read) when `text` is not a JSON object.
        bool Read(const std::string& text);
        bool Successful() const { return status == "successful"; }
    };

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Korvel::system::Server
