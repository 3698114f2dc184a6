/*
 * Puts several simulated phones in one shared room and checks that they agree on its cars and
 * characters, and that the room is listed and open only while it has space. Other cases take away
 * a player or the whole service and check what remains on the phones, in the store and in the
 * lobby. Changes reach the other phones through the service, so frames or seconds are run between
 * an action and its checks. The waits around opening and closing are matched to the master's
 * two-second look at the room.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "game/Online/ListRoom.h"
#include "net/NetworkView.h"
#include "support/SalaOnline.h"

namespace {

using garagem_test::Escolha;
using garagem_test::SalaOnline;
using garagem_test::TelefoneConteudo;

// Pairs each networked car's view id with its car id, so equal sets from two phones mean the same
// objects showing the same cars. Cars without a networked view are left out.
std::set<std::pair<std::int32_t, int>> CarrosVistos(SalaOnline& sala, TelefoneConteudo& t) {
    std::set<std::pair<std::int32_t, int>> vistos;
    for (game::Carro* c : sala.carros(t))
        if (c->netView && c->netView->networked()) vistos.insert({c->netView->viewId(), c->carro.idCarro});
    return vistos;
}

// The same comparison for characters, with idPlayer as the second half of the pair.
std::set<std::pair<std::int32_t, int>> PersonagensVistos(SalaOnline& sala, TelefoneConteudo& t) {
    std::set<std::pair<std::int32_t, int>> vistos;
    for (game::PersonagemController* p : sala.personagens(t))
        if (p->netView && p->netView->networked()) vistos.insert({p->viewId(), p->idPlayer});
    return vistos;
}

TEST(SalaTest, EveryPhoneSeesEveryCarAndCharacterAlikeALateJoinerToo) {
    SalaOnline sala;
    sala.entrar({"Ana", 0, 0});
    // The numbers after the name are the car and the character, as the checks on Caio's 17 and 101
    // below show.
    sala.entrar({"Bia", 200, 100, "azul"});
    sala.entrar({"Caio", 17, 101, "verde"});
    sala.frames(10);
    TelefoneConteudo& caio = sala.telefone(2);
    EXPECT_EQ(sala.carroProprio(caio)->carro.idCarro, 17);
    EXPECT_EQ(sala.personagemProprio(caio)->idPlayer, 101);
    EXPECT_EQ(sala.carroProprio(sala.telefone(1))->carro.idCarro, 200) << "the tow truck";

    // Davi enters after the others have their cars and characters, so his phone must also receive
    // objects created before he was in the room.
    sala.entrar({"Davi", 2, 3, "rosa"});
    sala.frames(10);
    // Ana's phone serves as the reference that the remaining phones are compared with, which is
    // why the loop below starts at 1.
    const auto carros = CarrosVistos(sala, sala.telefone(0));
    const auto personagens = PersonagensVistos(sala, sala.telefone(0));
    EXPECT_EQ(carros.size(), 4u);
    EXPECT_EQ(personagens.size(), 4u);
    std::set<int> ids;
    for (const auto& [view, id] : carros) ids.insert(id);
    EXPECT_EQ(ids, (std::set<int>{0, 2, 17, 200}));
    for (std::size_t i = 1; i < sala.tamanho(); ++i) {
        EXPECT_EQ(CarrosVistos(sala, sala.telefone(i)), carros) << sala.telefone(i).mundo().name();
        EXPECT_EQ(PersonagensVistos(sala, sala.telefone(i)), personagens) << sala.telefone(i).mundo().name();
    }
}

TEST(SalaTest, TheCarLandsOnTheRoadUprightAndASecondSpawnReplacesItForEverybody) {
    SalaOnline sala(2);
    TelefoneConteudo& ana = sala.telefone(0);
    TelefoneConteudo& bia = sala.telefone(1);
    engine::World::Scope scope(ana.mundo());
    game::NetworkGameController& controlador = *sala.controlador(ana);
    engine::Transform& ponto = controlador.spawnPoint->transform();
    // Tilts the point on all three axes, so a car that simply copied its rotation would fail the
    // upright checks.
    ponto.setLocalEulerAngles({25, 45, -15});
    std::set<float> distancias;
    for (int i = 0; i < 40; ++i) {
        // Read before Spawn(), because afterwards the player's own car is the new one and the old
        // id could no longer be found this way.
        const std::int32_t antigo = sala.carroProprio(ana)->netView->viewId();
        controlador.Spawn();
        sala.frames(3);
        const game::Carro& carro = *sala.carroProprio(ana);
        ASSERT_NE(carro.netView->viewId(), antigo);
        EXPECT_EQ(bia.rede().findView(antigo), nullptr) << "the old car is gone for everybody";
        ASSERT_NE(bia.rede().findView(carro.netView->viewId()), nullptr);
        const engine::Vector3 p = carro.transform().position();
        const engine::Quaternion q = carro.transform().rotation();
        EXPECT_EQ(p.x, ponto.position().x);
        EXPECT_EQ(p.y, ponto.position().y);
        const float z = p.z - ponto.position().z;
        // The car stands a whole number of units, from 1 to 29, ahead of the point along z, while
        // x and y match it exactly.
        EXPECT_GE(z, 1);
        EXPECT_LE(z, 29);
        EXPECT_EQ(z, std::floor(z));
        distancias.insert(z);
        // Upright means x and z are zero while y and w are the point's own components, compared
        // exactly. A turn rebuilt from the 45 degrees alone would give other values, because the
        // tilt also affects y and w.
        EXPECT_EQ(q.x, 0);
        EXPECT_EQ(q.z, 0);
        EXPECT_EQ(q.y, ponto.rotation().y);
        EXPECT_EQ(q.w, ponto.rotation().w);
    }
    // Forty draws from 29 possible distances must repeat some, so the test asks only for six or
    // more different ones.
    EXPECT_GT(distancias.size(), 5u) << "the distance is drawn, not fixed";
    // One car per player after forty spawns, so no replaced car was left behind.
    EXPECT_EQ(CarrosVistos(sala, bia).size(), 2u);
    EXPECT_EQ(CarrosVistos(sala, ana), CarrosVistos(sala, bia));
}

TEST(SalaTest, TheMasterListsAndOpensTheRoomBelowItsMaximumAndClosesItWhenFull) {
    SalaOnline sala;
    Escolha ana{"Ana"};
    ana.maxPlayers = 2;
    sala.entrar(ana);
    // Long enough to include one of the master's looks at the room, which are two seconds apart.
    sala.segundos(2.5);
    // The pointer is kept across the later joins and leaves, so each check reads the room's
    // current state at the service.
    const net::RoomService::Room* room = sala.servico().salas().room(SalaOnline::kSala);
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->isVisible) << "listed once its master's chat is connected";
    EXPECT_TRUE(room->isOpen);

    sala.entrar({"Bia"});
    sala.segundos(2.5);
    EXPECT_FALSE(room->isVisible);
    EXPECT_FALSE(room->isOpen);
    TelefoneConteudo& caio = sala.ateOLobby({"Caio"});
    sala.frames(3);
    EXPECT_EQ(game::ListRoom::instance(caio.mundo())->roomListEntries.count(SalaOnline::kSala), 0u);

    sala.sair(1);
    // Bia's place is free, but 1.5 seconds fall short of the master's next look. The extra second
    // below makes 2.5 and carries the test past it.
    sala.segundos(1.5);
    EXPECT_FALSE(room->isOpen) << "the master looks again after two seconds";
    sala.segundos(1);
    EXPECT_TRUE(room->isVisible);
    EXPECT_TRUE(room->isOpen);
    EXPECT_EQ(game::ListRoom::instance(caio.mundo())->roomListEntries.count(SalaOnline::kSala), 1u);
}

TEST(SalaTest, WhenTheMasterLeavesTheNextPlayerLooksAfterTheRoom) {
    SalaOnline sala;
    Escolha ana{"Ana"};
    // With a limit of three the room is full before Ana leaves, and the two who stay are below the
    // limit, so the new master has something to change.
    ana.maxPlayers = 3;
    sala.entrar(ana);
    sala.entrar({"Bia"});
    sala.entrar({"Caio"});
    sala.segundos(2.5);
    const net::RoomService::Room* room = sala.servico().salas().room(SalaOnline::kSala);
    ASSERT_FALSE(room->isOpen);

    sala.sair(0);
    sala.segundos(2.5);
    // Index 0 is expected to be the player who took over, not Ana, who left through sair(0).
    EXPECT_TRUE(sala.telefone(0).rede().isMasterClient());
    EXPECT_TRUE(room->isOpen) << "two of three: open again under the new master";
    EXPECT_TRUE(room->isVisible);
}

TEST(SalaTest, LeavingTheRoomOutsideOneDoesNothingAndTheOthersSeeTheLeaverGo) {
    SalaOnline sala(2);
    TelefoneConteudo& ana = sala.telefone(0);
    TelefoneConteudo& bia = sala.telefone(1);
    // Saved while the car still exists, since it is needed to look for the car on Ana's phone
    // after Bia has gone.
    const std::int32_t carroBia = sala.carroProprio(bia)->netView->viewId();
    sala.tocarNoMapa(bia, "BntSairDaSala");
    sala.frames(3);
    EXPECT_FALSE(bia.rede().inRoom());
    EXPECT_EQ(ana.rede().findView(carroBia), nullptr);
    EXPECT_EQ(CarrosVistos(sala, ana).size(), 1u);

    // Emptied so that the check below sees only what the second press writes.
    bia.log().clear();
    sala.tocarNoMapa(bia, "BntSairDaSala");
    sala.frames(3);
    EXPECT_FALSE(bia.rede().inRoom());
    EXPECT_TRUE(bia.log().lines().empty()) << "nothing was sent";
}

TEST(SalaTest, TheServiceGoingAwayMidRoomShowsTheNoticeKeepsTheStoreAndLeadsBackToTheMenu) {
    SalaOnline sala(2);
    TelefoneConteudo& ana = sala.telefone(0);
    // A snapshot from before the service goes down, to compare the store with afterwards.
    const auto guardado = ana.store().entries();
    sala.servico().derrubar();
    sala.frames(5);
    for (std::size_t i = 0; i < sala.tamanho(); ++i) {
        TelefoneConteudo& t = sala.telefone(i);
        EXPECT_FALSE(t.rede().connected());
        EXPECT_TRUE(sala.objetoDoMapa(t, "PainelConexaoPerdida")->activeSelf());
        EXPECT_TRUE(sala.carros(t).empty()) << "the room's objects went with it";
        EXPECT_EQ(sala.chat(t)->chatClient->state(), chat::ChatState::Disconnected);
    }
    // Only the number of entries is compared with the snapshot; the player's name is checked by
    // value.
    EXPECT_EQ(ana.store().entries().size(), guardado.size());
    EXPECT_EQ(ana.store().getText("nomePlayer", ""), "jogador1");

    sala.tocarNoMapa(ana, "BntVoltarMenu");
    // The menu's scene has to finish loading before its buttons can be pressed.
    ana.terminarCarregamento();
    sala.frames(3);
    ana.tocar("BntJogar");
    sala.frames();
    EXPECT_TRUE(ana.objetoDoMenu("LoginPanel").activeSelf());
    // This field belongs to the menu loaded after the loss, so the name has to have outlived both
    // the connection and the change of scene.
    EXPECT_EQ(ana.objetoDoMenu("PlayerNameInput").getComponent<engine::InputField>()->text, "jogador1");
}

TEST(SalaTest, AFullRoomOpensAgainWhenAPlayersConnectionDropsHoweverTheyLeave) {
    // Member function pointers let both ways of leaving run through the same steps, each with a
    // fresh room.
    const struct {
        const char* caso;
        void (SalaOnline::*sair)(std::size_t);
    } casos[] = {
        {"the connection drops", &SalaOnline::cair},
        {"the leave button", &SalaOnline::sair},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        SalaOnline sala;
        Escolha ana{"Ana"};
        ana.maxPlayers = 3;
        sala.entrar(ana);
        sala.entrar({"Bia"});
        sala.entrar({"Caio"});
        sala.segundos(2.5);
        const net::RoomService::Room* room = sala.servico().salas().room(SalaOnline::kSala);
        ASSERT_FALSE(room->isOpen);
        ASSERT_FALSE(room->isVisible);

        (sala.*c.sair)(2);
        // Index 2 is Caio, the last to enter; the wait again outlasts the master's two seconds.
        sala.segundos(2.5);
        // Confirms that the service itself has dropped the leaver, which the room's reopening
        // depends on.
        EXPECT_EQ(room->members.size(), 2u);
        EXPECT_TRUE(room->isOpen) << "two of three";
        EXPECT_TRUE(room->isVisible);
    }
}

TEST(SalaTest, TheLobbysPlayersOnlineCountFollowsOthersComingAndGoing) {
    SalaOnline sala;
    sala.entrar({"Ana"});
    TelefoneConteudo& caio = sala.ateOLobby({"Caio"});
    // Looks the text up again at each call, so each check reads what the lobby shows at that
    // moment.
    auto contagem = [&] {
        engine::World::Scope scope(caio.mundo());
        return caio.objetoDoMenu("NbrPlayers").getComponent<engine::Text>()->text;
    };
    sala.segundos(5.5);
    // Ana in the room and Caio in the lobby both count, and the number is padded to two digits.
    EXPECT_EQ(contagem(), "02");

    sala.entrar({"Bia"});
    sala.entrar({"Davi"});
    sala.segundos(5.5);
    EXPECT_EQ(contagem(), "04") << "refreshed from the service, not the figure of the connection";
    // Caio's phone holds index 1 although he is only in the lobby, so Bia is 2 and Davi 3.
    sala.cair(2);
    sala.segundos(5.5);
    EXPECT_EQ(contagem(), "03") << "Bia's connection dropped";
}

}  // namespace
