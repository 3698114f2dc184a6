// The in-room player list and the removal of a player by the master client: rows
// that follow the room, who may remove whom, the checks made again at the confirm,
// what the removed player sees, and a full room open again.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "game/Game/GameController.h"
#include "game/Online/AbrirPainelRemovePlayer.h"
#include "game/Online/ListPlayer.h"
#include "game/Online/ListRoom.h"
#include "net/Link.h"
#include "net/NetworkClient.h"
#include "net/WireCodec.h"
#include "scenes/GameControllerCena.h"
#include "support/SalaOnline.h"
#include "support/Telefone.h"

namespace {

using garagem_test::Escolha;
using garagem_test::SalaOnline;
using garagem_test::TelefoneConteudo;

// The search result is dereferenced unchecked, so the phone must have its game screen loaded
// before a test asks for its list.
game::ListPlayer& Lista(TelefoneConteudo& t) {
    return *t.mundo().scenes().findObjectOfType<game::ListPlayer>();
}

game::GameController& Controlador(TelefoneConteudo& t) {
    return *t.mundo().scenes().findObjectOfType<game::GameController>();
}

// The rows under the list's panel, as they show: actor number to label.
std::map<std::int32_t, std::string> Linhas(TelefoneConteudo& t) {
    std::map<std::int32_t, std::string> linhas;
    for (engine::Transform* filho : Lista(t).InsideRoomPanel->transform().children()) {
        // A row marked for destruction can still hang under the panel, and it no longer counts as
        // shown.
        if (filho->gameObject().destroying()) continue;
        const auto* linha = filho->gameObject().getComponent<game::AbrirPainelRemovePlayer>();
        EXPECT_TRUE(linha) << "a row without its player";
        // Checked before the assignment below, which would overwrite the first row of the same
        // actor and hide the duplicate.
        EXPECT_FALSE(linhas.count(linha->playerSelecionado.actor)) << "two rows for one player";
        linhas[linha->playerSelecionado.actor] = linha->nomePlayer->text;
    }
    return linhas;
}

// What every row should read: each player of the room by its nickname.
std::map<std::int32_t, std::string> Esperadas(TelefoneConteudo& t) {
    // Reads the room as this phone knows it, so it needs a phone that is still in a room. After a
    // removal the tests compare that phone's rows with empty instead.
    std::map<std::int32_t, std::string> esperadas;
    for (const net::PlayerInfo& p : t.rede().room()->players) esperadas[p.actor] = p.nickname;
    return esperadas;
}

// Rows, selections and removals are all matched by this number, because two players may share a
// nickname.
std::int32_t Actor(TelefoneConteudo& t) { return t.rede().localActor(); }

// `quem` presses the row of `alvo` in its list.
void TocarLinha(TelefoneConteudo& quem, TelefoneConteudo& alvo) {
    // The click runs the screen's handlers, so the presser's world has to be the current one while
    // it lasts.
    engine::World::Scope scope(quem.mundo());
    // Throws when the presser's list has no entry for that player. The assertion below it ends
    // only this helper, not the test that called it.
    engine::GameObject* linha = Lista(quem).playerListEntries.at(Actor(alvo)).get();
    ASSERT_NE(linha, nullptr);
    linha->getComponent<engine::Button>()->click();
}

bool PainelAberto(TelefoneConteudo& t) { return Controlador(t).painelRemovePlayer->activeSelf(); }

// Calls the confirm step directly instead of clicking its button, so a test can also confirm while
// the panel is closed.
void Confirmar(TelefoneConteudo& t) {
    engine::World::Scope scope(t.mundo());
    Controlador(t).RemoverPlayer();
}

std::vector<chat::ChatLine> Historico(SalaOnline& sala) {
    // The chat's name is a property of the room, read through the first phone, which therefore
    // must still be in the room when the history is asked for.
    const net::CurrentRoom* room = sala.telefone(0).rede().room();
    return sala.servico().chat().history(std::get<std::string>(*room->property(game::ListRoom::kChatName)));
}

TEST(ListPlayerTest, EveryPhoneListsEveryPlayerByNicknameAsPlayersComeAndGo) {
    SalaOnline sala;
    sala.entrar({"Ana"});
    sala.entrar({"Bia", 0, 1, "azul"});
    sala.entrar({"Caio", 0, 2, "verde"});
    for (std::size_t i = 0; i < sala.tamanho(); ++i) {
        TelefoneConteudo& t = sala.telefone(i);
        // The expected rows come from the phone's own view of the room. The fixed count also
        // catches a phone whose view and list are wrong in the same way.
        EXPECT_EQ(Linhas(t).size(), 3u) << t.mundo().name();
        EXPECT_EQ(Linhas(t), Esperadas(t)) << t.mundo().name();
    }
    EXPECT_EQ(Linhas(sala.telefone(2))[Actor(sala.telefone(1))], "<color=#0700FF>Bia</color>");

    // Davi joins before Bia (index 1) leaves, so the list takes an addition and a removal: 3 + 1 -
    // 1 leaves three rows.
    sala.entrar({"Davi"});
    sala.sair(1);
    for (std::size_t i = 0; i < sala.tamanho(); ++i) {
        TelefoneConteudo& t = sala.telefone(i);
        EXPECT_EQ(Linhas(t).size(), 3u) << t.mundo().name() << ": Davi in, Bia out";
        EXPECT_EQ(Linhas(t), Esperadas(t)) << t.mundo().name();
    }
}

// Peers that come and go within a frame or two, in every grouping, leave no row behind.
TEST(ListPlayerTest, PlayersWhoComeAndGoWithinAFrameLeaveNoRow) {
    // The visitors below are bare links speaking the protocol, with no phone behind them, so a
    // join and a leave can be sent without a frame in between.
    SalaOnline sala(2);
    std::vector<std::shared_ptr<net::Link>> pares;
    const auto enviar = [](net::Link& l, const net::Message& m) { l.send(*net::encode(m)); };
    // Twelve rounds pair each wait before leaving (0, 1 or 2 frames) with each wait after it (0 to
    // 3) once. Round 7 waits one frame, leaves by message, then waits three; round 0 joins, closes
    // its link and lets the next peer in, all without a frame.
    for (int volta = 0; volta < 12; ++volta) {
        auto par = sala.servico().salas().connect();
        enviar(*par, net::msg::Hello{"par" + std::to_string(volta), "t"});
        enviar(*par, net::msg::JoinRoom{sala.nomeSala()});
        if (volta % 3 == 1) sala.frames(1);
        if (volta % 3 == 2) sala.frames(2);
        if (volta % 2) enviar(*par, net::msg::LeaveRoom{});
        else par->close();
        sala.frames(volta % 4);
        // Keeps the link alive after its round, so a peer that left by message is not also dropped
        // by its link being destroyed.
        pares.push_back(par);
    }
    sala.frames(3);
    for (std::size_t i = 0; i < sala.tamanho(); ++i) {
        TelefoneConteudo& t = sala.telefone(i);
        EXPECT_EQ(Linhas(t), Esperadas(t)) << t.mundo().name();
        // The entry map is checked apart from the panel: an entry could outlive its row, and the
        // rows alone would not show it.
        for (const auto& [actor, linha] : Lista(t).playerListEntries)
            EXPECT_TRUE(Esperadas(t).count(actor)) << t.mundo().name() << " keeps actor " << actor;
    }
}

TEST(ListPlayerTest, ABuildAfterAPlayerLeftKeepsNoRowOfAnEarlierBuild) {
    SalaOnline sala(3);
    TelefoneConteudo& ana = sala.telefone(0);
    {
        // Builds again over the rows made as the players joined. The second build, after one has
        // left, must clear what both earlier ones made.
        engine::World::Scope scope(ana.mundo());
        Lista(ana).Atualizar();
    }
    sala.sair(2);
    {
        engine::World::Scope scope(ana.mundo());
        Lista(ana).Atualizar();
    }
    sala.frames();
    EXPECT_EQ(Linhas(ana), Esperadas(ana));
    EXPECT_EQ(Lista(ana).playerListEntries.size(), 2u);
}

TEST(ListPlayerTest, TheMasterRemovesAPlayerWhoSeesTheNoticeAndAFullRoomOpensAgainAtOnce) {
    SalaOnline sala;
    Escolha primeira{"Ana"};
    // With room for three, Caio's entry fills it, which is what gets it closed and hidden.
    primeira.maxPlayers = 3;
    sala.entrar(primeira);
    sala.entrar({"Bia"});
    sala.entrar({"Caio", 0, 0, "verde"});
    // Longer than the 2 s upkeep, so the full room is closed and hidden before the removal.
    // Without that, finding it open later would prove nothing.
    sala.segundos(2.5);
    const net::RoomService::Room* room = sala.servico().salas().room(SalaOnline::kSala);
    ASSERT_FALSE(room->isOpen);
    ASSERT_FALSE(room->isVisible);
    TelefoneConteudo& ana = sala.telefone(0);
    TelefoneConteudo& bia = sala.telefone(1);
    TelefoneConteudo& caio = sala.telefone(2);

    // Taken while Caio is still connected, to be compared later with what the chat service stored.
    const chat::ChatLine saiu{caio.rede().chatUserId(), caio.rede().nickname(), "<color=yellow>left the room</color>"};
    TocarLinha(ana, caio);
    ASSERT_TRUE(PainelAberto(ana));
    EXPECT_EQ(Controlador(ana).nomePlayer->text, "<color=#00FF10>Caio</color>");
    Confirmar(ana);
    // Three frames are far shorter than the upkeep's 2 s, so a room found open below was opened by
    // the removal itself.
    sala.frames(3);

    EXPECT_FALSE(PainelAberto(ana));
    EXPECT_FALSE(Controlador(ana).playerSelecionado.has_value());
    EXPECT_FALSE(caio.rede().inRoom());
    EXPECT_EQ(room->members.size(), 2u);
    EXPECT_TRUE(room->isOpen) << "at once, not after the 2 s upkeep";
    EXPECT_TRUE(room->isVisible);
    for (TelefoneConteudo* t : {&ana, &bia}) EXPECT_EQ(Linhas(*t), Esperadas(*t)) << t->mundo().name();
    EXPECT_EQ(Linhas(ana).size(), 2u);

    EXPECT_TRUE(sala.objetoDoMapa(caio, "PainelBan")->activeSelf());
    EXPECT_FALSE(sala.objetoDoMapa(caio, "PainelConexaoPerdida")->activeSelf()) << "removed, not cut off";
    EXPECT_TRUE(Linhas(caio).empty());
    EXPECT_TRUE(Lista(caio).playerListEntries.empty());
    const auto linhas = Historico(sala);
    // Exactly one: both a missing line and a second one for the same departure fail here.
    EXPECT_EQ(std::count(linhas.begin(), linhas.end(), saiu), 1);

    sala.tocarNoMapa(caio, "BntVoltarMenuBan");
    caio.terminarCarregamento();
    EXPECT_NO_THROW(caio.objetoDoMenu("BntJogar"));
}

TEST(ListPlayerTest, OnlyTheMasterRemovesAndOnlyOthersAndNicknamesNameNobody) {
    struct Caso {
        const char* nome;
        std::size_t quem, alvo;
        bool abre;
    };
    // Ana is the master; Ana2 took Ana's nickname.
    const Caso casos[] = {
        {"the master presses another player's row", 0, 1, true},
        {"the master presses a row of its own nickname", 0, 2, true},
        {"the master presses its own row", 0, 0, false},
        {"a player who is not the master", 1, 2, false},
        {"the master's namesake presses the master's row", 2, 0, false},
    };
    // Each case gets a new room, since a removal changes the members the next case would start
    // from.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        SalaOnline sala;
        sala.entrar({"Ana"});
        sala.entrar({"Bia"});
        sala.entrar({"Ana"});
        TelefoneConteudo& quem = sala.telefone(c.quem);
        TelefoneConteudo& alvo = sala.telefone(c.alvo);
        // The namesake cases mean something only if the service lets both players keep the same
        // nickname.
        ASSERT_EQ(sala.telefone(2).rede().nickname(), sala.telefone(0).rede().nickname());

        TocarLinha(quem, alvo);
        EXPECT_EQ(PainelAberto(quem), c.abre);
        // The confirm button checks for itself, whatever the panel showed.
        {
            // Where the press was refused, nobody would be selected and the confirm would have
            // nothing to refuse. Setting the player by hand makes it reach its own checks.
            engine::World::Scope scope(quem.mundo());
            Controlador(quem).playerSelecionado = net::PlayerInfo{Actor(alvo), alvo.rede().nickname()};
        }
        Confirmar(quem);
        sala.frames(3);
        EXPECT_EQ(alvo.rede().inRoom(), !c.abre);
        EXPECT_TRUE(sala.telefone(0).rede().isMasterClient());
        EXPECT_EQ(sala.servico().salas().room(SalaOnline::kSala)->members.size(), c.abre ? 2u : 3u);
    }
}

TEST(ListPlayerTest, APlayerWhoLeftWhileThePanelWasOpenIsNotRemovedAgainNorAnotherInTheirPlace) {
    SalaOnline sala(3);
    TelefoneConteudo& ana = sala.telefone(0);
    TocarLinha(ana, sala.telefone(2));
    ASSERT_TRUE(PainelAberto(ana));
    // The player goes after being selected, so the confirm holds an actor number that is no longer
    // in the room.
    sala.sair(2);
    Confirmar(ana);
    sala.frames(3);
    EXPECT_FALSE(PainelAberto(ana));
    EXPECT_EQ(sala.servico().salas().room(SalaOnline::kSala)->members.size(), 2u);
    // The member count cannot show this: a request to remove someone already gone would also leave
    // two.
    EXPECT_FALSE(sala.servico().salas().log().contains("close connection")) << "nothing was asked of the service";
}

TEST(ListPlayerTest, CancellingForgetsThePlayer) {
    SalaOnline sala(2);
    TelefoneConteudo& ana = sala.telefone(0);
    TocarLinha(ana, sala.telefone(1));
    {
        engine::World::Scope scope(ana.mundo());
        Controlador(ana).FecharPainel();
    }
    EXPECT_FALSE(PainelAberto(ana));
    // Confirms with the panel already closed. Had cancelling kept the selection, Bia would be out
    // of the room within these frames.
    Confirmar(ana);
    sala.frames(3);
    EXPECT_TRUE(sala.telefone(1).rede().inRoom());
}

TEST(ListPlayerTest, LeavingByTheButtonPostsOneLeaveLineAndShowsTheNotice) {
    SalaOnline sala(2);
    TelefoneConteudo& bia = sala.telefone(1);
    const chat::ChatLine saiu{bia.rede().chatUserId(), bia.rede().nickname(), "<color=yellow>left the room</color>"};
    sala.tocarNoMapa(bia, "BntSairDaSala");
    sala.frames(5);
    EXPECT_FALSE(bia.rede().inRoom());
    EXPECT_TRUE(sala.objetoDoMapa(bia, "PainelBan")->activeSelf());
    EXPECT_TRUE(Linhas(bia).empty());
    // Found through the first phone, which stayed; Bia's has no room left to read the chat's name
    // from.
    const auto linhas = Historico(sala);
    EXPECT_EQ(std::count(linhas.begin(), linhas.end(), saiu), 1);
    // Run a second time, the routine would publish again once unsubscribed.
    EXPECT_FALSE(sala.servico().chat().log().contains("unsubscribed")) << "the leave routine ran twice";
}

// The service's side played by the test: what the phone hears is written here, and
// what it asks is read back, so mastership can move while the panel is open.
TEST(ListPlayerTest, TheConfirmChecksMastershipAndTheRoomAgain) {
    struct Caso {
        const char* nome;
        net::Message entretanto;
        bool remove;
    };
    // Each message arrives between opening the panel and confirming. The first carries neither a
    // departure nor a change of master, so it is the control case in which the removal must go
    // through.
    const Caso casos[] = {
        {"nothing changed", net::msg::RoomFlagsChanged{false, false}, true},
        {"mastership moved to another player", net::msg::MasterChanged{2}, false},
        {"the player left", net::msg::PlayerLeft{3}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        garagem_test::Telefone ana;
        auto [fone, servico] = net::makeInProcessLinks();
        ana.rede().connect(fone, "Ana", "1.0");
        // The link is captured as a copy of its own because a structured binding could not be
        // captured directly before C++20.
        auto dizer = [&, servico = servico](const net::Message& m) {
            servico->send(*net::encode(m));
            ana.frames();
        };
        dizer(net::msg::Welcome{3});
        net::msg::RoomJoined sala{"sala", 1, 1, 3, false, false, {}, {{1, "Ana"}, {2, "Bia"}, {3, "Caio"}}, 1000, 100};
        dizer(sala);
        engine::World::Scope scope(ana.mundo());
        game::GameController& gc = scenes::CriarGameController(ana.mundo());
        ana.frames();
        // Empties what the phone has sent so far, so the loop at the end reads only what it sends
        // from here on.
        servico->receive();

        gc.playerSelecionado = net::PlayerInfo{3, "Caio"};
        gc.AbrirPainel();
        ASSERT_TRUE(gc.painelRemovePlayer->activeSelf());
        dizer(c.entretanto);
        // Must come after the message has been delivered: the panel opened under the old state,
        // and only a check made now can see the new one.
        gc.RemoverPlayer();
        ana.frames();
        bool fechou = false;
        for (const net::Bytes& b : servico->receive())
            if (auto d = net::decode(b); d.message)
                if (auto* fechar = std::get_if<net::msg::CloseConnection>(&*d.message)) fechou = fechar->actor == 3;
        EXPECT_EQ(fechou, c.remove);
        // The panel closes in the refused cases too, not only when a removal was asked for.
        EXPECT_FALSE(gc.painelRemovePlayer->activeSelf());
    }
}

}  // namespace
