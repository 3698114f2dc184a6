/*
 * Puts a chat on each of several simulated phones joined in one room and checks that a line sent
 * on one of them appears identically in every history. The first phone is the master: a message
 * goes to it, and what it relays is what the others show. Each test acts on one phone, steps
 * frames so that the calls are delivered, then compares the history text with a line built by
 * linha.
 */
#include "game/Online/TChat.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Keyboard.h"
#include "game/Online/TextoSeguro.h"
#include "support/Sala.h"

namespace {

using game::TChat;
using garagem_test::Sala;
using garagem_test::Telefone;
using ::testing::EndsWith;
using ::testing::HasSubstr;

// The same view id is assigned on every phone, so a remote call made on one chat finds its
// counterpart on the others.
constexpr std::int32_t kView = 10;

struct TChatTest : ::testing::Test {
    Sala sala{3};
    // Filled in phone order, so index i is the chat that lives in phone i's world.
    std::vector<engine::Ref<TChat>> chats;

    void SetUp() override {
        for (std::size_t i = 0; i < sala.tamanho(); ++i) {
            engine::World& mundo = sala.telefone(i).mundo();
            engine::World::Scope scope(mundo);
            mundo.scenes().build("TChat", [&](engine::GameObject& o) {
                o.addComponent<net::NetworkView>().assign(kView, 0);
                auto& c = o.addComponent<TChat>();
                // The position is the sprite number: ":)" becomes sprite 0 and ":(" sprite 1.
                c.ShortcutSmileys = {":)", ":("};
                c.TextChat = mundo.scenes().create("TextChat", &o).addComponent<engine::Text>();
                c.TextSend = mundo.scenes().create("TextSend", &o).addComponent<engine::InputField>();
                chats.emplace_back(c);
            });
        }
        sala.frames(2);
    }
    TChat& chat(std::size_t i) { return *chats.at(i); }
    std::string historico(std::size_t i) { return chat(i).TextChat->text; }
    std::string linha(bool master, const std::string& nick, const std::string& texto) {
        return std::string(master ? TChat::kCorMaster : TChat::kCorOutros) + nick + TChat::kMeioLinha + texto +
               TChat::kFimLinha;
    }
};

TEST_F(TChatTest, EveryLineGoesThroughTheMasterWithTheSendersRealNicknameAndRank) {
    chat(1).sendChatOfMaster("oi :) tudo :(");
    // Delivering the first message before the second is sent fixes the order of the two lines in
    // every history.
    sala.frames(4);
    chat(0).sendChatOfMaster("bem-vindos");
    sala.frames(4);
    // Each smiley's replacement starts with a space of its own, so "oi :)" keeps the typed space
    // and shows two before the tag.
    const std::string esperado =
        linha(false, "jogador2", "oi  <size=150%><sprite=0><size=100%> tudo  <size=150%><sprite=1><size=100%>") +
        linha(true, "jogador1", "bem-vindos");
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(historico(i), esperado) << i;
    EXPECT_EQ(chat(1).TextSend->text, "");
}

TEST_F(TChatTest, WhatTheMessageClaimsAboutItsSenderIsNotBelieved) {
    engine::World::Scope scope(sala.telefone(1).mundo());
    // Phone 1 claims to be the master under the name jogador1, yet the line must come out in the
    // ordinary colour as jogador2.
    chat(1).netView->rpc(TChat::kSendChatMaster, net::RpcTarget::MasterClient, true, std::string("<b>oi</b>\nx"),
                         std::string("jogador1"));
    // Straight to everybody, past the master.
    chat(1).netView->rpc(TChat::kSendMsg, net::RpcTarget::All, true, std::string("falso"), std::string("jogador1"));
    chat(1).netView->rpc(TChat::kSendMsgConnectionAll, net::RpcTarget::All, std::string("jogador1"));
    chat(1).SendMsgConnection("jogador1");
    sala.frames(4);
    const std::string neutro(game::texto::kMenorQueNeutro);
    const std::string esperado = linha(false, "jogador2", neutro + "b>oi" + neutro + "/b> x") +
                                 TChat::kInicioConexao + "jogador2" + TChat::kFimConexao;
    // Comparing the whole history also proves that "falso" was dropped and that the connection
    // calls left a single line, under the real name.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(historico(i), esperado) << i;
        EXPECT_TRUE(sala.telefone(i).log().contains("is not the master client")) << i;
    }
}

TEST_F(TChatTest, TheMasterWhoTakesOverRelaysAndTheOldOneIsNoLongerBelieved) {
    sala.sair(0);
    chat(2).sendChatOfMaster("depois");
    sala.frames(4);
    // The line has the ordinary form because phone 1, not phone 2, is now the master.
    EXPECT_EQ(historico(2), linha(false, "jogador3", "depois"));
    EXPECT_EQ(historico(1), historico(2));
}

TEST_F(TChatTest, ReturnFocusesSendsAndDropsTheFocus) {
    Telefone& t = sala.telefone(1);
    auto& teclado = t.mundo().provide(std::make_unique<engine::Keyboard>(t.mundo().clock()));
    TChat& c = chat(1);
    teclado.press(engine::Key::Return);
    sala.frames();
    EXPECT_TRUE(c.isSelect);
    EXPECT_TRUE(c.TextSend->focused);
    teclado.release(engine::Key::Return);

    teclado.press(engine::Key::Return);
    sala.frames();
    EXPECT_FALSE(c.isSelect) << "an empty input drops the focus";
    EXPECT_FALSE(c.TextSend->focused);

    // The text is set without touching the focus, and one frame is enough for the chat to notice
    // it.
    c.TextSend->text = "ola";
    sala.frames();
    EXPECT_TRUE(c.isSelect) << "typing takes the focus";
    teclado.press(engine::Key::Return);
    sala.frames(4);
    EXPECT_FALSE(c.isSelect);
    EXPECT_EQ(c.TextSend->text, "");
    EXPECT_THAT(historico(0), EndsWith(linha(false, "jogador2", "ola")));
}

TEST_F(TChatTest, TheHistoryKeepsTheNewestLines) {
    // Five lines too many are sent, so linha0 to linha4 must go and linha5 becomes the oldest.
    for (std::size_t i = 0; i < TChat::kLinhasMantidas + 5; ++i) chat(0).sendChatOfMaster("linha" + std::to_string(i));
    sala.frames(4);
    const std::string h = historico(1);
    EXPECT_EQ(static_cast<std::size_t>(std::count(h.begin(), h.end(), '\n')), TChat::kLinhasMantidas);
    // The "<" that follows the text ends the number, so linha5 is not confused with linha50.
    EXPECT_THAT(h, HasSubstr("linha5<"));
    EXPECT_THAT(h, ::testing::Not(HasSubstr("linha4<")));
}

}  // namespace
