/*
 * Takes simulated phones from the login to the list of rooms and into the map, with one service
 * between them. A test logs a phone in, creates a room from it and has the owner set the flags
 * that put it on the list, since a room created in the lobby starts hidden. Frames must run
 * between an action and its check, because answers reach the other phones through the service.
 * What a player sees is read from panels and rows, and what must last is read from the phone's
 * store.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MesaOnline.h"
#include "engine/GameObject.h"
#include "game/Online/TextoSeguro.h"
#include "net/NetworkView.h"
#include "platform/KeyValueStore.h"

namespace {

using game::Connexion;
using game::ListRoom;
using garagem_test::Lobby;
using garagem_test::MesaOnline;
using garagem_test::Telefone;
using ::testing::MatchesRegex;

struct LobbyTest : ::testing::Test {
    MesaOnline mesa;

    // The default tells a key that was not stored from one stored empty.
    std::string texto(Telefone& t, const std::string& chave) { return t.store().getText(chave, "(none)"); }
    // What the chat client of a room's first master does once it is in the game.
    void listar(Telefone& dono) { dono.rede().setRoomFlags(true, true); }
};

TEST_F(LobbyTest, TheNicknameTravelsInItsColourAndTheNameAsPlayedIsStored) {
    // The name is stored bare and travels in colour: Bia typed with blanks around it is stored as
    // Bia and sent between the blue tag and the closing one. A byte that is not valid UTF-8
    // becomes the replacement character, which takes three bytes.
    const struct {
        const char* caso;
        std::string digitado;
        std::string cor;
        std::string nome;  // empty: a generated one
    } casos[] = {
        {"a name in orange", "Ana", "laranja", "Ana"},
        {"blanks around it go", "  Bia \n", "azul", "Bia"},
        {"one letter", "A", "verde", ""},
        {"nothing", "", "rosa", ""},
        {"a dot", ".", "roxo", ""},
        {"only line breaks", "\n\r\n", "branco", ""},
        {"a tag opens nothing", "<b>Caio</b>", "amarelo", std::string(game::texto::kMenorQueNeutro) + "b>Caio" +
                                                             std::string(game::texto::kMenorQueNeutro) + "/b>"},
        {"bytes that are not text", "Jo\xFFo", "vermelho", "Jo\xEF\xBF\xBDo"},
        {"very long", std::string(300, 'x'), "laranja", std::string(game::texto::kMaxNome, 'x')},
    };
    for (const auto& c : casos) {
        // A new phone for each case, so no name or colour stored by the last one can be picked up.
        Telefone& t = mesa.novoTelefone(c.caso);
        engine::World::Scope scope(t.mundo());
        Lobby l = mesa.lobby(t);
        mesa.entrarNoLobby(t, c.digitado, c.cor);
        ASSERT_TRUE(t.rede().connected()) << c.caso << ": the service took the nickname";
        const std::string salvo = texto(t, Connexion::kNomePlayer);
        if (c.nome.empty())
            EXPECT_THAT(salvo, MatchesRegex("Player[0-9]+")) << c.caso;
        else
            EXPECT_EQ(salvo, c.nome) << c.caso;
        // Cor returns a pointer that is used unchecked, so a case may name only colours the game
        // knows.
        EXPECT_EQ(t.rede().nickname(), std::string(game::NomeColorido::Cor(c.cor)->tag) + salvo + "</color>") << c.caso;
        EXPECT_EQ(t.rede().gameVersion(), "Zuno1.0");
        EXPECT_EQ(texto(t, Connexion::kCorDoNome), c.cor);
        EXPECT_TRUE(l.painel->Panel_Serves->activeSelf()) << c.caso;
        EXPECT_FALSE(l.painel->LoginPanel->activeSelf()) << c.caso;
    }
}

TEST_F(LobbyTest, ASavedColourGreysOutItsButtonAndAnUnknownOneChangesNothing) {
    Telefone& verde = mesa.novoTelefone("verde");
    verde.store().setText(Connexion::kCorDoNome, "verde");
    Telefone& estranho = mesa.novoTelefone("estranho");
    estranho.store().setText(Connexion::kCorDoNome, "<color=#000000>");
    // The stored colour is read when the lobby starts.
    for (Telefone* t : {&verde, &estranho}) {
        t->mundo().scenes().loadScene(MesaOnline::kCenaLobby);
        mesa.frames(6);
    }
    Lobby l = mesa.lobby(verde);
    // Buttons and colours share one index, so only the button at the place of verde must be off.
    for (std::size_t i = 0; i < l.connexion->botoesCores.size(); ++i)
        EXPECT_EQ(l.connexion->botoesCores[i]->interactable, std::string(game::NomeColorido::kCores[i].palavra) != "verde");
    EXPECT_EQ(l.connexion->inicioNome, "<color=#00FF10>");

    Lobby e = mesa.lobby(estranho);
    EXPECT_EQ(e.connexion->inicioNome, "<color=#FFA000>") << "the nickname still has its colour";
    EXPECT_EQ(texto(estranho, Connexion::kCorDoNome), "<color=#000000>") << "nothing stored is lost";
}

TEST_F(LobbyTest, RoomsAreListedOnTheirOwnServerWithTheirPropertiesOnceTheirMasterListsThem) {
    Telefone& ana = mesa.novoTelefone("ana");
    Telefone& bia = mesa.novoTelefone("bia");
    Telefone& caio = mesa.novoTelefone("caio");
    mesa.entrarNoLobby(ana, "Ana", "laranja", 1);
    mesa.entrarNoLobby(bia, "Bia", "azul", 2);
    mesa.entrarNoLobby(caio, "Caio", "verde", 1);
    // The start of the channel's name is taken before the room is created, as the final name is
    // this text followed by the owner's nickname, the room's name and the server.
    const std::string canalAntes = mesa.lobby(ana).lista->nameChatFinal;
    mesa.criarSala(ana, "Noturna", 6, false);
    mesa.criarSala(bia, "Diurna", 10, true);
    ASSERT_TRUE(ana.rede().inRoom());
    ASSERT_TRUE(bia.rede().inRoom());

    EXPECT_TRUE(mesa.lobby(caio).linhas().empty()) << "a new room is unlisted";
    listar(ana);
    listar(bia);
    mesa.frames(3);
    Lobby l = mesa.lobby(caio);
    // Ana and Caio are on server 1 and Bia on server 2, so Caio's list must hold Noturna alone.
    ASSERT_EQ(l.linhas().size(), 1u) << "only the rooms of server 1";
    game::InitializeRoomStats* noturna = l.linha("Noturna");
    ASSERT_NE(noturna, nullptr);
    // One player of six, each number padded to two digits; the false given to criarSala made it a
    // night room.
    EXPECT_EQ(noturna->Slogan->text, "01/06");
    EXPECT_FALSE(noturna->dia->activeSelf());
    EXPECT_TRUE(noturna->noite->activeSelf());

    const net::CurrentRoom* sala = ana.rede().room();
    EXPECT_EQ(sala->maxPlayers, 6);
    const std::string canal = canalAntes + ana.rede().nickname() + "Noturna" + "Server1";
    EXPECT_EQ(std::get<std::string>(*sala->property(ListRoom::kChatName)), canal);
    EXPECT_EQ(std::get<std::string>(*sala->property(ListRoom::kGameMode)), "noite");
    EXPECT_EQ(texto(ana, ListRoom::kChatName), canal);
    EXPECT_EQ(texto(ana, Connexion::kServidor), "Server1");
    EXPECT_EQ(texto(bia, Connexion::kServidor), "Server2");
    EXPECT_THAT(canalAntes, MatchesRegex("[a-z]{10}[0-9]+"));
    EXPECT_EQ(std::get<std::string>(*bia.rede().room()->property(ListRoom::kGameMode)), "dia");
}

TEST_F(LobbyTest, AJoinedRoomLoadsTheMapAndWhatTheRoomHoldsArrivesInTheNewScene) {
    Telefone& ana = mesa.novoTelefone("ana");
    Telefone& bia = mesa.novoTelefone("bia");
    mesa.entrarNoLobby(ana, "Ana");
    mesa.entrarNoLobby(bia, "Bia");
    mesa.criarSala(ana, "Sala");
    listar(ana);
    mesa.frames(3);
    // Remembers the car's view id, which is the same on the other phones, so that Bia's copy can
    // be looked up later.
    std::int32_t viewCarro = 0;
    {
        engine::World::Scope scope(ana.mundo());
        engine::GameObject* carro = ana.rede().instantiate("Carros/sedanTeste", {}, {});
        viewCarro = carro->getComponent<net::NetworkView>()->viewId();
    }
    mesa.frames(2);

    game::InitializeRoomStats* linha = mesa.lobby(bia).linha("Sala");
    ASSERT_NE(linha, nullptr);
    linha->ClickedJoinRoom();
    EXPECT_TRUE(mesa.lobby(bia).painel->LoadingPanel->activeSelf());
    // Waits until Bia is in, but for at most 20 rounds; a join that gets no answer is caught by
    // the ASSERT below instead of hanging the test.
    for (int i = 0; i < 20 && !bia.rede().inRoom(); ++i) mesa.frames();
    ASSERT_TRUE(bia.rede().inRoom());
    EXPECT_EQ(mesa.lobby(bia).loading->LoadingSceneName, "MapaNovo");
    // These frames cover the loading of the map. A copy made while the lobby was still up would
    // belong to that scene, so the copy's scene is checked as well.
    mesa.frames(10);
    EXPECT_EQ(bia.mundo().scenes().activeScene(), "MapaNovo");
    net::NetworkView* copia = bia.rede().findView(viewCarro);
    ASSERT_NE(copia, nullptr) << "the room's car, created only once the map was up";
    EXPECT_EQ(copia->gameObject().scene(), "MapaNovo");
}

TEST(LobbyRoomTest, FullClosedAndVanishedRoomsLeaveTheListAndJoiningOneSaysWhyAndKeepsTheLobby) {
    const struct {
        const char* caso;
        // Changes the room after Caio has seen its row. With two places, a second player fills it;
        // the closed room keeps its visible flag; the vanished one loses its only member.
        std::function<void(MesaOnline&, Telefone& dono, Telefone& outro)> mudar;
        const char* aviso;
    } casos[] = {
        {"full", [](MesaOnline&, Telefone&, Telefone& outro) { outro.rede().joinRoom("Sala"); },
         Connexion::kTxtSalaCheia},
        {"closed", [](MesaOnline&, Telefone& dono, Telefone&) { dono.rede().setRoomFlags(false, true); },
         Connexion::kTxtSalaFechada},
        {"vanished", [](MesaOnline&, Telefone& dono, Telefone&) { dono.rede().leaveRoom(false); },
         Connexion::kTxtSalaNaoExiste},
    };
    for (const auto& c : casos) {
        // A fresh service for each case, since the change spoils the room for the next.
        MesaOnline mesa;
        Telefone& ana = mesa.novoTelefone("ana");
        Telefone& bia = mesa.novoTelefone("bia");
        Telefone& caio = mesa.novoTelefone("caio");
        for (Telefone* t : {&ana, &bia, &caio}) mesa.entrarNoLobby(*t, t->mundo().name());
        mesa.criarSala(ana, "Sala", 2);
        ana.rede().setRoomFlags(true, true);
        mesa.frames(3);
        game::InitializeRoomStats* linha = mesa.lobby(caio).linha("Sala");
        ASSERT_NE(linha, nullptr) << c.caso;
        EXPECT_EQ(linha->Slogan->text, "01/02");

        c.mudar(mesa, ana, bia);
        mesa.frames(10);
        EXPECT_EQ(mesa.lobby(caio).linha("Sala"), nullptr) << c.caso << ": gone from the list";

        // A row tapped just before the room changed.
        mesa.lobby(caio).connexion->theJoinRoom("Sala");
        // The row's click would have raised this panel, but the join is called directly, so the
        // test raises it to see that the refusal takes it down.
        mesa.lobby(caio).painel->LoadingPanel->setActive(true);
        mesa.frames(10);
        EXPECT_FALSE(caio.rede().inRoom()) << c.caso;
        EXPECT_EQ(mesa.lobby(caio).connexion->aviso->text, c.aviso) << c.caso;
        EXPECT_FALSE(mesa.lobby(caio).painel->LoadingPanel->activeSelf()) << c.caso;
        EXPECT_TRUE(caio.rede().inLobby()) << c.caso << ": the player is back in the lobby";
    }
}

TEST_F(LobbyTest, TheSearchShowsMatchingRoomsAndTheRowLimitAppliesOnlyWithoutIt) {
    Telefone& caio = mesa.novoTelefone("caio");
    mesa.entrarNoLobby(caio, "Caio");
    std::vector<Telefone*> donos;
    for (int i = 0; i < 12; ++i) {
        Telefone& t = mesa.novoTelefone("dono" + std::to_string(i));
        mesa.entrarNoLobby(t, "Dono" + std::to_string(i));
        // Even numbers get impar and odd ones par, which gives impar0, par1 and so on up to
        // impar10 and par11.
        mesa.criarSala(t, (i % 2 ? "par" : "impar") + std::to_string(i));
        t.rede().setRoomFlags(true, true);
    }
    mesa.frames(3);
    Lobby l = mesa.lobby(caio);
    // With the limit not yet switched on, all twelve rows show.
    EXPECT_EQ(l.linhas().size(), 12u);

    l.lista->filtrarQtdSalas = true;
    l.lista->SetQtdSalaMostrar(10);
    mesa.frames(3);
    EXPECT_EQ(l.linhas().size(), 10u);

    l.lista->inputFieldPesquisa->text = "par";
    l.lista->FiltrarSala();
    mesa.frames();
    std::vector<std::string> nomes;
    // Rows replaced by the new list may still be there, marked as being destroyed, and must not be
    // counted.
    for (auto* linha : l.linhas())
        if (!linha->gameObject().destroying()) nomes.push_back(linha->TitleRoom2);
    EXPECT_EQ(nomes.size(), 12u) << "the search passes the limit: 'par' is in every 'impar' too";
    // No room is called impar1, since number 1 is a par, so impar10 is the only name that holds
    // this text.
    l.lista->inputFieldPesquisa->text = "impar1";
    l.lista->FiltrarSala();
    mesa.frames();
    nomes.clear();
    for (auto* linha : l.linhas())
        if (!linha->gameObject().destroying()) nomes.push_back(linha->TitleRoom2);
    EXPECT_THAT(nomes, ::testing::UnorderedElementsAre("impar10"));
}

TEST_F(LobbyTest, EditingAndEmptyingTheSearchAgainAndAgainBringsBackTheWholeList) {
    Telefone& caio = mesa.novoTelefone("caio");
    mesa.entrarNoLobby(caio, "Caio");
    for (int i = 0; i < 12; ++i) {
        Telefone& t = mesa.novoTelefone("dono" + std::to_string(i));
        mesa.entrarNoLobby(t, "Dono" + std::to_string(i));
        mesa.criarSala(t, "sala" + std::to_string(i));
        t.rede().setRoomFlags(true, true);
    }
    mesa.frames(3);
    Lobby l = mesa.lobby(caio);
    l.lista->filtrarQtdSalas = true;
    const auto mostradas = [&] {
        std::size_t n = 0;
        for (auto* linha : l.linhas()) n += linha->gameObject().destroying() ? 0 : 1;
        return n;
    };
    const auto pesquisar = [&](const std::string& texto) {
        l.lista->inputFieldPesquisa->text = texto;
        l.lista->FiltrarSala();
        mesa.frames();
    };
    // Twelve rooms under a limit of 20 show in full; a limit of 10 leaves ten rows.
    for (const auto& [limite, cheia] : {std::pair<int, std::size_t>{20, 12}, {10, 10}}) {
        SCOPED_TRACE("limit " + std::to_string(limite));
        l.lista->SetQtdSalaMostrar(limite);
        mesa.frames(3);
        ASSERT_EQ(mostradas(), cheia);
        for (int vez = 0; vez < 4; ++vez) {
            // Both s and sa match the twelve rooms, sala1 matches sala1, sala10 and sala11, and
            // nada matches none. The list has to come back from that empty state, round after
            // round.
            for (const std::string texto : {"s", "sa", "sala1", "nada"}) pesquisar(texto);
            EXPECT_EQ(mostradas(), 0u) << "edit " << vez;
            pesquisar("");
            EXPECT_EQ(mostradas(), cheia) << "edit " << vez;
            // The second emptying changes no text, and must neither drop nor double the rows.
            pesquisar("");
            EXPECT_EQ(mostradas(), cheia) << "edit " << vez << ", emptied twice";
        }
    }
}

TEST_F(LobbyTest, ARoomWithoutANameIsNotCreatedAndARoomsNameShowsAsPlainText) {
    Telefone& ana = mesa.novoTelefone("ana");
    Telefone& bia = mesa.novoTelefone("bia");
    mesa.entrarNoLobby(ana, "Ana");
    mesa.entrarNoLobby(bia, "Bia");
    mesa.criarSala(ana, " \n\t ");
    EXPECT_FALSE(ana.rede().inRoom());
    EXPECT_EQ(mesa.lobby(ana).connexion->aviso->text, Connexion::kTxtNomeSalaVazio);

    // Another client names its room freely; the lobby shows the name inert.
    bia.rede().createRoom("<color=red>Sala\nX", net::RoomOptions{});
    mesa.frames(8);
    // The row is found under the raw name, the one the service knows, while its title shows the
    // altered text.
    game::InitializeRoomStats* linha = mesa.lobby(ana).linha("<color=red>Sala\nX");
    ASSERT_NE(linha, nullptr);
    EXPECT_EQ(linha->TitleRoom->text.find('<'), std::string::npos);
    EXPECT_EQ(linha->TitleRoom->text.find('\n'), std::string::npos);
}

TEST_F(LobbyTest, LosingTheServiceBringsTheLoginBackWithAMessage) {
    Telefone& ana = mesa.novoTelefone("ana");
    mesa.entrarNoLobby(ana, "Ana");
    Lobby l = mesa.lobby(ana);
    ASSERT_TRUE(l.connexion->taNoLobby);
    mesa.servico.derrubar();
    // The drop reaches the phone only when its frames run.
    mesa.frames(3);
    EXPECT_FALSE(ana.rede().connected());
    EXPECT_TRUE(l.painel->LoginPanel->activeSelf());
    EXPECT_FALSE(l.painel->Panel_Serves->activeSelf());
    EXPECT_FALSE(l.painel->Panel_Principal->activeSelf());
    EXPECT_EQ(l.connexion->aviso->text, Connexion::kTxtConexaoPerdida);
    EXPECT_EQ(ana.store().getText(Connexion::kNomePlayer, ""), "Ana") << "nothing stored is lost";

    // Logging in again with no service answers the same way, without waiting forever.
    l.connexion->OnLoginButtonClicked();
    // Half a second past the limit, so the attempt must have given up by itself.
    mesa.segundos(Connexion::kTempoLimiteConexao + 0.5);
    EXPECT_FALSE(l.connexion->conectando);
    EXPECT_TRUE(l.painel->LoginPanel->activeSelf());
}

}  // namespace
