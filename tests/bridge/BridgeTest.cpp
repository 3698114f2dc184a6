/*
 * Checks the path between a phone's simulated world and a browser tab, first piece by piece and
 * then over a real WebSocket. One way, an encoder turns the world into JSON snapshots and
 * differences; the other way, text is decoded into input messages and applied to widgets. Both
 * directions name objects by numbers from a shared id table, so a number sent out in a view can
 * come back in a tap. Seats decide which tab holds which phone. The last test joins the pieces,
 * with a game thread turning the world while the test plays the tabs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "bridge/Bridge.h"
#include "bridge/InputDecoder.h"
#include "bridge/InputForwarder.h"
#include "bridge/PhoneSeats.h"
#include "bridge/ViewEncoder.h"
#include "bridge/WebServer.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"

namespace {

using nlohmann::json;

// A canvas holding a panel with a button, a label the button changes, and a slider.
struct Screen {
    engine::World world{"phone1"};
    engine::GameObject* panel;
    engine::GameObject* button;
    engine::GameObject* label;
    engine::GameObject* slider;
    Screen() {
        engine::World::Scope scope(world);
        engine::GameObject& canvas = world.scenes().create("Canvas");
        canvas.addComponent<engine::Image>();
        panel = &world.scenes().create("Panel", &canvas);
        panel->addComponent<engine::Image>();
        button = &world.scenes().create("BntJogar", panel);
        auto& b = button->addComponent<engine::Button>();
        label = &world.scenes().create("Label", panel);
        auto& t = label->addComponent<engine::Text>();
        t.text = "menu";
        // The handler keeps a reference to the label's Text, so it is good only while the label
        // lives; the tests destroy the slider but not the label.
        b.onClick.push_back([&t] { t.text = "lobby"; });
        slider = &world.scenes().create("Volume", panel);
        auto& s = slider->addComponent<engine::Slider>();
        s.minValue = 0;
        // With a range of 0 to 2, the forwarder test can send 1 as a good value and 3 as one too
        // high.
        s.maxValue = 2;
        world.tick();
    }
};

// The encoder answers an empty string when there is nothing to send, and json::parse throws on
// empty input, so that case becomes a null value here.
json Parse(const std::string& s) { return s.empty() ? json() : json::parse(s); }

TEST(ViewEncoderTest, ASnapshotFirstThenEachChangeOnceAndRemovalsByNumber) {
    Screen screen;
    bridge::ObjectIds ids;
    bridge::ViewEncoder encoder(ids);
    const json full = Parse(encoder.encode(screen.world));
    ASSERT_TRUE(full.value("full", false));
    // Canvas, panel, button, label and slider make five. The parent comes before its child in the
    // list, which is why the canvas is at 0 and the panel at 1.
    EXPECT_EQ(full["objects"].size(), 5u);
    EXPECT_EQ(full["objects"][1]["name"], "Panel");
    EXPECT_EQ(full["objects"][1]["parent"], full["objects"][0]["id"]);
    EXPECT_TRUE(full["objects"][1]["ui"].get<bool>());
    // Nothing changed: nothing is sent.
    EXPECT_EQ(encoder.encode(screen.world), "");

    // The text is written straight into the component, with no tick in between; the encoder has to
    // find the change by itself when it next looks.
    screen.label->getComponent<engine::Text>()->text = "lobby";
    const json diff = Parse(encoder.encode(screen.world));
    ASSERT_EQ(diff["change"].size(), 1u);
    EXPECT_EQ(diff["change"][0]["id"], ids.idOf(*screen.label));
    EXPECT_EQ(diff["change"][0]["text"]["text"], "lobby");
    EXPECT_FALSE(diff["change"][0].contains("pose")) << "only the groups that changed";
    EXPECT_EQ(encoder.encode(screen.world), "") << "a change shows once";

    // The number is taken while the slider still exists, because idOf needs the live object and
    // the pointer must not be used after the destroy.
    const bridge::ObjectId slider = ids.idOf(*screen.slider);
    screen.world.destroy(*screen.slider);
    screen.world.tick();
    const json gone = Parse(encoder.encode(screen.world));
    EXPECT_EQ(gone["remove"], json::array({slider}));
    EXPECT_EQ(ids.find(slider), nullptr);

    // A hidden panel's children are not listed; they come back when it shows.
    screen.panel->setActive(false);
    // The slider is already gone, so hiding the panel removes two objects, the button and the
    // label. The panel itself stays listed and is reported as a change to inactive.
    const json hidden = Parse(encoder.encode(screen.world));
    EXPECT_EQ(hidden["remove"].size(), 2u);
    ASSERT_EQ(hidden["change"].size(), 1u);
    EXPECT_EQ(hidden["change"][0]["active"], false);
    screen.panel->setActive(true);
    EXPECT_EQ(Parse(encoder.encode(screen.world))["add"].size(), 2u);

    // Nothing in the world has changed since the last call, so without the reset this would give
    // an empty string.
    encoder.reset();
    EXPECT_TRUE(Parse(encoder.encode(screen.world)).value("full", false)) << "a new tab starts afresh";
}

TEST(ViewEncoderTest, TheWorldIsSeenThroughACameraOnScreen) {
    engine::World world("phone1");
    engine::World::Scope scope(world);
    // The two cameras that must be passed over are made first, one on an inactive object and one
    // disabled itself, so simply taking the first camera found would fail.
    engine::GameObject& hidden = world.scenes().create("Hidden");
    hidden.addComponent<engine::Camera>();
    hidden.setActive(false);
    engine::GameObject& off = world.scenes().create("Off");
    off.addComponent<engine::Camera>().setEnabled(false);
    engine::GameObject& shown = world.scenes().create("Shown");
    const engine::Camera& lens = shown.addComponent<engine::Camera>();
    world.tick();
    EXPECT_EQ(bridge::ActiveCamera(world), &lens);
}

TEST(InputDecoderTest, RefusesEveryMalformedMessage) {
    const std::string big(bridge::kMaxMessageBytes + 1, ' ');
    // One character over the limit on typed text; the message is well formed otherwise, so the
    // length is what gets it refused.
    const std::string longText = R"({"t":"text","id":1,"text":")" + std::string(bridge::kMaxTypedText + 1, 'a') + "\"}";
    const char* const bad[] = {
        "", "not json", "[1,2]", R"({"id":3})", R"({"t":7})", R"({"t":"dance"})", R"({"t":"tap"})",
        R"({"t":"tap","id":"3"})", R"({"t":"tap","id":0})", R"({"t":"tap","id":-4})", R"({"t":"tap","id":1.5})",
        R"({"t":"slide","id":3})", R"({"t":"slide","id":3,"value":"1"})", R"({"t":"toggle","id":3,"on":1})",
        R"({"t":"text","id":3})", R"({"t":"text","id":3,"text":"a","enter":"yes"})",
        R"({"t":"axis","name":"Horizontal","value":1.5})", R"({"t":"axis","name":"Throttle","value":0})",
        R"({"t":"axis","name":"Vertical"})", R"({"t":"button","name":"Fire","down":true})",
        R"({"t":"button","name":"Jump"})",
    };
    for (const char* m : bad)
        EXPECT_TRUE(std::holds_alternative<bridge::Refusal>(bridge::DecodeInput(m))) << m;
    EXPECT_TRUE(std::holds_alternative<bridge::Refusal>(bridge::DecodeInput(big)));
    EXPECT_TRUE(std::holds_alternative<bridge::Refusal>(bridge::DecodeInput(longText)));
    // A sound message of a kind that also appears in the bad list shows that the decoder does not
    // simply refuse everything.
    const auto ok = bridge::DecodeInput(R"({"t":"slide","id":3,"value":0.5})");
    ASSERT_TRUE(std::holds_alternative<bridge::InputMessage>(ok));
    EXPECT_EQ(std::get<bridge::Slide>(std::get<bridge::InputMessage>(ok)).value, 0.5);
}

TEST(InputForwarderTest, OnlyWhatIsOnScreenAndWithinRange) {
    Screen screen;
    bridge::ObjectIds ids;
    bridge::InputForwarder forwarder(screen.world, ids);
    // The forwarder looks numbers up in the same table that hands them out here. Its apply answers
    // nullopt when the input went through and a value when it was refused.
    const bridge::ObjectId button = ids.idOf(*screen.button), slider = ids.idOf(*screen.slider);
    EXPECT_TRUE(forwarder.apply(bridge::Slide{slider, 3}).has_value()) << "out of its range";
    EXPECT_TRUE(forwarder.apply(bridge::Slide{slider, 1}) == std::nullopt);
    EXPECT_EQ(screen.slider->getComponent<engine::Slider>()->value(), 1);
    EXPECT_TRUE(forwarder.apply(bridge::Tap{999}).has_value()) << "no such object";
    EXPECT_TRUE(forwarder.apply(bridge::SetToggle{button, true}).has_value()) << "not a toggle";
    // Each obstacle is set, tried and lifted again before the next, so a refusal can have only the
    // one cause.
    screen.button->getComponent<engine::Button>()->interactable = false;
    EXPECT_TRUE(forwarder.apply(bridge::Tap{button}).has_value()) << "not interactable";
    screen.button->getComponent<engine::Button>()->interactable = true;
    screen.panel->setActive(false);
    EXPECT_TRUE(forwarder.apply(bridge::Tap{button}).has_value()) << "not on screen";
    screen.panel->setActive(true);
    EXPECT_EQ(screen.label->getComponent<engine::Text>()->text, "menu") << "no refused tap got through";
    // The same button and number now work, and the label changes within apply, with no tick
    // needed.
    EXPECT_TRUE(forwarder.apply(bridge::Tap{button}) == std::nullopt);
    EXPECT_EQ(screen.label->getComponent<engine::Text>()->text, "lobby");
}

TEST(PhoneSeatsTest, FreePhonesAllTakenGraceAndComingBack) {
    using namespace std::chrono_literals;
    // Two phones and ten seconds of grace. The time is handed to each call, so the test moves it
    // by adding to t0 and does not sleep.
    bridge::PhoneSeats seats(2, 10s);
    const auto t0 = bridge::PhoneSeats::Clock::time_point{} + 1h;
    bridge::PhoneSeats::Refused why{};
    // Phone 0 asks for whichever is free; 1 and 2 ask for that one, and 3 does not exist here.
    auto a = seats.take(0, "", t0, why);
    auto b = seats.take(0, "", t0, why);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->phone, 1);
    EXPECT_EQ(b->phone, 2);
    EXPECT_FALSE(seats.take(0, "", t0, why));
    EXPECT_EQ(why, bridge::PhoneSeats::Refused::AllTaken);
    EXPECT_FALSE(seats.take(3, "", t0, why));
    EXPECT_EQ(why, bridge::PhoneSeats::Refused::UnknownPhone);

    seats.leave(1, t0);
    // Phone 2 is still taken and phone 1 is held until t0 + 10s, so at t0 + 5s neither can be
    // given to a newcomer.
    EXPECT_FALSE(seats.take(0, "", t0 + 5s, why)) << "kept for its tab in the grace period";
    EXPECT_FALSE(seats.take(1, "wrong", t0 + 5s, why));
    // The token alone leads back to phone 1, although the tab asked for no phone in particular.
    auto back = seats.take(0, a->token, t0 + 5s, why);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->phone, 1);

    // The grace period starts again from this second leaving: 6s + 10s ends at 16s, so at 17s a
    // tab without a token gets the phone.
    seats.leave(1, t0 + 6s);
    auto other = seats.take(1, "", t0 + 17s, why);
    ASSERT_TRUE(other) << "free once the grace period is over";
    EXPECT_NE(other->token, a->token) << "the old tab's token no longer takes it";
}

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

// A tab: Beast's WebSocket client on the bridge's port.
struct Tab {
    asio::io_context io;
    // Built on io, so it is declared after it and destroyed before it.
    websocket::stream<asio::ip::tcp::socket> ws{io};
    explicit Tab(std::uint16_t port, const std::string& target = "/ws") {
        ws.next_layer().connect({asio::ip::make_address("127.0.0.1"), port});
        ws.handshake("127.0.0.1", target);
    }
    // Blocks until a whole message arrives, so a test may read only where one is due.
    json read() {
        beast::flat_buffer buffer;
        ws.read(buffer);
        return json::parse(beast::buffers_to_string(buffer.data()));
    }
    void write(const json& m) { ws.write(asio::buffer(m.dump())); }
};

TEST(WebServerTest, ATapOverAWebSocketShowsInTheNextViewAndASecondTabFindsThePhonesTaken) {
    Screen screen;
    bridge::WebServerSettings settings;
    // Port 0 lets the system choose a free port; the tabs ask the server for it after the start.
    settings.port = 0;
    settings.phones = 1;
    settings.webDir = GARAGEM_WEB_DIR;
    std::vector<std::string> lines;
    std::mutex linesMutex;
    // Lines can be logged while the game thread is running, hence the lock around the list.
    auto log = [&](const std::string& l) {
        std::lock_guard lock(linesMutex);
        lines.push_back(l);
    };
    bridge::WebServer server(settings, log);
    ASSERT_EQ(server.start(), std::nullopt);
    bridge::Bridge bridge({&screen.world}, server, log);
    std::atomic<bool> stop{false};
    // The game thread, as `garagem play` runs it.
    std::thread game([&] {
        // Input is taken before the tick and the view is published after it, so a tap shows in the
        // view of the same turn.
        while (!stop) {
            bridge.takeInput();
            screen.world.tick();
            bridge.publish(std::chrono::steady_clock::now());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    {
        Tab tab(server.port());
        const json hello = tab.read();
        EXPECT_EQ(hello["t"], "hello");
        EXPECT_EQ(hello["phone"], 1);
        const json full = tab.read();
        ASSERT_TRUE(full.value("full", false));
        std::int64_t button = 0;
        for (const json& o : full["objects"])
            if (o["name"] == "BntJogar") button = o["id"];
        ASSERT_NE(button, 0);

        // With a single phone and the first tab still open, this tab is told that all are taken.
        // This "full" is a message type, unlike the "full" flag that marks a snapshot above.
        Tab second(server.port());
        EXPECT_EQ(second.read()["t"], "full");

        // The slide names a button and must be refused. The tap after it then gives a difference
        // with one change, the label, which shows that the slide altered nothing.
        tab.write({{"t", "slide"}, {"id", button}, {"value", 1}});
        tab.write({{"t", "tap"}, {"id", button}});
        const json diff = tab.read();
        ASSERT_EQ(diff["change"].size(), 1u) << diff.dump();
        EXPECT_EQ(diff["change"][0]["text"]["text"], "lobby");
    }
    // The game thread is ended before the server is stopped, because it publishes through the
    // bridge to that server in each turn.
    stop = true;
    game.join();
    server.stop();
    std::lock_guard lock(linesMutex);
    const bool refusedSlide = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("refused input") != std::string::npos && l.find("no such widget") != std::string::npos;
    });
    EXPECT_TRUE(refusedSlide) << "a slide on a button is refused with a log line";
}

}  // namespace
