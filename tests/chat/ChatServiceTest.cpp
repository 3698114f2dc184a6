#include "chat/ChatService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "chat/ChatClient.h"
#include "engine/World.h"
#include "net/NetworkClient.h"
#include "net/RoomService.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Escuta : chat::ChatListener {
    std::vector<std::string> eventos;
    void onConnected() override { eventos.push_back("connected"); }
    void onDisconnected() override { eventos.push_back("disconnected"); }
    void onSubscribed(const std::vector<std::string>& c, const std::vector<bool>&) override {
        eventos.push_back("subscribed " + c[0]);
    }
    void onGetMessages(const std::string& c, const std::vector<std::string>& s,
                       const std::vector<std::string>& m) override {
        eventos.push_back(c + " " + s[0] + ": " + m[0]);
    }
    void onPrivateMessage(const std::string& s, const chat::msg::PrivateArrived& m, const std::string& c) override {
        eventos.push_back("private " + c + " from " + s + " " + std::to_string(m.bytes.size()) + " bytes");
    }
    void onUserSubscribed(const std::string& c, const std::string& u) override { eventos.push_back(u + " in " + c); }
    void onUserUnsubscribed(const std::string& c, const std::string& u) override { eventos.push_back(u + " out " + c); }
    void onErrorInfo(const std::string&, const std::string& e) override { eventos.push_back("error " + e); }
};

struct Usuario {
    Escuta escuta;
    chat::ChatClient cliente{escuta};
};

struct ChatServiceTest : ::testing::Test {
    std::map<std::string, std::string> fichas{{"ana", "t-ana"}, {"bia", "t-bia"}, {"caio", "t-caio"}};
    chat::ChatService servico{[this](const std::string& u, const std::string& t) {
                                  auto it = fichas.find(u);
                                  return it != fichas.end() && it->second == t;
                              },
                              3};
    std::vector<std::unique_ptr<Usuario>> usuarios;

    Usuario& entrar(const std::string& id, const std::string& ficha) {
        usuarios.push_back(std::make_unique<Usuario>());
        usuarios.back()->cliente.connect(servico.connect(), id, ficha);
        rodar();
        return *usuarios.back();
    }
    void rodar(int n = 2) {
        for (int i = 0; i < n; ++i) {
            for (auto& u : usuarios) u->cliente.service();
            servico.pump();
        }
        for (auto& u : usuarios) u->cliente.service();
    }
};

TEST_F(ChatServiceTest, LinesCarryTheProvenSenderAndTheHistoryIsBounded) {
    Usuario& ana = entrar("ana", "t-ana");
    Usuario& bia = entrar("bia", "t-bia");
    ana.cliente.subscribe({"sala1"}, 10);
    bia.cliente.subscribe({"sala1"}, 10);
    rodar();
    for (const char* linha : {"um", "dois", "tres", "quatro"}) ana.cliente.publishMessage("sala1", linha);
    bia.cliente.publishMessage("sala1", "oi");
    rodar();
    EXPECT_THAT(bia.escuta.eventos,
                ElementsAre("connected", "subscribed sala1", "sala1 ana: um", "sala1 ana: dois", "sala1 ana: tres",
                            "sala1 ana: quatro", "sala1 bia: oi"));
    EXPECT_EQ(servico.history("sala1").size(), 3u) << "the service keeps a bounded history";

    Usuario& caio = entrar("caio", "t-caio");
    caio.cliente.subscribe({"sala1"}, 2);
    rodar();
    EXPECT_EQ(caio.cliente.tryGetChannel("sala1")->toStringMessages(), "ana: quatro\nbia: oi");
    EXPECT_THAT(ana.escuta.eventos, ::testing::Contains("caio in sala1"));
}

TEST_F(ChatServiceTest, NobodyPostsUnderAnIdTheServiceDidNotVouchFor) {
    Usuario& ana = entrar("ana", "t-ana");
    ana.cliente.subscribe({"sala1"}, 0);
    Usuario& falso = entrar("ana", "t-bia");
    Usuario& outro = entrar("bia", "t-ana");
    rodar();
    for (Usuario* u : {&falso, &outro}) {
        EXPECT_THAT(u->escuta.eventos, ::testing::Contains("error the user id is not vouched for"));
        EXPECT_FALSE(u->cliente.canChat());
        EXPECT_FALSE(u->cliente.publishMessage("sala1", "sou a ana"));
    }
    rodar();
    EXPECT_TRUE(servico.history("sala1").empty());
}

TEST_F(ChatServiceTest, PrivateMessagesToOneselfArriveOnTheirOwnChannel) {
    Usuario& ana = entrar("ana", "t-ana");
    ana.cliente.sendPrivateMessage("ana", chat::Payload(2048, 0), true);
    rodar();
    EXPECT_THAT(ana.escuta.eventos, ElementsAre("connected", "private ana:ana from ana 2048 bytes"));
    EXPECT_NE(ana.cliente.tryGetChannel("ana:ana"), nullptr);
}

TEST_F(ChatServiceTest, UnsubscribingAndLeavingAreSeenByTheOthers) {
    Usuario& ana = entrar("ana", "t-ana");
    Usuario& bia = entrar("bia", "t-bia");
    ana.cliente.subscribe({"sala1"}, 0);
    bia.cliente.subscribe({"sala1"}, 0);
    rodar();
    bia.cliente.unsubscribe({"sala1"});
    rodar();
    EXPECT_EQ(bia.cliente.tryGetChannel("sala1"), nullptr);
    bia.cliente.subscribe({"sala1"}, 0);
    rodar();
    bia.cliente.disconnect("client logic");
    rodar();
    EXPECT_THAT(ana.escuta.eventos, ElementsAre("connected", "subscribed sala1", "bia in sala1", "bia out sala1",
                                                "bia in sala1", "bia out sala1"));
    EXPECT_THAT(bia.escuta.eventos, ::testing::Contains("disconnected"));
}

TEST_F(ChatServiceTest, MalformedBytesAreDroppedAndTheServiceGoesOn) {
    Usuario& ana = entrar("ana", "t-ana");
    auto intruso = servico.connect();
    for (net::Bytes lixo : {net::Bytes{}, net::Bytes{200}, net::Bytes{3, 0, 9}}) intruso->send(lixo);
    ana.cliente.subscribe({"sala1"}, 0);
    ana.cliente.publishMessage("sala1", "ainda aqui");
    rodar();
    EXPECT_THAT(ana.escuta.eventos, ::testing::Contains("sala1 ana: ainda aqui"));
    EXPECT_TRUE(servico.log().contains("dropped a malformed message"));
}

TEST(ChatComSala, TheRoomServiceVouchesForEachPhonesOwnNicknameOnly) {
    net::RoomService sala;
    chat::ChatService servico([&](const std::string& u, const std::string& t) { return sala.vouches(u, t); });
    engine::World mundo("telefone");
    auto& rede = mundo.provide(std::make_unique<net::NetworkClient>(mundo));
    rede.connect(sala.connect(), "ana", "Zuno1.0");
    for (int i = 0; i < 2; ++i) {
        mundo.tick();
        sala.pump();
    }
    mundo.tick();
    ASSERT_FALSE(rede.chatToken().empty());
    EXPECT_TRUE(sala.vouches("ana", rede.chatToken()));
    EXPECT_FALSE(sala.vouches("bia", rede.chatToken()));
    EXPECT_FALSE(sala.vouches("ana", "adivinhado"));
}

}  // namespace
