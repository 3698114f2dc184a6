// State streams end to end: owners send at the room's rate, the service forwards
// only the owner's and hands the latest to a late joiner before live traffic, and
// copies take only what is theirs.

#include "net/StateStream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"
#include "net/RoomService.h"
#include "net/StreamedComponent.h"
#include "net/TransformSync.h"
#include "support/FonesNoServico.h"

namespace {

using engine::Vector3;
using net::NetValue;
namespace msg = net::msg;

// A second streamed component on the same view: sends a count, writes down what arrives.
struct Registro : net::StreamedComponent {
    // Raised before it is written, so the first state carries 1 and no two states in a row are
    // alike, even while the box stands still.
    std::int32_t enviados = 0;
    std::vector<std::int32_t> recebidos;
    void writeState(std::vector<NetValue>& values) override { values.emplace_back(++enviados); }
    // An empty answer means the state was taken, any other text says why it was not. The size is
    // checked before the kind, so an empty list is never indexed.
    std::string readState(const std::vector<NetValue>& values, double, double) override {
        if (values.size() != 1 || !std::holds_alternative<std::int32_t>(values[0])) return "not a count";
        recebidos.push_back(std::get<std::int32_t>(values[0]));
        return {};
    }
    void present(double) override {}
    void restart() override {}
};

// One phone: a world and the client that lives in it, connected to the service under test. The
// world owns the client, so the raw pointer is good for as long as this struct is.
struct Fone {
    engine::World mundo;
    net::NetworkClient* rede;

    Fone(net::RoomService& servico, const std::string& nome) : mundo(nome) {
        rede = &mundo.provide(std::make_unique<net::NetworkClient>(mundo));
        // The order of the components matters: the tests take slot 0 to be the pose and slot 1 the
        // count.
        mundo.scenes().registerTemplate("Teste/caixa", [](engine::GameObject& raiz) {
            raiz.addComponent<net::NetworkView>();
            raiz.addComponent<net::TransformSync>();
            raiz.addComponent<Registro>();
        });
        rede->connect(servico.connect(), nome, "Zuno1.0");
    }
    // Null while this phone has no such view. posicao and registro use the result unchecked, so a
    // test lets frames pass after a creation before it asks another phone for them.
    engine::GameObject* caixa(std::int32_t viewId) {
        net::NetworkView* v = rede->findView(viewId);
        return v ? &v->gameObject() : nullptr;
    }
    Vector3 posicao(std::int32_t viewId) { return caixa(viewId)->transform().position(); }
    Registro& registro(std::int32_t viewId) { return *caixa(viewId)->getComponent<Registro>(); }
};

// A connection that speaks the protocol by hand.
struct Cru {
    std::shared_ptr<net::Link> link;
    // The encoding is used unchecked, so this is for messages that can be encoded; bytes that are
    // wrong on purpose go straight to the link.
    void send(const net::Message& m) { link->send(*net::encode(m)); }
    // Takes what waits on the link and skips what does not decode. Tests also call it just to
    // throw away what came before the part they look at.
    std::vector<net::Message> recebidas() {
        std::vector<net::Message> todas;
        for (const net::Bytes& b : link->receive())
            if (auto d = net::decode(b); d.message) todas.push_back(*d.message);
        return todas;
    }
};

struct StateStreamTest : garagem_test::FonesNoServico<Fone> {
    // Creates a box owned by the given phone, with that phone's world in scope throughout. The id
    // it returns is what finds the box's copies on other phones.
    std::int32_t criar(Fone& f, Vector3 onde = {}) {
        engine::World::Scope scope(f.mundo);
        return f.rede->instantiate("Teste/caixa", onde, {})->getComponent<net::NetworkView>()->viewId();
    }
    // Greets first and throws the answer away, so what the caller reads next starts with the
    // answers to the join. Without naSala the connection has greeted but is in no room.
    Cru cru(bool naSala) {
        Cru c{servico.connect()};
        c.send(msg::Hello{"cru", "Zuno1.0"});
        servico.pump();
        c.recebidas();
        if (naSala) c.send(msg::JoinRoom{"sala"});
        servico.pump();
        return c;
    }
};

// Sixty frames make one second, so at a rate of 15 between 14 and 16 new counts may arrive, and at
// 30 between 29 and 31.
TEST_F(StateStreamTest, OwnersSendAtTheRoomsRateAndCopiesEndWhereTheOwnerStopped) {
    for (float rate : {15.0f, 30.0f}) {
        SCOPED_TRACE(rate);
        fones.clear();
        // Set before anybody joins, so the phones have to learn the rate from the room.
        servico.setStateRate(rate);
        sala(2);
        Fone& dono = *fones[0];
        Fone& outro = *fones[1];
        EXPECT_EQ(net::StateStream::of(outro.mundo).rate(), rate) << "the room tells every phone";
        const std::int32_t view = criar(dono);
        frames(2);
        // Taken after two frames, so states sent around the creation do not count towards the
        // measured second.
        const std::size_t antes = outro.registro(view).recebidos.size();
        for (int f = 0; f < 60; ++f) {
            dono.caixa(view)->transform().setPosition({0.05f * float(f), 0, 1});
            frames();
        }
        EXPECT_NEAR(double(outro.registro(view).recebidos.size() - antes), rate, 1) << "one second of states";
        // The owner moves 0.05 a frame and was last put at x = 0.05 * 59 = 2.95, so trailing by
        // more than 0.1 means being over two frames behind. Once it stands still, twenty frames
        // are enough for the copy to reach exactly the same place.
        EXPECT_GT(Vector3::distance(outro.posicao(view), dono.posicao(view)), 0.1f) << "a copy shows its owner late";
        frames(20);
        EXPECT_EQ(outro.posicao(view), dono.posicao(view));
        // Both leave, so the next rate starts without players from this one.
        fones[0]->rede->leaveRoom(false);
        fones[1]->rede->leaveRoom(false);
        frames(2);
    }
}

TEST_F(StateStreamTest, TheServiceForwardsAStateOnlyFromTheViewsOwner) {
    sala(2);
    const std::int32_t view = criar(*fones[0], {1, 0, 1});
    frames(10);
    {
        engine::World::Scope scope(fones[0]->mundo);
        // With both of the owner's streams off, a state that still reaches the other phone can
        // only be a forged one. The two frames after this let states already on their way arrive
        // before the count is taken.
        fones[0]->caixa(view)->getComponent<net::TransformSync>()->setEnabled(false);
        fones[0]->caixa(view)->getComponent<Registro>()->setEnabled(false);
    }
    frames(2);
    const std::size_t recebidos = fones[1]->registro(view).recebidos.size();
    Cru intruso = cru(true);
    Cru deFora = cru(false);
    // Joining hands the newcomer the states the room keeps. They are thrown away here, or the
    // check at the end that no state reached this connection would trip over them.
    intruso.recebidas();
    const std::vector<NetValue> aqui = {Vector3{50, 0, 50}, engine::Quaternion{}};
    net::Bytes naoFinito = *net::encode(msg::State{view, 0, 1, {Vector3{1, 0, 0}, engine::Quaternion{}}});
    // Encoded with finite numbers and then patched: these four bytes, lowest first, are
    // 0x7FC00000, a NaN in IEEE 754. The offsets hang on how a state is laid out on the wire, so a
    // change to that layout has to move them.
    naoFinito[13] = 0x00, naoFinito[14] = 0x00, naoFinito[15] = 0xC0, naoFinito[16] = 0x7F;

    struct Caso {
        const char* nome;
        Cru& de;
        std::function<void(Cru&)> enviar;
        const char* motivo;
    };
    const Caso casos[] = {
        {"somebody else's view", intruso, [&](Cru& c) { c.send(msg::State{view, 0, 1, aqui}); },
         "that it does not own"},
        {"a view nobody has", intruso, [&](Cru& c) { c.send(msg::State{424242, 0, 1, aqui}); }, "state for unknown view"},
        {"a scene view from a player who is not the master", intruso,
         [&](Cru& c) { c.send(msg::State{5, 0, 1, aqui}); }, "who is not the master client"},
        {"from outside the room", deFora, [&](Cru& c) { c.send(msg::State{view, 0, 1, aqui}); }, "state outside a room"},
        {"a number that is not finite", intruso, [&](Cru& c) { c.link->send(naoFinito); }, "float that is not finite"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Emptied for each case, so the reason found belongs to this one. The copy's position and
        // its number of counts must not change either.
        servico.log().clear();
        c.enviar(c.de);
        frames(3);
        EXPECT_TRUE(servico.log().contains(c.motivo));
        EXPECT_EQ(fones[1]->posicao(view), (Vector3{1, 0, 1}));
        EXPECT_EQ(fones[1]->registro(view).recebidos.size(), recebidos);
    }
    // A refused state is not echoed to its sender either.
    for (const net::Message& m : intruso.recebidas()) EXPECT_FALSE(std::holds_alternative<msg::StateArrived>(m));
}

TEST_F(StateStreamTest, ALateJoinerGetsTheLatestStatesWithTheRoomsHistoryBeforeLiveTraffic) {
    sala(1);
    Fone& dono = *fones[0];
    const std::int32_t view = criar(dono);
    dono.caixa(view)->transform().setPosition({7, 0, 2});
    frames(10);
    // Only the count goes on streaming: the pose the joiner gets is the one the service kept.
    {
        engine::World::Scope scope(dono.mundo);
        dono.caixa(view)->getComponent<net::TransformSync>()->setEnabled(false);
    }
    frames(2);
    Cru tarde = cru(true);
    std::vector<std::string> chegada;
    // Each message becomes a short word, so that one comparison checks both what arrived and in
    // which order.
    for (const net::Message& m : tarde.recebidas()) {
        if (auto* s = std::get_if<msg::StateArrived>(&m)) {
            chegada.push_back("state " + std::to_string(s->slot));
            if (s->slot == 0) {
                EXPECT_EQ(s->values.at(0), NetValue(Vector3{7, 0, 2}));
            }
        } else {
            chegada.push_back(std::holds_alternative<msg::RoomJoined>(m)     ? "joined"
                              : std::holds_alternative<msg::Instantiated>(m) ? "created"
                              : std::holds_alternative<msg::StreamRate>(m)   ? "rate"
                              : std::holds_alternative<msg::RoomStateSent>(m) ? "buffer sent"
                                                                             : "other");
        }
    }
    // The list has to match exactly: a second state for a slot, or one that comes before the box
    // it belongs to, fails here.
    EXPECT_THAT(chegada, ::testing::ElementsAre("joined", "rate", "created", "state 0", "state 1", "buffer sent"))
        << "one state per stream, the latest, after the creation";
    frames(8);
    EXPECT_THAT(tarde.recebidas(), ::testing::Contains(::testing::VariantWith<msg::StateArrived>(::testing::_)))
        << "then the live ones";

    // A whole phone this time. Two frames after joining it already shows the pose, since a copy
    // holds its first state until that state is due.
    Fone& outro = novo("b");
    outro.rede->joinRoom("sala");
    frames(2);
    ASSERT_NE(outro.caixa(view), nullptr);
    EXPECT_EQ(outro.posicao(view), (Vector3{7, 0, 2})) << "the late copy stands where its owner is";

    dono.rede->leaveRoom(false);
    frames(2);
    // The room can still be looked up because the two late joiners are in it.
    EXPECT_TRUE(servico.room("sala")->streams.empty()) << "a leaver's states go with its views";
}

// States are handed straight to the receiving phone, past the service, so what is tested are the
// copy's own checks.
TEST_F(StateStreamTest, ACopyDropsWhatIsNotItsStateWithALogLine) {
    sala(2);
    // The receiving phone owns one box and has a copy of the other, so a state can be aimed at
    // either.
    const std::int32_t meu = criar(*fones[1], {3, 0, 3});
    const std::int32_t view = criar(*fones[0], {1, 0, 1});
    frames(10);
    {
        engine::World::Scope scope(fones[0]->mundo);
        fones[0]->caixa(view)->getComponent<net::TransformSync>()->setEnabled(false);
    }
    frames(2);
    Fone& copia = *fones[1];
    const engine::Quaternion q{};
    struct Caso {
        const char* nome;
        msg::StateArrived estado;
        const char* linha;
    };
    // The first three name a target that cannot take the state. The others reach the pose's slot
    // with values that do not make a pose: one value, four, a rotation where the position belongs,
    // and a rotation of length zero.
    const Caso casos[] = {
        {"a view this phone does not have", {99999, 0, 1, {Vector3{9, 0, 9}, q}}, "view 99999 dropped: no such view"},
        {"a slot nothing streams in", {view, 7, 1, {Vector3{9, 0, 9}, q}}, "slot 7 dropped: nothing streams there"},
        {"this phone's own view", {meu, 0, 1, {Vector3{9, 0, 9}, q}}, "dropped: this phone owns it"},
        {"too few values", {view, 0, 99000, {Vector3{9, 0, 9}}}, "dropped: only 1 values"},
        {"too many values", {view, 0, 99000, {Vector3{9, 0, 9}, q, false, 1.0f}}, "4 values, more than expected"},
        {"a value of another kind", {view, 0, 99000, {q, q}}, "value 0 is of another kind"},
        {"a rotation that is not one", {view, 0, 99000, {Vector3{9, 0, 9}, engine::Quaternion{0, 0, 0, 0}}},
         "a rotation that is not one"},
    };
    engine::World::Scope scope(copia.mundo);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Emptied first, so the line looked for comes from this state. Neither the copy nor the
        // phone's own box may have moved after the tick.
        copia.mundo.log().clear();
        net::StateStream::of(copia.mundo).receive(c.estado);
        copia.mundo.tick();
        EXPECT_TRUE(copia.mundo.log().contains(c.linha)) << (copia.mundo.log().lines().empty() ? "" : copia.mundo.log().lines().back().text);
        EXPECT_EQ(copia.posicao(view), (Vector3{1, 0, 1}));
        EXPECT_EQ(copia.posicao(meu), (Vector3{3, 0, 3}));
    }
}

// The bad pose stays for thirty frames and still gives a single log line.
TEST_F(StateStreamTest, AnOwnersStateThatIsNotFiniteIsNotSentAndSaysSoOnce) {
    sala(2);
    Fone& dono = *fones[0];
    const std::int32_t view = criar(dono, {1, 0, 1});
    frames(10);
    dono.caixa(view)->transform().setPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    frames(30);
    EXPECT_EQ(dono.mundo.log().count("not sent: a number that is not finite"), 1u);
    EXPECT_EQ(fones[1]->posicao(view), (Vector3{1, 0, 1})) << "the copy keeps the last good state";
    // The owner holds the state back itself: a complaint from the service would mean that the
    // bytes had gone out.
    EXPECT_FALSE(servico.log().contains("malformed"));
    // A good pose afterwards has to get through, so one bad number does not end the stream.
    dono.caixa(view)->transform().setPosition({2, 0, 2});
    frames(20);
    EXPECT_EQ(fones[1]->posicao(view), (Vector3{2, 0, 2}));
}

// What the room keeps of one player's states counts against its share like its
// creations and calls, and a state is small: a player cannot make the service keep,
// and hand every late joiner, more than its share.
TEST_F(StateStreamTest, KeptStatesCountAgainstTheSendersShareAndAStateIsSmall) {
    sala(1);
    Cru intruso{servico.connect()};
    intruso.send(msg::Hello{"intruso", "Zuno1.0"});
    intruso.send(msg::JoinRoom{"sala"});
    frames(2);
    // Zero stands for no answer to the join. The views created below count up from the first id
    // the room gave, and the actor number finds this player's share.
    std::int32_t primeira = 0, actor = 0;
    for (const net::Message& m : intruso.recebidas())
        if (auto* j = std::get_if<msg::RoomJoined>(&m)) {
            primeira = j->firstViewId;
            actor = j->localActor;
        }
    ASSERT_NE(primeira, 0);
    const std::string grande(900, 'x');
    intruso.send(msg::Instantiate{primeira, "Teste/caixa", {}, {}, 0});
    // 2000 characters are over the 1024 bytes a state may have, while the 900 used below fit, so
    // this one is refused for its size and not for the share.
    intruso.send(msg::State{primeira, 0, 2, {NetValue(std::string(2000, 'y'))}});
    // 100 views with 20 slots of 900 characters offer 1,800,000 bytes, meant to be more than one
    // share holds.
    for (std::int32_t v = 1; v <= 100; ++v) {
        intruso.send(msg::Instantiate{primeira + v, "Teste/caixa", {}, {}, 0});
        for (std::uint8_t slot = 0; slot < 20; ++slot)
            intruso.send(msg::State{primeira + v, slot, 1, {NetValue(grande)}});
    }
    frames(2);
    // This local hides the fixture's sala(), which cannot be called by that name from here on.
    const net::RoomService::Room& sala = *servico.room("sala");
    std::size_t guardados = 0;
    // The other player created nothing, so all the kept states are this sender's. They are added
    // to what its creations take, because both draw on the same share.
    for (const auto& [chave, estado] : sala.streams) guardados += estado.bytes->size();
    EXPECT_LE(guardados + sala.buffer.share(actor).bytes, net::RoomServiceSettings{}.maxBufferedBytesPerPlayer);
    EXPECT_GT(guardados, net::RoomServiceSettings{}.maxBufferedBytesPerPlayer / 2) << "what fits is kept";
    EXPECT_TRUE(servico.log().contains("its share of the room's buffer is full"));
    EXPECT_TRUE(servico.log().contains("bytes, over 1024"));
    // Its views going take their states, and what they held of its share, with them.
    intruso.send(msg::LeaveRoom{});
    frames(2);
    // The reference is still good because the first phone has not left the room.
    EXPECT_TRUE(sala.streams.empty());
}

}  // namespace
