// What the replication tables decide for every call: the keep mark and key it
// carries, an arriving mark that does not fit its row, and the calls that name
// another player's car or character by view id.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Retrato.h"
#include "engine/GameObject.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "support/TelefoneConteudo.h"

namespace {

using game::Carro;
using game::PersonagemController;
using garagem_test::Retrato;
using garagem_test::SalaConteudo;
using garagem_test::TelefoneConteudo;
using net::NetValue;
using net::RpcKeep;
using I = std::int32_t;

constexpr int kLeticia = 1;

// Each phone of the room with its own car and character.
struct DoisJogadores : ::testing::Test {
    SalaConteudo sala{2};
    Carro* carro[2] = {};
    PersonagemController* personagem[2] = {};

    void SetUp() override {
        for (std::size_t i = 0; i < 2; ++i) {
            carro[i] = &sala.criarCarro(sala.telefone(i), 0);
            personagem[i] = &sala.criarPersonagem(sala.telefone(i), kLeticia);
        }
        sala.frames(8);
    }
    I idCarro(std::size_t i) const { return carro[i]->netView->viewId(); }
    I idPersonagem(std::size_t i) const { return personagem[i]->viewId(); }
    template <class F>
    void como(std::size_t i, F f) {
        engine::World::Scope scope(sala.telefone(i).mundo());
        f();
    }
    // The keep mark and key the room holds for the latest call of that name.
    std::string Marca(const std::string& metodo) const {
        std::string marca = "none";
        for (const auto& e : sala.room()->buffer)
            if (e.method == metodo) marca = std::to_string(static_cast<int>(e.keep)) + " " + e.key;
        return marca;
    }
    // How every phone shows player i's car and character.
    std::vector<std::string> Vistos(std::size_t i, std::vector<TelefoneConteudo*> telefones) {
        std::vector<std::string> vistos;
        for (TelefoneConteudo* t : telefones) {
            auto* c = sala.copia<Carro>(*t, idCarro(i));
            auto* p = sala.copia<PersonagemController>(*t, idPersonagem(i));
            vistos.push_back((c ? Retrato(*c) : "no car") + (p ? Retrato(*p) : "no character"));
        }
        return vistos;
    }
};

TEST_F(DoisJogadores, EachCallGoesOutWithTheKeepMarkAndKeyOfItsRow) {
    const std::string car = std::to_string(idCarro(0)), eu = std::to_string(idPersonagem(0));
    como(0, [&] {
        for (int i = 0; i < 10; ++i) carro[0]->SujarCarro();
        carro[0]->RegularVidros(3, 0.5f);
        carro[0]->AtivarDesativarCarona(2, false, idCarro(0));
        carro[0]->AbrirCapoCarro();
        carro[0]->travarPortaCarro = false;  // the two cars stand on one spot
        carro[0]->AbrirFecharPortas(1);
        personagem[0]->SetAndRemoveParentCarro(false);
        personagem[0]->DesativarAtivarCharacter(1);
    });
    sala.frames(2);
    const std::pair<const char*, std::string> casos[] = {
        {"SujarCarroNetwork", "1 "},
        {"RegularVidrosNetwork", "1 3"},
        {"AtivarDesativarCaronaNetwork", "2 2:" + car},
        {"AbrirCapoCarroNetwork", "2 "},
        {"AbrirFecharPortasNetwork", "2 1"},
        {"TrocarSkinPersonagemNetwork", "0 "},
        {"SetParentCarroNetWork", "1 " + eu + ":" + car + ":0"},
        {"DesativarAtivarCharacterNetWork", "1 " + eu},
    };
    for (const auto& [metodo, marca] : casos) EXPECT_EQ(Marca(metodo), marca) << metodo;
}

TEST_F(DoisJogadores, AnArrivingKeepMarkThatDoesNotFitItsRowIsDroppedAndChangesNothing) {
    struct Caso {
        const char* metodo;
        std::vector<NetValue> args;
        RpcKeep guarda;
        const char* chave;
        bool roda;
    };
    const Caso casos[] = {
        {"SujarCarroNetwork", {0.5f}, RpcKeep::Latest, "", true},
        {"SujarCarroNetwork", {0.25f}, RpcKeep::Every, "", true},
        {"SujarCarroNetwork", {0.75f}, RpcKeep::Latest, "x", false},
        {"SujarCarroNetwork", {0.75f}, RpcKeep::Toggle, "", false},
        {"RegularVidrosNetwork", {I{3}, 0.5f}, RpcKeep::Latest, "3", true},
        {"RegularVidrosNetwork", {I{3}, 0.9f}, RpcKeep::Latest, "2", false},
        {"AbrirFecharPortasNetwork", {I{1}}, RpcKeep::Latest, "", false},
        {"AbrirFecharPortasNetwork", {I{2}}, RpcKeep::Toggle, "", false},
        {"AbrirCapoCarroNetwork", {}, RpcKeep::Latest, "", false},
        {"AbrirCapoCarroNetwork", {}, RpcKeep::Toggle, "", true},
        {"TrocarSkinPersonagemNetwork", {I{2}, I{3}}, RpcKeep::Latest, "", false},
    };
    const I dono = carro[0]->netView->ownerActor();
    engine::World::Scope scope(sala.telefone(1).mundo());
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.metodo) + " " + c.chave);
        const bool doPersonagem = std::string(c.metodo).find("Personagem") != std::string::npos;
        net::NetworkView& view = *sala.telefone(1).rede().findView(doPersonagem ? idPersonagem(0) : idCarro(0));
        const std::vector<std::string> antes = Vistos(0, {&sala.telefone(1)});
        EXPECT_EQ(view.dispatch(c.metodo, c.args, dono, c.guarda, c.chave), c.roda);
        if (!c.roda) {
            EXPECT_EQ(Vistos(0, {&sala.telefone(1)}), antes);
        }
    }
    EXPECT_TRUE(sala.telefone(1).log().contains("its keep mark does not fit the call"));
}

TEST_F(DoisJogadores, ACallMarkedToBeKeptAgainstItsRowReachesNoPhoneAndNoLateJoiner) {
    // A phone that goes round its table: twice the door flip, marked as the latest.
    como(0, [&] {
        for (int i = 0; i < 2; ++i)
            carro[0]->netView->send({0, "AbrirFecharPortasNetwork", net::RpcTarget::AllBuffered, {I{1}}, RpcKeep::Latest, ""});
    });
    sala.frames(2);
    TelefoneConteudo& tarde = sala.entrar();
    sala.frames(8);
    for (TelefoneConteudo* t : {&sala.telefone(0), &sala.telefone(1), &tarde}) {
        Carro* c = sala.copia<Carro>(*t, idCarro(0));
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->portas.portaFL) << t->mundo().name();
        EXPECT_TRUE(t->log().contains("AbrirFecharPortasNetwork on view " + std::to_string(idCarro(0)) +
                                      " dropped: its keep mark does not fit the call"));
    }
}

// Calls by phone 0 that name phone 1's car or character, as a phone that goes round
// its table would send them on its own views, and what the table lets its own
// operations send.
TEST_F(DoisJogadores, CallsNamingAnotherPlayersCarOrCharacterActOnlyForItsOwner) {
    const I seuCarro = idCarro(1), seuPersonagem = idPersonagem(1), meuCarro = idCarro(0), eu = idPersonagem(0);
    struct Caso {
        bool doCarro;  // sent on the car's view, or on the character's
        const char* metodo;
        std::vector<NetValue> args;
    };
    const Caso casos[] = {
        {true, "AbrirFecharPortaFRNetwork", {true, seuCarro}},
        {true, "AbrirFecharPortaRLNetwork", {true, seuCarro}},
        {true, "AbrirFecharPortaRRNetwork", {true, seuCarro}},
        {true, "AtivarDesativarCaronaNetwork", {I{1}, false, seuCarro}},
        {true, "IsKinematicON", {seuCarro}},
        {false, "SetParentCarroNetWork", {eu, seuCarro, I{0}}},
        {false, "SetIKCarroNetWork", {eu, seuCarro}},
        {false, "DesativarAtivarCharacterNetWork", {I{1}, seuPersonagem}},
        {false, "SetParentCarroNetWork", {seuPersonagem, meuCarro, I{0}}},
        {false, "SetParentCarroCaronaNetWork", {seuPersonagem, meuCarro}},
        {false, "SetParentCarroCaronaNetWork", {eu, seuCarro}},
        {false, "SetCaronaCarroNetWork", {seuPersonagem, meuCarro}},
        {false, "SetIKCarroNetWork", {seuPersonagem, meuCarro}},
        {false, "AtivarTransformViewNetWork", {seuPersonagem, I{1}}},
        {false, "RemoveParentCarroNetWork", {seuPersonagem}},
        {false, "RemoveCaronaCarroNetWork", {seuPersonagem}},
    };
    // Its owner sits in every passenger seat: nobody else's word moves its seats, doors or body.
    como(1, [&] {
        for (I banco : {I{1}, I{2}, I{3}}) carro[1]->AtivarDesativarCarona(banco, false, seuCarro);
    });
    sala.frames(3);
    const std::vector<std::string> antes = Vistos(1, {&sala.telefone(0), &sala.telefone(1)});
    como(0, [&] {
        for (const Caso& c : casos) {
            net::NetworkView& view = c.doCarro ? *carro[0]->netView : *personagem[0]->netView;
            view.send({0, c.metodo, c.doCarro && std::string(c.metodo) == "IsKinematicON" ? net::RpcTarget::All
                                                                                          : net::RpcTarget::AllBuffered,
                       c.args, RpcKeep::Every, ""});
        }
        // Through the table the own operations send a seat claim, which every phone
        // refuses while the seat is somebody else's.
        carro[0]->AtivarDesativarCarona(1, false, seuCarro);
        carro[0]->AtivarDesativarIsKinematick(false, seuCarro);
    });
    sala.frames(3);
    TelefoneConteudo& tarde = sala.entrar();
    sala.frames(8);
    EXPECT_EQ(Vistos(1, {&sala.telefone(0), &sala.telefone(1)}), antes);
    EXPECT_EQ(Vistos(1, {&tarde}), std::vector<std::string>{antes[0]}) << "a late joiner sees it as the others";
    for (const Caso& c : casos)
        EXPECT_TRUE(sala.telefone(1).log().contains(std::string(c.metodo) + " on view")) << c.metodo;
    EXPECT_TRUE(sala.telefone(1).log().contains("which is not the sender's"));
    EXPECT_TRUE(sala.telefone(1).log().contains("not the view it travels on"));

    // The same calls from the owner, naming its own car and character, act.
    como(1, [&] {
        carro[1]->AtivarDesativarCarona(1, false, seuCarro);
        carro[1]->AtivarDesativarIsKinematick(false, seuCarro);
        personagem[1]->SetAndRemoveParentCarro(false);
    });
    sala.frames(3);
    for (TelefoneConteudo* t : {&sala.telefone(0), &tarde}) {
        Carro* c = sala.copia<Carro>(*t, seuCarro);
        EXPECT_FALSE(c->player.posPlayerCaronaFora1->activeSelf());
        EXPECT_TRUE(c->gameObject().getComponent<engine::Rigidbody>()->isKinematic);
        EXPECT_TRUE(sala.copia<PersonagemController>(*t, seuPersonagem)->dentroCarro);
    }
}

}  // namespace
