#pragma once
// A phone's end of its connection to the room service that keeps a copy of every
// remote call the phone sends, decoded from the bytes that go on the wire: what a
// test of the sender checks, whatever code builds the call.

#include <memory>
#include <vector>

#include "net/Link.h"
#include "net/Messages.h"

namespace garagem_test {

using ChamadasEnviadas = std::vector<net::msg::Rpc>;

class LinkGravado final : public net::Link {
public:
    LinkGravado(std::shared_ptr<net::Link> inner, std::shared_ptr<ChamadasEnviadas> enviadas)
        : inner_(std::move(inner)), enviadas_(std::move(enviadas)) {}

    void send(net::Bytes message) override;
    std::vector<net::Bytes> receive() override { return inner_->receive(); }
    bool open() const override { return inner_->open(); }
    void close() override { inner_->close(); }

private:
    std::shared_ptr<net::Link> inner_;
    std::shared_ptr<ChamadasEnviadas> enviadas_;
};

}  // namespace garagem_test
