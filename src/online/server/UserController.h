#pragma once
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Korvel::system::Server {

/// The guest login: a device without a token asks the backend for one, once per start,
/// until one is stored. A failed login stores nothing and is tried again at the next start.
class UserController : public engine::Component {
public:
    void Init();
    engine::Routine Guest();
};

}  // namespace Korvel::system::Server
