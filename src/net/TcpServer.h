#pragma once
// Listens on a TCP port and hands each new connection, as a link, to the service
// its first frame names. It holds the connection limits and logs what it refuses;
// the services behind it do not know the links are sockets.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/Log.h"
#include "net/Link.h"
#include "net/TcpContext.h"

namespace net {

class TcpConnection;

class TcpServer {
public:
    using Accept = std::function<void(std::shared_ptr<Link>)>;

    struct Options {
        std::string host = "127.0.0.1";
        std::uint16_t port = 0;  // 0: any free port; port() says which
        std::size_t maxConnections = 1000;
        TcpSettings link;
        // Of those, how many one address may hold: a few hosts cannot take every place.
        std::size_t maxPerAddress = 32;
        // Links handed out give no messages while it reads true (see TcpServerSide).
        const std::atomic<bool>* stopping = nullptr;
    };

    // Listening, or the reason the address cannot be used.
    static std::variant<std::unique_ptr<TcpServer>, std::string> listen(TcpContext& context, Options options);

    ~TcpServer();
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;

    std::uint16_t port() const { return port_; }
    // Connections whose first frame is `name` go to `accept`.
    void route(std::string name, Accept accept);

    // On the main thread: hands over the connections that named their service,
    // refuses those that named none, and moves the socket threads' lines into log().
    void poll();
    // No new connections from now on; those handed over stay theirs to close.
    void stop();

    engine::Log& log() { return log_; }
    // Sockets open now, waiting or handed over.
    std::size_t connections() const;

    struct Acceptor;

private:
    TcpServer(TcpContext& context, std::shared_ptr<Acceptor> acceptor, std::uint16_t port);

    struct Waiting {
        std::shared_ptr<TcpConnection> connection;
    };

    TcpContext& context_;
    std::shared_ptr<TcpContext::Shared> shared_;
    std::shared_ptr<Acceptor> acceptor_;
    std::uint16_t port_;
    std::map<std::string, Accept> routes_;
    std::vector<Waiting> waiting_;
    engine::Log log_;
};

}  // namespace net
