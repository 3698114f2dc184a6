#pragma once
// The way this process's phones reach a `garagem serve` in another process: one
// socket thread for all of them, a link per connection, and frames paced so that
// the server's answers have time to come back.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "net/ServerSettings.h"
#include "net/TcpContext.h"

namespace app {

struct ServerAddress {
    std::string host;
    std::uint16_t port = 0;
};

// "HOST:PORT" with a port from 1 to 65535; false for anything else.
bool ParseServerAddress(const std::string& text, std::optional<ServerAddress>& address);

class RemoteService {
public:
    // Game time runs this many times faster than the wall clock.
    static constexpr int kSpeedUp = 4;

    explicit RemoteService(ServerAddress address, net::TcpSettings settings = {});

    net::ServerSettings::Connect connectRoom();
    net::ServerSettings::Connect connectChat();
    const ServerAddress& address() const { return address_; }

    // Frames enough for a link to give up on a server that has gone silent, with a second to spare.
    int framesToNoticeSilence() const;

    // Between two frames: waits out the rest of this frame's share of the wall clock.
    void betweenFrames();

private:
    net::TcpContext context_;
    ServerAddress address_;
    net::TcpSettings settings_;
    std::chrono::steady_clock::time_point nextFrame_;
};

}  // namespace app
