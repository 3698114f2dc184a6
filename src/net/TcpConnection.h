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

class TcpConnection : public std::enable_shared_from_this<TcpConnection> {
public:
    using Clock = std::chrono::steady_clock;

    // `live` counts the server's connections until their sockets close; `expectRoute`
    // takes the first frame as the name of the service the peer wants.
    TcpConnection(TcpContext::Shared& context, asio::ip::tcp::socket socket, std::string peer, TcpSettings settings,
                  std::shared_ptr<std::atomic<std::size_t>> live = nullptr, bool expectRoute = false);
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
    // The peer is gone or broken: nothing more is read or written.
    void end(const std::string& why, engine::LogLevel level);
    void finish();

    TcpContext::Shared& context_;
    asio::strand<asio::io_context::executor_type> strand_;
    asio::ip::tcp::socket socket_;
    asio::steady_timer timer_;
    TcpSettings settings_;
    std::shared_ptr<std::atomic<std::size_t>> live_;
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
    Clock::time_point lastHeard_, lastSent_, closingSince_;

    // Shared with the main thread.
    std::mutex sendMutex_;
    std::vector<Outgoing> sending_;
    bool handOverPosted_ = false;
    std::atomic<std::size_t> queued_{0};
    std::atomic<bool> closeRequested_{false};
    std::atomic<bool> broken_{false};
    mutable std::mutex mutex_;
    std::deque<Bytes> inbox_;
    bool ended_ = false;
    std::string reason_;
    std::optional<std::string> route_;
    std::shared_ptr<Doorbell> bell_;
    int bellNumber_ = 0;
};

}  // namespace net
