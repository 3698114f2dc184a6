/*
 * Carries whole messages over one TCP socket, each behind a header, and tells its owner through a
 * doorbell when something arrived or the link ended. Socket, timer and outbox_ are used on strand_
 * alone, while the inbox, reason and route cross to the owner's thread under mutex_. Going out,
 * send() hands batches to the strand, queue() counts them against the limit and writeMore()
 * gathers them into one write at a time. Coming in, readMore() and onRead() fill the inbox that
 * receive() empties. The handlers hold shared_from_this(), so a shared pointer must own the
 * connection before start() or connect().
 */
#include "net/TcpConnection.h"

#include <algorithm>
#include <span>

namespace net {

namespace {

// What one write gathers at most: the pieces of one system call, and the bytes
// of small frames copied into one run (a copy costs less than a piece).
constexpr std::size_t kPiecesPerWrite = 64;
constexpr std::size_t kStagedBytes = 64 * 1024;
// The limit is inclusive: a body of 1024 bytes is copied, one of 1025 goes out as its own piece,
// though its header is still copied into the run.
constexpr std::size_t kCopiedAtMost = 1024;
// What one read takes at most.
constexpr std::size_t kReadBytes = 64 * 1024;
// How long a closing side waits for the peer to take what it was sent.
constexpr std::chrono::milliseconds kLinger{2000};
// The timer's shortest period, whatever the settings say.
constexpr std::chrono::milliseconds kShortestTick{10};
constexpr std::size_t kFrameHeaderBytes = std::tuple_size_v<FrameHeader>;

}  // namespace

// A given `server` makes this the accepting side: the first message that is not empty is taken as
// the route, the inbox is bounded, and the greeting and each frame have a time limit. The timer is
// built on the context rather than the strand, so its handlers must be bound to strand_.
TcpConnection::TcpConnection(TcpContext::Shared& context, asio::ip::tcp::socket socket, std::string peer,
                             TcpSettings settings, std::optional<TcpServerSide> server)
    : context_(context),
      strand_(asio::make_strand(context.io)),
      socket_(std::move(socket)),
      timer_(context.io),
      settings_(settings),
      serverSide_(server.has_value()),
      release_(server ? std::move(server->release) : nullptr),
      stopping_(server ? server->stopping : nullptr),
      peer_(std::move(peer)),
      expectRoute_(serverSide_) {
    lastHeard_ = lastSent_ = startedAt_ = Clock::now();
}

// Covers a connection that is destroyed without having reached finish().
TcpConnection::~TcpConnection() { release(); }

void TcpConnection::release() {
    if (!release_) return;
    // Moved out and nulled before the call, so the callback runs once at most, even though both
    // finish() and the destructor come here.
    auto give = std::move(release_);
    release_ = nullptr;
    give();
}

void TcpConnection::start() {
    asio::post(strand_, [self = shared_from_this()] { self->beginRunning(); });
}

void TcpConnection::connect(const std::string& host, std::uint16_t port) {
    asio::post(strand_, [self = shared_from_this(), host, port] {
        // The handler holds the resolver, since destroying it would cancel the lookup.
        auto resolver = std::make_shared<asio::ip::tcp::resolver>(self->context_.io);
        self->connecting_ = true;
        self->lastHeard_ = Clock::now();
        // The timer runs from here, so deadAfter bounds the lookup and the connecting too. When
        // beginRunning() calls tick() again, setting the new expiry cancels this wait, and only
        // one chain of ticks goes on.
        self->tick();
        resolver->async_resolve(
            host, std::to_string(port),
            asio::bind_executor(self->strand_, [self, resolver](const asio::error_code& error,
                                                                 const asio::ip::tcp::resolver::results_type& found) {
                // The timer or refuse() may have ended the connection during the lookup; going on
                // would open the closed socket again.
                if (self->finished_) return;
                if (error) return self->end("cannot find " + self->peer_ + ": " + error.message(), engine::LogLevel::Warning);
                asio::async_connect(self->socket_, found,
                                    asio::bind_executor(self->strand_, [self](const asio::error_code& e,
                                                                              const asio::ip::tcp::endpoint&) {
                                        self->connecting_ = false;
                                        if (self->finished_) return;
                                        if (e) return self->end("cannot connect to " + self->peer_ + ": " + e.message(),
                                                                engine::LogLevel::Warning);
                                        self->beginRunning();
                                    }));
            }));
    });
}

void TcpConnection::beginRunning() {
    if (finished_) return;
    // Until this is set writeMore() does nothing, so what was sent while connecting waits in
    // outbox_ for the call at the end of this method.
    running_ = true;
    asio::error_code ignored;
    // Small messages go at once rather than waiting to fill a segment.
    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
    socket_.set_option(asio::socket_base::keep_alive(true), ignored);
    // readMore() reads directly on the socket thread; a blocking socket could hold up every other
    // connection on that thread.
    socket_.non_blocking(true, ignored);
    lastHeard_ = lastSent_ = startedAt_ = Clock::now();
    readMore();
    tick();
    writeMore();
}

void TcpConnection::send(SharedBytes message) {
    if (closeRequested_ || broken_) return;
    // Braces evaluate from left to right, so the size is read before the pointer is moved away.
    Outgoing out{frameHeader(message->size()), std::move(message)};
    // Counted from here until the bytes are written or dropped, so the limit also sees frames the
    // strand has not picked up yet. Each path that drops a frame must subtract its size again.
    queued_ += out.size();
    // One hand-over to the strand carries every message sent until it runs.
    std::lock_guard lock(sendMutex_);
    sending_.push_back(std::move(out));
    if (handOverPosted_) return;
    handOverPosted_ = true;
    asio::post(strand_, [self = shared_from_this()] {
        std::vector<Outgoing> batch;
        {
            std::lock_guard lock(self->sendMutex_);
            // The swap and the cleared flag share one lock: a message sent before it is in this
            // batch, and one sent after it posts a new hand-over, so none is left lying.
            batch.swap(self->sending_);
            self->handOverPosted_ = false;
        }
        for (Outgoing& o : batch) self->queue(std::move(o));
        self->writeMore();
    });
}

void TcpConnection::queue(Outgoing frame) {
    if (finished_ || closing_) {
        queued_ -= frame.size();
        return;
    }
    outbox_.push_back(std::move(frame));
    if (queued_ > settings_.maxQueuedBytes)
        return end("it does not read: " + std::to_string(queued_.load()) + " bytes wait to go out, over the " +
                       std::to_string(settings_.maxQueuedBytes) + " allowed",
                   engine::LogLevel::Warning);
}

void TcpConnection::writeMore() {
    // Two writes at once would mix their bytes on the socket. The completion handler calls this
    // again for whatever was queued meanwhile.
    if (!running_ || writing_ || finished_) return;
    if (outbox_.empty()) {
        if (closing_) {
            // Everything went out: say so, and wait for the peer to close its side.
            asio::error_code ignored;
            socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
        }
        return;
    }
    // First what this write takes: as many frames as its pieces and its run of
    // copies hold. The run gets its room at once, since the pieces point into it.
    std::size_t frames = 0, copiedBytes = 0, large = 0;
    for (const Outgoing& o : outbox_) {
        const std::size_t body = o.body ? o.body->size() : 0;
        const bool copied = body <= kCopiedAtMost;
        const std::size_t adds = o.header.size() + (copied ? body : 0);
        // Each large message takes a piece and may end a run; one more run ends the write.
        const std::size_t needed = 2 * (large + (copied ? 0 : 1)) + 1;
        // With 31 large bodies the write needs up to 2 * 31 + 1 = 63 pieces; a 32nd would make it
        // 65, over the 64 allowed, and waits for the next write. The first frame is taken without
        // this check, so the queue always moves.
        if (frames > 0 && (copiedBytes + adds > kStagedBytes || needed > kPiecesPerWrite)) break;
        ++frames;
        copiedBytes += adds;
        large += copied ? 0 : 1;
    }
    staged_.clear();
    staged_.reserve(copiedBytes);
    std::vector<asio::const_buffer> pieces;
    std::size_t runStart = 0;
    // Turns what was copied since the last run into one piece. Two small frames, a large one and a
    // small one give three pieces: both small frames with the large one's header, the large body,
    // then the last small frame.
    const auto endRun = [&] {
        if (staged_.size() > runStart) pieces.push_back(asio::buffer(staged_.data() + runStart, staged_.size() - runStart));
        runStart = staged_.size();
    };
    for (std::size_t i = 0; i < frames; ++i) {
        Outgoing& next = outbox_.front();
        const std::size_t body = next.body ? next.body->size() : 0;
        staged_.insert(staged_.end(), next.header.begin(), next.header.end());
        if (body <= kCopiedAtMost) {
            if (body) staged_.insert(staged_.end(), next.body->begin(), next.body->end());
        } else {
            endRun();
            pieces.push_back(asio::buffer(*next.body));
            // The piece only points at the body; without this hold, popping the frame could free
            // the bytes while they are being written.
            inFlight_.push_back(std::move(next.body));
        }
        inFlightBytes_ += next.header.size() + body;
        outbox_.pop_front();
    }
    endRun();
    writing_ = true;
    // The list of pieces is copied by the call, but the bytes are not: staged_ and inFlight_ must
    // stay untouched until the handler runs.
    asio::async_write(socket_, pieces,
                      asio::bind_executor(strand_, [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                          self->writing_ = false;
                          // Done even when the connection has finished, because finish() subtracts
                          // only what is still in outbox_.
                          self->queued_ -= self->inFlightBytes_;
                          self->inFlightBytes_ = 0;
                          self->inFlight_.clear();
                          // An idle connection keeps no room for copies.
                          if (self->outbox_.empty()) self->staged_ = Bytes();
                          if (self->finished_) return;
                          if (error) return self->end(error.message(), engine::LogLevel::Info);
                          self->lastSent_ = Clock::now();
                          self->writeMore();
                      }));
}

// An idle connection holds no read buffer: it waits until the socket is readable
// and then reads into the socket thread's own.
void TcpConnection::readMore() {
    socket_.async_wait(asio::socket_base::wait_read,
                       asio::bind_executor(strand_, [self = shared_from_this()](const asio::error_code& error) {
                           if (self->finished_) return;
                           if (error) return self->onRead(error, {});
                           // Shared by all connections this thread serves, so onRead() must be
                           // done with the bytes before it returns.
                           thread_local std::array<std::uint8_t, kReadBytes> buffer;
                           asio::error_code readError;
                           const std::size_t bytes = self->socket_.read_some(asio::buffer(buffer), readError);
                           // A socket can be reported readable and still have nothing to read;
                           // that means waiting again, not an error.
                           if (readError == asio::error::would_block || readError == asio::error::try_again)
                               return self->readMore();
                           self->onRead(readError, {buffer.data(), bytes});
                       }));
}

void TcpConnection::onRead(const asio::error_code& error, std::span<const std::uint8_t> bytes) {
    if (finished_) return;
    if (error) {
        // The peer closing its side is what a closing connection waits for, so it finishes without
        // a log line.
        if (closing_) return finish();
        return end(error == asio::error::eof ? "closed by the peer" : error.message(), engine::LogLevel::Info);
    }
    lastHeard_ = Clock::now();
    // Once this side closes, what still comes is only waited out.
    if (closing_) return readMore();
    // A bad frame does not end the connection yet: the whole messages before it are delivered
    // first, and the result is looked at after that.
    const bool sound = reader_.feed(bytes);
    fedBytes_ += bytes.size();
    std::vector<Bytes> got;
    std::size_t gotBytes = 0;
    std::optional<std::string> route;
    bool framed = false;
    while (auto message = reader_.next()) {
        framed = true;
        // Both totals are equal when no part of a frame is left over. With 130 bytes fed and 100
        // framed, 30 bytes of the next frame are waiting and its clock runs; it starts anew when a
        // frame was completed in this read, since the remainder began later.
        framedBytes_ += kFrameHeaderBytes + message->size();
        if (message->empty()) continue;  // a heartbeat
        if (expectRoute_) {
            expectRoute_ = false;
            route.emplace(message->begin(), message->end());
            continue;
        }
        // Neither a heartbeat nor the route gets here, so a peer that sends only those still runs
        // into greetWithin.
        greeted_ = true;
        gotBytes += message->size();
        got.push_back(std::move(*message));
    }
    // The clock of a frame starts with its first byte, not with the connection.
    if (fedBytes_ == framedBytes_) frameSince_.reset();
    else if (framed || !frameSince_) frameSince_ = lastHeard_;
    bool pause = false;
    if (!got.empty() || route) {
        {
            std::lock_guard lock(mutex_);
            for (Bytes& b : got) inbox_.push_back(std::move(b));
            inboxBytes_ += gotBytes;
            if (route) route_ = std::move(route);
            // A peer that sends faster than the service takes waits in its own socket
            // buffers, not in this process's memory.
            pause = paused_ = serverSide_ && (inbox_.size() >= settings_.maxInboxMessages ||
                                              inboxBytes_ >= settings_.maxInboxBytes);
        }
        // Rung after the lock is let go, since ring() takes mutex_ itself.
        ring();
        context_.notify();
    }
    if (!sound)
        return end("it sent a frame over the " + std::to_string(WireLimits::kMaxMessageBytes) + " bytes allowed",
                   engine::LogLevel::Warning);
    // While paused no read is outstanding; the next one starts from resume(), once receive() has
    // made room.
    if (!pause) readMore();
}

void TcpConnection::resume() {
    if (finished_) return;
    // It was not read, so it was not silent: the clocks start again from here.
    lastHeard_ = Clock::now();
    if (frameSince_) frameSince_ = lastHeard_;
    readMore();
}

void TcpConnection::tick() {
    // A limit is noticed up to one period late, so the period is no longer than the shortest of
    // these. A heartbeat of 5 s gives a tick every 2 s, one of 1 ms a tick every 10 ms.
    auto every = std::min(settings_.heartbeat, kLinger);
    if (serverSide_) every = std::min({every, settings_.greetWithin, settings_.frameWithin});
    timer_.expires_after(std::max(every, kShortestTick));
    timer_.async_wait(asio::bind_executor(strand_, [self = shared_from_this()](const asio::error_code& error) {
        if (error || self->finished_) return;
        const auto now = Clock::now();
        bool paused = false;
        {
            std::lock_guard lock(self->mutex_);
            paused = self->paused_;
        }
        const auto ms = [](Clock::duration d) {
            return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(d).count()) + " ms";
        };
        // While it is not read, on this side's account, none of the peer's clocks runs.
        const bool judged = !paused;
        // Once closing, only the linger time counts; silence and unfinished frames are no longer
        // judged.
        if (self->closing_) {
            if (now - self->closingSince_ >= kLinger) return self->finish();
        } else if (judged && self->serverSide_ && !self->greeted_ &&
                   now - self->startedAt_ >= self->settings_.greetWithin) {
            return self->end("it sent no first message within " + ms(self->settings_.greetWithin),
                             engine::LogLevel::Warning);
        } else if (judged && self->serverSide_ && self->frameSince_ &&
                   now - *self->frameSince_ >= self->settings_.frameWithin) {
            return self->end("a frame it began was not whole within " + ms(self->settings_.frameWithin),
                             engine::LogLevel::Warning);
        } else if (judged && now - self->lastHeard_ >= self->settings_.deadAfter) {
            return self->end("no sign of life for " + ms(now - self->lastHeard_), engine::LogLevel::Warning);
        } else if (self->running_ && !self->writing_ && self->outbox_.empty() &&
                   now - self->lastSent_ >= self->settings_.heartbeat) {
            Outgoing heartbeat{frameHeader(0), nullptr};
            // Counted by hand because it does not pass through send(), while the write's
            // completion subtracts it like any other frame.
            self->queued_ += heartbeat.size();
            self->queue(std::move(heartbeat));
            self->writeMore();
        }
        self->tick();
    }));
}

void TcpConnection::end(const std::string& why, engine::LogLevel level) {
    if (finished_) return;
    {
        std::lock_guard lock(mutex_);
        // The first reason stays: an error after close() does not replace "closed by this side".
        if (reason_.empty()) reason_ = why;
    }
    broken_ = true;
    context_.log(level, "connection " + peer_ + " closed: " + why);
    finish();
}

void TcpConnection::finish() {
    if (finished_) return;
    // Set before the socket is closed and the timer cancelled, since their waiting handlers then
    // run and must find the connection finished.
    finished_ = true;
    running_ = false;
    asio::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    timer_.cancel();
    for (const Outgoing& o : outbox_) queued_ -= o.size();
    outbox_.clear();
    // Comes before ended_ is set, so whoever sees the link ended through it finds the release
    // already made.
    release();
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
        if (reason_.empty()) reason_ = "closed";
    }
    ring();
    context_.notify();
}

void TcpConnection::ring() {
    std::shared_ptr<Doorbell> bell;
    int number = 0;
    {
        std::lock_guard lock(mutex_);
        // Copied under the lock and rung outside it, so what the bell sets off may call back into
        // this connection without a deadlock.
        bell = bell_;
        number = bellNumber_;
    }
    if (bell) bell->ring(number);
}

void TcpConnection::watch(std::shared_ptr<Doorbell> bell, int number) {
    std::lock_guard lock(mutex_);
    bell_ = std::move(bell);
    bellNumber_ = number;
}

std::vector<Bytes> TcpConnection::receive() {
    // While the service stops nothing is handed out; the messages stay in the inbox.
    if (stopping_ && stopping_->load()) return {};
    std::vector<Bytes> out;
    bool more = false, resumeReading = false;
    {
        std::lock_guard lock(mutex_);
        const std::size_t count = serverSide_ ? std::min(inbox_.size(), settings_.receiveAtMost) : inbox_.size();
        const auto last = inbox_.begin() + static_cast<std::ptrdiff_t>(count);
        out.assign(std::make_move_iterator(inbox_.begin()), std::make_move_iterator(last));
        inbox_.erase(inbox_.begin(), last);
        for (const Bytes& b : out) inboxBytes_ -= b.size();
        more = !inbox_.empty();
        // Reading resumes only when both counts are under half their limits. With a limit of 100
        // messages it pauses at 100 and resumes at 49, so it does not switch at every message.
        if (paused_ && 2 * inbox_.size() < settings_.maxInboxMessages && 2 * inboxBytes_ < settings_.maxInboxBytes) {
            paused_ = false;
            resumeReading = true;
        }
    }
    if (resumeReading) asio::post(strand_, [self = shared_from_this()] { self->resume(); });
    // What is left is due in the next pump, as if it had just arrived.
    if (more) {
        ring();
        context_.notify();
    }
    return out;
}

// What arrived before the end still counts: the link is open until it is taken.
bool TcpConnection::open() const {
    // After close() or refuse() the link counts as closed at once, even with messages still in the
    // inbox.
    if (closeRequested_) return false;
    std::lock_guard lock(mutex_);
    return !ended_ || !inbox_.empty();
}

void TcpConnection::close() {
    if (closeRequested_.exchange(true)) return;
    {
        std::lock_guard lock(mutex_);
        if (reason_.empty()) reason_ = "closed by this side";
    }
    // Posted after the hand-over of earlier messages, so what the same thread sent before close()
    // is queued before closing_ is set and still goes out.
    asio::post(strand_, [self = shared_from_this()] {
        if (self->finished_) return;
        self->closing_ = true;
        self->closingSince_ = Clock::now();
        // Still connecting: what was sent goes out first, if the socket comes up in time.
        if (!self->running_ && !self->connecting_) return self->finish();
        // With nothing queued this shuts down the sending side at once; otherwise the last write's
        // completion gets there. While connecting it does nothing, and beginRunning() calls it
        // later.
        self->writeMore();
    });
}

std::string TcpConnection::reason() const {
    std::lock_guard lock(mutex_);
    return reason_;
}

std::optional<std::string> TcpConnection::route() const {
    std::lock_guard lock(mutex_);
    return route_;
}

void TcpConnection::refuse(const std::string& why) {
    // Set at once, so send() drops messages and open() is false before the strand gets to it.
    // Unlike close(), this does not wait for queued frames to go out.
    closeRequested_ = true;
    asio::post(strand_, [self = shared_from_this(), why] { self->end(why, engine::LogLevel::Warning); });
}

void TcpConnection::adoptTiming(std::chrono::milliseconds keepAlive, std::chrono::milliseconds deadAfter) {
    // tick() reads these settings on the strand, so they are changed there. A timer already set
    // keeps its old period; the next one uses the new values.
    asio::post(strand_, [self = shared_from_this(), keepAlive, deadAfter] {
        self->settings_.heartbeat = keepAlive;
        self->settings_.deadAfter = deadAfter;
    });
}

}  // namespace net
