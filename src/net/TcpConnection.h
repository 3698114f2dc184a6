#pragma once
// Inside the TCP transport: one socket, read and written on its own strand. The
// main thread only queues what goes out and takes what came in; the rest of the
// connection's state belongs to the strand.

#include <array>
#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/Link.h"
#include "net/TcpShared.h"
#include "net/WireCodec.h"

namespace net {

// What a connection a server accepted gets from that server.
struct TcpServerSide {
    // Gives the connection's place in the server's counts back; called once, when the socket closes.
    std::function<void()> release;
    // While it reads true, receive() hands out nothing: a stop is not held up by
    // what is still to be read. It outlives the server's links.
    const std::atomic<bool>* stopping = nullptr;
};

class TcpConnection : public std::enable_shared_from_this<TcpConnection> {
public:
    using Clock = std::chrono::steady_clock;

    // With `server`, the first frame names the service the peer wants, the peer must
    // greet in time and its inbox is bounded; without, it is a phone's own link.
    TcpConnection(TcpContext::Shared& context, asio::ip::tcp::socket socket, std::string peer, TcpSettings settings,
                  std::optional<TcpServerSide> server = std::nullopt);
    ~TcpConnection();

    // Strand side.
    void start();
    void connect(const std::string& host, std::uint16_t port);

    // Main thread side.
    void send(SharedBytes message);
    std::vector<Bytes> receive();
    bool open() const;
    void close();
    std::string reason() const;
    const std::string& peer() const { return peer_; }
    std::optional<std::string> route() const;
    // Closes it at once, with a log line: the service it asked for does not exist.
    void refuse(const std::string& why);
    // Rings `bell` with `number` when messages arrive or the connection ends.
    void watch(std::shared_ptr<Doorbell> bell, int number);
    // From now on, keep-alives this often and silence judged after this long.
    void adoptTiming(std::chrono::milliseconds keepAlive, std::chrono::milliseconds deadAfter);

private:
    // A frame waiting to go out: its header, and the message that other recipients may share.
    struct Outgoing {
        FrameHeader header;
        SharedBytes body;  // none for a heartbeat
        std::size_t size() const { return header.size() + (body ? body->size() : 0); }
    };

    void beginRunning();
    void readMore();
    void onRead(const asio::error_code& error, std::span<const std::uint8_t> bytes);
    void writeMore();
    void tick();
    void queue(Outgoing frame);
    void ring();
    // Strand side: reads again once receive() has taken the inbox below half its bound.
    void resume();
    void release();
    // The peer is gone or broken: nothing more is read or written.
    void end(const std::string& why, engine::LogLevel level);
    void finish();

    TcpContext::Shared& context_;
    asio::strand<asio::io_context::executor_type> strand_;
    asio::ip::tcp::socket socket_;
    asio::steady_timer timer_;
    TcpSettings settings_;
    const bool serverSide_;
    std::function<void()> release_;
    const std::atomic<bool>* stopping_ = nullptr;
    const std::string peer_;

    // Strand only.
    FrameReader reader_;
    std::deque<Outgoing> outbox_;
    // What the write under way holds: small frames copied in one run, large messages kept.
    Bytes staged_;
    std::vector<SharedBytes> inFlight_;
    std::size_t inFlightBytes_ = 0;
    bool writing_ = false;
    bool running_ = false;
    bool connecting_ = false;
    bool closing_ = false;
    bool finished_ = false;
    bool expectRoute_ = false;
    bool greeted_ = false;
    Clock::time_point lastHeard_, lastSent_, closingSince_, startedAt_;
    // Bytes fed to the reader and bytes of the frames it gave back: a difference is a frame under way...
    std::uint64_t fedBytes_ = 0, framedBytes_ = 0;
    // ...and this is when its first byte came.
    std::optional<Clock::time_point> frameSince_;

    // Shared with the main thread.
    std::mutex sendMutex_;
    std::vector<Outgoing> sending_;
    bool handOverPosted_ = false;
    std::atomic<std::size_t> queued_{0};
    std::atomic<bool> closeRequested_{false};
    std::atomic<bool> broken_{false};
    mutable std::mutex mutex_;
    std::deque<Bytes> inbox_;
    std::size_t inboxBytes_ = 0;
    // The inbox passed its bound: the socket is not read until receive() resumes it.
    bool paused_ = false;
    bool ended_ = false;
    std::string reason_;
    std::optional<std::string> route_;
    std::shared_ptr<Doorbell> bell_;
    int bellNumber_ = 0;
};

}  // namespace net
