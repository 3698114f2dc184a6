/*
 * Serves the page over HTTP and carries the phones' traffic over WebSockets, on one I/O thread.
 * accept() makes an HttpSession for a connection; an upgrade on /ws hands the socket to a
 * WsSession, which takes a seat, greets the tab and queues its input for takeInbound(). Views go
 * the other way: sendView() posts to the I/O thread, which finds the session by phone and tab.
 * Sessions, seats and the tab map belong to that thread, so callers elsewhere must go through
 * posted work, the inbox or the states under their mutex.
 */
#include "bridge/WebServer.h"

#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "bridge/BoundedQueue.h"
#include "bridge/InputDecoder.h"
#include "bridge/PhoneSeats.h"
#include "bridge/Printable.h"
#include "bridge/RateLimit.h"

namespace bridge {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

constexpr std::size_t kMaxHeaderBytes = 8192;
// 4 << 20 is 4,194,304 bytes. fileFor() turns larger files away, since answer() reads a file whole
// into memory.
constexpr std::size_t kMaxFileBytes = 4 << 20;
constexpr const char* kThreeUrl = "/lib/three.js";
constexpr const char* kThreeFile = "/usr/share/javascript/three/three.min.js";
// Beast closes a tab past this; below it, a message over kMaxMessageBytes is refused and the tab stays.
constexpr std::size_t kMaxFrameBytes = 64 << 10;
constexpr auto kHttpTimeout = std::chrono::seconds(30);
// A refusal is logged the first ten times for a tab, then each time the count doubles.
bool WorthALine(std::size_t n) { return n <= 10 || (n & (n - 1)) == 0; }

std::string Str(beast::string_view s) { return std::string(s.data(), s.size()); }

// "a=1&b=2" → the value of `key`, or empty.
std::string QueryValue(const std::string& target, const std::string& key) {
    // The first matching pair wins and its value is returned as sent, without percent decoding:
    // "/ws?phone=2&token=ab" gives "ab" for "token". A pair without '=' is skipped.
    const std::size_t q = target.find('?');
    if (q == std::string::npos) return {};
    std::istringstream query(target.substr(q + 1));
    for (std::string pair; std::getline(query, pair, '&');) {
        const std::size_t eq = pair.find('=');
        if (eq != std::string::npos && pair.substr(0, eq) == key) return pair.substr(eq + 1);
    }
    return {};
}

// Without a '?' find() returns npos, and substr(0, npos) is the whole target.
std::string PathOf(const std::string& target) { return target.substr(0, target.find('?')); }

// A phone number from a query value: 0 when absent, -1 when not a number.
int PhoneNumber(const std::string& value) {
    if (value.empty()) return 0;
    // Three digits at most keep stoi() within 0 to 999, so it cannot throw: "12" gives 12, while
    // "1234" and "2a" give -1.
    if (value.size() > 3 || value.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(value);
}

const char* ContentType(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".html") return "text/html; charset=utf-8";
    if (ext == ".js" || ext == ".mjs") return "text/javascript; charset=utf-8";
    if (ext == ".css") return "text/css; charset=utf-8";
    if (ext == ".json") return "application/json";
    if (ext == ".svg") return "image/svg+xml";
    if (ext == ".png") return "image/png";
    return "text/plain; charset=utf-8";
}

}  // namespace

class WsSession;

// Sessions reach the server through a plain pointer: the I/O context, whose
// destruction takes every pending session with it, goes before the rest.
struct WebServer::Impl {
    // Declared before the I/O context: the sessions it destroys give their count back.
    std::atomic<std::size_t> connections{0};
    asio::io_context io;
    WebServerSettings settings;
    LogLine log;
    tcp::acceptor acceptor{io};
    std::thread thread;
    std::uint16_t boundPort = 0;
    BoundedQueue<Inbound> inbox;
    // Guards states, which setState() writes and the I/O thread reads for /state. A phone's text
    // sits at index phone - 1 and is empty until first set.
    std::mutex stateMutex;
    std::vector<std::string> states;
    // I/O thread only: the seats and each phone's tab.
    PhoneSeats seats;
    // Weak, because a session is kept alive by its own pending handlers; the entry must not
    // prolong its life.
    std::map<int, std::weak_ptr<WsSession>> tabs;
    // Tab numbers only go up, so a view made for an earlier tab of a phone cannot pass for one
    // meant for the present tab.
    std::uint64_t nextTab = 1;

    // Members are initialised in the order of their declaration, settings before inbox, states and
    // seats; these read the member, since the parameter has been moved from.
    Impl(WebServerSettings s, LogLine l)
        : settings(std::move(s)),
          log(std::move(l)),
          inbox(settings.inboxCapacity),
          states(static_cast<std::size_t>(settings.phones)),
          seats(settings.phones, settings.grace) {}

    void accept();
    // The callback may be empty. The calls come from handlers, so it runs on the I/O thread.
    void say(const std::string& line) {
        if (log) log(line);
    }
};

namespace {

// One connection's count against the server's limit, given back when it closes.
struct Counted {
    std::atomic<std::size_t>& count;
    explicit Counted(std::atomic<std::size_t>& c) : count(c) { ++count; }
    ~Counted() { --count; }
    // A copy would give back a count it never took.
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
};

}  // namespace

// One tab's WebSocket. Each pending operation holds the session through the self pointer in its
// handler, so it lives as long as something is outstanding and is destroyed after the last handler
// lets go. The path is start(), seat(), then either the read() loop until gone(), or refuse() and
// a close.
class WsSession : public std::enable_shared_from_this<WsSession> {
public:
    WsSession(WebServer::Impl* server, tcp::socket socket)
        : server_(server),
          ws_(std::move(socket)),
          counted_(server_->connections),
          limit_(server_->settings.messagesPerSecond, std::chrono::steady_clock::now()) {}

    void start(http::request<http::string_body> request) {
        const std::string target = Str(request.target());
        wanted_ = PhoneNumber(QueryValue(target, "phone"));
        token_ = QueryValue(target, "token");
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws_.read_message_max(kMaxFrameBytes);
        ws_.text(true);
        // If the handshake fails, the handler just lets go of self; no seat has been taken yet, so
        // there is nothing else to undo.
        ws_.async_accept(request, [self = shared_from_this()](beast::error_code e) {
            if (!e) self->seat();
        });
    }

    std::uint64_t tab() const { return tab_; }

    // The next message for the tab; a tab that lets too many pile up is closed.
    void send(std::shared_ptr<const std::string> text) {
        if (closing_) return;
        // The message being written still counts, as it stays at the front until its handler runs.
        if (outbox_.size() >= server_->settings.outboxCapacity) {
            server_->say("tab of phone " + std::to_string(phone_) + ": too slow to read its views, closed");
            close();
            return;
        }
        outbox_.push_back(std::move(text));
        // A size of 1 means no write was under way. The stream allows one write at a time, so with
        // more in the queue the running write's handler carries on.
        if (outbox_.size() == 1) write();
    }

    void close() {
        if (closing_) return;
        // Makes a second close() do nothing and stops further sends. The seat is not given up
        // here: the pending read ends with an error, and gone() does that.
        closing_ = true;
        ws_.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) {});
    }

private:
    void seat() {
        PhoneSeats::Refused why{};
        // PhoneNumber() gave -1. The tab gets the same answer as for a number out of range, but
        // the log line tells the two apart.
        if (wanted_ < 0) {
            refuse(R"({"t":"refused","reason":"unknown phone"})", "asked for a phone that is not a number");
            return;
        }
        auto seat = server_->seats.take(wanted_, token_, std::chrono::steady_clock::now(), why);
        if (!seat) {
            const int n = server_->seats.phones();
            if (why == PhoneSeats::Refused::AllTaken)
                refuse(nlohmann::json({{"t", "full"}, {"phones", n}}).dump(), "all " + std::to_string(n) + " phones are taken");
            else if (why == PhoneSeats::Refused::UnknownPhone)
                refuse(R"({"t":"refused","reason":"unknown phone"})", "asked for phone " + std::to_string(wanted_) +
                                                                          " of " + std::to_string(n));
            else
                refuse(nlohmann::json({{"t", "taken"}, {"phone", wanted_}, {"phones", n}}).dump(),
                       "phone " + std::to_string(wanted_) + " is taken");
            return;
        }
        phone_ = seat->phone;
        tab_ = server_->nextTab++;
        // A session still listed for this phone is closed before its entry is overwritten. When
        // its gone() runs later, it finds another session there and leaves the seat alone.
        if (auto old = server_->tabs[phone_].lock()) old->close();
        server_->tabs[phone_] = weak_from_this();
        server_->say("tab " + std::to_string(tab_) + " plays phone " + std::to_string(phone_));
        // The greeting is in the outbox before the game hears of the tab, so no view can overtake
        // it.
        send(std::make_shared<const std::string>(
            nlohmann::json({{"t", "hello"}, {"phone", phone_}, {"phones", server_->seats.phones()}, {"token", seat->token}})
                .dump()));
        server_->inbox.push({Inbound::Kind::Attached, phone_, tab_, {}}, true);
        read();
    }

    // Leaves phone_ at 0 and starts no read. Setting closeAfterWrite_ after send() is in time,
    // because the write's handler cannot run before the present handler has returned.
    void refuse(std::string message, const std::string& line) {
        server_->say("tab refused: " + line);
        send(std::make_shared<const std::string>(std::move(message)));
        closeAfterWrite_ = true;
    }

    void read() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code e, std::size_t) {
            if (e) {
                self->gone(e);
                return;
            }
            self->heard(beast::buffers_to_string(self->buffer_.data()));
            // The next read appends to the buffer, so without this the old message would be heard
            // again in front of the new one.
            self->buffer_.consume(self->buffer_.size());
            self->read();
        });
    }

    // A message that fails a check is dropped and the connection stays open.
    void heard(const std::string& text) {
        auto refused = [&](const std::string& reason) {
            // A tab refused 1000 times is logged at 1 to 10, then at 16, 32, 64, 128, 256 and 512:
            // 16 lines.
            ++refusals_;
            if (WorthALine(refusals_))
                server_->say("phone " + std::to_string(phone_) + ": refused " + Printable(reason) + " (" +
                             std::to_string(refusals_) + " so far)");
        };
        if (!ws_.got_text()) return refused("a binary message");
        // With a limit of 20, a tab may send 20 messages at once, then one more for each 50 ms
        // that pass.
        if (!limit_.allow(std::chrono::steady_clock::now())) return refused("a message over the rate");
        Decoded decoded = DecodeInput(text);
        if (const auto* r = std::get_if<Refusal>(&decoded)) return refused(r->reason);
        if (!server_->inbox.push({Inbound::Kind::Input, phone_, tab_, std::get<InputMessage>(decoded)}))
            refused("a message past the game's queue");
    }

    void gone(beast::error_code e) {
        // phone_ is set to 0 at the end, so a repeated call would do nothing.
        if (phone_ == 0) return;
        // An ordinary close or a cancelled operation is an expected end; other errors get a line
        // with their cause.
        if (e != websocket::error::closed && e != asio::error::operation_aborted)
            server_->say("tab " + std::to_string(tab_) + " of phone " + std::to_string(phone_) + " ended: " + e.message());
        auto& current = server_->tabs[phone_];
        // The seat is left only if the entry still names this session. Otherwise a newer tab plays
        // the phone, and leaving would free the seat under it.
        if (current.lock().get() == this) {
            current.reset();
            server_->seats.leave(phone_, std::chrono::steady_clock::now());
        }
        server_->say("tab " + std::to_string(tab_) + " left phone " + std::to_string(phone_));
        server_->inbox.push({Inbound::Kind::Detached, phone_, tab_, {}}, true);
        phone_ = 0;
    }

    void write() {
        // asio::buffer() does not copy, so the text must stay at the front of the outbox until the
        // handler pops it.
        ws_.async_write(asio::buffer(*outbox_.front()), [self = shared_from_this()](beast::error_code e, std::size_t) {
            self->outbox_.pop_front();
            if (e) return;
            if (!self->outbox_.empty()) {
                self->write();
                return;
            }
            if (self->closeAfterWrite_) self->close();
        });
    }

    WebServer::Impl* server_;
    websocket::stream<beast::tcp_stream> ws_;
    Counted counted_;
    RateLimit limit_;
    beast::flat_buffer buffer_;
    std::deque<std::shared_ptr<const std::string>> outbox_;
    // As asked for in the query: 0 for any phone, -1 for something that is not a number.
    int wanted_ = 0;
    std::string token_;
    // 0 while the tab has no seat: before seat() succeeds, after a refusal and after gone().
    int phone_ = 0;
    std::uint64_t tab_ = 0;
    std::size_t refusals_ = 0;
    bool closing_ = false;
    bool closeAfterWrite_ = false;
};

namespace {

// One HTTP connection, which answers its requests in turn: read(), handle(), then read() again
// while the client keeps it alive. As with WsSession, the pending handler keeps it in being.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(WebServer::Impl* server, tcp::socket socket)
        : server_(server), stream_(std::move(socket)), counted_(server_->connections) {}

    void read() {
        // A parser serves for one message, so each request gets a new one; buffer_ stays, as it
        // may already hold the start of the next request.
        parser_.emplace();
        parser_->header_limit(kMaxHeaderBytes);
        // A request that announces a body ends the read with an error, and the connection is
        // dropped without an answer.
        parser_->body_limit(0);
        // Set anew for each request, so it does not limit the life of a connection that stays in
        // use.
        stream_.expires_after(kHttpTimeout);
        http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code e, std::size_t) {
            if (e) return;
            self->handle(self->parser_->release());
        });
    }

private:
    using Response = http::response<http::string_body>;

    void handle(http::request<http::string_body> request) {
        const std::string target = Str(request.target());
        if (websocket::is_upgrade(request) && PathOf(target) == "/ws") {
            // The HTTP deadline must not follow the socket; WsSession::start() sets the
            // WebSocket's own timeouts.
            stream_.expires_never();
            std::make_shared<WsSession>(server_, stream_.release_socket())->start(std::move(request));
            return;
        }
        Response response = answer(request, target);
        response.version(request.version());
        response.keep_alive(request.keep_alive());
        response.set(http::field::cache_control, "no-store");
        // Derives Content-Length from the body, so the body must be complete by now.
        response.prepare_payload();
        // async_write() refers to the response without copying it; the handler's copy of the
        // pointer keeps it alive until the write is done.
        auto shared = std::make_shared<Response>(std::move(response));
        http::async_write(stream_, *shared, [self = shared_from_this(), shared](beast::error_code e, std::size_t) {
            if (!e && shared->keep_alive()) self->read();
        });
    }

    Response plain(http::status status, std::string body) const {
        Response r{status, 11};
        r.set(http::field::content_type, "text/plain; charset=utf-8");
        r.body() = std::move(body);
        return r;
    }

    Response answer(const http::request<http::string_body>& request, const std::string& target) {
        if (request.method() != http::verb::get && request.method() != http::verb::head)
            return plain(http::status::method_not_allowed, "only GET\n");
        const std::string path = PathOf(target);
        if (path == "/state") {
            beast::error_code e;
            const auto peer = stream_.socket().remote_endpoint(e);
            // A peer whose address cannot be read counts as a remote one.
            if (e || !peer.address().is_loopback()) return plain(http::status::forbidden, "only from this machine\n");
            const int phone = PhoneNumber(QueryValue(target, "phone"));
            // A missing number (0) and an invalid one (-1) both fall below 1 and end here.
            if (phone < 1 || phone > server_->settings.phones) return plain(http::status::not_found, "no such phone\n");
            Response r{http::status::ok, 11};
            r.set(http::field::content_type, "application/json");
            std::lock_guard lock(server_->stateMutex);
            r.body() = server_->states[static_cast<std::size_t>(phone - 1)];
            return r;
        }
        // The 3D library comes from the machine's package, at one fixed address.
        const std::filesystem::path file = path == kThreeUrl ? std::filesystem::path(kThreeFile) : fileFor(path);
        if (file.empty()) {
            server_->say("http: refused the path " + Printable(path));
            return plain(http::status::not_found, "not found\n");
        }
        std::ifstream in(file, std::ios::binary);
        // fileFor() has already found its file to exist, so this mainly answers for the library,
        // whose fixed path is not checked before.
        if (!in) return plain(http::status::not_found, "not installed\n");
        std::ostringstream body;
        body << in.rdbuf();
        Response r{http::status::ok, 11};
        r.set(http::field::content_type, ContentType(file));
        r.body() = body.str();
        return r;
    }

    // The file of the page's folder that `path` names, or empty: nothing outside the
    // folder, nothing but plain names, no folder, nothing too big.
    std::filesystem::path fileFor(std::string path) const {
        if (path == "/") path = "/index.html";
        if (path.size() < 2 || path.size() > 200 || path[0] != '/') return {};
        // '%' is not in the set, so an escaped path is refused, not decoded.
        if (path.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-") !=
                std::string::npos ||
            path.find("..") != std::string::npos || path.find("//") != std::string::npos)
            return {};
        std::error_code error;
        // canonical() resolves symbolic links in both paths; without it, a link inside the folder
        // could lead out of it and still pass the comparison below.
        const auto root = std::filesystem::canonical(server_->settings.webDir, error);
        if (error) return {};
        // The leading slash has to go: joining an absolute path to root would replace root
        // altogether.
        const auto file = std::filesystem::canonical(root / path.substr(1), error);
        if (error || !std::filesystem::is_regular_file(file, error)) return {};
        // Compares part by part, not by characters: for the root /srv/web, /srv/web/app.js matches
        // to the root's end, while /srv/website/app.js stops at "website".
        const auto [end, _] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
        if (end != root.end()) return {};
        if (std::filesystem::file_size(file, error) > kMaxFileBytes || error) return {};
        return file;
    }

    WebServer::Impl* server_;
    beast::tcp_stream stream_;
    Counted counted_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
};

}  // namespace

// Takes one connection and then waits for the next, whatever became of this one; the chain ends
// when the acceptor is closed.
void WebServer::Impl::accept() {
    acceptor.async_accept([self = this](beast::error_code e, tcp::socket socket) {
        if (e == asio::error::operation_aborted || !self->acceptor.is_open()) return;
        if (!e) {
            // Both kinds of session count, so open tabs use up the same allowance as page
            // requests.
            if (self->connections >= self->settings.maxConnections) {
                self->say("http: refused a connection past " + std::to_string(self->settings.maxConnections));
                socket.close(e);
            } else {
                std::make_shared<HttpSession>(self, std::move(socket))->read();
            }
        }
        self->accept();
    });
}

WebServer::WebServer(WebServerSettings settings, LogLine log)
      : impl_(std::make_unique<Impl>(std::move(settings), std::move(log))) {}

WebServer::~WebServer() { stop(); }

// Returns the error as text, or nothing on success. Each step runs only if the one before it
// succeeded, so e keeps the first failure.
std::optional<std::string> WebServer::start() {
    beast::error_code e;
    const auto address = asio::ip::make_address(impl_->settings.host, e);
    if (e) return "bad address " + impl_->settings.host;
    const tcp::endpoint at{address, impl_->settings.port};
    impl_->acceptor.open(at.protocol(), e);
    if (!e) impl_->acceptor.set_option(asio::socket_base::reuse_address(true), e);
    if (!e) impl_->acceptor.bind(at, e);
    if (!e) impl_->acceptor.listen(asio::socket_base::max_listen_connections, e);
    if (e) return impl_->settings.host + ":" + std::to_string(impl_->settings.port) + ": " + e.message();
    // With port 0 the system picks a free one, so the number is read back from the socket.
    impl_->boundPort = impl_->acceptor.local_endpoint().port();
    // Must come before run(), which returns at once when the context has no work.
    impl_->accept();
    impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
    return std::nullopt;
}

std::uint16_t WebServer::port() const { return impl_->boundPort; }

std::vector<Inbound> WebServer::takeInbound() { return impl_->inbox.takeAll(); }

// Touches no session on the caller's thread. The tab number drops a view made for a tab that has
// since left or been replaced.
void WebServer::sendView(int phone, std::uint64_t tab, std::string text) {
    auto shared = std::make_shared<const std::string>(std::move(text));
    asio::post(impl_->io, [impl = impl_.get(), phone, tab, shared] {
        auto it = impl->tabs.find(phone);
        if (it == impl->tabs.end()) return;
        if (auto session = it->second.lock(); session && session->tab() == tab) session->send(shared);
    });
}

void WebServer::setState(int phone, std::string json) {
    if (phone < 1 || phone > impl_->settings.phones) return;
    std::lock_guard lock(impl_->stateMutex);
    impl_->states[static_cast<std::size_t>(phone - 1)] = std::move(json);
}

// Does nothing if the server never started or has already stopped, so the destructor may follow an
// explicit call. It must not run on the I/O thread, which cannot join itself.
void WebServer::stop() {
    if (!impl_->thread.joinable()) return;
    asio::post(impl_->io, [impl = impl_.get()] {
        beast::error_code e;
        impl->acceptor.close(e);
        for (auto& [phone, tab] : impl->tabs)
            if (auto session = tab.lock()) session->close();
    });
    // The tabs get a moment to hear the close.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Makes run() return even if some sessions have not finished closing; their handlers are
    // destroyed later with the context.
    impl_->io.stop();
    impl_->thread.join();
}

}  // namespace bridge
