// The colour model under the paint panels: RGB and HSV both ways at the edges of
// the colour space, and the hexadecimal text form, refused when it is not a colour.

#include <gtest/gtest.h>

#include "engine/ColorModel.h"

namespace {

using engine::Color;
using engine::Hsv;

constexpr float kTol = 1e-5f;

void ExpectColor(Color a, Color b, float tol, const std::string& caso) {
    EXPECT_NEAR(a.r, b.r, tol) << caso;
    EXPECT_NEAR(a.g, b.g, tol) << caso;
    EXPECT_NEAR(a.b, b.b, tol) << caso;
    EXPECT_NEAR(a.a, b.a, tol) << caso;
}

// One row serves both directions: hsv is the result expected from rgb and then the input that must
// give rgb back.
struct Par {
    const char* caso;
    Color rgb;
    Hsv hsv;
};

class RgbHsv : public ::testing::TestWithParam<Par> {};

TEST_P(RgbHsv, ConvertBothWays) {
    const Par& p = GetParam();
    const Hsv hsv = engine::ToHsv(p.rgb);
    EXPECT_NEAR(hsv.h, p.hsv.h, kTol) << p.caso;
    EXPECT_NEAR(hsv.s, p.hsv.s, kTol) << p.caso;
    EXPECT_NEAR(hsv.v, p.hsv.v, kTol) << p.caso;
    // Hsv has no alpha, so it is handed over separately. Without it the rows with alpha 0.5 and 0
    // could not come back equal.
    ExpectColor(engine::FromHsv(p.hsv, p.rgb.a), p.rgb, kTol, p.caso);
}

// Hue is a fraction of the circle, with the pure colours a sixth apart. Greys have no hue and must
// report 0. For the dark orange, the largest channel is 0.5 and the smallest 0, so the value is
// 0.5, the saturation 1 and the hue (0.25 / 0.5) / 6 = 1/12.
INSTANTIATE_TEST_SUITE_P(
    ColorModel, RgbHsv,
    ::testing::Values(Par{"red", {1, 0, 0, 1}, {0, 1, 1}}, Par{"yellow", {1, 1, 0, 1}, {1.0f / 6, 1, 1}},
                      Par{"green", {0, 1, 0, 1}, {1.0f / 3, 1, 1}}, Par{"cyan", {0, 1, 1, 1}, {0.5f, 1, 1}},
                      Par{"blue", {0, 0, 1, 1}, {2.0f / 3, 1, 1}}, Par{"magenta", {1, 0, 1, 1}, {5.0f / 6, 1, 1}},
                      Par{"black", {0, 0, 0, 1}, {0, 0, 0}}, Par{"white", {1, 1, 1, 1}, {0, 0, 1}},
                      Par{"grey", {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f}},
                      Par{"dark_orange_half_alpha", {0.5f, 0.25f, 0, 0.5f}, {1.0f / 12, 1, 0.5f}},
                      Par{"transparent", {0, 0, 1, 0}, {2.0f / 3, 1, 1}}),
    [](const auto& info) { return std::string(info.param.caso); });

TEST(ColorModel, HueOneIsRedAgainAndValuesOutOfRangeAreClamped) {
    ExpectColor(engine::FromHsv({1, 1, 1}), {1, 0, 0, 1}, kTol, "hue 1");
    // Clamping turns this into {0, 1, 1}, which is red. A hue that wrapped around instead would
    // give 0.5, cyan.
    ExpectColor(engine::FromHsv({-0.5f, 2, 3}), {1, 0, 0, 1}, kTol, "clamped");
    // Clamped to {1, 0, 0.5}, so the value is 1 and the saturation (1 - 0) / 1 = 1. Unclamped
    // channels would give 2 and 1.5.
    const Hsv hsv = engine::ToHsv({2, -1, 0.5f, 1});
    EXPECT_NEAR(hsv.v, 1, kTol);
    EXPECT_NEAR(hsv.s, 1, kTol);
}

TEST(ColorModel, EveryHueSurvivesTheRoundTrip) {
    for (int i = 0; i < 360; ++i) {
        // The hue stops at 359/360 because a hue of 1 is red and would come back as 0. Saturation
        // and value stay above zero, since a grey or black would lose the hue.
        const Hsv hsv{static_cast<float>(i) / 360.0f, 0.75f, 0.6f};
        const Hsv volta = engine::ToHsv(engine::FromHsv(hsv));
        EXPECT_NEAR(volta.h, hsv.h, 1e-4f) << i;
        EXPECT_NEAR(volta.s, hsv.s, 1e-4f) << i;
        EXPECT_NEAR(volta.v, hsv.v, 1e-4f) << i;
    }
}

// An empty cor means that the text must be refused.
struct Hex {
    const char* texto;
    std::optional<Color> cor;
};

class TextoHex : public ::testing::TestWithParam<Hex> {};

TEST_P(TextoHex, IsAColourOrNothing) {
    const Hex& h = GetParam();
    // The 0.25 is the alpha for texts that carry none. Six digits take it, while "0000FF80" brings
    // its own, 128/255.
    const auto cor = engine::ParseHex(h.texto, 0.25f);
    // Must stop the test on a mismatch, as the next line reads h.cor whenever a colour was parsed.
    ASSERT_EQ(cor.has_value(), h.cor.has_value()) << '"' << h.texto << '"';
    if (cor) ExpectColor(*cor, *h.cor, 1e-6f, h.texto);
}

// The refused rows cover wrong lengths, a second '#', and a letter, space or sign among six
// characters, where a lenient number parser might accept a part.
INSTANTIATE_TEST_SUITE_P(ColorModel, TextoHex,
                         ::testing::Values(Hex{"FF0000", Color{1, 0, 0, 0.25f}}, Hex{"#00ff00", Color{0, 1, 0, 0.25f}},
                                           Hex{"0000FF80", Color{0, 0, 1, 128.0f / 255}},
                                           Hex{"#FFFFFFFF", Color{1, 1, 1, 1}}, Hex{"00000000", Color{0, 0, 0, 0}},
                                           Hex{"", std::nullopt}, Hex{"#", std::nullopt},
                                           Hex{"FFF", std::nullopt}, Hex{"FF00001", std::nullopt},
                                           Hex{"GG0000", std::nullopt}, Hex{"FF 000", std::nullopt},
                                           Hex{"##FF0000", std::nullopt}, Hex{"FF0000FF00", std::nullopt},
                                           Hex{"-F0000", std::nullopt}));

TEST(ColorModel, HexRoundTripsToTheNearestStep) {
    EXPECT_EQ(engine::ToHex({1, 0, 0, 1}), "FF0000FF");
    EXPECT_EQ(engine::ToHex({0, 0, 0, 0}), "00000000");
    // 0.5 * 255 is 127.5, which rounds up to 128, or 80 in hexadecimal; 2 and -1 are clamped to FF
    // and 00.
    EXPECT_EQ(engine::ToHex({0.5f, 2, -1, 1}), "80FF00FF");
    for (int byte = 0; byte < 256; ++byte) {
        const float v = static_cast<float>(byte) / 255;
        // 1 - v stands for 255 - byte, so each colour tests a rising and a falling channel. One
        // step off would be about 0.004, far beyond the tolerance.
        const Color cor{v, 1 - v, v, 1 - v};
        const auto volta = engine::ParseHex(engine::ToHex(cor));
        ASSERT_TRUE(volta) << byte;
        ExpectColor(*volta, cor, 1e-6f, std::to_string(byte));
    }
}

}  // namespace
