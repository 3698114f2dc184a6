#pragma once
// One end of a connection between a phone and the room service. Messages go
// across as whole encoded messages; what carries them is the link's business.

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "net/Doorbell.h"
#include "net/WireCodec.h"

namespace net {

// One encoded message that many recipients' links hold at once.
using SharedBytes = std::shared_ptr<const Bytes>;

class Link {
public:
    virtual ~Link() = default;
    // Sending on a closed link does nothing.
    virtual void send(Bytes message) = 0;
    // The same message as the other recipients'; a link that cannot keep it shared
    // copies it. No message (an empty pointer) sends nothing.
    virtual void sendShared(SharedBytes message) {
        if (message) send(Bytes(*message));
    }
    // What arrived since the last call, in order. A link may keep some of it for the
    // next call (a server's link hands out a bounded number at a time), and then rings
    // again while it waits.
    virtual std::vector<Bytes> receive() = 0;
    // The same into `into` (emptied first), whose room serves the next calls.
    virtual void receiveInto(std::vector<Bytes>& into) { into = receive(); }
    virtual bool open() const = 0;
    virtual void close() = 0;
    // The far end's keep-alive and silence timeout: a link that sends keep-alives and
    // judges silence keeps to them; others have nothing to change.
    virtual void adoptTiming(std::chrono::milliseconds /*keepAlive*/, std::chrono::milliseconds /*deadAfter*/) {}
    // Rings `bell` with `number` whenever receive() or open() may answer anew; false
    // when this link cannot, and has to be asked every time.
    virtual bool watch(std::shared_ptr<Doorbell> bell, int number) {
        (void)bell;
        (void)number;
        return false;
    }
};

// Two ends over shared queues, for phones and a service in one process.
std::pair<std::shared_ptr<Link>, std::shared_ptr<Link>> makeInProcessLinks();

}  // namespace net
