/*
 * Accepts TCP connections on a socket thread and gives them to services on the main thread.
 * listen() opens the port and posts the first accept; each one leads to the next until the
 * acceptor is closed. An accepted connection is counted against the limits, started and put in a
 * list under a mutex. poll() moves that list into its own and passes a connection on once its
 * route is known. The counts can outlive the server, since the connections' release callbacks
 * share them.
 */
#include "net/TcpServer.h"

#include "net/TcpConnection.h"
#include "net/TcpLink.h"

namespace net {

namespace {

// After a failed accept (out of descriptors, say) the next try waits this long.
constexpr std::chrono::milliseconds kAcceptRetry{100};

// The address without its port is the key for the per-address count; the text with the port is for
// log lines.
struct Peer {
    std::string address;  // empty when the socket cannot say
    std::string described;
};

Peer describe(const asio::ip::tcp::socket& socket) {
    asio::error_code error;
    const auto at = socket.remote_endpoint(error);
    if (error) return {{}, "an unknown peer"};
    return {at.address().to_string(), at.address().to_string() + ":" + std::to_string(at.port())};
}

// The places open connections hold: taken on a socket thread as one is accepted,
// given back on whichever thread its socket closes.
struct Places {
    mutable std::mutex mutex;
    std::size_t live = 0;
    std::map<std::string, std::size_t> byAddress;

    std::size_t count() const {
        std::lock_guard lock(mutex);
        return live;
    }
    void giveBack(const std::string& address) {
        std::lock_guard lock(mutex);
        --live;
        auto it = byAddress.find(address);
        // An entry goes when its count reaches zero, so addresses with no connection left do not
        // pile up in the map.
        if (it != byAddress.end() && --it->second == 0) byAddress.erase(it);
    }
};

}  // namespace

// Held by its own pending handlers, so it holds the context only by reference: the
// server keeps the context alive, and the context's end takes the handlers with it.
struct TcpServer::Acceptor : std::enable_shared_from_this<TcpServer::Acceptor> {
    Acceptor(TcpContext::Shared& c, const Options& o)
        : context(&c),
          acceptor(c.io),
          retry(c.io),
          maxConnections(o.maxConnections),
          maxPerAddress(o.maxPerAddress),
          settings(o.link),
          stopping(o.stopping) {}

    TcpContext::Shared* context;
    asio::ip::tcp::acceptor acceptor;
    asio::steady_timer retry;
    std::size_t maxConnections;
    std::size_t maxPerAddress;
    TcpSettings settings;
    const std::atomic<bool>* stopping;
    std::shared_ptr<Places> places = std::make_shared<Places>();

    std::mutex mutex;
    std::vector<std::shared_ptr<TcpConnection>> arrived;

    void acceptNext() {
        acceptor.async_accept([self = shared_from_this()](const asio::error_code& error, asio::ip::tcp::socket socket) {
            self->accepted(error, std::move(socket));
        });
    }

    void accepted(const asio::error_code& error, asio::ip::tcp::socket socket) {
        // Closing the acceptor ends the chain here. The second test catches an accept that had
        // completed just before the close: its socket is dropped and closes with it.
        if (error == asio::error::operation_aborted || !acceptor.is_open()) return;
        if (error) {
            context->log(engine::LogLevel::Warning, "could not take a connection: " + error.message());
            retry.expires_after(kAcceptRetry);
            // The timer carries the chain on in place of the acceptNext() below; a cancelled wait
            // comes with an error and starts nothing.
            retry.async_wait([self = shared_from_this()](const asio::error_code& e) {
                if (!e) self->acceptNext();
            });
            return;
        }
        const Peer peer = describe(socket);
        std::string refused;
        {
            // Checking and taking a place happen under one lock, so two accepts cannot both take
            // the last one. With 32 allowed per address, the 32nd connection finds 31 and gets in;
            // the 33rd finds 32 and is refused.
            std::lock_guard lock(places->mutex);
            std::size_t& fromThere = places->byAddress[peer.address];
            if (places->live >= maxConnections)
                refused = std::to_string(maxConnections) + " connections are open, the most allowed";
            else if (fromThere >= maxPerAddress)
                refused = std::to_string(maxPerAddress) +
                          " connections from its address are open, the most one address may hold";
            if (refused.empty()) {
                ++places->live;
                ++fromThere;
            } else if (fromThere == 0) {
                // The lookup above made a zero entry for a new address; a refused one must not
                // leave it behind.
                places->byAddress.erase(peer.address);
            }
        }
        if (!refused.empty()) {
            context->log(engine::LogLevel::Warning, "refused the connection from " + peer.described + ": " + refused);
            asio::error_code ignored;
            socket.close(ignored);
        } else {
            // The callback holds the counts, not the acceptor, so a connection that closes after
            // the server is gone can still give its place back.
            TcpServerSide side{[p = places, address = peer.address] { p->giveBack(address); }, stopping};
            auto connection = std::make_shared<TcpConnection>(*context, std::move(socket), peer.described, settings,
                                                              std::move(side));
            connection->start();
            {
                std::lock_guard lock(mutex);
                arrived.push_back(connection);
            }
            context->notify();
        }
        acceptNext();
    }
};

std::variant<std::unique_ptr<TcpServer>, std::string> TcpServer::listen(TcpContext& context, Options options) {
    auto acceptor = std::make_shared<Acceptor>(*context.shared(), options);
    asio::error_code error;
    const auto address = asio::ip::make_address(options.host, error);
    if (error) return "\"" + options.host + "\" is not an address: " + error.message();
    const asio::ip::tcp::endpoint at(address, options.port);
    acceptor->acceptor.open(at.protocol(), error);
    // Has to come before bind() to have an effect. On POSIX systems it lets a restarted server
    // take the port while old connections are still in TIME_WAIT.
    if (!error) acceptor->acceptor.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) acceptor->acceptor.bind(at, error);
    if (!error) acceptor->acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) return "cannot listen on " + options.host + ":" + std::to_string(options.port) + ": " + error.message();
    const std::uint16_t port = acceptor->acceptor.local_endpoint().port();
    asio::post(context.shared()->io, [acceptor] { acceptor->acceptNext(); });
    return std::unique_ptr<TcpServer>(new TcpServer(context, std::move(acceptor), port));
}

TcpServer::TcpServer(TcpContext& context, std::shared_ptr<Acceptor> acceptor, std::uint16_t port)
    : context_(context), shared_(context.shared()), acceptor_(std::move(acceptor)), port_(port) {}

TcpServer::~TcpServer() { stop(); }

void TcpServer::route(std::string name, Accept accept) { routes_[std::move(name)] = std::move(accept); }

void TcpServer::stop() {
    for (Waiting& w : waiting_) w.connection->close();
    waiting_.clear();
    // The handler shares ownership of the acceptor and uses nothing of the server, so the
    // destructor need not wait for it. The close ends a pending accept, the cancel a pending
    // retry.
    asio::post(acceptor_->context->io, [a = acceptor_] {
        asio::error_code ignored;
        a->acceptor.close(ignored);
        a->retry.cancel();
    });
}

std::size_t TcpServer::connections() const { return acceptor_->places->count(); }

void TcpServer::poll() {
    {
        std::lock_guard lock(acceptor_->mutex);
        for (auto& c : acceptor_->arrived) waiting_.push_back({std::move(c)});
        acceptor_->arrived.clear();
    }
    // The predicate does the handing over as it goes, and returning true drops the entry. An
    // Accept callback must not call poll() or stop(), which change waiting_ during this walk.
    std::erase_if(waiting_, [&](Waiting& w) {
        TcpConnection& c = *w.connection;
        if (!c.open()) return true;
        const std::optional<std::string> route = c.route();
        // One that names none in time closes itself (TcpSettings::greetWithin).
        if (!route) return false;
        auto it = routes_.find(*route);
        if (it == routes_.end()) {
            c.refuse("it asked for a service that is not here");
            return true;
        }
        log_.info("connection " + c.peer() + " opened for the " + *route + " service");
        it->second(std::make_shared<TcpLink>(shared_, w.connection));
        return true;
    });
    // Taking the lines empties the context's list, so with two servers on one context the first to
    // poll gets the lines of both.
    for (engine::LogLine& line : context_.takeLogLines()) {
        switch (line.level) {
        case engine::LogLevel::Info: log_.info(std::move(line.text)); break;
        case engine::LogLevel::Warning: log_.warning(std::move(line.text)); break;
        case engine::LogLevel::Error: log_.error(std::move(line.text)); break;
        }
    }
}

}  // namespace net
