/*
 * Turns one JSON text into a typed input or a refusal with its reason. DecodeInput works from the
 * outside in: size, syntax, the kind in "t", then the fields that kind needs, and the first
 * failure ends it. Widget kinds share one check of their number, while axes and buttons are
 * checked by name against two fixed tables. Nothing is kept between calls, and the caller learns
 * the outcome from which alternative the result holds.
 */
#include "bridge/InputDecoder.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "game/Character/MirtaPlayerInput.h"
#include "game/Character/MirtaTestHelper.h"

namespace bridge {

namespace {

using nlohmann::json;

struct AxisRow {
    const char* name;
    double least, most;
};
// The stick in [-1, 1]; a drag in pixels this frame, as far as a screen is wide.
constexpr AxisRow kAxes[] = {
    {game::MirtaCharacter::kEixoHorizontal, -1, 1},
    {game::MirtaCharacter::kEixoVertical, -1, 1},
    {game::MirtaCharacter::kEixoMouseX, -4096, 4096},
    {game::MirtaCharacter::kEixoMouseY, -4096, 4096},
};
constexpr const char* kButtons[] = {game::MirtaCharacter::kBotaoJump, game::MirtaCharacter::kBotaoSlowMotion};

Refusal Bad(std::string reason) { return Refusal{std::move(reason)}; }

// Accepts a JSON integer above zero: 7 passes, while 7.0 is a float to the parser and is refused,
// as are "7" and 0. The caller's id may be overwritten even when the answer is false.
bool Id(const json& m, ObjectId& id) {
    auto it = m.find("id");
    if (it == m.end() || !it->is_number_integer()) return false;
    id = it->get<ObjectId>();
    return id > 0;
}

}  // namespace

// Compares the text of the names, case included. The two bounds are written only on a match, so a
// caller must look at the result before using them.
bool AxisRange(std::string_view name, double& least, double& most) {
    for (const AxisRow& row : kAxes)
        if (name == row.name) {
            least = row.least;
            most = row.most;
            return true;
        }
    return false;
}

bool IsControlButton(std::string_view name) {
    for (const char* b : kButtons)
        if (name == b) return true;
    return false;
}

Decoded DecodeInput(std::string_view text) {
    // The size is checked before parsing, so an oversized message costs no parse.
    if (text.size() > kMaxMessageBytes) return Bad("message of " + std::to_string(text.size()) + " bytes");
    // With the last argument false the parser throws nothing; bad syntax comes back as a discarded
    // value, tested next.
    const json m = json::parse(text.begin(), text.end(), nullptr, false);
    if (m.is_discarded()) return Bad("not JSON");
    if (!m.is_object()) return Bad("not an object");
    auto kind = m.find("t");
    if (kind == m.end() || !kind->is_string()) return Bad("no kind");
    const std::string t = kind->get<std::string>();
    ObjectId id = 0;
    const bool widget = t == "tap" || t == "press" || t == "release" || t == "slide" || t == "toggle" || t == "text";
    if (widget && !Id(m, id)) return Bad(t + " without a widget number");
    if (t == "tap") return InputMessage{Tap{id}};
    if (t == "press") return InputMessage{Press{id}};
    if (t == "release") return InputMessage{Release{id}};
    if (t == "slide") {
        auto v = m.find("value");
        if (v == m.end() || !v->is_number()) return Bad("slide without a value");
        // The value goes on unchecked, because the range belongs to the slider, which
        // InputForwarder looks up.
        return InputMessage{Slide{id, v->get<double>()}};
    }
    if (t == "toggle") {
        auto on = m.find("on");
        if (on == m.end() || !on->is_boolean()) return Bad("toggle without on");
        return InputMessage{SetToggle{id, on->get<bool>()}};
    }
    if (t == "text") {
        auto s = m.find("text");
        if (s == m.end() || !s->is_string()) return Bad("text without a text");
        std::string typed = s->get<std::string>();
        // The limit counts UTF-8 bytes, not characters: 200 letters of two bytes each make 400 and
        // are refused.
        if (typed.size() > kMaxTypedText) return Bad("text of " + std::to_string(typed.size()) + " bytes");
        auto enter = m.find("enter");
        if (enter != m.end() && !enter->is_boolean()) return Bad("text with an enter that is not true or false");
        // A missing "enter" means false; the test against end() must come first, since the end
        // iterator cannot be read.
        return InputMessage{TypeText{id, std::move(typed), enter != m.end() && enter->get<bool>()}};
    }
    // Shared by the two kinds below; it may be end(), so each tests it before reading.
    auto name = m.find("name");
    if (t == "axis") {
        auto v = m.find("value");
        if (name == m.end() || !name->is_string() || v == m.end() || !v->is_number()) return Bad("axis without name or value");
        double least = 0, most = 0;
        const std::string n = name->get<std::string>();
        if (!AxisRange(n, least, most)) return Bad("no axis \"" + n + "\"");
        const double value = v->get<double>();
        // Written as a negated "inside" test so that NaN, which fails every comparison, would be
        // refused too. Both bounds are allowed: 1 passes for a stick axis, 1.01 does not.
        if (!(value >= least && value <= most)) return Bad("axis \"" + n + "\" out of its range");
        return InputMessage{Axis{n, value}};
    }
    if (t == "button") {
        auto down = m.find("down");
        if (name == m.end() || !name->is_string() || down == m.end() || !down->is_boolean())
            return Bad("button without name or down");
        const std::string n = name->get<std::string>();
        if (!IsControlButton(n)) return Bad("no control button \"" + n + "\"");
        return InputMessage{ControlButton{n, down->get<bool>()}};
    }
    return Bad("unknown kind \"" + t + "\"");
}

}  // namespace bridge
