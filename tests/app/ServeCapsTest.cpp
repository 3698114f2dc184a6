// The caps of a real `garagem serve` taken together: a room whose players all fill
// their shares of its buffer still gives a late joiner the whole of it, without
// cutting that joiner off for falling behind.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "WirePeer.h"
#include "net/RoomService.h"

namespace {

using namespace std::chrono_literals;
using garagem_test::Served;
using garagem_test::WirePeer;

constexpr int kChamadasPorJogador = 250;

TEST(ServeCapsTest, ALateJoinerGetsEveryPlayersFullShareWithoutBeingCutOff) {
    Served served;
    ASSERT_NE(served.port, 0) << served.process.output();
    net::TcpContext context;
    // Nine players, each with a view and calls that fill its share to the brim.
    const std::string carga(4000, 'x');
    std::vector<std::unique_ptr<WirePeer>> jogadores;
    std::vector<std::int32_t> actores;
    for (int i = 0; i < net::RoomService::kMaxPlayers - 1; ++i) {
        auto& j = *jogadores.emplace_back(std::make_unique<WirePeer>(context, served.port));
        ASSERT_TRUE(j.greet("jogador" + std::to_string(i)));
        if (i == 0) j.send(net::msg::CreateRoom{"sala", net::RoomService::kMaxPlayers, true, true, {}, {}});
        else j.send(net::msg::JoinRoom{"sala"});
        const auto entrou = j.await<net::msg::RoomJoined>();
        ASSERT_TRUE(entrou) << i;
        const std::int32_t view = entrou->firstViewId;
        actores.push_back(entrou->localActor);
        j.send(net::msg::Instantiate{view, "Teste/caixa", {}, {}, 0});
        for (int k = 0; k < kChamadasPorJogador; ++k)
            j.send(net::msg::Rpc{view, net::RpcTarget::AllBuffered, "Carga", {net::NetValue(carga)}, {}, {}});
    }
    // The room has taken every call once each has come back to its sender.
    for (std::size_t i = 0; i < jogadores.size(); ++i)
        for (int k = 0; k < kChamadasPorJogador; ++k)
            ASSERT_TRUE(jogadores[i]->await<net::msg::RpcArrived>(
                [&](const net::msg::RpcArrived& m) { return m.sender == actores[i]; }, 10s))
                << "player " << i << ", call " << k;
    WirePeer tarde(context, served.port);
    ASSERT_TRUE(tarde.greet("tarde"));
    tarde.send(net::msg::JoinRoom{"sala"});
    ASSERT_TRUE(tarde.await<net::msg::RoomStateSent>(nullptr, 20s)) << "cut off on the way in";
    std::size_t chamadas = 0;
    for (const net::Message& m : tarde.got) chamadas += std::holds_alternative<net::msg::RpcArrived>(m);
    EXPECT_EQ(chamadas, std::size_t{kChamadasPorJogador} * jogadores.size());
    EXPECT_TRUE(tarde.link().open());
}

}  // namespace
