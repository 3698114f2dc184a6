/*
 * Passes the calls of a Link on to a shared TcpConnection, which owns the socket and queues the
 * messages. connect() builds that connection for a client, while a server hands in one it
 * accepted. The link also holds the context, which the connection knows only by reference.
 */
#include "net/TcpLink.h"

#include "net/TcpConnection.h"

namespace net {

std::shared_ptr<TcpLink> TcpLink::connect(TcpContext& context, const std::string& host, std::uint16_t port,
                                          const std::string& route, TcpSettings settings) {
    auto& shared = *context.shared();
    auto connection = std::make_shared<TcpConnection>(shared, asio::ip::tcp::socket(shared.io),
                                                      host + ":" + std::to_string(port), settings);
    // The first frame names the service; it waits in the queue until the socket is up.
    connection->send(std::make_shared<const Bytes>(route.begin(), route.end()));
    connection->connect(host, port);
    return std::make_shared<TcpLink>(context.shared(), std::move(connection));
}

TcpLink::TcpLink(std::shared_ptr<TcpContext::Shared> context, std::shared_ptr<TcpConnection> connection)
    : context_(std::move(context)), connection_(std::move(connection)) {}

// The connection is shared, so dropping this pointer alone need not end it; hence the explicit
// close.
TcpLink::~TcpLink() { connection_->close(); }

void TcpLink::send(Bytes message) { connection_->send(std::make_shared<const Bytes>(std::move(message))); }

void TcpLink::sendShared(SharedBytes message) {
    // A null message stops here, because in the connection's queue a frame without a body is a
    // heartbeat.
    if (message) connection_->send(std::move(message));
}

bool TcpLink::watch(std::shared_ptr<Doorbell> bell, int number) {
    connection_->watch(std::move(bell), number);
    return true;
}

std::vector<Bytes> TcpLink::receive() { return connection_->receive(); }

bool TcpLink::open() const { return connection_->open(); }

void TcpLink::close() { connection_->close(); }

std::string TcpLink::closeReason() const { return open() ? std::string() : connection_->reason(); }

void TcpLink::adoptTiming(std::chrono::milliseconds keepAlive, std::chrono::milliseconds deadAfter) {
    connection_->adoptTiming(keepAlive, deadAfter);
}

}  // namespace net
