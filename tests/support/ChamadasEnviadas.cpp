/*
 * Forwards every message to the inner link, recording it first only when it decodes to a remote
 * call.
 */
#include "support/ChamadasEnviadas.h"

#include "net/WireCodec.h"

namespace garagem_test {

void LinkGravado::send(net::Bytes message) {
    net::Decoded d = net::decode(message);
    if (d.message)
        if (const auto* rpc = std::get_if<net::msg::Rpc>(&*d.message)) enviadas_->push_back(*rpc);
    inner_->send(std::move(message));
}

}  // namespace garagem_test
