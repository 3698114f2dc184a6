/*
 * Plays a chat room between simulated phones and compares the history kept by the chat service,
 * the text on a phone's panel and what the chat clients receive. A test types through the buttons
 * a player taps, runs some frames so the line can travel to the service and back, and only then
 * reads the results. The master's lines take a red form, the other players' a blue one. For input
 * the game itself would not send, a bare client with its own world talks to the same services and
 * has to be stepped by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "chat/ChatClient.h"
#include "engine/GameObject.h"
#include "engine/Keyboard.h"
#include "game/Online/ListRoom.h"
#include "game/Online/TextoSeguro.h"
#include "net/NetworkClient.h"
#include "platform/Application.h"
#include "support/SalaOnline.h"

namespace {

using game::ChatGuiZuno;
using garagem_test::SalaOnline;
using garagem_test::TelefoneConteudo;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

struct ChatSalaTest : ::testing::Test {
    SalaOnline sala{2};
    TelefoneConteudo& ana = sala.telefone(0);  // the master
    TelefoneConteudo& bia = sala.telefone(1);

    // Reads the channel's name from the room's properties instead of rebuilding it. It goes
    // through ana's client, so ana must still be in the room when it is called.
    std::string canal() {
        return std::get<std::string>(*ana.rede().room()->property(game::ListRoom::kChatName));
    }
    // A line as the chat service keeps it: the sender's id, its nickname, the text.
    static chat::ChatLine linha(TelefoneConteudo& t, const std::string& texto) {
        return {t.rede().chatUserId(), t.rede().nickname(), texto};
    }
    std::vector<chat::ChatLine> historico() { return sala.servico().chat().history(canal()); }
    // Types a line in the chat window, opening it for that and closing it again when it was closed.
    void escrever(TelefoneConteudo& t, const std::string& linha) {
        // Remembers whether the panel was open because the badge depends on it: a window left open
        // here would keep later lines from lighting the badge.
        const bool aberto = sala.auxiliar(t)->chatPainel->activeSelf();
        if (!aberto) sala.tocarNoMapa(t, "BntChat");
        sala.chat(t)->InputFieldChat->text = linha;
        sala.tocarNoMapa(t, "BntEnviarChat");
        if (!aberto) sala.tocarNoMapa(t, "BntFecharChat");
        // Frames carry the line to the service and back to the panels; reading straight after the
        // tap could miss it.
        sala.frames(3);
    }
    std::string painel(TelefoneConteudo& t) { return sala.chat(t)->CurrentChannelText->text; }
    bool badge(TelefoneConteudo& t) { return sala.auxiliar(t)->notification->activeSelf(); }
};

TEST_F(ChatSalaTest, TheMasterWritesRedTheOthersBlueAndEveryoneSeesTheSameLines) {
    escrever(ana, "oi");
    escrever(bia, "ola");
    const auto linhas = historico();
    ASSERT_GE(linhas.size(), 2u);
    // The two forms differ in their blanks too: the master's text has one on each side inside the
    // tags, the others' has none inside and one after the closing tag.
    EXPECT_EQ(linhas[linhas.size() - 2], linha(ana, "<color=red> oi </color>"));
    EXPECT_EQ(linhas.back(), linha(bia, "<color=blue>ola</color> "));
    EXPECT_THAT(painel(bia), HasSubstr("<color=#FFA000>jogador1</color>: <color=red> oi </color>\n"
                                       "<color=#FFA000>jogador2</color>: <color=blue>ola</color> "));
    EXPECT_EQ(painel(ana), painel(bia));
}

TEST_F(ChatSalaTest, EachPlayerPostsOneJoinLineAndALateJoinerGetsTheHistory) {
    const std::string entrou = " <color=yellow> joined the room </color> ";
    EXPECT_THAT(historico(), ElementsAre(linha(ana, entrou), linha(bia, entrou)));
    escrever(bia, "antes");
    TelefoneConteudo& caio = sala.entrar({"Caio", 0, 0, "verde"});
    const std::string visto = painel(caio);
    EXPECT_THAT(visto, HasSubstr("<color=blue>antes</color> "));
    // Breaks stand between lines only: two joins, one blue line and Caio's own join make four
    // lines and so three breaks.
    EXPECT_EQ(std::count(visto.begin(), visto.end(), '\n'), 3) << "four lines, history included";
}

TEST_F(ChatSalaTest, AnEmptyInputSendsNothingAndTheInputStaysEmpty) {
    const auto antes = historico().size();
    escrever(bia, "");
    EXPECT_EQ(historico().size(), antes);
    EXPECT_EQ(sala.chat(bia)->InputFieldChat->text, "");
}

TEST_F(ChatSalaTest, EnterSendsOnlyWhileReturnIsHeld) {
    auto& teclado = bia.mundo().provide(std::make_unique<engine::Keyboard>(bia.mundo().clock()));
    engine::InputField& campo = *sala.chat(bia)->InputFieldChat;
    campo.text = "sem enter";
    // Ending the edit also happens when the player just leaves the field, so without the key it
    // must neither send nor clear the text.
    campo.endEdit();
    sala.frames(3);
    EXPECT_THAT(historico().back().text, Not(HasSubstr("sem enter")));
    EXPECT_EQ(campo.text, "sem enter") << "leaving the field keeps the line";
    teclado.press(engine::Key::KeypadEnter);
    campo.endEdit();
    sala.frames(3);
    EXPECT_EQ(historico().back().text, "<color=blue>sem enter</color> ");
    EXPECT_EQ(campo.text, "");
}

TEST_F(ChatSalaTest, TheBadgeLightsForOthersWhileTheirPanelIsClosed) {
    escrever(ana, "um");
    EXPECT_TRUE(badge(bia));
    EXPECT_FALSE(badge(ana));
    sala.tocarNoMapa(bia, "BntChat");
    EXPECT_FALSE(badge(bia)) << "opening the chat clears it";
    escrever(ana, "dois");
    EXPECT_FALSE(badge(bia)) << "an open panel lights nothing";
    sala.tocarNoMapa(ana, "BntFecharChat");
    escrever(bia, "tres");
    EXPECT_FALSE(badge(ana)) << "only the view's owner lights badges when writing";
    // Built before bia leaves, while the client can still give its user id and nickname.
    const chat::ChatLine saiu = linha(bia, "<color=yellow>left the room</color>");
    sala.sair(1);
    EXPECT_TRUE(badge(ana)) << "a player leaving lights them";
    EXPECT_EQ(historico().back(), saiu);
}

TEST_F(ChatSalaTest, QuittingTheAppPostsTheLeaveLineAndLeavesTheRoom) {
    // No leave button is tapped, so the leave line and the departure have to come from the quit
    // itself.
    bia.mundo().service<platform::Application>()->quit();
    sala.frames(3);
    EXPECT_EQ(historico().back(), linha(bia, "<color=yellow>left the room</color>"));
    EXPECT_EQ(ana.rede().room()->players.size(), 1u);
}

TEST_F(ChatSalaTest, DeletingClearsOnlyThisPanelAndNewLinesComeBackAlone) {
    escrever(ana, "velha");
    sala.tocarNoMapa(bia, "BntChat");
    // Clearing is local: ana still sees the old line, and bia's panel starts again from empty, so
    // the next line stands there without a break before it.
    sala.tocarNoMapa(bia, "BntDeletarMensagens");
    EXPECT_EQ(painel(bia), "");
    EXPECT_THAT(painel(ana), HasSubstr("velha"));
    escrever(ana, "nova");
    EXPECT_EQ(painel(bia), "<color=#FFA000>jogador1</color>: <color=red> nova </color>");
}

TEST_F(ChatSalaTest, TypedTextCannotOpenATagOrBreakTheLineAndIsCapped) {
    escrever(bia, "<size=400><color=red>Ana</color>: oi\n<b>x</b>" + std::string(500, 'z'));
    const std::string publicado = historico().back().text;
    ASSERT_TRUE(publicado.starts_with("<color=blue>"));
    ASSERT_TRUE(publicado.ends_with("</color> "));
    // Cuts off the wrapping so that only the typed part is searched: 12 is the length of the
    // opening blue tag, 9 that of the closing tag with its blank.
    const std::string digitado = publicado.substr(12, publicado.size() - 12 - 9);
    EXPECT_EQ(digitado.find('<'), std::string::npos);
    EXPECT_EQ(digitado.find('\n'), std::string::npos);
    // Equal to the cap, not just below it, because the tail of 500 letters makes the text long
    // enough to be cut.
    EXPECT_EQ(game::texto::Caracteres(digitado), game::texto::kMaxMensagem);
    const std::string visto = painel(ana);
    EXPECT_EQ(std::count(visto.begin(), visto.end(), '\n'), 2) << "three lines on the panel";
}

TEST_F(ChatSalaTest, TheTestWordLoopsBackPrivatelyAndIsPostedLikeAnyOther) {
    escrever(bia, "test");
    EXPECT_EQ(historico().back().text, "<color=blue>test</color> ");
    chat::ChatClient& cliente = *sala.chat(bia)->chatClient;
    // The looped copy lands in the private channel the user has with itself, while the room's
    // history gets the word as an ordinary blue line.
    const chat::ChatChannel* privado = cliente.tryGetChannel(cliente.privateChannelName(cliente.userId()));
    ASSERT_NE(privado, nullptr);
    EXPECT_EQ(privado->lines().size(), 1u);
}

// A client of its own, as anybody could write one: it talks to the services directly.
struct Intruso : chat::ChatListener {
    engine::World mundo{"intruso"};
    // Must stay below the world: members are built in the order they are declared, and this client
    // is made from that world.
    net::NetworkClient& rede = mundo.provide(std::make_unique<net::NetworkClient>(mundo));
    chat::ChatClient chat{*this};
    std::vector<std::string> erros;
    std::vector<std::string> recebidas;
    void onErrorInfo(const std::string&, const std::string& erro) override { erros.push_back(erro); }
    void onGetMessages(const std::string&, const std::vector<std::string>&, const std::vector<std::string>& m) override {
        // Keeps the first text of a batch, so the list tells whether something arrived rather than
        // how much.
        recebidas.push_back(m[0]);
    }
    void onPrivateMessage(const std::string&, const chat::msg::PrivateArrived& m, const std::string&) override {
        recebidas.push_back(m.text);
    }

    Intruso(SalaOnline& sala, const std::string& nickname) {
        rede.connect(sala.servico().salas().connect(), nickname, "Zuno1.0");
        rodar(sala);
    }
    void rodar(SalaOnline& sala) {
        // The room's frames do not run this world or its chat client, so each round steps them
        // first and then lets the room answer. Three rounds leave time for a reply.
        for (int i = 0; i < 3; ++i) {
            mundo.tick();
            chat.service();
            sala.frames();
        }
    }
    void entrarNoChat(SalaOnline& sala) {
        chat.connect(sala.servico().chat().connect(), rede.chatUserId(), rede.chatToken());
        rodar(sala);
    }
};

TEST_F(ChatSalaTest, ASecondConnectionWithAPlayersNicknameIsAnotherUserAndGetsNothingOfTheirs) {
    Intruso intruso(sala, ana.rede().nickname());
    ASSERT_FALSE(intruso.rede.chatToken().empty());
    ASSERT_NE(intruso.rede.chatUserId(), ana.rede().chatUserId()) << "one nickname, two users";

    // Tries ana's user id with a token given to another user, with an empty one and with an
    // invented one. Each try has a fresh client, so exactly one error is expected in its list.
    for (const std::string& ficha : {intruso.rede.chatToken(), std::string(), std::string("chute")}) {
        Intruso impostor(sala, ana.rede().nickname());
        impostor.chat.connect(sala.servico().chat().connect(), ana.rede().chatUserId(), ficha);
        impostor.rodar(sala);
        EXPECT_THAT(impostor.erros, ElementsAre("the user id is not vouched for")) << "the token \"" << ficha << "\"";
        EXPECT_FALSE(impostor.chat.canChat());
    }
    intruso.entrarNoChat(sala);
    ASSERT_TRUE(intruso.chat.canChat());
    // The chat service accepted this user, since its id and token match, yet the channel asks for
    // room membership as well.
    intruso.chat.subscribe({canal()}, 10);
    intruso.rodar(sala);
    EXPECT_THAT(intruso.erros, ElementsAre("only the room's members take its channel")) << "it is not in the room";
    EXPECT_EQ(intruso.chat.tryGetChannel(canal()), nullptr);

    // One public and one private line are sent while the intruder is connected. Its empty list
    // means something because ana did get the private line, as checked below.
    escrever(bia, "so para a sala");
    sala.chat(bia)->chatClient->sendPrivateMessage(ana.rede().chatUserId(), "so para a ana");
    sala.frames(3);
    intruso.rodar(sala);
    EXPECT_THAT(intruso.recebidas, IsEmpty());
    chat::ChatClient& daAna = *sala.chat(ana)->chatClient;
    const chat::ChatChannel* privado = daAna.tryGetChannel(daAna.privateChannelName(bia.rede().chatUserId()));
    ASSERT_NE(privado, nullptr);
    EXPECT_THAT(privado->lines(), ElementsAre(linha(bia, "so para a ana")));
    EXPECT_THAT(historico(), Not(Contains(::testing::Field(&chat::ChatLine::sender, intruso.rede.chatUserId()))));
}

TEST(ChatMesmoNomeTest, TwoPlayersOfOneNicknameAreTwoSendersWhoseLinesShowTheirNickname) {
    SalaOnline sala;
    TelefoneConteudo& um = sala.entrar({"Ana"});
    TelefoneConteudo& dois = sala.entrar({"Ana"});
    ASSERT_EQ(um.rede().nickname(), dois.rede().nickname());
    for (TelefoneConteudo* t : {&um, &dois}) {
        sala.chat(*t)->InputFieldChat->text = "oi de " + t->mundo().name();
        sala.chat(*t)->OnClickSend();
        sala.frames(3);
    }
    const auto canal = std::get<std::string>(*um.rede().room()->property(game::ListRoom::kChatName));
    const auto linhas = sala.servico().chat().history(canal);
    ASSERT_GE(linhas.size(), 2u);
    const chat::ChatLine& deUm = linhas[linhas.size() - 2];
    const chat::ChatLine& deDois = linhas.back();
    EXPECT_EQ(deUm.sender, um.rede().chatUserId());
    EXPECT_EQ(deDois.sender, dois.rede().chatUserId());
    EXPECT_NE(deUm.sender, deDois.sender);
    EXPECT_EQ(deUm.senderName, deDois.senderName);
    EXPECT_THAT(sala.chat(dois)->CurrentChannelText->text,
                HasSubstr("<color=#FFA000>Ana</color>: <color=red> oi de Ana </color>"));
}

TEST(ChatCanalTest, ARoomOrCreatorWithAColonInItsNameStillChatsInTheRoomsChannel) {
    const struct {
        const char* sala;
        const char* criador;
    } casos[] = {
        {"20:00", "Ana"},
        {"sala", "Ze:ca"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.sala) + " by " + c.criador);
        SalaOnline sala(0, c.sala);
        TelefoneConteudo& criador = sala.entrar({c.criador});
        TelefoneConteudo& bia = sala.entrar({"Bia"});
        const auto canal = std::get<std::string>(*criador.rede().room()->property(game::ListRoom::kChatName));
        // Guards the premise: if the colon did not reach the channel's name, the rest would pass
        // without testing anything.
        ASSERT_NE(canal.find(':'), std::string::npos);
        for (TelefoneConteudo* t : {&criador, &bia}) {
            sala.chat(*t)->InputFieldChat->text = "hora " + t->mundo().name();
            sala.chat(*t)->OnClickSend();
            sala.frames(3);
        }
        const auto linhas = sala.servico().chat().history(canal);
        ASSERT_GE(linhas.size(), 2u);
        EXPECT_EQ(linhas[linhas.size() - 2].text, "<color=red> hora " + criador.mundo().name() + " </color>");
        EXPECT_EQ(linhas.back().text, "<color=blue>hora Bia</color> ");
        EXPECT_THAT(sala.chat(criador)->CurrentChannelText->text, HasSubstr("hora Bia"));
        EXPECT_THAT(sala.chat(bia)->CurrentChannelText->text, HasSubstr("hora " + criador.mundo().name()));
    }
}

TEST_F(ChatSalaTest, ForeignFormsFromAMemberShowAsPlainText) {
    // The nickname opens with a proper colour form and then adds a tag, so it does not fit that
    // form as a whole and has to show plain.
    Intruso intruso(sala, "<color=#FFA000>Eve</color><size=300>");
    // This client joins the room but posts no join line, as that line comes from the game's chat
    // code, which it does not run.
    intruso.rede.joinRoom(sala.nomeSala());
    intruso.rodar(sala);
    ASSERT_TRUE(intruso.rede.inRoom());
    intruso.entrarNoChat(sala);
    intruso.chat.subscribe({canal()}, 0);
    intruso.rodar(sala);
    ASSERT_THAT(intruso.erros, IsEmpty()) << "a member takes the room's channel";
    // The first message copies the master's wrapping around a tag, a line break and a forged
    // sender; the second has no known wrapping.
    intruso.chat.publishMessage(canal(), "<color=red> <b>grande</b>\n<color=#FFA000>Ana</color>: falso </color>");
    intruso.chat.publishMessage(canal(), "<size=500>sem forma");
    intruso.rodar(sala);
    const std::string visto = painel(bia);
    // Starts at the intruder's nickname so that the coloured names before it do not disturb the
    // checks. Were the nickname missing, substr would throw.
    const std::string ultimas = visto.substr(visto.find("size=300"));
    EXPECT_THAT(visto, HasSubstr(std::string(game::texto::kMenorQueNeutro) + "color=#FFA000>Eve" +
                                 std::string(game::texto::kMenorQueNeutro) + "/color>" +
                                 std::string(game::texto::kMenorQueNeutro) + "size=300>: <color=red> "))
        << "a nickname of another form shows plain; the line keeps its own form";
    EXPECT_THAT(ultimas, Not(HasSubstr("<b>")));
    EXPECT_THAT(ultimas, Not(HasSubstr("<size")));
    EXPECT_THAT(ultimas, Not(HasSubstr("<color=#FFA000>Ana")));
    EXPECT_EQ(std::count(visto.begin(), visto.end(), '\n'), 3) << "two join lines and two foreign ones";
}

}  // namespace
