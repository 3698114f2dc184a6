// The colour text as the save store keeps it: exact texts, exact bits, and
// every way a stored text can be damaged.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/Persistence/CorTexto.h"

namespace {

using engine::Color;
using game::CodificarCor;
using game::CorTextoErro;
using game::DecodificarCor;

// Floats go through their bit patterns because operator== would call a NaN unequal to itself and
// would accept 0 in place of -0.
std::vector<std::uint32_t> Bits(Color c) {
    return {std::bit_cast<std::uint32_t>(c.r), std::bit_cast<std::uint32_t>(c.g),
            std::bit_cast<std::uint32_t>(c.b), std::bit_cast<std::uint32_t>(c.a)};
}

TEST(CorTextoTest, EncodesToTheFixedTextsAndReadsThemBack) {
    // Texts worked out from the bytes: tag 00, then each float little-endian,
    // e.g. 00 | 00 00 80 3F | 00 00 00 00 | 00 00 00 00 | 00 00 80 3F.
    const std::vector<std::pair<Color, std::string>> cases = {
        {{1, 0, 0, 1}, "AAAAgD8AAAAAAAAAAAAAgD8="},
        {{0.5f, 0.25f, 0.125f, 1}, "AAAAAD8AAIA+AAAAPgAAgD8="},
        {{-1, 2, 0, 0.5f}, "AAAAgL8AAABAAAAAAAAAAD8="},
    };
    for (const auto& [cor, texto] : cases) {
        SCOPED_TRACE(texto);
        const std::string codificado = CodificarCor(cor);
        EXPECT_EQ(codificado, texto);
        // One tag byte and four 4-byte floats make 17 bytes. Base64 turns them into six groups of
        // four characters, the last ending in a single pad.
        EXPECT_EQ(codificado.size(), 24u);
        // The decoder gets the literal, not codificado, so an encoder and a decoder that share a
        // mistake cannot cancel each other out.
        const game::CorLida lida = DecodificarCor(texto);
        EXPECT_EQ(lida.erro, CorTextoErro::Nenhum);
        EXPECT_EQ(lida.cor, cor);
    }
}

TEST(CorTextoTest, RoundTripKeepsEveryBitOfEveryComponent) {
    // A quiet NaN with 0x1234 in its low bits: a codec that replaced NaNs with a standard one, or
    // went through decimal text, would lose them.
    const float nanComCarga = std::bit_cast<float>(std::uint32_t{0x7FC01234});
    const std::vector<Color> cases = {
        {-0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
         -std::numeric_limits<float>::infinity()},
        {nanComCarga, 0.1f, 1e-30f, 123456.789f},
    };
    for (const Color& cor : cases) {
        const game::CorLida lida = DecodificarCor(CodificarCor(cor));
        EXPECT_EQ(lida.erro, CorTextoErro::Nenhum);
        EXPECT_EQ(Bits(lida.cor), Bits(cor));
    }
}

TEST(CorTextoTest, DamagedOrOtherTextsReadAsTheirFaultAndAClearColour) {
    struct Case {
        std::string nome;
        std::string texto;
        CorTextoErro erro;
        // Rows that leave this out expect clear, and that includes the sound lists holding fewer
        // than four floats.
        Color cor = Color::clear();
    };
    // After the tag, the rest must be whole 4-byte floats: 16 bytes leave 15 and are corrupt, 9
    // leave 8 and read as two floats, 21 leave 20, whose fifth float is ignored. In "gD9=" the 9
    // is 61, binary 111101, and its last two bits fall under the pad, where they must be zero. The
    // nul row passes its length because a plain literal would end at the nul.
    const std::vector<Case> cases = {
        {"empty text", "", CorTextoErro::Corrompido},
        {"invalid character", "AAAAgD8AAAAAAAAAAAAAgD*=", CorTextoErro::Corrompido},
        {"url-safe alphabet", "AAAAgD8AAAAAAAAAAAAAgD-_", CorTextoErro::Corrompido},
        {"embedded space", "AAAAgD8A AAAAAAAAAAAgD8=", CorTextoErro::Corrompido},
        {"embedded newline", "AAAAgD8A\nAAAAAAAAAAAgD8=", CorTextoErro::Corrompido},
        {"embedded nul", std::string("AAAAgD8A\0AAAAAAAAAAAgD8=", 24), CorTextoErro::Corrompido},
        {"missing padding", "AAAAgD8AAAAAAAAAAAAAgD8", CorTextoErro::Corrompido},
        {"extra padding", "AAAAgD8AAAAAAAAAAAAAgD8==", CorTextoErro::Corrompido},
        {"padding inside", "AAAA=D8AAAAAAAAAAAAAgD8=", CorTextoErro::Corrompido},
        {"three pads", "AAAAgD8AAAAAAAAAAAAAg===", CorTextoErro::Corrompido},
        {"padding only", "====", CorTextoErro::Corrompido},
        {"bits set under the padding", "AAAAgD8AAAAAAAAAAAAAgD9=", CorTextoErro::Corrompido},
        {"wrong length", "AAAAgD8AAAAAAAAAAAAAgD8=A", CorTextoErro::Corrompido},
        {"16 bytes", "AAAAgD8AAAAAAAAAAAAAgA==", CorTextoErro::Corrompido},
        {"tag 1", "AQAAgD8AAAAAAAAAAAAAgD8=", CorTextoErro::NaoEListaFloat},
        {"tag 1 alone", "AQ==", CorTextoErro::NaoEListaFloat},
        {"tag only: an empty list", "AA==", CorTextoErro::Nenhum},
        {"9 bytes: two floats", "AAAAgD8AAIA/", CorTextoErro::Nenhum},
        {"5 bytes: one float", "AAAAgD8=", CorTextoErro::Nenhum},
        {"21 bytes: five floats", "AAAAAD8AAIA+AAAAPgAAgD8AAOBA", CorTextoErro::Nenhum,
         Color{0.5f, 0.25f, 0.125f, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        const game::CorLida lida = DecodificarCor(c.texto);
        EXPECT_EQ(lida.erro, c.erro);
        // Comparing bits also catches a -0 where the clear colour has 0.
        EXPECT_EQ(Bits(lida.cor), Bits(c.cor));
    }
}

}  // namespace
