/*
 * Signs a device in as a guest when it is not yet registered, and stores the access token the
 * backend returns. The login is a routine that waits across frames, and the shared loading flag
 * stays raised until the reply has been handled.
 */
#include "online/server/UserController.h"

#include "core/SpecialData.h"
#include "online/server/GameCenter.h"
#include "online/server/Request.h"
#include "platform/device/IDevicePlatform.h"

namespace Korvel::system::Server {

void UserController::Init() {
    if (!GameCenter::IsRegister(scene())) StartRoutine(Guest());
}

engine::Routine UserController::Guest() {
    engine::Scene& s = scene();
    GameCenter::Statics& state = GameCenter::State(s);
    state.loading = true;
    GameCenter::ConfigUSer body;
    if (auto* platform = s.Service<engine::IDevicePlatform>()) body.device_id = platform->DeviceId();
    body.game_id = Korvel::SpecialData::GameID;
    Korvel::Tool::Request::Post post(GameCenter::Http(s));
    co_await post.Send(state.url_Main + "auth/login/guest", body.ToJson().dump(), "");
    GameCenter::Root root;
    // Without a network client or a reply the result is empty text, so all such failures end in
    // the else branch, where no key is set.
    if (root.Read(post.result) && root.Successful() && !root.data.access_token.empty()) {
        GameCenter::SetKey(s, root.data.access_token);
        engine::Log::Info("Guest login: registered");
    } else {
        engine::Log::Info("Guest login: no token (" +
                             (post.reply.Arrived() ? "status " + std::to_string(post.reply.status) : post.reply.error) +
                             "), tried again at the next start");
    }
    state.loading = false;
}

}  // namespace Korvel::system::Server
