// The room service against peers that write the wire themselves, as any client
// could: what the service holds to whatever a peer asks for.

#include "net/RoomService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"

namespace {

namespace msg = net::msg;
constexpr std::int32_t kMaiorId = std::numeric_limits<std::int32_t>::max();

// A peer reduced to its link and the messages it has decoded. The list grows until a test clears
// it, so ultima() may answer with a message from an earlier step.
struct Par {
    std::shared_ptr<net::Link> link;
    std::vector<net::Message> recebidas;

    void enviar(const net::Message& m) {
        auto bytes = net::encode(m);
        // A failed ASSERT leaves enviar() alone, not the test that called it: the message is not
        // sent and the test runs on.
        ASSERT_TRUE(bytes);
        link->send(std::move(*bytes));
    }
    void receber() {
        for (auto& bytes : link->receive())
            if (auto d = net::decode(bytes); d.message) recebidas.push_back(std::move(*d.message));
    }
    // Searches from the newest message back and returns a copy, which stays valid when recebidas
    // grows or is cleared.
    template <class M>
    std::optional<M> ultima() const {
        for (auto it = recebidas.rbegin(); it != recebidas.rend(); ++it)
            if (const M* m = std::get_if<M>(&*it)) return *m;
        return std::nullopt;
    }
};

struct RoomServicePeerTest : ::testing::Test {
    // Declared before servico, whose clock reads it, so it has its value even while the service is
    // being built. Time stands still until a test moves it.
    std::chrono::steady_clock::time_point agora{};
    net::RoomService servico{net::RoomServiceSettings{.clock = [this] { return agora; }}};
    // Held by pointer so that the Par& a test keeps stays valid when more peers join and the
    // vector reallocates.
    std::vector<std::unique_ptr<Par>> pares;

    // The Hello is already pumped on return, so a test can go straight on to lobby and room
    // requests.
    Par& novo(const std::string& nome = "par") {
        pares.push_back(std::make_unique<Par>(Par{servico.connect(), {}}));
        pares.back()->enviar(msg::Hello{nome, "Zuno1.0"});
        rodar();
        return *pares.back();
    }
    // One pump, then every peer reads. Requests sent since the last call are handled together,
    // which lets a test queue several and look at the outcome once.
    void rodar() {
        servico.pump();
        for (auto& p : pares) p->receber();
    }
    Par& criar(const std::string& sala, std::uint8_t maximo) {
        Par& p = novo();
        p.enviar(msg::CreateRoom{sala, maximo, true, true, {}, {}});
        rodar();
        return p;
    }
    Par& entrar(const std::string& sala) {
        Par& p = novo();
        p.enviar(msg::JoinRoom{sala});
        rodar();
        return p;
    }
};

TEST_F(RoomServicePeerTest, TheServiceHoldsARoomToOneToTenPlayersWhateverItsCreatorAsks) {
    // The request is held to the range rather than refused: 0 becomes 1, while 11 and 255 become
    // 10.
    const struct {
        std::uint8_t pedido, mantido;
    } casos[] = {{0, 1}, {1, 1}, {4, 4}, {10, 10}, {11, 10}, {255, 10}};
    for (const auto& c : casos) {
        const std::string sala = "sala" + std::to_string(c.pedido);
        Par& dono = criar(sala, c.pedido);
        ASSERT_TRUE(dono.ultima<msg::RoomJoined>()) << int(c.pedido);
        EXPECT_EQ(dono.ultima<msg::RoomJoined>()->maxPlayers, c.mantido) << int(c.pedido);
        EXPECT_EQ(servico.room(sala)->maxPlayers, c.mantido) << int(c.pedido);
    }
    // The creator and these nine fill the ten places the room was held to, so the next to enter
    // finds it full.
    for (int i = 1; i < 10; ++i) entrar("sala255");
    Par& decimoPrimeiro = entrar("sala255");
    ASSERT_TRUE(decimoPrimeiro.ultima<msg::JoinFailed>());
    EXPECT_EQ(decimoPrimeiro.ultima<msg::JoinFailed>()->reason, net::JoinFailure::RoomFull);
    EXPECT_EQ(servico.room("sala255")->members.size(), 10u);
}

// However many players come and go, a room stays open and no view id names two views
// in its life: a block is what a leaver never used, and ids only go up.
TEST_F(RoomServicePeerTest, ViewIdsStayUniqueForTheRoomsLifeHoweverManyPlayersComeAndGo) {
    // Three blocks and a bit fit in the id range: without giving ids back, the fourth joiner is refused.
    servico.setViewIdsPerActor(500'000'000);
    Par& dono = criar("sala", 10);
    // Ids of leavers stay in here too, since an id must not come back once a view has had it.
    std::set<std::int32_t> usados;
    std::vector<std::pair<std::int64_t, std::int64_t>> presentes;  // blocks of those in the room
    // First id and one past the last, in 64 bits: a block ending on the largest 32-bit id has an
    // end that no longer fits 32 bits.
    const auto bloco = [](const msg::RoomJoined& j) {
        return std::pair{std::int64_t{j.firstViewId}, std::int64_t{j.firstViewId} + j.viewIdCount};
    };
    // Uses the block from its first id upwards and leaves the rest untouched, which is the part
    // the service can give out again after the player leaves.
    const auto criarViews = [&](Par& p, const msg::RoomJoined& j, int quantas) {
        for (int k = 0; k < quantas; ++k) {
            p.enviar(msg::Instantiate{j.firstViewId + k, "x", {}, {}, 0});
            usados.insert(j.firstViewId + k);
        }
        rodar();
    };
    criarViews(dono, *dono.ultima<msg::RoomJoined>(), 2);
    presentes.push_back(bloco(*dono.ultima<msg::RoomJoined>()));

    Par* fica = nullptr;  // one who stays a while, so that blocks interleave
    for (int volta = 0; volta < 60; ++volta) {
        agora += std::chrono::seconds(1);
        Par& p = entrar("sala");
        const auto joined = p.ultima<msg::RoomJoined>();
        ASSERT_TRUE(joined) << "turn " << volta;
        const auto [primeira, fim] = bloco(*joined);
        EXPECT_GE(joined->viewIdCount, net::RoomService::kLeastViewIds);
        EXPECT_LE(fim - 1, kMaiorId);
        // Two half-open ranges are apart when one ends no later than the other begins. The
        // creator's block is in presentes throughout, the staying player's while that player is in
        // the room.
        for (const auto& [a, b] : presentes) EXPECT_TRUE(fim <= a || primeira >= b) << "turn " << volta;
        // lower_bound finds the smallest used id at or above the block's start. The block is fresh
        // if there is none, or if that id lies at or past its end.
        EXPECT_TRUE(usados.lower_bound(joined->firstViewId) == usados.end() ||
                    *usados.lower_bound(joined->firstViewId) >= fim)
            << "turn " << volta << ": the block holds an id a view had";
        // One, two or three views by turn, so the blocks given back are used up to different
        // depths.
        criarViews(p, *joined, 1 + volta % 3);
        // The joiner of turn 0 stays until turn 3, that of turn 7 until turn 10, and so on; the
        // joiners between them get their blocks while that one is still taken.
        if (volta % 7 == 0 && !fica) {
            fica = &p;
            presentes.push_back({primeira, fim});
            continue;
        }
        if (volta % 7 == 3 && fica) {
            fica->enviar(msg::LeaveRoom{});
            // The staying player's block is the last one pushed, after the creator's, so pop_back
            // removes the right one. The leave sent above is pumped by the rodar() further down.
            presentes.pop_back();
            fica = nullptr;
        }
        p.enviar(msg::LeaveRoom{});
        rodar();
    }
    // A phone may not create a view again under an id one of its views had.
    const auto joinedDono = *dono.ultima<msg::RoomJoined>();
    dono.enviar(msg::Destroy{joinedDono.firstViewId});
    // The id was used at the start of the test. An owner count of 0 afterwards shows that the
    // destroy took effect and the second creation did not.
    dono.enviar(msg::Instantiate{joinedDono.firstViewId, "x", {}, {}, 0});
    rodar();
    EXPECT_EQ(servico.room("sala")->viewOwners.count(joinedDono.firstViewId), 0u);
    EXPECT_TRUE(servico.log().contains("outside its block"));
    EXPECT_TRUE(servico.room("sala")->isOpen);
}

// One connection may enter only so many rooms a second; the next second it may again.
TEST_F(RoomServicePeerTest, APeerEnteringRoomsFasterThanItsRateIsToldSoUntilTheNextSecond) {
    criar("sala", 10);
    Par& p = novo();
    // Read from default settings, which also hold in the fixture because it sets nothing but the
    // clock.
    const int porSegundo = net::RoomServiceSettings{}.joinsPerSecond;
    // The clock does not move, so these entries spend the whole allowance of one second. Leaving
    // each time does not give any of it back.
    for (int i = 0; i < porSegundo; ++i) {
        p.enviar(msg::JoinRoom{"sala"});
        p.enviar(msg::LeaveRoom{});
    }
    // Creating a room counts as entering one, so this is refused as well and "outra" never comes
    // to exist.
    p.enviar(msg::CreateRoom{"outra", 4, true, true, {}, {}});
    p.enviar(msg::JoinRoom{"sala"});
    rodar();
    ASSERT_TRUE(p.ultima<msg::JoinFailed>());
    EXPECT_EQ(p.ultima<msg::JoinFailed>()->reason, net::JoinFailure::TooOften);
    EXPECT_FALSE(servico.room("outra"));
    EXPECT_EQ(servico.room("sala")->members.size(), 1u);
    EXPECT_TRUE(servico.log().contains("times a second"));

    agora += std::chrono::seconds(1);
    // Without this, the check below could find a RoomJoined left over from the loop above.
    p.recebidas.clear();
    p.enviar(msg::JoinRoom{"sala"});
    rodar();
    EXPECT_TRUE(p.ultima<msg::RoomJoined>());
    EXPECT_EQ(servico.room("sala")->members.size(), 2u);
}

TEST_F(RoomServicePeerTest, ACallThatOutgrowsTheCapOnceTheSenderIsAddedIsLoggedAndReachesNobody) {
    Par& dono = criar("sala", 4);
    Par& outro = entrar("sala");
    const std::int32_t view = dono.ultima<msg::RoomJoined>()->firstViewId;
    dono.enviar(msg::Instantiate{view, "x", {}, {}, 0});
    rodar();

    // Texts that take the call to one byte under the cap: the sender's four bytes do not fit.
    msg::Rpc chamada{view, net::RpcTarget::All, "m", {}, net::RpcKeep::Every, ""};
    for (int i = 0; i < 15; ++i) chamada.args.emplace_back(std::string(net::WireLimits::kMaxTextBytes, 'x'));
    // Pads the name by exactly what is missing, one byte a letter; the assertion below confirms
    // that the call ends one byte under the cap.
    chamada.method += std::string(net::WireLimits::kMaxMessageBytes - 1 - net::encode(chamada)->size(), 'm');
    ASSERT_EQ(net::encode(chamada)->size(), net::WireLimits::kMaxMessageBytes - 1);
    dono.enviar(chamada);
    rodar();
    EXPECT_FALSE(outro.ultima<msg::RpcArrived>());
    EXPECT_TRUE(servico.log().contains("over the wire limits once the sender is added"));

    // Dropping one long text frees far more than the sender's four bytes, which shows that size
    // alone stopped the first call.
    chamada.args.pop_back();
    dono.enviar(chamada);
    rodar();
    EXPECT_TRUE(outro.ultima<msg::RpcArrived>()) << "a smaller call of the same kind goes through";
}

TEST_F(RoomServicePeerTest, ThePlayersOnlineCountIsAnsweredFreshAtEachAsking) {
    Par& a = novo("a");
    // ultima() would find an old answer if no new one came. The expected counts run 1, 3, 1, so a
    // stale answer differs from the one awaited; -1 stands for no answer at all.
    auto contar = [&] {
        a.enviar(msg::AskPlayersOnline{});
        rodar();
        return a.ultima<msg::PlayersOnline>().value_or(msg::PlayersOnline{-1}).count;
    };
    EXPECT_EQ(contar(), 1);
    Par& b = novo("b");
    novo("c");
    EXPECT_EQ(contar(), 3);
    b.enviar(msg::Goodbye{});
    // The last peer is "c", whose reference was not kept. Its link closes without a goodbye,
    // unlike b's.
    pares.back()->link->close();
    rodar();
    EXPECT_EQ(contar(), 1) << "one said goodbye, one lost its connection";
    EXPECT_EQ(servico.playersOnline(), 1);
}

TEST_F(RoomServicePeerTest, ALobbyWithMoreRoomsThanOneMessageHoldsStillListsThoseThatFit) {
    Par& olhando = novo("olhando");
    olhando.enviar(msg::JoinLobby{"Server1"});
    rodar();
    const std::size_t salas = 20;
    for (std::size_t i = 0; i < salas; ++i) {
        // Cleared before the last room is made, so the list examined below has to come from that
        // change and not an earlier one.
        if (i + 1 == salas) olhando.recebidas.clear();
        Par& dono = novo();
        dono.enviar(msg::JoinLobby{"Server1"});
        // The suffix runs from 10 to 29, which keeps the names distinct and equally long: 4,002
        // bytes each, 80,040 for the twenty.
        dono.enviar(msg::CreateRoom{std::string(4000, 'a') + std::to_string(10 + i), 4, true, true, {}, {}});
        rodar();
    }
    const auto lista = olhando.ultima<msg::RoomList>();
    ASSERT_TRUE(lista) << "the last change reaches the lobby too";
    EXPECT_GT(lista->rooms.size(), 1u);
    EXPECT_LT(lista->rooms.size(), salas) << "names this long do not all fit one message";
    EXPECT_TRUE(servico.log().contains("the others do not fit one message"));
}

// A link with no doorbell of its own: the service has to ask it at every pump.
struct LinkSemCampainha final : net::Link {
    // The overrides pass straight through to this link, so messages and closing behave the same on
    // both kinds.
    std::shared_ptr<net::Link> dentro;
    explicit LinkSemCampainha(std::shared_ptr<net::Link> d) : dentro(std::move(d)) {}
    void send(net::Bytes m) override { dentro->send(std::move(m)); }
    std::vector<net::Bytes> receive() override { return dentro->receive(); }
    bool open() const override { return dentro->open(); }
    void close() override { dentro->close(); }
};

TEST_F(RoomServicePeerTest, APeerQuietForManyPumpsIsStillHeardAndItsCloseNoticedOnEveryKindOfLink) {
    for (const bool campainha : {true, false}) {
        SCOPED_TRACE(campainha ? "a link that rings" : "a link that cannot ring");
        // A new service for each kind of link, so the zero counts at the end speak of this peer
        // alone.
        net::RoomService local;
        std::shared_ptr<net::Link> fone;
        if (campainha) {
            fone = local.connect();
        } else {
            auto [a, b] = net::makeInProcessLinks();
            // The service gets the wrapped end and the test keeps the plain one, so only the
            // service's side lacks the bell.
            local.accept(std::make_shared<LinkSemCampainha>(b));
            fone = a;
        }
        Par par{fone, {}};
        par.enviar(msg::Hello{"quieto", "Zuno1.0"});
        // The first pump can take the Hello; the others find nothing, and the peer must still be
        // heard when it speaks after them.
        for (int i = 0; i < 5; ++i) local.pump();
        par.enviar(msg::CreateRoom{"sala", 4, true, true, {}, {}});
        local.pump();
        par.receber();
        EXPECT_TRUE(par.ultima<msg::RoomJoined>());
        for (int i = 0; i < 5; ++i) local.pump();
        fone->close();
        // A single pump has to notice the close and clear the player, the room and the connection.
        local.pump();
        EXPECT_EQ(local.playersOnline(), 0);
        EXPECT_EQ(local.room("sala"), nullptr);
        EXPECT_EQ(local.connectionCount(), 0u);
    }
}

TEST_F(RoomServicePeerTest, TheLobbySeesEachRoomAsItComesFillsHidesAndGoes) {
    Par& olhando = novo("olhando");
    olhando.enviar(msg::JoinLobby{"L"});
    rodar();
    // Turns the latest list into name and player count, with " closed" added to a room that is not
    // open. It is empty both when no list has come and when the list has no rooms.
    auto lista = [&] {
        std::vector<std::pair<std::string, int>> salas;
        if (auto l = olhando.ultima<msg::RoomList>())
            for (const auto& r : l->rooms) salas.emplace_back(r.name + (r.isOpen ? "" : " closed"), r.playerCount);
        return salas;
    };
    using Lista = std::vector<std::pair<std::string, int>>;
    Par& a = novo("a");
    a.enviar(msg::JoinLobby{"L"});
    a.enviar(msg::CreateRoom{"b-sala", 3, true, true, {}, {}});
    Par& fora = novo("fora");
    fora.enviar(msg::JoinLobby{"outro"});
    fora.enviar(msg::CreateRoom{"c-outra", 3, true, true, {}, {}});
    rodar();
    EXPECT_EQ(lista(), (Lista{{"b-sala", 1}})) << "a room of another lobby is not listed";
    Par& b = novo("b");
    b.enviar(msg::JoinLobby{"L"});
    b.enviar(msg::CreateRoom{"a-sala", 3, true, true, {}, {}});
    rodar();
    Par& c = novo("c");
    c.enviar(msg::JoinLobby{"L"});
    c.enviar(msg::JoinRoom{"b-sala"});
    rodar();
    // The expected order is by name: a-sala comes first though it was created after b-sala.
    EXPECT_EQ(lista(), (Lista{{"a-sala", 1}, {"b-sala", 2}}));
    // The first flag is whether the room is open and the second whether it is listed, so this
    // closes b-sala but leaves it in view.
    a.enviar(msg::SetRoomFlags{false, true});
    rodar();
    EXPECT_EQ(lista(), (Lista{{"a-sala", 1}, {"b-sala closed", 2}}));
    b.enviar(msg::SetRoomFlags{true, false});
    rodar();
    EXPECT_EQ(lista(), (Lista{{"b-sala closed", 2}})) << "a hidden room leaves the list";
    a.enviar(msg::LeaveRoom{});
    rodar();
    EXPECT_EQ(lista(), (Lista{{"b-sala closed", 1}}));
    c.enviar(msg::Goodbye{});
    rodar();
    EXPECT_EQ(lista(), Lista{}) << "the last player gone, the room goes";
    olhando.enviar(msg::LeaveLobby{});
    a.enviar(msg::JoinLobby{"L"});
    a.enviar(msg::CreateRoom{"d-sala", 3, true, true, {}, {}});
    // Clearing before the pump is enough, since the requests above are still waiting and any list
    // they cause would arrive in rodar().
    olhando.recebidas.clear();
    rodar();
    EXPECT_FALSE(olhando.ultima<msg::RoomList>()) << "who left the lobby hears of it no more";
}

// A phone's view ids, whatever block a service hands it.
TEST(NetworkClientViewIds, APhoneCreatesOnlyIdsInsideTheRangeAndPastTheSceneViews) {
    // The first block claims 100,000 ids but has two before the range ends. The second covers 1 to
    // 1002, of which the phone may use 1000 and up.
    const struct {
        const char* caso;
        std::int32_t primeiro, quantos;
        std::vector<std::int32_t> criados;
    } casos[] = {
        {"a block that runs past the range", kMaiorId - 1, 100000, {kMaiorId - 1, kMaiorId}},
        {"a block over the scene views", 1, 1002, {1000, 1001, 1002}},
        {"an empty block", 5000, 0, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        engine::World mundo("telefone");
        auto& rede = mundo.provide(std::make_unique<net::NetworkClient>(mundo));
        mundo.scenes().registerTemplate("Teste/objeto", [](engine::GameObject& raiz) {
            raiz.addComponent<net::NetworkView>();
        });
        auto [telefone, servico] = net::makeInProcessLinks();
        rede.connect(telefone, "ana", "Zuno1.0");
        // The test plays the service here and writes the welcome and the join itself, which lets
        // it hand out blocks of its own choosing.
        for (const net::Message& m : std::vector<net::Message>{
                 msg::Welcome{1}, msg::RoomJoined{"sala", 1, 1, 10, true, true, {}, {{1, "ana"}}, c.primeiro, c.quantos}})
            servico->send(*net::encode(m));
        mundo.tick();
        ASSERT_TRUE(rede.inRoom());
        engine::World::Scope scope(mundo);
        std::vector<std::int32_t> criados;
        // One attempt more than the ids expected, so an extra id would show in the list and the
        // refusal past the last one is tried too. For the empty block that is a single attempt.
        for (std::size_t i = 0; i <= c.criados.size(); ++i)
            if (engine::GameObject* o = rede.instantiate("Teste/objeto", {}, {}))
                criados.push_back(o->getComponent<net::NetworkView>()->viewId());
        EXPECT_EQ(criados, c.criados);
    }
}

}  // namespace
