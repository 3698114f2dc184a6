// The room's buffer holds the room's state: what a late joiner replays when calls
// are kept as "latest" or as toggles, that a sender only ever replaces its own
// calls, and the bound on one player's share.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"
#include "net/RoomService.h"

namespace {

using net::NetValue;
using net::RpcKeep;
using net::RpcTarget;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Writes down every call it receives as "name:key=value", whatever the name.
struct Caderno : engine::Component {
    std::vector<std::string> recebidas;
    void awake() override {
        // The view must already be on the object: both places that build one add NetworkView
        // before Caderno, and the result is used here without a check.
        auto* view = gameObject().getComponent<net::NetworkView>();
        for (const char* nome : {"A", "B", "C"})
            view->onCall(nome, [this](const net::ArrivingCall& c) {
                // The first argument has to be an int32, or std::get throws. A call A with key k
                // and value 2 is written down as "A:k=2"; with an empty key it is "A:=2".
                recebidas.push_back(c.method + ":" + c.key + "=" + std::to_string(std::get<std::int32_t>(c.args.at(0))));
                return true;
            });
    }
};

// One phone: a world of its own with a client that the world owns, rede being a plain pointer to
// it. The template is registered before connecting, so creations coming from the room can be
// built.
struct Fone {
    engine::World mundo;
    net::NetworkClient* rede;
    Fone(net::RoomService& servico, const std::string& nome) : mundo(nome) {
        rede = &mundo.provide(std::make_unique<net::NetworkClient>(mundo));
        mundo.scenes().registerTemplate("Teste/caderno", [](engine::GameObject& raiz) {
            raiz.addComponent<net::NetworkView>();
            raiz.addComponent<Caderno>();
        });
        rede->connect(servico.connect(), nome, "Zuno1.0");
    }
    Caderno* caderno(std::int32_t viewId) {
        net::NetworkView* v = rede->findView(viewId);
        return v ? v->gameObject().getComponent<Caderno>() : nullptr;
    }
};

struct Enviada {
    const char* nome;
    RpcKeep guarda;
    const char* chave;
    std::int32_t valor;
};

// A service and its phones in one process. servico is declared first, so the phones are destroyed
// before it; they are held by pointer, so a Fone& stays good when fones grows.
struct Sala {
    net::RoomService servico;
    std::vector<std::unique_ptr<Fone>> fones;

    explicit Sala(int n, net::RoomServiceSettings settings = {}) : servico(settings) {
        for (int i = 0; i < n; ++i) {
            Fone& f = novo(std::string(1, static_cast<char>('a' + i)));
            if (i == 0)
                f.rede->createRoom("sala", {10, true, true, {}, {}});
            else
                f.rede->joinRoom("sala");
            frames(2);
        }
    }
    Fone& novo(const std::string& nome) {
        fones.push_back(std::make_unique<Fone>(servico, nome));
        frames(2);
        return *fones.back();
    }
    // A phone that joins now; with a scene view id, its scene holds that view.
    Fone& tarde(std::int32_t cenaView = 0) {
        Fone& f = novo("tarde");
        // The scene is built before joining, so the view is there when the replayed calls arrive.
        if (cenaView) cena(f, cenaView);
        f.rede->joinRoom("sala");
        frames(3);
        return f;
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // All phones tick before the service pumps, so a call sent in one frame can be passed
            // on at its end and seen by the others in the next; hence the waits of two frames.
            for (auto& f : fones) f->mundo.tick();
            servico.pump();
        }
    }
    std::int32_t criar(Fone& f) {
        engine::World::Scope scope(f.mundo);
        return f.rede->instantiate("Teste/caderno", {}, {})->getComponent<net::NetworkView>()->viewId();
    }
    // A view placed in the phone's scene, the same id on every phone.
    static void cena(Fone& f, std::int32_t viewId) {
        engine::World::Scope scope(f.mundo);
        f.mundo.scenes().build("cena", [&](engine::GameObject& o) {
            o.addComponent<net::NetworkView>().assign(viewId, 0);
            o.addComponent<Caderno>();
        });
    }
    void enviar(Fone& f, std::int32_t view, const Enviada& e) {
        engine::World::Scope scope(f.mundo);
        f.rede->findView(view)->send({0, e.nome, RpcTarget::AllBuffered, {e.valor}, e.guarda, e.chave});
    }
    const net::RoomService::Room& room() const { return *servico.room("sala"); }
};

TEST(RoomBuffer, ALateJoinerReplaysTheStateThePhonesPresentSawUnfold) {
    const RpcKeep E = RpcKeep::Every, L = RpcKeep::Latest, T = RpcKeep::Toggle;
    struct Caso {
        const char* oque;
        std::vector<Enviada> enviadas;
        std::vector<std::string> replay;
    };
    // In the odd toggle case the first A enters, the second takes it out, and the third enters
    // anew behind B, which gives B:=5 and then A:=1.
    const std::vector<Caso> casos = {
        {"every call stays", {{"A", E, "", 1}, {"A", E, "", 2}, {"A", E, "", 3}}, {"A:=1", "A:=2", "A:=3"}},
        {"the latest of a name stays", {{"A", L, "", 1}, {"A", L, "", 2}, {"A", L, "", 3}}, {"A:=3"}},
        {"keys keep apart, and a replacement comes after what it followed",
         {{"A", L, "1", 1}, {"A", L, "2", 2}, {"A", L, "1", 3}},
         {"A:2=2", "A:1=3"}},
        {"other names keep their place",
         {{"A", L, "", 1}, {"B", E, "", 7}, {"A", L, "", 2}, {"C", L, "", 8}},
         {"B:=7", "A:=2", "C:=8"}},
        {"a latest call never replaces one kept as every call",
         {{"A", E, "", 1}, {"A", L, "", 2}, {"A", L, "", 3}},
         {"A:=1", "A:=3"}},
        {"two toggles undo each other", {{"A", T, "", 1}, {"A", T, "", 1}}, {}},
        {"an odd toggle stays", {{"A", T, "", 1}, {"B", E, "", 5}, {"A", T, "", 1}, {"A", T, "", 1}},
         {"B:=5", "A:=1"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.oque);
        Sala sala(2);
        const std::int32_t view = sala.criar(*sala.fones[0]);
        sala.frames();
        std::vector<std::string> todas;
        for (const Enviada& e : caso.enviadas) {
            sala.enviar(*sala.fones[0], view, e);
            todas.push_back(std::string(e.nome) + ":" + e.chave + "=" + std::to_string(e.valor));
        }
        sala.frames(2);
        EXPECT_THAT(sala.fones[1]->caderno(view)->recebidas, ElementsAreArray(todas)) << "every call went out live";
        Fone& tarde = sala.tarde();
        ASSERT_NE(tarde.caderno(view), nullptr);
        EXPECT_THAT(tarde.caderno(view)->recebidas, ElementsAreArray(caso.replay));
        // calls() leaves out the view's creation, which the buffer holds as well: after two
        // toggles it is 0 although the late phone still gets the view.
        EXPECT_EQ(sala.room().buffer.calls(), caso.replay.size());
    }
}

TEST(RoomBuffer, ASenderReplacesOnlyItsOwnCallsAndALeaverTakesOnlyItsOwn) {
    Sala sala(3);
    for (auto& f : sala.fones) Sala::cena(*f, 7);
    // A scene view takes calls from anybody: the same name and key from three senders.
    const std::pair<std::size_t, Enviada> enviadas[] = {
        {0, {"A", RpcKeep::Latest, "k", 1}}, {1, {"A", RpcKeep::Latest, "k", 2}}, {1, {"A", RpcKeep::Toggle, "k", 3}},
        {2, {"A", RpcKeep::Toggle, "k", 4}}, {0, {"A", RpcKeep::Latest, "k", 5}},
    };
    for (const auto& [quem, e] : enviadas) {
        sala.enviar(*sala.fones[quem], 7, e);
        // A frame after each call brings calls from different phones to the service in the table's
        // order.
        sala.frames();
    }
    // Value 5 replaces only 1, the earlier latest call of the same phone. Value 2 is another
    // sender's, 3 is a toggle and leaves its sender's 2 alone, and 4 does not cancel 3 because the
    // senders differ.
    EXPECT_THAT(sala.tarde(7).caderno(7)->recebidas, ElementsAre("A:k=2", "A:k=3", "A:k=4", "A:k=5"));

    // Phone 1 sent 2 and 3, which go with it. The earlier late phone stays in the room and sent
    // nothing.
    sala.fones[1]->rede->leaveRoom(false);
    sala.frames(2);
    EXPECT_THAT(sala.tarde(7).caderno(7)->recebidas, ElementsAre("A:k=4", "A:k=5"));
}

TEST(RoomBuffer, PastItsShareAPlayersCallIsRefusedAndReachesNobody) {
    // Room for a creation and three calls, or for about two calls of a kilobyte.
    net::RoomServiceSettings limite;
    // The creation takes one of the four entries, so A 1, B 2 and A 3 fill the share. B 5 fits
    // because B 2 gives up its entry, leaving the count at four.
    limite.maxBufferedPerPlayer = 4;
    limite.maxBufferedBytesPerPlayer = 2600;
    Sala sala(2, limite);
    const std::int32_t meu = sala.criar(*sala.fones[0]);
    const std::int32_t deles = sala.criar(*sala.fones[1]);
    sala.frames();
    const Enviada enviadas[] = {
        {"A", RpcKeep::Every, "", 1}, {"B", RpcKeep::Latest, "", 2}, {"A", RpcKeep::Every, "", 3},
        {"A", RpcKeep::Every, "", 4},   // a fifth entry: refused
        {"B", RpcKeep::Latest, "", 5},  // takes the place of the earlier one: fits
        {"C", RpcKeep::Toggle, "", 6},  // refused
    };
    for (const Enviada& e : enviadas) sala.enviar(*sala.fones[0], meu, e);
    sala.frames(2);
    for (auto& f : sala.fones)
        EXPECT_THAT(f->caderno(meu)->recebidas, ElementsAre("A:=1", "B:=2", "A:=3", "B:=5")) << f->mundo.name();
    EXPECT_EQ(sala.servico.log().count("its share of the room's buffer is full"), 2u);

    // Another player's share is its own; a big call counts by its bytes.
    engine::World::Scope scope(sala.fones[1]->mundo);
    net::NetworkView& v = *sala.fones[1]->rede->findView(deles);
    // Two calls with a string of 1000 bytes fit into 2600 and a third, past 3000, does not. The
    // phone then has three of its four entries, so it is the bytes that decide.
    for (std::int32_t i = 1; i <= 3; ++i)
        v.send({0, "C", RpcTarget::AllBuffered, {i, std::string(1000, 'x')}, RpcKeep::Every, ""});
    sala.frames(2);
    EXPECT_EQ(sala.room().buffer.share(sala.fones[1]->rede->localActor()).entries, 3u) << "the creation and two";

    // B:=5 comes last though B was first sent before A:=3: the replacement joins at the end. The
    // refused 4 and 6 are missing for the late phone just as they were live.
    EXPECT_THAT(sala.tarde().caderno(meu)->recebidas, ElementsAre("A:=1", "A:=3", "B:=5"));
}

}  // namespace
