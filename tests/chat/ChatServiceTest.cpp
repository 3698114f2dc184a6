/*
 * Drives the chat service through real clients, turn by turn on one thread, and compares what each
 * listener heard. The first tests use a small network in which the test itself decides who holds
 * which ticket and who belongs to which room. Later ones join the chat service to the real room
 * service, which then answers both questions and reports departures. Messages move only when the
 * clients are serviced and the services pumped, so a test acts, runs a few turns and then looks.
 * Time is a field that the tests advance by hand, so expiry is checked without waiting.
 */
#include "chat/ChatService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <set>

#include "chat/ChatClient.h"
#include "chat/ChatWire.h"
#include "engine/World.h"
#include "net/NetworkClient.h"
#include "net/RoomService.h"
#include "net/WireUtf8.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Writes each callback as one line of text, in order of arrival, so a test can compare a whole
// conversation with a list of strings.
struct Escuta : chat::ChatListener {
    std::vector<std::string> eventos;
    std::vector<std::size_t> historicos;  // lines of each subscription's history
    void onConnected() override { eventos.push_back("connected"); }
    void onDisconnected() override { eventos.push_back("disconnected"); }
    // Only the first channel is noted, which is enough because the tests subscribe to one channel
    // at a time.
    void onSubscribed(const std::vector<std::string>& c, const std::vector<bool>&) override {
        eventos.push_back("subscribed " + c[0]);
    }
    // Only the first line of a batch is written down. A test that expects several lines therefore
    // also expects one call for each of them.
    void onGetMessages(const std::string& c, const std::vector<std::string>& s,
                       const std::vector<std::string>& m) override {
        eventos.push_back(c + " " + s[0] + ": " + m[0]);
    }
    // Notes the size of the payload and not the text, so a plain text message shows as 0 bytes;
    // its text is checked through the client's channel instead.
    void onPrivateMessage(const std::string& s, const chat::msg::PrivateArrived& m, const std::string& c) override {
        eventos.push_back("private " + c + " from " + s + " (" + m.senderName + ") " + std::to_string(m.bytes.size()) +
                          " bytes");
    }
    void onUserSubscribed(const std::string& c, const std::string& u) override { eventos.push_back(u + " in " + c); }
    void onUserUnsubscribed(const std::string& c, const std::string& u) override { eventos.push_back(u + " out " + c); }
    void onErrorInfo(const std::string&, const std::string& e) override { eventos.push_back("error " + e); }
};

// The client is given the listener by reference, so the listener is declared first and outlives
// it.
struct Usuario {
    Escuta escuta;
    chat::ChatClient cliente{escuta};
};

// A chat service whose users and room members the test decides.
struct Rede {
    struct Ficha {
        std::string token, nickname;
    };
    // The key is the user id. Two ids, ana and ana2, share the nickname Ana, so a mix-up of id and
    // nickname would show.
    std::map<std::string, Ficha> fichas{
        {"ana", {"t-ana", "Ana"}}, {"bia", {"t-bia", "Bia"}}, {"caio", {"t-caio", "Caio"}}, {"ana2", {"t-ana2", "Ana"}}};
    // Who is in the room of each channel.
    std::map<std::string, std::set<std::string>> membros{{"sala1", {"ana", "bia", "caio", "ana2"}}};
    // Moves only when a test adds to it. It stands before the service, as do the two maps, because
    // the service's callbacks read them.
    std::chrono::steady_clock::time_point agora{};  // the service's clock
    chat::ChatService servico;
    std::vector<std::unique_ptr<Usuario>> usuarios;

    // Takes the number of lines kept for each channel and how long an empty channel is kept; the
    // default of five minutes is not reached by tests that leave the clock alone.
    explicit Rede(std::size_t historico, std::chrono::milliseconds vazioGuardado = std::chrono::minutes(5))
        : servico(
              [this](const std::string& u, const std::string& t) -> std::optional<std::string> {
                  auto it = fichas.find(u);
                  // An unknown id and a wrong token get the same answer, nothing; a match gives
                  // the nickname that the service puts on the user's lines.
                  if (it == fichas.end() || it->second.token != t) return std::nullopt;
                  return it->second.nickname;
              },
              [this](const std::string& u, const std::string& c) { return membros[c].count(u) > 0; },
              chat::ChatServiceSettings{historico, vazioGuardado, [this] { return agora; }}) {}

    // Signs in with the given ticket, good or bad, and runs the turns that settle the answer. The
    // reference stays valid as more users join, because the list holds pointers and the users
    // themselves do not move.
    Usuario& entrar(const std::string& id, const std::string& ficha) {
        usuarios.push_back(std::make_unique<Usuario>());
        usuarios.back()->cliente.connect(servico.connect(), id, ficha);
        rodar();
        return *usuarios.back();
    }
    Usuario& entrar(const std::string& id) { return entrar(id, fichas.at(id).token); }
    // In each turn the clients go first and the service after them, so a request is answered in
    // the turn it is made.
    void rodar(int n = 2) {
        for (int i = 0; i < n; ++i) {
            for (auto& u : usuarios) u->cliente.service();
            servico.pump();
        }
        // One more round for the clients, or the answers of the last pump would lie unread when
        // the test looks at its listeners.
        for (auto& u : usuarios) u->cliente.service();
    }
};

struct ChatServiceTest : ::testing::Test {
    // A history of three lines, short enough for a handful of messages to overflow it.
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
    // Four lines from ana and one from bia make five. Both hear them all live, but the history of
    // three drops "um" and "dois".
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
    // Asks for two of the three kept lines and gets the newest two. Listeners see user ids, while
    // the channel's text shows nicknames.
    caio.cliente.subscribe({"sala1"}, 2);
    rodar();
    EXPECT_EQ(caio.cliente.tryGetChannel("sala1")->toStringMessages(), "Ana: quatro\nBia: oi");
    EXPECT_THAT(ana.escuta.eventos, Contains("caio in sala1"));
}

TEST_F(ChatServiceTest, AUserIdIsTakenOnlyWithItsTicketAndByOneConnectionAtATime) {
    Usuario& ana = entrar("ana");
    ana.cliente.subscribe({"sala1"}, 0);
    rodar();
    // Each row is tried on a new connection while ana stays signed in, so the last row fails
    // although its ticket is right.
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
        // The client itself turns the message down when it is not signed in; the empty history
        // below shows that nothing reached the channel either.
        EXPECT_FALSE(u.cliente.publishMessage("sala1", "sou a ana")) << c.caso;
    }
    rodar();
    EXPECT_THAT(servico.history("sala1"), IsEmpty());
    EXPECT_TRUE(ana.cliente.canChat()) << "the first sign-in is untouched";

    ana.cliente.disconnect("client logic");
    // The service has to see the departure before the id is asked for again, or the new sign-in
    // would meet the old one.
    rodar();
    Usuario& volta = entrar("ana");
    EXPECT_TRUE(volta.cliente.canChat()) << "once it has left, the id may sign in again";
}

TEST_F(ChatServiceTest, APrivateMessageReachesTheOneIdItNamesWhateverTheNicknames) {
    Usuario& ana = entrar("ana");
    Usuario& outraAna = entrar("ana2");
    Usuario& bia = entrar("bia");
    // The address is a user id. Ana bears the same nickname as ana2 and must hear nothing of this.
    bia.cliente.sendPrivateMessage("ana2", "so para ti");
    ana.cliente.sendPrivateMessage("ana", chat::Payload(2048, 0), true);
    rodar();
    // A private channel is named from the listener's side, own id first: ana2 hears it as ana2:bia
    // and bia as bia:ana2.
    EXPECT_THAT(outraAna.escuta.eventos, ElementsAre("connected", "private ana2:bia from bia (Bia) 0 bytes"));
    EXPECT_THAT(bia.escuta.eventos, ElementsAre("connected", "private bia:ana2 from bia (Bia) 0 bytes"))
        << "the sender sees its own line";
    // Writing to oneself gives one event, not one as sender and another as receiver.
    EXPECT_THAT(ana.escuta.eventos, ElementsAre("connected", "private ana:ana from ana (Ana) 2048 bytes"))
        << "the same nickname receives nothing of another's";
    EXPECT_EQ(outraAna.cliente.tryGetChannel("ana2:bia")->toStringMessages(), "Bia: so para ti");
}

TEST_F(ChatServiceTest, OnlyTheRoomsMembersTakeItsChannel) {
    Usuario& ana = entrar("ana");
    // Caio keeps a good ticket and can sign in, so the refusals that follow come from membership
    // alone.
    rede.membros["sala1"].erase("caio");
    Usuario& caio = entrar("caio");
    ana.cliente.subscribe({"sala1"}, 0);
    rodar();
    // Said before caio tries to subscribe, so there is a line in the history that could leak to
    // him; the second secret below tests the live lines.
    ana.cliente.publishMessage("sala1", "segredo");
    caio.cliente.subscribe({"sala1"}, 10);
    rodar();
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
    // Forty lines are well under the limit of 100 kept, so the service holds them all and only the
    // size of one reply can shorten the list.
    const std::size_t linhas = 40;
    for (std::size_t i = 0; i < linhas; ++i)
        ana.cliente.publishMessage("sala1", std::to_string(i) + std::string(net::WireLimits::kMaxTextBytes - 8, 'x'));
    rede.rodar();
    ASSERT_EQ(rede.servico.history("sala1").size(), linhas);

    Usuario& bia = rede.entrar("bia");
    bia.cliente.subscribe({"sala1"}, 100);
    rede.rodar();
    ASSERT_THAT(bia.escuta.eventos, Contains("subscribed sala1")) << "a reply, however long the history";
    const auto& recebidas = bia.cliente.tryGetChannel("sala1")->lines();
    ASSERT_FALSE(recebidas.empty());
    // Also makes the step one line further back, below, stay inside the full history.
    EXPECT_LT(recebidas.size(), linhas);
    const auto todas = rede.servico.history("sala1");
    EXPECT_TRUE(std::equal(recebidas.begin(), recebidas.end(), todas.end() - static_cast<std::ptrdiff_t>(recebidas.size())))
        << "the newest lines, in order";
    // Takes the lines received plus the next older one and expects the encoding to fail, which
    // shows that no line was left out that would have fitted.
    std::vector<chat::ChatLine> mais(todas.end() - static_cast<std::ptrdiff_t>(recebidas.size() + 1), todas.end());
    EXPECT_FALSE(chat::encode(chat::msg::Subscribed{"sala1", mais})) << "as many as fit";
}

TEST_F(ChatServiceTest, UnsubscribingAndLeavingAreSeenByTheOthers) {
    Usuario& ana = entrar("ana");
    Usuario& bia = entrar("bia");
    ana.cliente.subscribe({"sala1"}, 0);
    bia.cliente.subscribe({"sala1"}, 0);
    rodar();
    // Bia leaves twice, first by unsubscribing and then by disconnecting, and ana must see the
    // same "out" line both times.
    bia.cliente.unsubscribe({"sala1"});
    rodar();
    EXPECT_EQ(bia.cliente.tryGetChannel("sala1"), nullptr);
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
    // A bare link with no client around it, since a client would send only well-formed messages.
    auto intruso = servico.connect();
    for (net::Bytes lixo : {net::Bytes{}, net::Bytes{200}, net::Bytes{3, 0, 9}}) intruso->send(lixo);
    ana.cliente.subscribe({"sala1"}, 0);
    // Sent before the answer to the subscription has come. The service takes a connection's
    // messages in order, so ana is on the channel by the time her line is handled.
    ana.cliente.publishMessage("sala1", "ainda aqui");
    rodar();
    EXPECT_THAT(ana.escuta.eventos, Contains("sala1 ana: ainda aqui"));
    EXPECT_TRUE(servico.log().contains("dropped a malformed message"));
}

// A peer refused on purpose, thousands of times and in every way, fills neither the
// log nor its place: a few lines, then the cut. A user refused now and then stays.
TEST_F(ChatServiceTest, RefusalsFromOnePeerAreSummarisedAndAPeerMostlyRefusedIsCut) {
    Usuario& ana = entrar("ana");
    auto intruso = servico.connect();
    // The intruder signs in properly as bia, so what follows is refused for what it asks and not
    // for want of a sign-in.
    intruso->send(*chat::encode(chat::msg::Authenticate{"bia", "t-bia"}));
    // Nobody is a member of sala9 and no ticket exists for "ninguem", so these can't succeed.
    const std::vector<chat::ChatMessage> recusadas{
        chat::msg::Publish{"sala9", "x"}, chat::msg::Subscribe{{"sala9"}, 0}, chat::msg::SendPrivate{"ninguem", "x", {}},
        chat::msg::Refused{"forjada"}};
    // Four kinds a thousand times over, then 3000 malformed messages: 7000 in all from one peer.
    for (int i = 0; i < 1000; ++i)
        for (const auto& m : recusadas) intruso->send(*chat::encode(m));
    for (int i = 0; i < 3000; ++i) intruso->send(net::Bytes{200});
    ana.cliente.subscribe({"sala1"}, 0);
    // Twenty refusals between requests that are accepted; ana must still be connected for her last
    // line to be heard.
    for (int i = 0; i < 20; ++i) ana.cliente.publishMessage("sala9", "engano");
    ana.cliente.publishMessage("sala1", "ainda aqui");
    rodar();
    // The bound is for two peers, ana and the intruder, and does not grow with the thousands of
    // messages sent.
    EXPECT_LE(servico.log().lines().size(), 2 * (net::Refusals::kInFull + 14)) << "one line a refusal";
    EXPECT_TRUE(servico.log().contains("too many refused requests"));
    EXPECT_FALSE(intruso->open());
    EXPECT_THAT(ana.escuta.eventos, Contains("sala1 ana: ainda aqui"));
}

TEST(ChatChannelLifeTest, AChannelNobodyIsInGoesWithItsHistoryOnceEmptyForTheSetTime) {
    using std::chrono::seconds;
    // An empty channel is kept for 60 seconds. On the test clock ana leaves at 0, bia comes and
    // goes at 59, and the channel must last until 119.
    Rede rede{10, seconds(60)};
    Usuario& ana = rede.entrar("ana");
    Usuario& bia = rede.entrar("bia");
    ana.cliente.subscribe({"sala1"}, 10);
    rede.rodar();
    ana.cliente.publishMessage("sala1", "um");
    rede.rodar();
    // Ana stays signed in for the whole test; only being on the channel keeps it, not being
    // connected.
    ana.cliente.unsubscribe({"sala1"});
    rede.rodar();

    rede.agora += seconds(59);
    // Moving the clock does nothing by itself. The service looks at it when pumped, so each step
    // in time is followed by a run.
    rede.rodar();
    ASSERT_THAT(rede.servico.history("sala1"), ElementsAre(chat::ChatLine{"ana", "Ana", "um"}))
        << "kept a while for whoever comes back";
    bia.cliente.subscribe({"sala1"}, 10);
    rede.rodar();
    EXPECT_EQ(bia.cliente.tryGetChannel("sala1")->toStringMessages(), "Ana: um");
    bia.cliente.disconnect("client logic");
    rede.rodar();
    // The clock reads 118, which is 118 seconds after ana left but only 59 after bia did.
    rede.agora += seconds(59);
    rede.rodar();
    EXPECT_EQ(rede.servico.history("sala1").size(), 1u) << "the time counts from the last one out";

    // Now it is exactly 60 seconds since bia left, and that is already enough.
    rede.agora += seconds(1);
    rede.rodar();
    EXPECT_THAT(rede.servico.history("sala1"), IsEmpty());
    EXPECT_EQ(rede.servico.channelCount(), 0u);
    ana.cliente.subscribe({"sala1"}, 10);
    rede.rodar();
    EXPECT_THAT(ana.cliente.tryGetChannel("sala1")->lines(), IsEmpty()) << "a fresh channel under the old name";
}

struct Aparelho {
    engine::World mundo;
    // The world owns the client and this is a reference into it, so the world must be declared
    // first.
    net::NetworkClient& rede = mundo.provide(std::make_unique<net::NetworkClient>(mundo));
    explicit Aparelho(const std::string& nome) : mundo(nome) {}
};

TEST(ChatComSala, TheRoomServiceVouchesForEachConnectionsOwnIdAndShowsItsNickname) {
    net::RoomService sala;
    Aparelho um("um"), dois("dois");
    // Both phones give the same nickname, so only the ids and tokens from the room service can
    // tell them apart.
    for (Aparelho* a : {&um, &dois}) a->rede.connect(sala.connect(), "ana", "Zuno1.0");
    for (int i = 0; i < 2; ++i) {
        for (Aparelho* a : {&um, &dois}) a->mundo.tick();
        sala.pump();
    }
    for (Aparelho* a : {&um, &dois}) a->mundo.tick();
    ASSERT_FALSE(um.rede.chatToken().empty());
    EXPECT_THAT(um.rede.chatToken(), ::testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_NE(um.rede.chatUserId(), dois.rede.chatUserId()) << "one nickname, two players";
    EXPECT_NE(um.rede.chatToken(), dois.rede.chatToken());
    // The answer is the nickname, in the form that the chat service expects from its ticket check.
    EXPECT_EQ(sala.vouches(um.rede.chatUserId(), um.rede.chatToken()), "ana");
    EXPECT_EQ(sala.vouches(dois.rede.chatUserId(), dois.rede.chatToken()), "ana");
    EXPECT_FALSE(sala.vouches(dois.rede.chatUserId(), um.rede.chatToken())) << "a ticket proves its own id only";
    EXPECT_FALSE(sala.vouches("ana", um.rede.chatToken())) << "a nickname is no id";
    EXPECT_FALSE(sala.vouches(um.rede.chatUserId(), "adivinhado"));

    um.rede.disconnect();
    // The room service learns of the disconnection when it is pumped, so it is asked about the
    // ticket only afterwards.
    sala.pump();
    EXPECT_FALSE(sala.vouches(um.rede.chatUserId(), um.rede.chatToken())) << "a ticket dies with its connection";
}

// The room and chat services joined as the server joins them, on one test clock, and
// players who each hold a room connection and a chat connection.
struct Jogador {
    engine::World mundo;
    net::NetworkClient& rede = mundo.provide(std::make_unique<net::NetworkClient>(mundo));
    // Kept beside the client so that a test can cut the room connection from below while the chat
    // connection stays up.
    std::shared_ptr<net::Link> linkSala;
    Escuta escuta;
    chat::ChatClient chat{escuta};
    explicit Jogador(const std::string& nome) : mundo(nome) {}

    // The channel the room's property names, as the phone learns it.
    std::string canal() const {
        // Gives an empty string when the player is in no room, or when the property is missing or
        // not text.
        const net::NetValue* v = rede.room() ? rede.room()->property(net::kChatChannelProperty) : nullptr;
        const auto* texto = v ? std::get_if<std::string>(v) : nullptr;
        return texto ? *texto : std::string();
    }
    bool ouviu(const std::string& evento) const {
        return std::find(escuta.eventos.begin(), escuta.eventos.end(), evento) != escuta.eventos.end();
    }
};

struct ChatDaSalaTest : ::testing::Test {
    std::chrono::steady_clock::time_point agora{};
    net::RoomService salas;
    // The room service vouches for tickets and decides who may take a channel. It is declared
    // before the chat service because these callbacks ask it.
    chat::ChatService chat{[this](const std::string& u, const std::string& t) { return salas.vouches(u, t); },
                           [this](const std::string& u, const std::string& c) { return salas.admits(u, c); },
                           chat::ChatServiceSettings{10, std::chrono::seconds(60), [this] { return agora; }}};
    std::vector<std::unique_ptr<Jogador>> jogadores;

    ChatDaSalaTest() {
        // The chat service can't see rooms, so this is how it learns that a user has left one,
        // which channel that was and whether the room closed with it.
        salas.onLeftRoom([this](const std::string& usuario, const std::string& canal, bool fechou) {
            chat.leftRoom(usuario, canal, fechou);
        });
    }
    // The rooms are pumped before the chat, so the chat service judges each message by the
    // membership of the same turn. The clients have no extra round at the end here; three turns
    // leave time for an answer to be read.
    void rodar(int n = 3) {
        for (int i = 0; i < n; ++i) {
            for (auto& j : jogadores) {
                j->mundo.tick();
                j->chat.service();
            }
            salas.pump();
            chat.pump();
        }
    }
    Jogador& novo(const std::string& nome) {
        jogadores.push_back(std::make_unique<Jogador>(nome));
        Jogador& j = *jogadores.back();
        // The room comes first, because the user id and token for the chat are issued by the room
        // service and are there only once the first run is over.
        j.linkSala = salas.connect();
        j.rede.connect(j.linkSala, nome, "Zuno1.0");
        rodar();
        j.chat.connect(chat.connect(), j.rede.chatUserId(), j.rede.chatToken());
        rodar();
        return j;
    }
    void criar(Jogador& j, const std::string& sala, net::Properties propriedades) {
        j.rede.createRoom(sala, {10, true, true, std::move(propriedades), {}});
        rodar();
    }
    // Asks for a channel name through the room's property. The service may give another, so tests
    // read the real one with canal().
    void criar(Jogador& j, const std::string& sala, const std::string& chatName) {
        criar(j, sala, {{net::kChatChannelProperty, net::NetValue(chatName)}});
    }
    void entrarNoCanal(Jogador& j) {
        j.chat.subscribe({j.canal()}, 10);
        rodar();
    }
    // Builds the very line that the listener writes for a channel message, with the sender's user
    // id and not the nickname.
    std::string fala(const std::string& canal, const Jogador& j, const std::string& texto) const {
        return canal + " " + j.rede.chatUserId() + ": " + texto;
    }
};

TEST_F(ChatDaSalaTest, ARoomsPropertyCannotPointItAtAnotherRoomsChannel) {
    Jogador& ana = novo("ana");
    Jogador& intruso = novo("intruso");
    criar(ana, "garagem", "canal-da-ana");
    entrarNoCanal(ana);
    ana.chat.publishMessage("canal-da-ana", "segredo");
    rodar();

    // The second room asks for the name that ana's room already has. It must still be created,
    // only with another channel.
    criar(intruso, "toca", "canal-da-ana");
    ASSERT_TRUE(intruso.rede.inRoom());
    EXPECT_EQ(ana.canal(), "canal-da-ana") << "the first to ask keeps the name";
    EXPECT_NE(intruso.canal(), "canal-da-ana");
    intruso.chat.subscribe({"canal-da-ana"}, 10);
    rodar();
    intruso.chat.publishMessage("canal-da-ana", "sou da sala");
    ana.chat.publishMessage("canal-da-ana", "outro segredo");
    rodar();
    EXPECT_TRUE(intruso.ouviu("error only the room's members take its channel"));
    EXPECT_EQ(intruso.chat.tryGetChannel("canal-da-ana"), nullptr) << "no history either";
    EXPECT_FALSE(intruso.ouviu(fala("canal-da-ana", ana, "outro segredo")));
    EXPECT_FALSE(ana.ouviu(fala("canal-da-ana", intruso, "sou da sala")));
    // The two secrets are there and the intruder's line is not.
    EXPECT_EQ(chat.history("canal-da-ana").size(), 2u);

    entrarNoCanal(intruso);
    intruso.chat.publishMessage(intruso.canal(), "na minha");
    rodar();
    EXPECT_TRUE(intruso.ouviu(fala(intruso.canal(), intruso, "na minha"))) << "its own room's channel works";
    EXPECT_FALSE(ana.ouviu(fala(intruso.canal(), intruso, "na minha")));
}

TEST_F(ChatDaSalaTest, EachRoomGetsAChannelOfItsOwnWhateverItsCreatorAsks) {
    using net::NetValue;
    // 4093 letters, a character of two bytes and one more letter. Shortening the name to 4094
    // bytes to make room for something would split that character, which the UTF-8 check below
    // would catch.
    const std::string longo = std::string(net::WireLimits::kMaxTextBytes - 3, 'x') + "\xC3\xA9" "x";  // 4096 bytes
    Jogador& dono = novo("dono");
    // This room and the long-named one keep their names taken for the whole test, because their
    // owners do not leave.
    criar(dono, "ocupada", "canal");
    Jogador& donoLongo = novo("dono longo");
    criar(donoLongo, "ocupada longa", longo);
    ASSERT_EQ(donoLongo.canal(), longo);

    const auto comCanal = [](NetValue v) { return net::Properties{{"gameMode", NetValue(std::string("dia"))}, {net::kChatChannelProperty, std::move(v)}}; };
    // Without a usable request, be it missing, empty or a number, the channel takes the room's own
    // name. If the wanted name is taken, some other must be found, and the room called "canal"
    // shows that this holds for the fallback too. Of two requests the first counts.
    const struct {
        const char* sala;
        net::Properties pedidas;
        std::string esperado;  // empty: any name no other room has
    } casos[] = {
        {"livre", comCanal(NetValue(std::string("so meu"))), "so meu"},
        {"sem pedido", {{"gameMode", NetValue(std::string("dia"))}}, "sem pedido"},
        {"pedido vazio", comCanal(NetValue(std::string())), "pedido vazio"},
        {"pedido de numero", comCanal(NetValue(std::int32_t{7})), "pedido de numero"},
        {"o de outra", comCanal(NetValue(std::string("canal"))), ""},
        {"o de outra, longo", comCanal(NetValue(longo)), ""},
        {"outra vez o de outra", comCanal(NetValue(std::string("canal"))), ""},
        {"canal", {}, ""},  // the room's own name is another's channel
        {"dois pedidos",
         {{net::kChatChannelProperty, NetValue(std::string("meu"))}, {net::kChatChannelProperty, NetValue(std::string("canal"))}},
         "meu"},
    };
    // Starts with the two names in use and gains one for each room, so a name given twice makes
    // the insert below fail.
    std::set<std::string> canais{"canal", longo};
    for (const auto& caso : casos) {
        Jogador& j = novo(caso.sala);
        criar(j, caso.sala, caso.pedidas);
        ASSERT_TRUE(j.rede.inRoom()) << caso.sala;
        const auto& props = j.rede.room()->properties;
        // Whether the creator sent the property once, twice or not at all, the room ends up with
        // exactly one.
        EXPECT_EQ(std::count_if(props.begin(), props.end(), [](const auto& p) { return p.first == net::kChatChannelProperty; }), 1)
            << caso.sala;
        const bool pediuModo = std::any_of(caso.pedidas.begin(), caso.pedidas.end(), [](const auto& p) { return p.first == "gameMode"; });
        EXPECT_EQ(j.rede.room()->property("gameMode") != nullptr, pediuModo) << caso.sala << ": the other properties stay";
        const std::string canal = j.canal();
        if (!caso.esperado.empty()) {
            EXPECT_EQ(canal, caso.esperado) << caso.sala;
        }
        EXPECT_TRUE(canais.insert(canal).second) << caso.sala << ": " << canal.substr(0, 40) << " is another room's";
        // A name made to differ from a long one must still fit in a message.
        EXPECT_LE(canal.size(), net::WireLimits::kMaxTextBytes) << caso.sala;
        EXPECT_TRUE(net::wire::isValidUtf8(canal)) << caso.sala;
        entrarNoCanal(j);
        EXPECT_TRUE(j.ouviu("subscribed " + canal)) << caso.sala << ": its creator takes it";
    }
}

TEST_F(ChatDaSalaTest, LeavingTheRoomEndsItsChatWhicheverWayItGoes) {
    enum class Saida { Sai, Removido, LigacaoPerdida };
    const struct {
        const char* caso;
        Saida saida;
    } casos[] = {{"leaves", Saida::Sai}, {"removed by the master", Saida::Removido}, {"link lost", Saida::LigacaoPerdida}};
    // Each case has its own room, channel and pair of players, so what earlier cases left behind
    // does not mix in.
    for (const auto& caso : casos) {
        const std::string sala = std::string("sala ") + caso.caso;
        Jogador& dono = novo("dono");
        Jogador& outro = novo("outro");
        criar(dono, sala, "canal " + sala);
        outro.rede.joinRoom(sala);
        rodar();
        entrarNoCanal(dono);
        entrarNoCanal(outro);
        const std::string canal = dono.canal();
        ASSERT_EQ(outro.canal(), canal) << caso.caso;

        switch (caso.saida) {
        case Saida::Sai:
            // The farewell goes in the same frame as the leave, as the game sends it.
            outro.chat.publishMessage(canal, "tchau");
            outro.rede.leaveRoom(false);
            break;
        case Saida::Removido:
            // The master has to allow removals on its side before it asks for one.
            dono.rede.setCloseConnectionAllowed(true);
            dono.rede.closeConnection(outro.rede.localActor());
            break;
        // Only the room connection is cut. The chat connection stays open, so the chat service can
        // know of the loss only through the room service.
        case Saida::LigacaoPerdida: outro.linkSala->close(); break;
        }
        rodar();
        ASSERT_EQ(salas.room(sala)->members.size(), 1u) << caso.caso;
        // Past the time a leaver has for its farewell.
        agora += std::chrono::seconds(4);
        rodar();
        dono.chat.publishMessage(canal, "depois");
        // The one who left tries both ways back, speaking on the channel and subscribing to it
        // again; its chat connection still works, so both requests can be made.
        outro.chat.publishMessage(canal, "ainda aqui");
        outro.chat.subscribe({canal}, 10);
        rodar();
        EXPECT_FALSE(outro.ouviu(fala(canal, dono, "depois"))) << caso.caso;
        EXPECT_FALSE(dono.ouviu(fala(canal, outro, "ainda aqui"))) << caso.caso;
        EXPECT_EQ(outro.chat.tryGetChannel(canal), nullptr) << caso.caso << ": told it is off the channel";
        EXPECT_TRUE(dono.ouviu(outro.rede.chatUserId() + " out " + canal)) << caso.caso;
        // "tchau" is sent only in the case of leaving, so in the other two it must not have been
        // heard.
        EXPECT_EQ(dono.ouviu(fala(canal, outro, "tchau")), caso.saida == Saida::Sai)
            << caso.caso << ": what it sent while still in is taken";
        // The owner not hearing the line is not enough, since it could still be stored and shown
        // to a later subscriber.
        const auto linhas = chat.history(canal);
        EXPECT_TRUE(std::none_of(linhas.begin(), linhas.end(), [](const chat::ChatLine& l) { return l.text == "ainda aqui"; }))
            << caso.caso;
    }
}

TEST_F(ChatDaSalaTest, ARoomThatClosesTakesItsChannelAndHistoryWithItAtOnce) {
    Jogador& ana = novo("ana");
    std::vector<std::string> canais;
    for (int i = 0; i < 300; ++i) {
        // Only three names are asked for in turn, so room 7 asks for "canal 1" as rooms 1 and 4
        // did, and a leftover channel would get in its way.
        criar(ana, "sala " + std::to_string(i), "canal " + std::to_string(i % 3));
        entrarNoCanal(ana);
        ana.chat.publishMessage(ana.canal(), "linha da sala " + std::to_string(i));
        rodar();
        // Noted before leaving, because canal() is empty outside a room.
        canais.push_back(ana.canal());
        // Ana is alone in the room, so her leaving closes it.
        ana.rede.leaveRoom(false);
        rodar();
    }
    // The clock has not been moved in this test, so the 60 seconds for empty channels can't be
    // what removed them.
    EXPECT_EQ(chat.channelCount(), 0u) << "nobody can reach a closed room's channel";
    for (const std::string& canal : canais) {
        EXPECT_THAT(chat.history(canal), IsEmpty()) << canal;
    }

    Jogador& bia = novo("bia");
    criar(bia, "nova", "canal 0");
    ASSERT_EQ(bia.canal(), "canal 0") << "the name is free again";
    entrarNoCanal(bia);
    // Bia asks for up to ten old lines when she subscribes, so an empty list means that there were
    // none to give.
    EXPECT_THAT(bia.chat.tryGetChannel("canal 0")->lines(), IsEmpty()) << "no line of an earlier room";
}

}  // namespace
