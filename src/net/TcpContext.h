#pragma once
// The socket threads of one process and what they hand to the main thread: the
// wake-up when something arrived, and the lines they want logged. Links and
// servers made on a context keep what they need of it alive.

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Log.h"

namespace net {

struct TcpSettings {
    // A peer whose unsent bytes pass this does not read: it is cut off, so that
    // the others are not held up.
    std::size_t maxQueuedBytes = 4 * 1024 * 1024;
    // An empty frame goes out when nothing else has for this long...
    std::chrono::milliseconds heartbeat{1000};
    // ...and a peer not heard from for this long is taken for dead.
    std::chrono::milliseconds deadAfter{10000};

    // On a server's side only. A connection that has not named its service and sent
    // it a first message by then is closed: keep-alives alone hold no place.
    std::chrono::milliseconds greetWithin{5000};
    // A frame begun must be whole by then, however slowly its bytes trickle in.
    std::chrono::milliseconds frameWithin{10000};
    // What waits for the main thread: past either count the socket is not read
    // until receive() has taken it below half.
    std::size_t maxInboxMessages = 4096;
    std::size_t maxInboxBytes = 1024 * 1024;
    // What one receive() hands out; the rest waits for the next, so that one busy
    // peer takes no more of a pump than the others.
    std::size_t receiveAtMost = 256;
};

class TcpContext {
public:
    explicit TcpContext(unsigned threads = 1);
    ~TcpContext();
    TcpContext(const TcpContext&) = delete;
    TcpContext& operator=(const TcpContext&) = delete;

    // Returns once a socket thread has received something or logged a line since
    // the last call, or when the timeout has passed.
    void waitForActivity(std::chrono::microseconds timeout);
    // What the socket threads logged since the last call, oldest first.
    std::vector<engine::LogLine> takeLogLines();

    struct Shared;
    const std::shared_ptr<Shared>& shared() const { return shared_; }

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace net
