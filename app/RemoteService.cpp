/*
 * Paces frames against a server in another process and makes the links to it. The connect
 * functions open room and chat links to one address through one shared context, each on its own
 * route. Frames last a quarter of their game time, and the wait for a silent server is counted in
 * those shorter frames.
 */
#include "RemoteService.h"

#include <thread>

#include "ServiceRoutes.h"
#include "net/TcpLink.h"

namespace app {

namespace {

constexpr std::chrono::microseconds kFrame{1000000 / 60 / RemoteService::kSpeedUp};

}  // namespace

bool ParseServerAddress(const std::string& text, std::optional<ServerAddress>& address) {
    // The last colon splits the text, so an IPv6 host keeps its own: "::1:7000" gives "::1" and
    // 7000. On failure `address` is left as it was.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
    const std::string port = text.substr(colon + 1);
    // Five digits at most keep stoul from overflowing; the range is checked after it.
    if (port.find_first_not_of("0123456789") != std::string::npos || port.size() > 5) return false;
    const unsigned long n = std::stoul(port);
    if (n == 0 || n > 65535) return false;
    address = ServerAddress{text.substr(0, colon), static_cast<std::uint16_t>(n)};
    return true;
}

RemoteService::RemoteService(ServerAddress address, net::TcpSettings settings)
    : address_(std::move(address)), settings_(settings), nextFrame_(std::chrono::steady_clock::now()) {}

net::ServerSettings::Connect RemoteService::connectRoom() {
    // The function holds `this`, so the service must outlive whoever keeps it. Each call asks for
    // a new link.
    return [this] { return net::TcpLink::connect(context_, address_.host, address_.port, kRoomRoute, settings_); };
}

net::ServerSettings::Connect RemoteService::connectChat() {
    return [this] { return net::TcpLink::connect(context_, address_.host, address_.port, kChatRoute, settings_); };
}

int RemoteService::framesToNoticeSilence() const {
    const auto wait = settings_.deadAfter + std::chrono::seconds(1);
    // The division rounds down, so one is added: 11 s of waiting at 4166 µs a frame is 2640 whole
    // frames and a rest, hence 2641.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(wait) / kFrame) + 1;
}

void RemoteService::betweenFrames() {
    const auto now = std::chrono::steady_clock::now();
    // A frame that ran late does not make the next ones hurry.
    nextFrame_ = std::max(nextFrame_ + kFrame, now);
    std::this_thread::sleep_until(nextFrame_);
}

}  // namespace app
