// The runner's picture of the room, read back with a real XML parser: every car in
// its body colour where phone 1 shows it, with its owner's nickname, and every
// character on foot; and the text escaping that keeps any nickname well formed.

#include "RoomPicture.h"

#include <expat.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "PrefsCommand.h"
#include "RoomRun.h"
#include "XmlText.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Online/NomeColorido.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"
#include "support/TempFolder.h"

namespace {

using ::testing::HasSubstr;

// One element of the picture, with its attributes, its text and what it holds.
struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;
    std::vector<Element> children;

    // Direct children are tried first and then each child's own descendants in turn, so a direct
    // child wins over a deeper element of the same name; null when there is none.
    const Element* first(const std::string& child) const {
        for (const Element& e : children)
            if (e.name == child) return &e;
        for (const Element& e : children)
            if (const Element* found = e.first(child)) return found;
        return nullptr;
    }
};

// When the text is not well formed, `error` says why and `root` holds only what was read up to
// there.
struct Parsed {
    bool ok = false;
    std::string error;
    Element root;
};

Parsed ParseXml(const std::string& text) {
    Parsed parsed;
    std::vector<Element*> open;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    struct State {
        Parsed* parsed;
        std::vector<Element*>* open;
    } state{&parsed, &open};
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            auto& s = *static_cast<State*>(data);
            // Adding a child can move its siblings in memory, but those have already ended and
            // left `open`. The elements still open are not moved, since an element gains children
            // only while it is the innermost, so the stored pointers stay good.
            Element* element = s.open->empty() ? &s.parsed->root : &s.open->back()->children.emplace_back();
            element->name = name;
            for (int i = 0; attributes[i]; i += 2) element->attributes[attributes[i]] = attributes[i + 1];
            s.open->push_back(element);
        },
        [](void* data, const XML_Char*) { static_cast<State*>(data)->open->pop_back(); });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* chars, int length) {
        auto& s = *static_cast<State*>(data);
        // Expat may deliver one text in several pieces, for instance around an escaped character,
        // so they are appended.
        if (!s.open->empty()) s.open->back()->text.append(chars, static_cast<std::size_t>(length));
    });
    // The final 1 marks the end of the document, so an element left unclosed is an error.
    parsed.ok = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
    if (!parsed.ok) parsed.error = XML_ErrorString(XML_GetErrorCode(parser));
    XML_ParserFree(parser);
    return parsed;
}

// Looks only at the groups directly under the root, with exactly this class. The pointers lead
// into `root`, which must outlive them.
std::vector<const Element*> OfClass(const Element& root, const std::string& klass) {
    std::vector<const Element*> found;
    for (const Element& e : root.children)
        if (e.name == "g" && e.attributes.count("class") && e.attributes.at("class") == klass) found.push_back(&e);
    return found;
}

std::string Hex(engine::Color c) {
    // Exactly enough for #, six digits and the closing zero. Clamping keeps each channel to two
    // digits: 0.5 gives 127.5, rounded to 128 and written as 80, while 1.7 stays at ff.
    char text[8];
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
    return text;
}

TEST(RoomPicture, ShowsEveryCarInItsColourWherePhoneOneSeesItAndEveryCharacterOnFoot) {
    garagem_test::TempFolder folder;
    std::ostringstream ignored, out, err;
    const std::string nickname = "Bia & \"Z\xC3\xA9\" > 'x'";
    ASSERT_EQ(app::RunPrefsCommand({"--data", (folder / "data").string(), "--phone", "2", "set", "nomePlayer", "text",
                                    nickname},
                                   ignored, ignored),
              0);
    struct Seen {
        std::string colour;
        float x = 0, z = 0;
        std::string nickname;
    } seen;
    app::RoomRunOptions options;
    options.dataDir = folder / "data";
    options.contentDir = GARAGEM_CONTENT_DIR;
    options.phones = 3;
    options.seconds = 2;
    options.picture = folder / "room.svg";
    options.beforeCheck = [&](const std::vector<engine::World*>& phones) {
        // A networked car has the same view id on each phone, so phone 2's id finds phone 1's copy
        // of it. Colour and position come from that copy because the picture shows what phone 1
        // sees, which may differ from the car on phone 2.
        const std::int32_t id = phones[1]->singleton<game::Carro>()->netView->viewId();
        auto* copy = phones[0]->service<net::NetworkClient>()->findView(id)->gameObject().getComponent<game::Carro>();
        seen.colour = Hex(copy->carro.skinnedMeshRendererCarro[0]->materials[0].getColor("_CorVeiculo"));
        seen.x = copy->transform().position().x;
        seen.z = copy->transform().position().z;
        seen.nickname = *game::NomeColorido::Nome(phones[1]->service<net::NetworkClient>()->nickname());
    };
    ASSERT_EQ(app::RunRoom(options, out, err), 0) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("picture of the map as phone 1 sees it: " + options.picture.string() + "\n"));

    std::ifstream file(options.picture);
    const std::string svg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const Parsed picture = ParseXml(svg);
    ASSERT_TRUE(picture.ok) << picture.error;
    EXPECT_EQ(picture.root.name, "svg");

    const auto cars = OfClass(picture.root, "car");
    const auto characters = OfClass(picture.root, "character");
    ASSERT_EQ(cars.size(), 3u);
    EXPECT_EQ(characters.size(), 3u) << "nobody got in: every character is on foot";
    const Element* second = nullptr;
    for (const Element* car : cars)
        if (car->attributes.at("data-phone") == "2") second = car;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->first("rect")->attributes.at("fill"), seen.colour);
    EXPECT_NEAR(std::stof(second->attributes.at("data-x")), seen.x, 0.01);
    EXPECT_NEAR(std::stof(second->attributes.at("data-z")), seen.z, 0.01);
    char drawnAt[64];
    // SVG's y axis points down, so z is negated to put north at the top: a car at x 12.5, z 3 is
    // drawn at translate(12.50 -3.00).
    std::snprintf(drawnAt, sizeof drawnAt, "translate(%.2f %.2f)", seen.x, -seen.z);
    EXPECT_THAT(second->children.at(0).attributes.at("transform"), HasSubstr(drawnAt)) << "north is up";
    // The parser has turned the escapes back into characters, so this compares with the plain
    // nickname.
    EXPECT_EQ(second->first("text")->text, seen.nickname);
    EXPECT_THAT(seen.nickname, HasSubstr("& \"Z\xC3\xA9\" > 'x'")) << "the markup really went through the picture";
    EXPECT_EQ(OfClass(picture.root, "spawn").size(), 2u);
}

TEST(XmlText, AnyPlayersTextStaysWellFormed) {
    struct Case {
        const char* what;
        std::string text, escaped;
    };
    // Bytes that are not valid UTF-8 are replaced one by one with U+FFFD (EF BF BD): the cut
    // sequence of two bytes gives two, the surrogate's three give three. The non-character is a
    // valid sequence that XML forbids, so it gives a single one. "a\x01" and "b" are separate
    // literals because "\x01b" would be read as one longer hex escape.
    const std::vector<Case> cases = {
        {"plain", "phone1", "phone1"},
        {"markup", "<b>&\"'", "&lt;b&gt;&amp;&quot;&apos;"},
        {"accents and emoji", "Z\xC3\xA9 \xF0\x9F\x9A\x97", "Z\xC3\xA9 \xF0\x9F\x9A\x97"},
        {"tab and line break kept", "a\tb\nc", "a\tb\nc"},
        {"control characters", std::string("a\x01" "b\x1B", 4) + std::string(1, '\0'),
         "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a stray continuation byte", "a\x80z", "a\xEF\xBF\xBDz"},
        {"a cut sequence", "a\xE2\x82", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"an overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a non-character", "\xEF\xBF\xBF", "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string escaped = app::XmlText(c.text);
        EXPECT_EQ(escaped, c.escaped);
        // The text goes into an attribute and into the element's content, so a quote left
        // unescaped would end the attribute early and fail here, as a bare < or & would.
        const Parsed parsed = ParseXml("<t a=\"" + escaped + "\">" + escaped + "</t>");
        EXPECT_TRUE(parsed.ok) << parsed.error;
    }
}

}  // namespace
