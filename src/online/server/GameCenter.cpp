/*
 * Keeps the backend's address and access token for the scene, and turns the backend's login reply
 * into plain structures. Awake fills the shared per-scene state from the settings and the secure
 * store, registers the token's writer, and then starts the user controller. Requests elsewhere
 * take the address and the header value from that same state. The reply reader checks the kind of
 * each nested object before going into it, so a partial reply fills just the parts it has.
 */
#include "online/server/GameCenter.h"

#include "frame/SavePipeline.h"
#include "online/server/UserController.h"
#include "platform/json/JsonParse.h"
#include "platform/settings/Settings.h"
#include "platform/store/SecureStore.h"

namespace Korvel::system::Server {
namespace {

// Replies are small; anything bigger than this is not the backend's.
constexpr engine::JsonLimits kReplyLimits{1u << 20, 32};

void ReadGame(const engine::Json& j, GameCenter::Game& g) {
    engine::ReadField(j, "id", g.id);
    engine::ReadField(j, "name", g.name);
    engine::ReadField(j, "player_count", g.player_count);
    engine::ReadField(j, "score_1", g.score_1);
    engine::ReadField(j, "score_2", g.score_2);
    engine::ReadField(j, "score_3", g.score_3);
    engine::ReadField(j, "score_4", g.score_4);
    engine::ReadField(j, "score_5", g.score_5);
    engine::ReadField(j, "mandatory_update", g.mandatory_update);
    engine::ReadField(j, "current_version", g.current_version);
    engine::ReadField(j, "created_at", g.created_at);
    engine::ReadField(j, "updated_at", g.updated_at);
}

// Copies the member whatever its JSON type, for fields that have no fixed shape. If the member is
// absent, the output keeps its earlier value.
void ReadAny(const engine::Json& j, std::string_view name, engine::Json& out) {
    if (const engine::Json* member = engine::FindMember(j, name)) out = *member;
}

}  // namespace

engine::Json GameCenter::ConfigUSer::ToJson() const {
    engine::Json j = engine::Json::object();
    j["device_id"] = device_id;
    j["game_id"] = game_id;
    return j;
}

// True means the text was a JSON object, not that the request succeeded: a reply carrying an error
// status and no data also returns true. Callers have to test Successful() as well before using the
// data.
bool GameCenter::Root::Read(const std::string& text) {
    auto parsed = engine::ParseJson(text, kReplyLimits);
    if (!parsed || !parsed.value->is_object()) return false;
    const engine::Json& j = *parsed.value;
    engine::ReadField(j, "status", status);
    engine::ReadField(j, "message", message);
    if (const engine::Json* d = engine::FindMember(j, "data"); d && d->is_object()) {
        engine::ReadField(*d, "access_token", data.access_token);
        if (const engine::Json* g = engine::FindMember(*d, "game"); g && g->is_object()) ReadGame(*g, data.game);
        if (const engine::Json* u = engine::FindMember(*d, "user"); u && u->is_object()) {
            engine::ReadField(*u, "id", data.user.id);
            engine::ReadField(*u, "username", data.user.username);
            engine::ReadField(*u, "device_id", data.user.device_id);
            ReadAny(*u, "unique_id", data.user.unique_id);
            ReadAny(*u, "data", data.user.data);
            engine::ReadField(*u, "role", data.user.role);
            engine::ReadField(*u, "created_at", data.user.created_at);
            engine::ReadField(*u, "updated_at", data.user.updated_at);
        }
        if (const engine::Json* p = engine::FindMember(*d, "user_game_profile"); p && p->is_object()) {
            ReadAny(*p, "data", data.user_game_profile.data);
            engine::ReadField(*p, "updated_at", data.user_game_profile.updated_at);
            engine::ReadField(*p, "created_at", data.user_game_profile.created_at);
        }
    }
    return true;
}

// An empty token still gives the prefix, so the result cannot be used to tell whether a login
// exists; IsRegister answers that.
std::string GameCenter::key(engine::Scene& scene) { return "Bearer " + State(scene)._key; }

void GameCenter::SetKey(engine::Scene& scene, const std::string& token) {
    State(scene)._key = token;
}

bool GameCenter::IsRegister(engine::Scene& scene) { return !State(scene)._key.empty(); }

void GameCenter::Awake() {
    engine::Log::Info("-----------< Game Server >----------");
    Statics& state = State(scene());
    if (auto* settings = scene().Service<engine::Settings>()) state.url_Main = settings->url_Main;
    // The stored token has to be in the state before the user controller's Init below, so that
    // IsRegister already reflects an earlier login by then.
    if (auto* store = scene().Service<engine::SecureStore>()) state._key = store->GetString(TokenKey);
    SavePipeline::Of(scene()).Add(*this, {.name = "backend", .write = [this](const SaveTargets& t) {
        // The token is looked up when the save runs, not when the writer is registered, so one
        // obtained later through SetKey is the one written.
        const std::string& token = State(scene())._key;
        // An empty token is not written, so a session without a login leaves the stored value as
        // it is.
        if (t.secure && !token.empty()) t.secure->SetString(TokenKey, token);
    }});
    if (user) user->Init();
}

// The registered writer holds a pointer to this component and must go before the component does.
void GameCenter::OnDestroy() { SavePipeline::Of(scene()).Remove(*this); }

}  // namespace Korvel::system::Server
