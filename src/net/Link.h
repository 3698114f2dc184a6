#pragma once
// One end of a connection between a phone and the room service. Messages go
// across as whole encoded messages; what carries them is the link's business.

#include <memory>
#include <utility>
#include <vector>

#include "net/WireCodec.h"

namespace net {

class Link {
public:
    virtual ~Link() = default;
    virtual void send(Bytes message) = 0;
    // Everything that arrived since the last call, in order.
    virtual std::vector<Bytes> receive() = 0;
    virtual bool open() const = 0;
    virtual void close() = 0;
};

// Two ends over shared queues, for phones and a service in one process.
std::pair<std::shared_ptr<Link>, std::shared_ptr<Link>> makeInProcessLinks();

}  // namespace net
