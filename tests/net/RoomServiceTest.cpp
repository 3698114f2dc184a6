/*
 * Runs the room service with several phones in one process, each phone with its own world and
 * NetworkClient, and checks who gets which call, object and room event. Nothing moves by itself: a
 * request leaves with the sender's tick, the service handles it in pump(), and the phones act on
 * the result in their next tick. Tests therefore have to run frames between a step and its check.
 * Arriving calls and events are written down as strings, so both content and order can be
 * compared.
 */
#include "net/RoomService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"
#include "support/FonesNoServico.h"

namespace {

using net::NetValue;
using net::RpcTarget;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A networked object that writes down the calls it receives; an entry takes only its own argument types.
struct Marcador : engine::Component {
    // Holds accepted calls alone, in order of arrival; a refused one leaves no trace here.
    std::vector<std::string> recebidas;
    void awake() override {
        // The view must already be on the object when this runs, so the builders below add
        // NetworkView before Marcador.
        auto* view = gameObject().getComponent<net::NetworkView>();
        view->onCall("Marcar", [this](const net::ArrivingCall& c) {
            // The count is checked before args[0] is touched, and get_if gives null for another
            // type. A call with 1.5f thus returns false, which is how an entry refuses its
            // arguments.
            const auto* n = c.args.size() == 1 ? std::get_if<std::int32_t>(&c.args[0]) : nullptr;
            if (n) recebidas.push_back("Marcar " + std::to_string(*n));
            return n != nullptr;
        });
        view->onCall("Texto", [this](const net::ArrivingCall& c) {
            // Both types must match in this order: "oi" with true is written as "oi!", while true
            // with "oi" is refused.
            const auto* t = c.args.size() == 2 ? std::get_if<std::string>(&c.args[0]) : nullptr;
            const auto* b = c.args.size() == 2 ? std::get_if<bool>(&c.args[1]) : nullptr;
            if (t && b) recebidas.push_back(*t + (*b ? "!" : "?"));
            return t && b;
        });
    }
};

struct Ouvinte : net::NetworkListener {
    std::vector<std::string> eventos;
    void onJoinedRoom() override { eventos.push_back("joined"); }
    void onJoinRoomFailed(net::JoinFailure f, const std::string& room) override {
        // The reason is written as its number. In the join test below 1 is a missing room, 2 a
        // full one and 3 a closed one.
        eventos.push_back("failed " + room + " " + std::to_string(int(f)));
    }
    void onPlayerEnteredRoom(const net::PlayerInfo& p) override { eventos.push_back("entered " + p.nickname); }
    void onPlayerLeftRoom(const net::PlayerInfo& p) override { eventos.push_back("left " + p.nickname); }
    void onMasterClientSwitched(std::int32_t a) override { eventos.push_back("master " + std::to_string(a)); }
    void onDisconnected(const std::string& cause) override { eventos.push_back("disconnected " + cause); }
    void onRoomListUpdate(const std::vector<net::RoomListing>& rooms) override {
        eventos.push_back("rooms " + std::to_string(rooms.size()));
    }
};

struct Fone {
    engine::World mundo;
    net::NetworkClient* rede;
    Ouvinte ouvinte;

    Fone(net::RoomService& servico, const std::string& nome) : mundo(nome) {
        rede = &mundo.provide(std::make_unique<net::NetworkClient>(mundo));
        rede->addListener(ouvinte);
        // Every phone registers the same name, so a creation sent by one can be built as a copy on
        // the others.
        mundo.scenes().registerTemplate("Teste/marcador", [](engine::GameObject& raiz) {
            raiz.addComponent<net::NetworkView>();
            raiz.addComponent<Marcador>();
        });
        rede->connect(servico.connect(), nome, "Zuno1.0");
    }
    // Null when the phone knows no such view, which is how the tests check that an object has
    // gone. Tests that read the result directly need the copy to exist by then.
    Marcador* marcador(std::int32_t viewId) {
        net::NetworkView* v = rede->findView(viewId);
        return v ? v->gameObject().getComponent<Marcador>() : nullptr;
    }
};

struct RoomServiceTest : garagem_test::FonesNoServico<Fone> {
    // The id is known at once, before the service has heard of the object, so a test may call on
    // it in the same frame. The phone has to be in a room with ids left, since the result is used
    // unchecked.
    std::int32_t criar(Fone& f) {
        engine::World::Scope scope(f.mundo);
        auto* obj = f.rede->instantiate("Teste/marcador", {}, {});
        return obj->getComponent<net::NetworkView>()->viewId();
    }
    // Looks the view up in this phone's own world. To call on another phone's object, run frames
    // first so that the copy has arrived.
    void chamar(Fone& f, std::int32_t view, RpcTarget alvo, std::int32_t n) {
        engine::World::Scope scope(f.mundo);
        f.rede->findView(view)->rpc("Marcar", alvo, n);
    }
};

TEST_F(RoomServiceTest, ACallToAllReachesEveryCopyTheSenderIncludedOnTheNextFrame) {
    sala(3);
    const std::int32_t view = criar(*fones[0]);
    frames();
    chamar(*fones[0], view, RpcTarget::AllBuffered, 1);
    EXPECT_THAT(fones[0]->marcador(view)->recebidas, IsEmpty()) << "the sender's copy too waits for the service";
    // Stepped by hand to show the route: the sender's tick sends the call, the pump passes it on,
    // and the ticks below deliver it, to the sender as well.
    fones[0]->mundo.tick();
    servico.pump();
    for (auto& f : fones) {
        f->mundo.tick();
        ASSERT_NE(f->marcador(view), nullptr) << f->mundo.name();
        EXPECT_THAT(f->marcador(view)->recebidas, ElementsAre("Marcar 1")) << f->mundo.name();
    }
}

TEST_F(RoomServiceTest, ALateJoinerReplaysTheBufferInOrderBeforeLiveTraffic) {
    sala(2);
    const std::int32_t view = criar(*fones[0]);
    for (int i = 1; i <= 5; ++i) chamar(*fones[0], view, RpcTarget::AllBuffered, i);
    // Sent unbuffered before the late phone enters, so 99 must be missing from what that phone
    // replays.
    chamar(*fones[0], view, RpcTarget::All, 99);
    frames(2);

    Fone& tarde = novo("tarde");
    tarde.rede->joinRoom("sala");
    servico.pump();
    // Called between the join and the late phone's next frame, so this live call has to line up
    // behind the replayed ones.
    chamar(*fones[0], view, RpcTarget::All, 6);
    frames(3);
    ASSERT_NE(tarde.marcador(view), nullptr);
    EXPECT_THAT(tarde.marcador(view)->recebidas,
                ElementsAre("Marcar 1", "Marcar 2", "Marcar 3", "Marcar 4", "Marcar 5", "Marcar 6"))
        << "an unbuffered call reaches only those present";
}

TEST_F(RoomServiceTest, ACallOnSomebodyElsesViewIsRefused) {
    sala(2);
    const std::int32_t view = criar(*fones[0]);
    // Phone 1 needs its copy of the view before it can try to call on it.
    frames(2);
    chamar(*fones[1], view, RpcTarget::AllBuffered, 7);
    frames(2);
    for (auto& f : fones) EXPECT_THAT(f->marcador(view)->recebidas, IsEmpty());
    EXPECT_TRUE(servico.log().contains("that it does not own"));
    // The refused call asked to be buffered; a second entry here would replay it to later joiners.
    EXPECT_TRUE(servico.room("sala")->buffer.size() == 1) << "only the creation is buffered";
}

TEST_F(RoomServiceTest, SceneViewsTakeCallsFromAnyMember) {
    sala(2);
    for (auto& f : fones) {
        engine::World::Scope scope(f->mundo);
        f->mundo.scenes().build("cena", [](engine::GameObject& raiz) {
            // Each phone builds this object itself under the same id, so no creation passes
            // through the service and the view belongs to no single player's block.
            raiz.addComponent<net::NetworkView>().assign(5, 0);
            raiz.addComponent<Marcador>();
        });
    }
    // Phone 1 is not the master client, yet its call reaches both phones.
    chamar(*fones[1], 5, RpcTarget::All, 3);
    frames(2);
    for (auto& f : fones) EXPECT_THAT(f->marcador(5)->recebidas, ElementsAre("Marcar 3"));
    engine::World::Scope scope(fones[0]->mundo);
    EXPECT_TRUE(fones[0]->rede->findView(5)->isMine()) << "a scene view is the master client's";
}

TEST_F(RoomServiceTest, TargetsOthersAndMasterClient) {
    sala(3);
    const std::int32_t view = criar(*fones[1]);
    frames();
    // Phone 1 sends and phone 0 is the master client: the first call goes to phones 0 and 2, the
    // second to phone 0 alone.
    chamar(*fones[1], view, RpcTarget::Others, 1);
    chamar(*fones[1], view, RpcTarget::MasterClient, 2);
    frames(2);
    EXPECT_THAT(fones[0]->marcador(view)->recebidas, ElementsAre("Marcar 1", "Marcar 2"));
    EXPECT_THAT(fones[1]->marcador(view)->recebidas, IsEmpty());
    EXPECT_THAT(fones[2]->marcador(view)->recebidas, ElementsAre("Marcar 1"));
}

TEST_F(RoomServiceTest, UnknownNamesAreLoggedAndCallsTheirEntryRefusesDropped) {
    sala(2);
    const std::int32_t view = criar(*fones[0]);
    frames();
    {
        engine::World::Scope scope(fones[0]->mundo);
        auto* v = fones[0]->rede->findView(view);
        // Of these four calls one gets through. The first has a name nobody registered, the second
        // a float where an integer is taken, and the last has its two arguments swapped.
        v->rpc("NaoExiste", RpcTarget::All, std::int32_t{1});
        v->rpc("Marcar", RpcTarget::All, 1.5f);
        v->rpc("Texto", RpcTarget::All, std::string("oi"), true);
        v->rpc("Texto", RpcTarget::All, true, std::string("oi"));
    }
    frames(2);
    EXPECT_THAT(fones[1]->marcador(view)->recebidas, ElementsAre("oi!"));
    EXPECT_TRUE(fones[1]->mundo.log().contains("NaoExiste on view"));
}

TEST_F(RoomServiceTest, WhenTheMasterLeavesTheRoomIsHandedOver) {
    sala(3);
    ASSERT_TRUE(fones[0]->rede->isMasterClient());
    fones[0]->rede->leaveRoom(true);
    frames(2);
    EXPECT_FALSE(fones[0]->rede->inRoom());
    EXPECT_TRUE(fones[1]->rede->isMasterClient());
    EXPECT_FALSE(fones[2]->rede->isMasterClient());
    // Actor numbers count from 1 in order of entry, so phone 1, next in line after the leaver, is
    // actor 2.
    EXPECT_THAT(fones[2]->ouvinte.eventos, ::testing::Contains("master 2"));
    EXPECT_THAT(fones[2]->ouvinte.eventos, ::testing::Contains("left a"));
}

TEST_F(RoomServiceTest, ALeaversObjectsAndBufferedCallsVanishForEverybody) {
    sala(3);
    const std::int32_t deles = criar(*fones[1]);
    const std::int32_t meu = criar(*fones[0]);
    frames();
    chamar(*fones[1], deles, RpcTarget::AllBuffered, 1);
    chamar(*fones[0], meu, RpcTarget::AllBuffered, 2);
    frames(2);
    // Makes sure the object did reach phone 2, or its absence after the leave would prove nothing.
    ASSERT_NE(fones[2]->marcador(deles), nullptr);

    fones[1]->rede->leaveRoom(true);
    frames(2);
    EXPECT_EQ(fones[2]->marcador(deles), nullptr);
    EXPECT_EQ(fones[0]->marcador(deles), nullptr);
    EXPECT_EQ(fones[1]->marcador(deles), nullptr) << "the leaver's own objects go with the room";

    // Somebody who enters afterwards sees what the buffer still holds: the creation and call of
    // the player who stayed, and nothing of the leaver's.
    Fone& tarde = novo("tarde");
    tarde.rede->joinRoom("sala");
    frames(3);
    EXPECT_EQ(tarde.marcador(deles), nullptr);
    ASSERT_NE(tarde.marcador(meu), nullptr);
    EXPECT_THAT(tarde.marcador(meu)->recebidas, ElementsAre("Marcar 2"));
}

TEST_F(RoomServiceTest, OnlyTheMasterClientClosesAnotherPlayersConnection) {
    sala(3);
    EXPECT_FALSE(fones[0]->rede->closeConnection(3)) << "off until the game allows it";
    // Allowed on all three phones, so that phone 1's request gets as far as the service and it is
    // the service that refuses it.
    for (auto& f : fones) f->rede->setCloseConnectionAllowed(true);
    fones[1]->rede->closeConnection(3);
    frames(2);
    EXPECT_TRUE(fones[2]->rede->inRoom());
    EXPECT_TRUE(servico.log().contains("without being the master client"));

    fones[0]->rede->closeConnection(3);
    frames(2);
    EXPECT_FALSE(fones[2]->rede->inRoom());
    // Being closed ends the whole connection and not just the stay in the room, unlike leaving.
    EXPECT_FALSE(fones[2]->rede->connected());
    EXPECT_THAT(fones[2]->ouvinte.eventos, ::testing::Contains("disconnected closed by the master client"));
    EXPECT_EQ(servico.room("sala")->members.size(), 2u);
}

TEST_F(RoomServiceTest, FullClosedAndMissingRoomsRefuseToJoin) {
    sala(2, 2);
    Fone& terceiro = novo("c");
    terceiro.rede->joinRoom("sala");
    terceiro.rede->joinRoom("nenhuma");
    frames(2);
    fones[0]->rede->setRoomFlags(false, true);
    frames(2);
    // This frees a place in the room, so the last refusal can come only from its being closed.
    fones[1]->rede->leaveRoom(false);
    frames(2);
    terceiro.rede->joinRoom("sala");
    frames(2);
    EXPECT_THAT(terceiro.ouvinte.eventos, ElementsAre("failed sala 2", "failed nenhuma 1", "failed sala 3"));
    EXPECT_FALSE(terceiro.rede->inRoom());
}

TEST_F(RoomServiceTest, EachLobbyListsItsVisibleRoomsWithTheirLobbyProperties) {
    Fone& a = novo("a");
    Fone& b = novo("b");
    Fone& c = novo("c");
    a.rede->joinLobby("Server1");
    b.rede->joinLobby("Server1");
    c.rede->joinLobby("Server2");
    frames(2);
    // Two properties are set but one key is listed for the lobby, so "chatName" must not appear in
    // the listing.
    a.rede->createRoom("dia", {4, true, true, {{"gameMode", NetValue(std::string("dia"))}, {"chatName", NetValue(std::string("x"))}},
                               {"gameMode"}});
    a.rede->joinLobby("Server1");
    frames(2);
    ASSERT_EQ(b.rede->roomList().size(), 1u);
    const net::RoomListing& r = b.rede->roomList()[0];
    EXPECT_EQ(r.name, "dia");
    EXPECT_EQ(r.playerCount, 1);
    EXPECT_EQ(r.maxPlayers, 4);
    ASSERT_EQ(r.lobbyProperties.size(), 1u) << "only the listed keys reach the lobby";
    EXPECT_EQ(r.lobbyProperties[0].first, "gameMode");
    EXPECT_TRUE(c.rede->roomList().empty());
    // Still open but no longer visible, which is enough to take the room off the lobby's list.
    a.rede->setRoomFlags(true, false);
    frames(2);
    EXPECT_TRUE(b.rede->roomList().empty()) << "an invisible room is not listed";
}

TEST_F(RoomServiceTest, MalformedBytesAreDroppedAndTheServiceGoesOn) {
    sala(2);
    auto intruso = servico.connect();
    // Sent by a connection that never introduced itself, from an empty message up to one of 70,000
    // bytes. The call made afterwards between the two players must still arrive.
    for (net::Bytes lixo : {net::Bytes{}, net::Bytes{0xFF}, net::Bytes{9, 1, 2}, net::Bytes(70000, 0x41)})
        intruso->send(lixo);
    const std::int32_t view = criar(*fones[0]);
    chamar(*fones[0], view, RpcTarget::All, 4);
    frames(3);
    EXPECT_THAT(fones[1]->marcador(view)->recebidas, ElementsAre("Marcar 4"));
    EXPECT_TRUE(servico.log().contains("dropped a malformed message"));
}

// A peer that keeps sending what the service refuses fills no log: its first
// refusals in full, then a line each time their count doubles; once they reach the
// cut-off and outnumber what it got through, it is cut. An honest player refused now
// and then is not.
TEST_F(RoomServiceTest, RepeatedRefusalsAreSummarisedAndAPeerThatKeepsSendingThemIsCut) {
    sala(2);
    const std::int32_t view = criar(*fones[0]);
    const std::int32_t meu = criar(*fones[1]);
    frames(2);
    auto intruso = servico.connect();
    intruso->send(*net::encode(net::msg::Hello{"intruso", "Zuno1.0"}));
    // This peer has said hello but is in no room, so nothing it sends here gets through and its
    // refusals soon outnumber its accepted requests.
    for (int i = 0; i < 5000; ++i)
        intruso->send(*net::encode(net::msg::Rpc{view, RpcTarget::All, "Marcar", {NetValue(std::int32_t{i})}, {}, {}}));
    // Phone 1 gets more calls through than are refused: on its own view, and on phone 0's.
    for (int i = 0; i < 1500; ++i) {
        // Accepted, 1,500 in all, against the 1,200 refused on the next line because the view is
        // phone 0's. That majority is what keeps phone 1 connected.
        chamar(*fones[1], meu, RpcTarget::All, i);
        if (i < 1200) fones[1]->rede->send({view, "Marcar", RpcTarget::All, {NetValue(std::int32_t{i})}, {}, {}});
    }
    frames(3);
    const std::size_t linhas = servico.log().count("refused from connection");
    // Two peers were refused 6,200 times: each has its first lines and one a doubling.
    EXPECT_LE(linhas, 2 * (net::Refusals::kInFull + 13)) << "one line a refusal";
    // Thirteen lines cover the doublings for either peer, since 5,000 refusals stay below 2 to the
    // 13th, which is 8,192.
    EXPECT_TRUE(servico.log().contains("too many refused requests"));
    EXPECT_FALSE(intruso->open()) << "the flooder is cut";
    EXPECT_TRUE(fones[1]->rede->connected()) << "a player refused now and then stays";
    // The calls phone 1 made on its own view land on another object's Marcador, so this list stays
    // empty unless a refused call slipped through.
    EXPECT_THAT(fones[0]->marcador(view)->recebidas, ::testing::IsEmpty()) << "nothing refused acted";
}

}  // namespace
