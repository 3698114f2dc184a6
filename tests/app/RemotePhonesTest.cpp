/*
 * Plays two simulated phones in this process against a real server process and checks that they
 * survive its loss: they go from the menu into a shared room, the server is killed, and they
 * return to the menu with their stores kept and join again on the restarted server. The phones
 * advance only through frames(), so until() runs frames while it waits for a condition, and road()
 * is a chain of such waits, each followed by the step it allows.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RemoteService.h"
#include "WirePeer.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "game/Car/Carro.h"
#include "game/Online/Connexion.h"
#include "game/Online/InitializeRoomStats.h"
#include "game/Online/ListRoom.h"
#include "net/ServerSettings.h"
#include "platform/KeyValueStore.h"
#include "scenes/CenaMapaNovo.h"
#include "scenes/CenaMenu.h"
#include "support/TelefoneConteudo.h"

namespace {

using garagem_test::Served;
using garagem_test::TelefoneConteudo;

constexpr const char* kSala = "sala";
// Game frames the phones get for one step of the road (at the runner's pace, some seconds).
constexpr int kFramesPerStep = 2400;

// Alike key by key, apart from `changes`.
bool SameEntries(const std::vector<platform::StoreEntry>& a, const std::vector<platform::StoreEntry>& b,
                 const std::string& changes = {}) {
    // Entries are compared by position, so both lists must be in the same order. The key in
    // `changes` may differ in value but must still be in both: a chatName that appeared only later
    // would make the sizes differ.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].key != b[i].key || (a[i].key != changes && a[i].value != b[i].value)) return false;
    return true;
}

// Phones of this process on a `garagem serve` of another, paced as the runner paces them.
struct RemotePhonesTest : ::testing::Test {
    // Members are destroyed from the last to the first, so the phones go before the remote service
    // that connects them, and that goes before the server.
    std::unique_ptr<Served> served = std::make_unique<Served>();
    std::unique_ptr<app::RemoteService> remote;
    std::vector<std::unique_ptr<TelefoneConteudo>> phones;

    void SetUp() override {
        ASSERT_NE(served->port, 0) << served->process.output();
        remote = std::make_unique<app::RemoteService>(app::ServerAddress{"127.0.0.1", served->port});
    }

    TelefoneConteudo& phone(const std::string& name) {
        // Held by pointer, so the reference returned for one phone stays good when adding the next
        // makes the vector grow.
        phones.push_back(std::make_unique<TelefoneConteudo>(name));
        TelefoneConteudo& t = *phones.back();
        net::ServerSettings settings;
        settings.connectRoom = remote->connectRoom();
        settings.connectChat = remote->connectChat();
        settings.appIdChat = "garagem-teste";
        t.mundo().provide(std::make_unique<net::ServerSettings>(std::move(settings)));
        t.store().setInt("carro", 0);
        t.store().setInt("Player", 0);
        return t;
    }
    void frames(int n = 1) {
        for (int f = 0; f < n; ++f) {
            // Every phone takes its frame before the remote service has its turn, so a wait on one
            // phone keeps the others playing as well.
            for (auto& t : phones) t->frames();
            remote->betweenFrames();
        }
    }
    bool until(const std::function<bool()>& ready) {
        // The condition is tested before each frame, so one that already holds costs none, and
        // once more at the end for what the last frame brought about.
        for (int i = 0; i < kFramesPerStep && !ready(); ++i) frames();
        return ready();
    }
    // The shown widget of that name, or null.
    template <class T = engine::Button>
    static T* shown(TelefoneConteudo& t, const std::string& name) {
        for (T* c : t.mundo().scenes().findObjectsOfType<T>())
            if (c->gameObject().name() == name) return c;
        return nullptr;
    }
    static bool tap(TelefoneConteudo& t, const std::string& button) {
        engine::World::Scope scope(t.mundo());
        engine::Button* b = shown(t, button);
        // The result says that the button was there and not that the click had its effect, which
        // callers wait for with until().
        if (b) b->click();
        return b != nullptr;
    }
    static bool inTheMap(TelefoneConteudo& t) {
        return t.mundo().scenes().activeScene() == scenes::kCenaMapaNovo && t.mundo().singleton<game::Carro>();
    }

    // From the menu's login panel into the room, made by the first phone to arrive.
    void road(TelefoneConteudo& t, bool creates) {
        ASSERT_TRUE(until([&] { return shown(t, "BntLogin") != nullptr; })) << t.mundo().name();
        if (auto* name = shown<engine::InputField>(t, "PlayerNameInput")) name->text = t.mundo().name();
        ASSERT_TRUE(tap(t, "BntLogin"));
        ASSERT_TRUE(until([&] { return shown(t, "BntServidor1") != nullptr; })) << served->process.output();
        ASSERT_TRUE(tap(t, "BntServidor1"));
        ASSERT_TRUE(until([&] { return game::Connexion::instance(t.mundo())->taNoLobby; }));
        frames();
        if (creates) {
            auto* name = shown<engine::InputField>(t, "NomeSala");
            ASSERT_NE(name, nullptr);
            name->text = kSala;
            ASSERT_TRUE(tap(t, "BntCriarSala"));
        } else {
            // Looked up afresh on each call, because the list and its rows may not exist yet and
            // can change between frames; no row pointer is kept from one frame to the next.
            auto row = [&]() -> game::InitializeRoomStats* {
                game::ListRoom* list = game::ListRoom::instance(t.mundo());
                if (!list) return nullptr;
                auto it = list->roomListEntries.find(kSala);
                if (it == list->roomListEntries.end() || !it->second) return nullptr;
                return it->second->getComponent<game::InitializeRoomStats>();
            };
            ASSERT_TRUE(until([&] { return row() != nullptr; }));
            engine::World::Scope scope(t.mundo());
            row()->ClickedJoinRoom();
        }
        ASSERT_TRUE(until([&] { return inTheMap(t); })) << t.mundo().name();
    }
    std::size_t carsShown(TelefoneConteudo& t) { return t.mundo().scenes().findObjectsOfType<game::Carro>().size(); }
};

TEST_F(RemotePhonesTest, AServerKilledAndRestartedSendsThePhonesBackWithTheirStoresAndTheyPlayAgain) {
    TelefoneConteudo& a = phone("ana");
    TelefoneConteudo& b = phone("bia");
    for (auto& t : phones) t->mundo().scenes().loadScene(scenes::kCenaMenu);
    for (auto& t : phones) ASSERT_TRUE(until([&] { return shown(*t, "BntJogar") != nullptr; }));
    for (auto& t : phones) ASSERT_TRUE(tap(*t, "BntJogar"));
    // The order matters: the second phone can only join a room that the first has made.
    road(a, true);
    road(b, false);
    ASSERT_TRUE(until([&] { return carsShown(a) == 2 && carsShown(b) == 2; }));
    const std::vector<platform::StoreEntry> storeA = a.store().entries(), storeB = b.store().entries();

    served->process.signal(SIGKILL);
    // Any status will do, here 128 + 9 = 137 for SIGKILL; an empty result would mean that the
    // server was still running at the deadline.
    ASSERT_TRUE(served->process.exitStatus(garagem_test::kProcessPatience));
    for (auto& t : phones) {
        SCOPED_TRACE(t->mundo().name());
        ASSERT_TRUE(until([&] { return shown(*t, "BntVoltarMenu") != nullptr; }));
        EXPECT_TRUE(t->log().contains("room: the connection to the room service ended"));
        ASSERT_TRUE(tap(*t, "BntVoltarMenu"));
    }
    // Back in the menu, at the login: nothing the phones kept is lost.
    for (auto& t : phones) ASSERT_TRUE(until([&] { return shown(*t, "BntJogar") != nullptr; }));
    EXPECT_TRUE(SameEntries(a.store().entries(), storeA));
    EXPECT_TRUE(SameEntries(b.store().entries(), storeB));

    // The same server again, on the same port.
    const std::uint16_t port = served->port;
    // The port is copied first because reset() destroys the object that holds it. Without the
    // reset, make_unique would start the new server before the old object was gone.
    served.reset();
    served = std::make_unique<Served>(std::vector<std::string>{}, std::to_string(port));
    ASSERT_EQ(served->port, port) << served->process.output();
    for (auto& t : phones) ASSERT_TRUE(tap(*t, "BntJogar")) << t->mundo().name();
    road(a, true);
    road(b, false);
    EXPECT_TRUE(until([&] { return carsShown(a) == 2 && carsShown(b) == 2; }));
    // Only the new room's chat name is new; every choice is the one kept before.
    EXPECT_TRUE(SameEntries(a.store().entries(), storeA, "chatName"));
}

}  // namespace
