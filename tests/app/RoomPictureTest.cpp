// The runner's picture of the room, read back with a real XML parser: a room of ten
// phones as phone 1 shows it (every car where it stands, in its phone's colour with
// its paint and owner's name; every character on foot; every zone of the content;
// labels that never overlap; scale bars that match the drawing; a root that fills
// its view), a crowded scene drawn directly, the label placement on its own, and
// the text escaping that keeps any nickname well formed.

#include "RoomPicture.h"

#include <expat.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LabelPlacement.h"
#include "PictureScene.h"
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
#include "scenes/ConteudoMundo.h"
#include "support/TempFolder.h"

namespace {

using ::testing::HasSubstr;
// One element of the picture, with its attributes, its text and what it holds.
struct Element {
    // Attribute values and text are stored as the parser hands them over, with entities already
    // decoded, so tests compare them with raw nicknames.
    std::string name;
    std::map<std::string, std::string> attributes;
    // Only the characters directly inside this element; a child's text stays with the child.
    std::string text;
    // Held by value, so a pointer to an element is good only while its parent's vector doesn't
    // grow and the tree itself lives.
    std::vector<Element> children;

    // Direct children win over deeper ones: the whole first level is tried before the search goes
    // down into each child in turn. The result is null when nothing below matches, and the element
    // itself is never a candidate.
    const Element* first(const std::string& child) const {
        for (const Element& e : children)
            if (e.name == child) return &e;
        for (const Element& e : children)
            if (const Element* found = e.first(child)) return found;
        return nullptr;
    }
};

// When ok is false, error holds the parser's message and root may be only partly filled.
struct Parsed {
    bool ok = false;
    std::string error;
    Element root;
};

// Builds the tree in one pass with expat callbacks. The open vector is the path from the root to
// the element being read: a start tag pushes, an end tag pops, and text goes to the last one.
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
            // Growing a children vector may move the elements in it, but those are siblings
            // already closed and off the stack. The pointers still in open are to the parent and
            // its ancestors, which don't move.
            Element* element = s.open->empty() ? &s.parsed->root : &s.open->back()->children.emplace_back();
            element->name = name;
            // Expat passes names and values alternately in one array that ends with a null name,
            // hence the step of two.
            for (int i = 0; attributes[i]; i += 2) element->attributes[attributes[i]] = attributes[i + 1];
            s.open->push_back(element);
        },
        [](void* data, const XML_Char*) { static_cast<State*>(data)->open->pop_back(); });
    // Expat may deliver one run of text in several pieces, for instance around an entity, so each
    // piece is appended instead of assigned.
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* chars, int length) {
        auto& s = *static_cast<State*>(data);
        if (!s.open->empty()) s.open->back()->text.append(chars, static_cast<std::size_t>(length));
    });
    // The final 1 says that this is the whole document, so an element left open or an empty text
    // counts as an error.
    parsed.ok = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
    if (!parsed.ok) parsed.error = XML_ErrorString(XML_GetErrorCode(parser));
    XML_ParserFree(parser);
    return parsed;
}

// A missing attribute reads as an empty string, which compares unequal to any expected value but
// makes std::stof or std::stoi throw. The static string keeps the returned reference valid.
const std::string& Attr(const Element& e, const std::string& name) {
    static const std::string none;
    auto it = e.attributes.find(name);
    return it == e.attributes.end() ? none : it->second;
}

// Adds matches in document order, a parent before what it holds. It goes down into matching
// elements too, so nested matches are all found.
void Collect(const Element& e, const std::string& name, const std::string& klass, std::vector<const Element*>& found) {
    for (const Element& c : e.children) {
        if (c.name == name && (klass.empty() || Attr(c, "class") == klass)) found.push_back(&c);
        Collect(c, name, klass, found);
    }
}

// Every element of that name (and class, unless empty) below `root`.
std::vector<const Element*> All(const Element& root, const std::string& name, const std::string& klass = {}) {
    std::vector<const Element*> found;
    Collect(root, name, klass, found);
    return found;
}

// The picture groups the parts of each thing it draws in a g element whose class tells what it is.
std::vector<const Element*> OfClass(const Element& root, const std::string& klass) { return All(root, "g", klass); }

// Unlike Element::first, this can filter by class and returns the first match in document order,
// however deep it lies.
const Element* First(const Element& root, const std::string& name, const std::string& klass) {
    const auto found = All(root, name, klass);
    return found.empty() ? nullptr : found.front();
}

// Keyed by phone number, counted from 1. A second element for the same phone replaces the first,
// so the map's size counts distinct phones, not elements.
std::map<int, const Element*> ByPhone(const std::vector<const Element*>& elements) {
    std::map<int, const Element*> byPhone;
    for (const Element* e : elements) byPhone[std::stoi(Attr(*e, "data-phone"))] = e;
    return byPhone;
}

// Only tokens set apart by whitespace and made of digits, dots and minus signs count; anything
// with a letter is skipped. "M 10 20 V 24 H 60 V 20" gives 10, 20, 24, 60, 20.
std::vector<float> Numbers(const std::string& text) {
    std::vector<float> numbers;
    std::istringstream in(text);
    std::string token;
    while (in >> token)
        if (token.find_first_of("0123456789") != std::string::npos && token.find_first_not_of("-.0123456789") == std::string::npos)
            numbers.push_back(std::stof(token));
    return numbers;
}

// Gives the lowercase #rrggbb form and ignores alpha. Clamping keeps each channel at two digits,
// so the text with its end mark fits the 8 bytes exactly; 0.5 becomes 127.5, rounds to 128 and
// prints as 80.
std::string Hex(engine::Color c) {
    char text[8];
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
    return text;
}

// A monospace cell per character, two for wide ones, as the picture says it sets labels.
float Cells(const std::string& utf8) {
    float cells = 0;
    // Walks by lead byte and advances a whole sequence at a time, so continuation bytes are not
    // counted as cells of their own.
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four. For C3 A9 that leaves 3, then 3 * 64 + 0x29 = 0xE9, one cell.
        std::uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
        // The second bound stops a sequence cut short at the end of the text from being read past
        // its end.
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        // F0 9F 9A 97 decodes to 0x1F697, above the limit, and so takes two cells.
        cells += point >= 0x1100 ? 2 : 1;
        i += length;
    }
    return cells;
}

// A label's box from what the picture emits: where its text starts, its baseline, its font size.
app::Box LabelBox(const Element& text) {
    // The y of an SVG text is its baseline and y grows downwards, so the top of the box is the
    // baseline less the ascent. The x is taken as the left edge.
    const float x = std::stof(Attr(text, "x")), y = std::stof(Attr(text, "y"));
    const float size = std::stof(Attr(text, "font-size"));
    return {x, y - app::kLabelAscent * size, Cells(text.text) * app::kLabelAdvance * size,
            (app::kLabelAscent + app::kLabelDescent) * size};
}

// Returns the first overlapping pair rather than a bool, so that a comparison with the empty
// string prints the two culprits when it fails.
std::string Overlapping(const std::vector<const Element*>& labels) {
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if (LabelBox(*labels[i]).overlaps(LabelBox(*labels[j])))
                return "\"" + labels[i]->text + "\" and \"" + labels[j]->text + "\"";
    return {};
}

// As a set, equal labels collapse into one; use All to count labels.
std::set<std::string> LabelTexts(const Element& root) {
    std::set<std::string> texts;
    for (const Element* t : All(root, "text", "label")) texts.insert(t->text);
    return texts;
}

// The length in picture units of a panel's scale bar, from the path it draws.
float BarLength(const Element& scale) {
    // The numbers come out as x0, y, y0, x1, y, so the bar runs from index 0 to index 3. A path
    // with fewer than four numbers makes at() throw.
    const std::vector<float> n = Numbers(Attr(*First(scale, "path", ""), "d"));
    // "M x0 y V y0 H x1 V y"
    return n.at(3) - n.at(0);
}

// Null when no panel has that name, which callers must check before they use it.
const Element* PanelNamed(const Element& root, const std::string& name) {
    for (const Element* p : OfClass(root, "panel"))
        if (Attr(*p, "data-panel") == name) return p;
    return nullptr;
}

// What phone 1 showed of phone 2's car, and every phone's nickname.
struct Seen {
    // In the #rrggbb form of Hex, ready to compare with a fill attribute.
    std::string paint;
    float x = 0, z = 0;
    // In phone order from index 0, so phone n is at n - 1.
    std::vector<std::string> nicknames;
};

// A room of ten phones, phone 2 with a nickname full of markup, drawn once for every test.
class RoomPictureOfTenPhones : public ::testing::Test {
protected:
    // The run is slow enough to share: it leaves its results in the static members, which the
    // tests only read. A failed assertion here returns early and leaves svg_ empty, which the
    // parse in SetUp then rejects.
    static void SetUpTestSuite() {
        folder_ = new garagem_test::TempFolder;
        std::ostringstream ignored, out, err;
        // Must come before the run and use the same data folder, so that phone 2 finds the
        // nickname stored when it starts.
        ASSERT_EQ(app::RunPrefsCommand({"--data", (*folder_ / "data").string(), "--phone", "2", "set", "nomePlayer",
                                        "text", kNickname},
                                       ignored, ignored),
                  0);
        app::RoomRunOptions options;
        options.dataDir = *folder_ / "data";
        options.contentDir = GARAGEM_CONTENT_DIR;
        options.phones = 10;
        options.seconds = 2;
        options.picture = *folder_ / "room.svg";
        // Called from inside RunRoom while the phones' worlds still exist; everything the tests
        // need is copied into seen_ because the worlds are not kept.
        options.beforeCheck = [&](const std::vector<engine::World*>& phones) {
            // Phone 2's own car gives the view id, and the same id finds phone 1's copy of that
            // car. The picture shows what phone 1 sees, so paint and position are read from the
            // copy, not from the original.
            const std::int32_t id = phones[1]->singleton<game::Carro>()->netView->viewId();
            auto* copy =
                phones[0]->service<net::NetworkClient>()->findView(id)->gameObject().getComponent<game::Carro>();
            seen_.paint = Hex(copy->carro.skinnedMeshRendererCarro[0]->materials[0].getColor("_CorVeiculo"));
            seen_.x = copy->transform().position().x;
            seen_.z = copy->transform().position().z;
            for (engine::World* phone : phones)
                seen_.nicknames.push_back(*game::NomeColorido::Nome(phone->service<net::NetworkClient>()->nickname()));
        };
        ASSERT_EQ(app::RunRoom(options, out, err), 0) << err.str();
        output_ = out.str();
        // Read only after RunRoom has returned, since the run is what writes it.
        std::ifstream file(options.picture);
        svg_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }

    // Each test parses the shared text into its own tree, so the element pointers it takes stay
    // valid until that test ends.
    void SetUp() override {
        picture_ = ParseXml(svg_);
        ASSERT_TRUE(picture_.ok) << picture_.error;
        ASSERT_EQ(picture_.root.name, "svg");
    }

    const Element& root() const { return picture_.root; }

    // Holds an ampersand, both kinds of quote, a greater-than sign and an accented letter in
    // UTF-8, so a missed escape would break the XML or change the name read back.
    static constexpr const char* kNickname = "Bia & \"Z\xC3\xA9\" > 'x'";
    static inline garagem_test::TempFolder* folder_ = nullptr;
    static inline Seen seen_;
    static inline std::string output_, svg_;
    Parsed picture_;
};

TEST_F(RoomPictureOfTenPhones, ShowsEveryCarWherePhoneOneSeesItWithItsPaintAndOwnersName) {
    EXPECT_THAT(output_, HasSubstr("picture of the map as phone 1 sees it: " + (*folder_ / "room.svg").string() + "\n"));
    const auto cars = ByPhone(OfClass(root(), "car"));
    const auto characters = ByPhone(OfClass(root(), "character"));
    // Checked fatally because the lines below look cars up by phone.
    ASSERT_EQ(cars.size(), 10u);
    EXPECT_EQ(characters.size(), 10u) << "everybody got out again: every character is on foot";
    ASSERT_TRUE(cars.count(2));
    const Element& second = *cars.at(2);
    EXPECT_EQ(Attr(*First(second, "rect", "paint"), "fill"), seen_.paint);
    // The small tolerance allows for coordinates that went through decimal text.
    EXPECT_NEAR(std::stof(Attr(second, "data-x")), seen_.x, 0.01);
    EXPECT_NEAR(std::stof(Attr(second, "data-z")), seen_.z, 0.01);
    EXPECT_EQ(second.first("title")->text, seen_.nicknames.at(1));
    EXPECT_TRUE(LabelTexts(root()).count(seen_.nicknames.at(1))) << "the car's label names its owner";
    // The checks above compare two values from the same run and would also pass with a default
    // name. This one proves that the stored nickname was the one in use.
    EXPECT_THAT(seen_.nicknames.at(1), HasSubstr("& \"Z\xC3\xA9\" > 'x'")) << "the markup really went through the picture";
    std::set<std::string> spawns;
    for (const Element* spawn : OfClass(root(), "spawn")) spawns.insert(Attr(*spawn, "data-name"));
    EXPECT_EQ(spawns, (std::set<std::string>{"SpawnPointCarro", "SpawnPointPlayer"}));
}

TEST_F(RoomPictureOfTenPhones, DrawsEachPhoneInItsOwnColourListedInTheLegend) {
    const auto cars = ByPhone(OfClass(root(), "car"));
    const auto characters = ByPhone(OfClass(root(), "character"));
    const auto legend = ByPhone(OfClass(root(), "legend-phone"));
    std::set<std::string> colours;
    for (int phone = 1; phone <= 10; ++phone) {
        SCOPED_TRACE("phone " + std::to_string(phone));
        // The at() calls below would throw on a missing phone; this fails with the phone's number
        // instead.
        ASSERT_TRUE(cars.count(phone) && characters.count(phone) && legend.count(phone));
        const std::string colour = Attr(*First(*cars.at(phone), "rect", "body"), "fill");
        EXPECT_EQ(Attr(*First(*characters.at(phone), "circle", "dot"), "fill"), colour);
        EXPECT_EQ(Attr(*legend.at(phone), "data-colour"), colour);
        EXPECT_EQ(Attr(*legend.at(phone)->first("rect"), "fill"), colour) << "the legend's swatch shows it";
        EXPECT_THAT(legend.at(phone)->first("text")->text,
                    HasSubstr(std::to_string(phone) + "  " + seen_.nicknames.at(static_cast<std::size_t>(phone - 1))));
        colours.insert(colour);
    }
    // A set drops repeats, so ten entries mean that no two phones share a colour.
    EXPECT_EQ(colours.size(), 10u) << "ten phones, ten colours";
}

TEST_F(RoomPictureOfTenPhones, NamesEveryZoneOfTheContentAndListsItsKind) {
    // Loaded here independently of the run, so the picture is compared with the content itself.
    // The next check keeps the loop from passing on an empty list.
    const scenes::ConteudoMundo mundo = scenes::CarregarConteudoMundo(GARAGEM_CONTENT_DIR);
    ASSERT_FALSE(mundo.zonas.empty());
    std::map<std::string, std::string> kindOf;
    for (const Element* z : OfClass(root(), "zone")) kindOf[Attr(*z, "data-name")] = Attr(*z, "data-kind");
    std::set<std::string> legendKinds;
    for (const Element* k : OfClass(root(), "legend-zone")) legendKinds.insert(Attr(*k, "data-kind"));
    const std::set<std::string> labels = LabelTexts(root());
    for (const scenes::ZonaMundo& zona : mundo.zonas) {
        SCOPED_TRACE(zona.nome);
        ASSERT_TRUE(kindOf.count(zona.nome));
        // A zone of the content must have been given a specific kind, not the catch-all.
        EXPECT_NE(kindOf.at(zona.nome), "other");
        EXPECT_TRUE(legendKinds.count(kindOf.at(zona.nome)));
        EXPECT_TRUE(labels.count(zona.nome));
    }
}

TEST_F(RoomPictureOfTenPhones, PlacesNoLabelOverAnotherNorOutsideThePicture) {
    const auto labels = All(root(), "text", "label");
    // Without a minimum, a picture with hardly any labels would pass the overlap check for
    // nothing.
    ASSERT_GT(labels.size(), 40u) << "zones, points and players are labelled";
    EXPECT_EQ(Overlapping(labels), "");
    // A viewBox lists left, top, width and height, the same order as the fields of a Box.
    const std::vector<float> view = Numbers(Attr(root(), "viewBox"));
    ASSERT_EQ(view.size(), 4u);
    for (const Element* label : labels)
        EXPECT_TRUE(app::Box({view[0], view[1], view[2], view[3]}).contains(LabelBox(*label))) << label->text;
}

// Each panel's scale bar against the panel's own drawing: the cars' spread in the
// zoom, two easter eggs of the content far apart on the whole map.
TEST_F(RoomPictureOfTenPhones, ScaleBarsMeasureWhatThePanelsDraw) {
    const Element* zoom = PanelNamed(root(), "zoom");
    const Element* map = PanelNamed(root(), "map");
    ASSERT_TRUE(zoom && map);

    std::vector<std::pair<engine::Vector3, std::pair<float, float>>> cars;  // on the map, on the picture
    for (const Element* car : OfClass(*zoom, "car")) {
        float x = 0, y = 0;
        // The car's inner group is moved to its place, so its translate is the car's position in
        // picture units. Both numbers must be read or the comparison below would use zeros.
        ASSERT_EQ(std::sscanf(Attr(*car->first("g"), "transform").c_str(), "translate(%f %f)", &x, &y), 2);
        cars.push_back({{std::stof(Attr(*car, "data-x")), 0, std::stof(Attr(*car, "data-z"))}, {x, y}});
    }
    ASSERT_EQ(cars.size(), 10u);
    // Picks the car farthest from the first: the longer the distance, the less the rounding of
    // printed coordinates weighs in the scale.
    std::size_t far = 1;
    for (std::size_t i = 1; i < cars.size(); ++i)
        if (std::hypot(cars[i].first.x - cars[0].first.x, cars[i].first.z - cars[0].first.z) >
            std::hypot(cars[far].first.x - cars[0].first.x, cars[far].first.z - cars[0].first.z))
            far = i;
    const float dx = cars[far].first.x - cars[0].first.x, dz = cars[far].first.z - cars[0].first.z;
    ASSERT_GT(std::hypot(dx, dz), 2.0f) << "the cars stand apart";
    const float px = cars[far].second.first - cars[0].second.first, py = cars[far].second.second - cars[0].second.second;
    // Picture units per metre, from lengths alone, so the next two checks can catch a turned or
    // mirrored drawing. With dx 3, dz 4 and a scale of 10, px must be 30 and py -40, since picture
    // y grows downwards.
    const float zoomScale = std::hypot(px, py) / std::hypot(dx, dz);
    EXPECT_NEAR(px, dx * zoomScale, 0.05f) << "east is right";
    EXPECT_NEAR(py, -dz * zoomScale, 0.05f) << "north is up";

    const scenes::ConteudoMundo mundo = scenes::CarregarConteudoMundo(GARAGEM_CONTENT_DIR);
    std::map<std::string, engine::Vector3> content;
    for (const scenes::ZonaMundo& z : mundo.zonas) content[z.nome] = z.posicao;
    std::map<std::string, std::pair<float, float>> drawn;
    for (const Element* z : OfClass(*map, "zone")) {
        const Element& r = *z->first("rect");
        // Centres are compared, not corners, because zones of different sizes would shift the
        // corners by half the difference.
        drawn[Attr(*z, "data-name")] = {std::stof(Attr(r, "x")) + std::stof(Attr(r, "width")) / 2,
                                        std::stof(Attr(r, "y")) + std::stof(Attr(r, "height")) / 2};
    }
    // The map's operator[] would quietly insert a zero position for a missing name, so presence is
    // checked first.
    ASSERT_TRUE(drawn.count("EggDoisCarros") && drawn.count("EggAmarok"));
    const float mapScale = (drawn["EggAmarok"].first - drawn["EggDoisCarros"].first) /
                           (content["EggAmarok"].x - content["EggDoisCarros"].x);

    for (const auto& [panel, scale] : {std::pair{zoom, zoomScale}, std::pair{map, mapScale}}) {
        SCOPED_TRACE(Attr(*panel, "data-panel"));
        const Element* bar = First(*panel, "g", "scale");
        ASSERT_NE(bar, nullptr);
        const float metres = std::stof(Attr(*bar, "data-metres"));
        EXPECT_NEAR(BarLength(*bar), metres * scale, metres * scale * 0.01f);
        // Bars of 1000 metres or more are labelled in whole kilometres: 2000 reads "2 km" and 500
        // reads "500 m".
        const std::string shown = metres >= 1000 ? std::to_string(static_cast<int>(metres / 1000)) + " km"
                                                 : std::to_string(static_cast<int>(metres)) + " m";
        EXPECT_EQ(bar->first("text")->text, shown);
    }
}

TEST_F(RoomPictureOfTenPhones, FillsTheViewItIsShownIn) {
    EXPECT_EQ(Attr(root(), "width"), "100%");
    EXPECT_EQ(Attr(root(), "height"), "100%");
    EXPECT_THAT(Attr(root(), "preserveAspectRatio"), HasSubstr("xMidYMid"));
    const std::vector<float> view = Numbers(Attr(root(), "viewBox"));
    ASSERT_EQ(view.size(), 4u);
    EXPECT_GT(view[2], 0);
    EXPECT_GT(view[3], 0);
    // The background must cover the viewBox exactly, so its four attributes are joined in viewBox
    // order and compared number by number.
    const Element* page = First(root(), "rect", "page");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Numbers(Attr(*page, "x") + " " + Attr(*page, "y") + " " + Attr(*page, "width") + " " + Attr(*page, "height")),
              view);
}

// Every player on one spot and a pile of zones far off: whatever has no room is left
// out and counted, and what is drawn never overlaps.
TEST(RoomPicture, DropsWhatHasNoRoomAndCountsIt) {
    app::PictureScene scene;
    scene.title = "crowded";
    // Ten columns by twelve rows, one unit apart, from x 2000 to 2009 and z 0 to 11: far too dense
    // for 120 names, and far from the players at the origin.
    for (int i = 0; i < 120; ++i)
        scene.zones.push_back({"ZonaAmontoada" + std::to_string(i), app::ZoneKind::Store,
                               {2000.0f + static_cast<float>(i % 10), 0, static_cast<float>(i / 10)}, 2, 2});
    for (int phone = 1; phone <= 10; ++phone) {
        const std::string name = "jogador-numero-" + std::to_string(phone);
        scene.phones.push_back({phone, name});
        scene.cars.push_back({phone, name, {0, 0, 0}, 36.0f * static_cast<float>(phone), {{0, 0, 1.8f, 4.2f}}, {1, 1, 1, 1}});
        scene.characters.push_back({phone, name, {0.5f, 0, 0.5f}, 0});
    }
    const Parsed picture = ParseXml(app::DrawPicture(scene));
    ASSERT_TRUE(picture.ok) << picture.error;
    const auto labels = All(picture.root, "text", "label");
    EXPECT_EQ(Overlapping(labels), "");
    const Element* footer = First(picture.root, "g", "legend-footer");
    ASSERT_NE(footer, nullptr);
    // 120 zones, 20 players and the zoom's frame asked for a label each.
    const std::size_t leftOut = 141 - labels.size();
    EXPECT_GT(leftOut, 0u);
    // The count is worked out from the labels really drawn, so the footer cannot claim a number
    // that the picture doesn't bear out.
    EXPECT_EQ(Attr(*footer, "data-labels-left-out"), std::to_string(leftOut));
    EXPECT_THAT(footer->first("text")->text, HasSubstr(std::to_string(leftOut) + " labels left out"));
    const std::set<std::string> texts = LabelTexts(picture.root);
    // A phone's car and character share its nickname, so one of their two labels is enough to
    // pass.
    for (const app::PicturePhone& p : scene.phones) EXPECT_TRUE(texts.count(p.nickname)) << "players come first";
    EXPECT_EQ(OfClass(picture.root, "zone").size(), 120u) << "every zone is drawn, labelled or not";
}

TEST(PictureLabels, PlacesEachBesideItsMarkOverNothingElseOrLeavesItOut) {
    struct Case {
        const char* what;
        std::vector<app::LabelRequest> requests;
        std::vector<app::Box> obstacles;
        // How many are placed (0: fewer than asked), and whether any has a leader (unset: either).
        std::size_t placed;
        std::optional<bool> leaders;
    };
    const app::Box area{0, 0, 400, 300};
    // Lays marks out four to a row: eight with a step of 90 from (30, 40) stand at x 30, 120, 210
    // and 300 on rows y 40 and 130.
    auto spread = [&](int n, float step, float x0, float y0) {
        std::vector<app::LabelRequest> r;
        for (int i = 0; i < n; ++i)
            r.push_back({"label" + std::to_string(i), x0 + step * static_cast<float>(i % 4),
                         y0 + step * static_cast<float>(i / 4), 4, 12, i, area});
        return r;
    };
    // All marks share the point (200, 150); only the area their labels may use differs between
    // cases.
    auto pile = [&](int n, const app::Box& where) {
        std::vector<app::LabelRequest> r;
        for (int i = 0; i < n; ++i) r.push_back({"name" + std::to_string(i), 200, 150, 4, 12, i, where});
        return r;
    };
    // The small area is 100 by 60 around the pile. The obstacle covers x 200 to 300 and y 100 to
    // 200, the whole right side of the mark, so its label has to go elsewhere.
    const std::vector<Case> cases = {
        {"far apart: each right beside its mark", spread(8, 90, 30, 40), {}, 8, false},
        {"twenty on one spot: rings and leaders", pile(20, area), {}, 20, true},
        {"a small area: some are left out", pile(20, {150, 120, 100, 60}), {}, 0, std::nullopt},
        {"an obstacle over the nearest spots", pile(1, area), {{200, 100, 100, 100}}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const app::LabelLayout layout = app::PlaceLabels(c.requests, c.obstacles);
        // Each request must be accounted for, either placed or dropped, with none lost.
        EXPECT_EQ(layout.placed.size() + layout.dropped.size(), c.requests.size());
        if (c.placed > 0) EXPECT_EQ(layout.placed.size(), c.placed);
        else EXPECT_LT(layout.placed.size(), c.requests.size());
        bool anyLeader = false;
        for (std::size_t i = 0; i < layout.placed.size(); ++i) {
            const app::PlacedLabel& p = layout.placed[i];
            // Placed labels refer to their request by index, as their order need not be that of
            // the requests.
            const app::LabelRequest& r = c.requests[p.request];
            anyLeader = anyLeader || p.leader;
            EXPECT_TRUE(r.area.contains(p.box)) << r.text;
            // The box may be wider than the text but never narrower, or neighbours could touch
            // letters that stick out.
            EXPECT_GE(p.box.width, app::TextWidth(r.text, r.fontSize)) << r.text;
            for (const app::Box& o : c.obstacles) EXPECT_FALSE(o.overlaps(p.box)) << r.text;
            // A label must keep clear of every mark, its own and those of dropped labels included.
            // A mark is a square around its point: a reach of 4 at (200, 150) spans 196 to 204 and
            // 146 to 154.
            for (const app::LabelRequest& m : c.requests)
                EXPECT_FALSE(p.box.overlaps({m.x - m.reach, m.y - m.reach, 2 * m.reach, 2 * m.reach})) << r.text;
            for (std::size_t j = i + 1; j < layout.placed.size(); ++j)
                EXPECT_FALSE(p.box.overlaps(layout.placed[j].box)) << r.text;
        }
        // An unset value accepts either outcome; the check is skipped rather than read as false.
        if (c.leaders) {
            EXPECT_EQ(anyLeader, *c.leaders);
        }
    }
}

TEST(PictureLabels, MeasuresTextInCellsAndCutsItToFit) {
    EXPECT_FLOAT_EQ(app::TextWidth("abcd", 10), 4 * app::kLabelAdvance * 10);
    EXPECT_FLOAT_EQ(app::TextWidth("Z\xC3\xA9", 10), 2 * app::kLabelAdvance * 10) << "an accent is one cell";
    EXPECT_FLOAT_EQ(app::TextWidth("\xF0\x9F\x9A\x97", 10), 2 * app::kLabelAdvance * 10) << "a pictograph is two";
    EXPECT_EQ(app::FitText("short", 10), "short");
    const std::string cut = app::FitText("a-rather-long-nickname", 10);
    // At font size 1 the width is the number of cells times the advance, so this bounds the cut
    // text, ellipsis included, to 10 cells.
    EXPECT_LE(app::TextWidth(cut, 1), 10 * app::kLabelAdvance);
    EXPECT_THAT(cut, HasSubstr("\xE2\x80\xA6"));
    EXPECT_EQ(app::FitText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 5).substr(0, 2), "\xC3\xA9")
        << "cut between characters, not inside one";
}

TEST(XmlText, AnyPlayersTextStaysWellFormed) {
    struct Case {
        const char* what;
        std::string text, escaped;
    };
    // Each byte that is not valid UTF-8 becomes its own U+FFFD (EF BF BD), so the cut E2 82 gives
    // two and the surrogate three. EF BF BF is a complete sequence for a character XML forbids and
    // gives one. The control case splits its literal because \x01b would read as a single longer
    // escape, and adds the zero byte separately.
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
        // The same escaped text goes into an attribute and into content, since a quote matters
        // only in the first. Only well-formedness is checked: XML turns a tab or line break in an
        // attribute into a space, so the value need not come back unchanged.
        const Parsed parsed = ParseXml("<t a=\"" + escaped + "\">" + escaped + "</t>");
        EXPECT_TRUE(parsed.ok) << parsed.error;
    }
}

}  // namespace
