/*
 * Checks how net::HoldingLink hands on what the service sends while a phone loads a room's scene.
 * It wraps the phone's end of an in-process pair, the test writes to the other end, and a bool
 * read through the link's predicate stands for the loading. A RoomJoined closes the batch it
 * arrives in; what follows is kept back for as long as the predicate answers true. Batches are
 * compared as lists of labels, so order counts as well as content.
 */
#include "net/HoldingLink.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using net::Bytes;

Bytes Codificado(const net::Message& m) { return *net::encode(m); }

// Bytes that do not decode become "?" and kinds not named here "other", as Welcome does below. A
// state's label carries its view, slot and time, which tells the states of one stream apart.
std::vector<std::string> Tipos(const std::vector<Bytes>& recebidas) {
    std::vector<std::string> tipos;
    for (const Bytes& b : recebidas) {
        net::Decoded d = net::decode(b);
        if (!d.message) tipos.push_back("?");
        else if (std::holds_alternative<net::msg::RoomJoined>(*d.message)) tipos.push_back("joined");
        else if (std::holds_alternative<net::msg::Instantiated>(*d.message)) tipos.push_back("instantiated");
        else if (std::holds_alternative<net::msg::RpcArrived>(*d.message)) tipos.push_back("rpc");
        else if (auto* s = std::get_if<net::msg::StateArrived>(&*d.message))
            tipos.push_back("state " + std::to_string(s->viewId) + "/" + std::to_string(s->slot) + " at " +
                            std::to_string(s->time));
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
    // Asked twice, because an empty answer must neither let go of the held messages nor drop them.
    EXPECT_TRUE(link.receive().empty());
    EXPECT_TRUE(link.receive().empty());

    servico->close();
    EXPECT_TRUE(link.open()) << "held messages still have to go out";
    carregando = false;
    // One call was sent before the loading began and one during it; both come out behind the
    // creation.
    EXPECT_EQ(Tipos(link.receive()), (std::vector<std::string>{"instantiated", "rpc", "rpc"}));
    EXPECT_FALSE(link.open());
}

TEST(HoldingLinkTest, AHeldStateGivesWayToANewerOneOfItsStream) {
    auto [telefone, servico] = net::makeInProcessLinks();
    bool carregando = true;
    net::HoldingLink link(telefone, [&] { return carregando; });
    auto estado = [](std::int32_t view, std::uint8_t slot, std::int32_t time) {
        return Codificado(net::msg::StateArrived{view, slot, time, {1.0f}});
    };
    servico->send(Codificado(net::msg::RoomJoined{}));
    // The join comes out though the predicate is already true; the holding starts behind it.
    EXPECT_EQ(Tipos(link.receive()), (std::vector<std::string>{"joined"}));
    for (const net::Bytes& b : {Codificado(net::msg::Instantiated{}), estado(1001, 0, 10), estado(1001, 1, 10),
                                estado(2001, 0, 10), Codificado(net::msg::RpcArrived{}), estado(1001, 0, 20)})
        servico->send(b);
    EXPECT_TRUE(link.receive().empty());
    // A stream is a view and slot together: 1001/0 goes from 10 to 20 to 30, while 1001/1 keeps
    // its 10.
    servico->send(estado(1001, 0, 30));
    servico->send(estado(2001, 0, 30));
    EXPECT_TRUE(link.receive().empty());
    carregando = false;
    // Each stream's latest, where its first held state came (before the call that may
    // hang its object under another); everything else as it came.
    EXPECT_EQ(Tipos(link.receive()), (std::vector<std::string>{"instantiated", "state 1001/0 at 30", "state 1001/1 at 10",
                                                               "state 2001/0 at 30", "rpc"}));
    servico->send(estado(1001, 0, 40));
    EXPECT_EQ(Tipos(link.receive()), (std::vector<std::string>{"state 1001/0 at 40"})) << "nothing held, nothing lost";
}

// With the predicate false throughout, the join still ends its batch, and the call comes with the
// next receive().
TEST(HoldingLinkTest, AJoinThatLoadsNoSceneHoldsNothing) {
    auto [telefone, servico] = net::makeInProcessLinks();
    net::HoldingLink link(telefone, [] { return false; });
    servico->send(Codificado(net::msg::RoomJoined{}));
    servico->send(Codificado(net::msg::RpcArrived{}));
    EXPECT_EQ(Tipos(link.receive()), (std::vector<std::string>{"joined"}));
    EXPECT_EQ(Tipos(link.receive()), (std::vector<std::string>{"rpc"}));
}

}  // namespace
