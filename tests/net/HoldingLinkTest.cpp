#include "net/HoldingLink.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using net::Bytes;

Bytes Codificado(const net::Message& m) { return *net::encode(m); }

std::vector<std::string> Tipos(const std::vector<Bytes>& recebidas) {
    std::vector<std::string> tipos;
    for (const Bytes& b : recebidas) {
        net::Decoded d = net::decode(b);
        if (!d.message) tipos.push_back("?");
        else if (std::holds_alternative<net::msg::RoomJoined>(*d.message)) tipos.push_back("joined");
        else if (std::holds_alternative<net::msg::Instantiated>(*d.message)) tipos.push_back("instantiated");
        else if (std::holds_alternative<net::msg::RpcArrived>(*d.message)) tipos.push_back("rpc");
        else tipos.push_back("other");
    }
    return tipos;
}

TEST(HoldingLinkTest, WhatFollowsAJoinWaitsInOrderUntilTheSceneIsUp) {
    auto [telefone, servico] = net::makeInProcessLinks();
    bool carregando = false;
    net::HoldingLink link(telefone, [&] { return carregando; });

    servico->send(Codificado(net::msg::Welcome{3}));
    servico->send(Codificado(net::msg::RoomJoined{}));
    servico->send(Codificado(net::msg::Instantiated{}));
    servico->send(Codificado(net::msg::RpcArrived{}));
    EXPECT_EQ(Tipos(link.receive()), (std::vector<std::string>{"other", "joined"})) << "the join ends the batch";

    carregando = true;  // the phone started loading the room's scene
    servico->send(Codificado(net::msg::RpcArrived{}));
    EXPECT_TRUE(link.receive().empty());
    EXPECT_TRUE(link.receive().empty());

    servico->close();
    EXPECT_TRUE(link.open()) << "held messages still have to go out";
    carregando = false;
    EXPECT_EQ(Tipos(link.receive()), (std::vector<std::string>{"instantiated", "rpc", "rpc"}));
    EXPECT_FALSE(link.open());
}

TEST(HoldingLinkTest, AJoinThatLoadsNoSceneHoldsNothing) {
    auto [telefone, servico] = net::makeInProcessLinks();
    net::HoldingLink link(telefone, [] { return false; });
    servico->send(Codificado(net::msg::RoomJoined{}));
    servico->send(Codificado(net::msg::RpcArrived{}));
    EXPECT_EQ(Tipos(link.receive()), (std::vector<std::string>{"joined"}));
    EXPECT_EQ(Tipos(link.receive()), (std::vector<std::string>{"rpc"}));
}

}  // namespace
