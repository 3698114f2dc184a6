/*
 * Drives a chat service and its clients in one process, with no threads or waiting: messages move
 * only when the test services the clients and pumps the service. A fixture stands in for the room
 * side by answering two questions, whose ticket is right and who is in which room. Each user's
 * listener turns its callbacks into short text lines, so a test compares whole event sequences.
 * The last test replaces the fixture with the real room service, to check the tickets it hands out
 * itself.
 */
#include "chat/ChatService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "chat/ChatClient.h"
#include "chat/ChatWire.h"
#include "engine/World.h"
#include "net/NetworkClient.h"
#include "net/RoomService.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

struct Escuta : chat::ChatListener {
    std::vector<std::string> eventos;
    std::vector<std::size_t> historicos;  // lines of each subscription's history
    void onConnected() override { eventos.push_back("connected"); }
    void onDisconnected() override { eventos.push_back("disconnected"); }
    // Only the first channel is recorded, which is enough here since each subscribe call in these
    // tests names a single one.
    void onSubscribed(const std::vector<std::string>& c, const std::vector<bool>&) override {
        eventos.push_back("subscribed " + c[0]);
    }
    // Records just the first sender and line of a batch, so the exact sequences expected below
    // also require one callback for each published line.
    void onGetMessages(const std::string& c, const std::vector<std::string>& s,
                       const std::vector<std::string>& m) override {
        eventos.push_back(c + " " + s[0] + ": " + m[0]);
    }
    // The byte count is recorded instead of the text: a text message shows as 0 bytes and a
    // payload by its size. The words themselves are checked through the client's channel.
    void onPrivateMessage(const std::string& s, const chat::msg::PrivateArrived& m, const std::string& c) override {
        eventos.push_back("private " + c + " from " + s + " (" + m.senderName + ") " + std::to_string(m.bytes.size()) +
                          " bytes");
    }
    void onUserSubscribed(const std::string& c, const std::string& u) override { eventos.push_back(u + " in " + c); }
    void onUserUnsubscribed(const std::string& c, const std::string& u) override { eventos.push_back(u + " out " + c); }
    void onErrorInfo(const std::string&, const std::string& e) override { eventos.push_back("error " + e); }
};

// The listener is declared before the client because the client is constructed with a reference to
// it, and it must also outlive the client. Members are destroyed in reverse order, which gives
// both.
struct Usuario {
    Escuta escuta;
    chat::ChatClient cliente{escuta};
};

// A chat service whose users and room members the test decides.
struct Rede {
    struct Ficha {
        std::string token, nickname;
    };
    // Two ids, ana and ana2, share the nickname Ana but have different tokens, so a test can tell
    // whether something is keyed by id or by nickname.
    std::map<std::string, Ficha> fichas{
        {"ana", {"t-ana", "Ana"}}, {"bia", {"t-bia", "Bia"}}, {"caio", {"t-caio", "Caio"}}, {"ana2", {"t-ana2", "Ana"}}};
    // Who is in the room of each channel.
    std::map<std::string, std::set<std::string>> membros{{"sala1", {"ana", "bia", "caio", "ana2"}}};
    // Declared after the two maps its callbacks read, so they exist for as long as the service
    // does, and before the users, so the clients are destroyed first. The callbacks capture this,
    // so a Rede must stay where it was built.
    chat::ChatService servico;
    std::vector<std::unique_ptr<Usuario>> usuarios;

    explicit Rede(std::size_t historico)
        : servico(
              [this](const std::string& u, const std::string& t) -> std::optional<std::string> {
                  // An unknown id and a wrong token give the same empty answer, and a match gives
                  // the nickname. The member callback below indexes the map, so a channel nobody
                  // set up becomes an empty set and has no members.
                  auto it = fichas.find(u);
                  if (it == fichas.end() || it->second.token != t) return std::nullopt;
                  return it->second.nickname;
              },
              [this](const std::string& u, const std::string& c) { return membros[c].count(u) > 0; }, historico) {}

    // Returns a user even when the sign-in is refused, so that a test can read the error it
    // received. The user lives behind a unique_ptr, so references handed out earlier stay valid
    // when the vector grows.
    Usuario& entrar(const std::string& id, const std::string& ficha) {
        usuarios.push_back(std::make_unique<Usuario>());
        usuarios.back()->cliente.connect(servico.connect(), id, ficha);
        rodar();
        return *usuarios.back();
    }
    Usuario& entrar(const std::string& id) { return entrar(id, fichas.at(id).token); }
    // Each round lets the clients act and then the service answer. The extra client pass at the
    // end delivers what the last pump sent, which would otherwise stay unread when the test makes
    // its checks.
    void rodar(int n = 2) {
        for (int i = 0; i < n; ++i) {
            for (auto& u : usuarios) u->cliente.service();
            servico.pump();
        }
        for (auto& u : usuarios) u->cliente.service();
    }
};

struct ChatServiceTest : ::testing::Test {
    // A history of 3 lines is small enough for a handful of messages to overflow it. The reference
    // below must come after this member, since it is bound to the service inside it.
    Rede rede{3};
    chat::ChatService& servico = rede.servico;
    Usuario& entrar(const std::string& id) { return rede.entrar(id); }
    void rodar() { rede.rodar(); }
};

TEST_F(ChatServiceTest, LinesCarryTheProvenSenderAndItsNicknameAndTheHistoryIsBounded) {
    Usuario& ana = entrar("ana");
    Usuario& bia = entrar("bia");
    ana.cliente.subscribe({"sala1"}, 10);
    bia.cliente.subscribe({"sala1"}, 10);
    rodar();
    // Four lines from ana and one from bia make five for a history of 3, so "um" and "dois" drop
    // out of what is kept. Subscribers still received all five, because the bound limits the
    // history and not the delivery.
    for (const char* linha : {"um", "dois", "tres", "quatro"}) ana.cliente.publishMessage("sala1", linha);
    bia.cliente.publishMessage("sala1", "oi");
    rodar();
    EXPECT_THAT(bia.escuta.eventos,
                ElementsAre("connected", "subscribed sala1", "sala1 ana: um", "sala1 ana: dois", "sala1 ana: tres",
                            "sala1 ana: quatro", "sala1 bia: oi"));
    EXPECT_THAT(servico.history("sala1"),
                ElementsAre(chat::ChatLine{"ana", "Ana", "tres"}, chat::ChatLine{"ana", "Ana", "quatro"},
                            chat::ChatLine{"bia", "Bia", "oi"}))
        << "the service keeps a bounded history";

    Usuario& caio = entrar("caio");
    // Asks for 2 of the 3 lines kept and gets the newest two, oldest first. They are shown under
    // nicknames, while the events above carry the ids.
    caio.cliente.subscribe({"sala1"}, 2);
    rodar();
    EXPECT_EQ(caio.cliente.tryGetChannel("sala1")->toStringMessages(), "Ana: quatro\nBia: oi");
    EXPECT_THAT(ana.escuta.eventos, Contains("caio in sala1"));
}

TEST_F(ChatServiceTest, AUserIdIsTakenOnlyWithItsTicketAndByOneConnectionAtATime) {
    Usuario& ana = entrar("ana");
    ana.cliente.subscribe({"sala1"}, 0);
    rodar();
    // The first four rows fail in the fixture's ticket callback, as the pair of id and token
    // matches no entry. The last row passes it and is refused only because ana is still connected,
    // so ana must stay signed in during the whole loop.
    const struct {
        const char* caso;
        std::string id, ficha, erro;
    } casos[] = {
        {"another's ticket", "ana", "t-bia", "the user id is not vouched for"},
        {"a ticket for another id", "bia", "t-ana", "the user id is not vouched for"},
        {"no ticket", "bia", "", "the user id is not vouched for"},
        {"no id", "", "t-ana", "the user id is not vouched for"},
        {"the right ticket while signed in", "ana", "t-ana", "the user id is signed in already"},
    };
    for (const auto& c : casos) {
        Usuario& u = rede.entrar(c.id, c.ficha);
        rodar();
        EXPECT_THAT(u.escuta.eventos, Contains("error " + c.erro)) << c.caso;
        EXPECT_FALSE(u.cliente.canChat()) << c.caso;
        EXPECT_FALSE(u.cliente.publishMessage("sala1", "sou a ana")) << c.caso;
    }
    rodar();
    // The signed-in ana publishes nothing in this test, so any line here would have come from one
    // of the refused connections.
    EXPECT_THAT(servico.history("sala1"), IsEmpty());
    EXPECT_TRUE(ana.cliente.canChat()) << "the first sign-in is untouched";

    // The service has to process the departure before the id is asked for again. Without the
    // rounds after this call, the new connection could still meet the old sign-in.
    ana.cliente.disconnect("client logic");
    rodar();
    Usuario& volta = entrar("ana");
    EXPECT_TRUE(volta.cliente.canChat()) << "once it has left, the id may sign in again";
}

TEST_F(ChatServiceTest, APrivateMessageReachesTheOneIdItNamesWhateverTheNicknames) {
    Usuario& ana = entrar("ana");
    Usuario& outraAna = entrar("ana2");
    Usuario& bia = entrar("bia");
    bia.cliente.sendPrivateMessage("ana2", "so para ti");
    // Sender and receiver are the same here, and the exact list expected below allows a single
    // event: the sender's own copy and the delivery must not both appear.
    ana.cliente.sendPrivateMessage("ana", chat::Payload(2048, 0), true);
    rodar();
    // A private channel is named from the reader's side, its own id first and the other's second.
    // One message is therefore "ana2:bia" for its receiver and "bia:ana2" for its sender.
    EXPECT_THAT(outraAna.escuta.eventos, ElementsAre("connected", "private ana2:bia from bia (Bia) 0 bytes"));
    EXPECT_THAT(bia.escuta.eventos, ElementsAre("connected", "private bia:ana2 from bia (Bia) 0 bytes"))
        << "the sender sees its own line";
    EXPECT_THAT(ana.escuta.eventos, ElementsAre("connected", "private ana:ana from ana (Ana) 2048 bytes"))
        << "the same nickname receives nothing of another's";
    EXPECT_EQ(outraAna.cliente.tryGetChannel("ana2:bia")->toStringMessages(), "Bia: so para ti");
}

TEST_F(ChatServiceTest, OnlyTheRoomsMembersTakeItsChannel) {
    Usuario& ana = entrar("ana");
    // Membership is taken away before caio signs in, and the ticket stays good. The sign-in works
    // and only the subscription is refused, which keeps the two checks apart.
    rede.membros["sala1"].erase("caio");
    Usuario& caio = entrar("caio");
    ana.cliente.subscribe({"sala1"}, 0);
    rodar();
    ana.cliente.publishMessage("sala1", "segredo");
    caio.cliente.subscribe({"sala1"}, 10);
    rodar();
    // Sent without holding the channel. The history expected below has ana's two lines alone, so
    // this one must leave no trace.
    caio.cliente.publishMessage("sala1", "entrei");
    ana.cliente.publishMessage("sala1", "outro segredo");
    rodar();
    EXPECT_THAT(caio.escuta.eventos, Contains("error only the room's members take its channel"));
    EXPECT_EQ(caio.cliente.tryGetChannel("sala1"), nullptr) << "no history either";
    EXPECT_THAT(caio.escuta.eventos, Not(Contains("sala1 ana: outro segredo")));
    EXPECT_THAT(servico.history("sala1"),
                ElementsAre(chat::ChatLine{"ana", "Ana", "segredo"}, chat::ChatLine{"ana", "Ana", "outro segredo"}));
    EXPECT_THAT(ana.escuta.eventos, Not(Contains("caio in sala1")));
}

TEST(ChatHistoryTest, AHistoryTooLargeForOneMessageIsTrimmedToItsNewestLinesAndAnswered) {
    Rede rede{100};
    Usuario& ana = rede.entrar("ana");
    ana.cliente.subscribe({"sala1"}, 0);
    rede.rodar();
    const std::size_t linhas = 40;
    // The index adds one or two digits to kMaxTextBytes - 8 letters, so each line stays 6 or 7
    // bytes under the text limit. The number in front makes every line different, and a wrong
    // order or a gap would show.
    for (std::size_t i = 0; i < linhas; ++i)
        ana.cliente.publishMessage("sala1", std::to_string(i) + std::string(net::WireLimits::kMaxTextBytes - 8, 'x'));
    rede.rodar();
    ASSERT_EQ(rede.servico.history("sala1").size(), linhas);

    Usuario& bia = rede.entrar("bia");
    // Asks for 100 lines where 40 exist, so neither the request nor the history bound of 100
    // shortens the reply. What cuts it is the size of one message.
    bia.cliente.subscribe({"sala1"}, 100);
    rede.rodar();
    ASSERT_THAT(bia.escuta.eventos, Contains("subscribed sala1")) << "a reply, however long the history";
    const auto& recebidas = bia.cliente.tryGetChannel("sala1")->lines();
    ASSERT_FALSE(recebidas.empty());
    EXPECT_LT(recebidas.size(), linhas);
    const auto todas = rede.servico.history("sala1");
    EXPECT_TRUE(std::equal(recebidas.begin(), recebidas.end(), todas.end() - static_cast<std::ptrdiff_t>(recebidas.size())))
        << "the newest lines, in order";
    // Takes one line more than bia received, again from the end of the history. That this no
    // longer encodes shows that the trimming stopped at the first size that fits and dropped no
    // line needlessly.
    std::vector<chat::ChatLine> mais(todas.end() - static_cast<std::ptrdiff_t>(recebidas.size() + 1), todas.end());
    EXPECT_FALSE(chat::encode(chat::msg::Subscribed{"sala1", mais})) << "as many as fit";
}

TEST_F(ChatServiceTest, UnsubscribingAndLeavingAreSeenByTheOthers) {
    Usuario& ana = entrar("ana");
    Usuario& bia = entrar("bia");
    ana.cliente.subscribe({"sala1"}, 0);
    bia.cliente.subscribe({"sala1"}, 0);
    rodar();
    bia.cliente.unsubscribe({"sala1"});
    rodar();
    EXPECT_EQ(bia.cliente.tryGetChannel("sala1"), nullptr);
    // Subscribes again so that the disconnect below has a subscription to end. Ana then sees the
    // same "out" event for a departure as for an explicit unsubscribe.
    bia.cliente.subscribe({"sala1"}, 0);
    rodar();
    bia.cliente.disconnect("client logic");
    rodar();
    EXPECT_THAT(ana.escuta.eventos, ElementsAre("connected", "subscribed sala1", "bia in sala1", "bia out sala1",
                                                "bia in sala1", "bia out sala1"));
    EXPECT_THAT(bia.escuta.eventos, Contains("disconnected"));
}

TEST_F(ChatServiceTest, MalformedBytesAreDroppedAndTheServiceGoesOn) {
    Usuario& ana = entrar("ana");
    auto intruso = servico.connect();
    // These go in from a connection that never signed in, ahead of ana's requests. If one of them
    // stopped the service, ana's line would not come back in the same rounds.
    for (net::Bytes lixo : {net::Bytes{}, net::Bytes{200}, net::Bytes{3, 0, 9}}) intruso->send(lixo);
    ana.cliente.subscribe({"sala1"}, 0);
    // Published before the subscription has been answered. It still arrives because the service
    // takes one connection's messages in the order they were sent.
    ana.cliente.publishMessage("sala1", "ainda aqui");
    rodar();
    EXPECT_THAT(ana.escuta.eventos, Contains("sala1 ana: ainda aqui"));
    EXPECT_TRUE(servico.log().contains("dropped a malformed message"));
}

// The world takes ownership of the network client and the member is only a reference to it. The
// world must therefore be declared first, as the reference is initialised through it.
struct Aparelho {
    engine::World mundo;
    net::NetworkClient& rede = mundo.provide(std::make_unique<net::NetworkClient>(mundo));
    explicit Aparelho(const std::string& nome) : mundo(nome) {}
};

TEST(ChatComSala, TheRoomServiceVouchesForEachConnectionsOwnIdAndShowsItsNickname) {
    net::RoomService sala;
    Aparelho um("um"), dois("dois");
    for (Aparelho* a : {&um, &dois}) a->rede.connect(sala.connect(), "ana", "Zuno1.0");
    // The same pattern as the fixture's rounds: the worlds tick, the room answers, and one more
    // tick after the loop takes in the last replies, among them the id and token read below.
    for (int i = 0; i < 2; ++i) {
        for (Aparelho* a : {&um, &dois}) a->mundo.tick();
        sala.pump();
    }
    for (Aparelho* a : {&um, &dois}) a->mundo.tick();
    ASSERT_FALSE(um.rede.chatToken().empty());
    EXPECT_THAT(um.rede.chatToken(), ::testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_NE(um.rede.chatUserId(), dois.rede.chatUserId()) << "one nickname, two players";
    EXPECT_NE(um.rede.chatToken(), dois.rede.chatToken());
    EXPECT_EQ(sala.vouches(um.rede.chatUserId(), um.rede.chatToken()), "ana");
    EXPECT_EQ(sala.vouches(dois.rede.chatUserId(), dois.rede.chatToken()), "ana");
    EXPECT_FALSE(sala.vouches(dois.rede.chatUserId(), um.rede.chatToken())) << "a ticket proves its own id only";
    EXPECT_FALSE(sala.vouches("ana", um.rede.chatToken())) << "a nickname is no id";
    EXPECT_FALSE(sala.vouches(um.rede.chatUserId(), "adivinhado"));

    um.rede.disconnect();
    // The room gets its turn here to notice the closed connection. Until it has run, the ticket
    // may still be accepted.
    sala.pump();
    EXPECT_FALSE(sala.vouches(um.rede.chatUserId(), um.rede.chatToken())) << "a ticket dies with its connection";
}

}  // namespace
