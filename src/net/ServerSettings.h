#pragma once
// Where a phone finds the room service and the chat service: whoever prepares the
// phone (the runner, a test) sets the connections; the lobby and the chat open
// theirs through them.

#include <functional>
#include <memory>
#include <string>

#include "net/Link.h"

namespace net {

struct ServerSettings {
    using Connect = std::function<std::shared_ptr<Link>()>;

    Connect connectRoom;
    Connect connectChat;
    // The chat application this build talks to; the chat only logs when it is missing.
    std::string appIdChat;
};

}  // namespace net
