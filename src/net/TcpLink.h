#pragma once
// A link over a TCP stream: each message goes as a length-prefixed frame, read
// back through the bounded frame reader. What arrives waits on the link until
// the main thread takes it; nothing of the game runs on a socket thread.

#include <cstdint>
#include <memory>
#include <string>

#include "net/Link.h"
#include "net/TcpContext.h"

namespace net {

class TcpConnection;

class TcpLink final : public Link {
public:
    // Connects in the background; the link is open while it tries, and what is sent
    // meanwhile goes out once connected. `route` names the service wanted ("room", "chat").
    static std::shared_ptr<TcpLink> connect(TcpContext& context, const std::string& host, std::uint16_t port,
                                            const std::string& route, TcpSettings settings = {});

    TcpLink(std::shared_ptr<TcpContext::Shared> context, std::shared_ptr<TcpConnection> connection);
    ~TcpLink() override;

    void send(Bytes message) override;
    void sendShared(SharedBytes message) override;
    // On a server's side, at most TcpSettings::receiveAtMost at a time; the link
    // rings again while more waits.
    std::vector<Bytes> receive() override;
    bool open() const override;
    void close() override;
    bool watch(std::shared_ptr<Doorbell> bell, int number) override;
    void adoptTiming(std::chrono::milliseconds keepAlive, std::chrono::milliseconds deadAfter) override;

    // Why the link is closed; empty while it is open.
    std::string closeReason() const;

private:
    std::shared_ptr<TcpContext::Shared> context_;
    std::shared_ptr<TcpConnection> connection_;
};

}  // namespace net
