/*
 * Checks the cleaning of text shown to other players, and the one coloured form a nickname may
 * keep. A table of inputs goes through Neutralizar twice, since cleaning clean text must change
 * nothing, while the nickname rows go through ParaMostrar and are either returned untouched or
 * stripped of every "<".
 */
#include "game/Online/TextoSeguro.h"

#include <gtest/gtest.h>

#include "game/Online/NomeColorido.h"

namespace {

using game::NomeColorido;
namespace texto = game::texto;

// An owned string, so that the rows can join it to literals with +.
const std::string kNeutro(texto::kMenorQueNeutro);

struct Caso {
    const char* nome;
    std::string entrada;
    std::size_t max;
    std::string esperado;
};

TEST(TextoSeguroTest, WhatOthersSeeOpensNoTagBreaksNoLineAndStaysShort) {
    // Replacement works per character: "\r\n" gives two spaces, and two invalid bytes give two
    // replacement characters. The row with a zero byte passes its length, 5, because a plain
    // literal would end at that byte.
    const Caso casos[] = {
        {"plain text stays", "Ola, tudo bem? \xC3\xA9", 50, "Ola, tudo bem? \xC3\xA9"},
        {"a tag cannot open", "<color=red>x</color>", 50, kNeutro + "color=red>x" + kNeutro + "/color>"},
        {"line breaks become spaces", "a\nb\r\nc", 50, "a b  c"},
        {"control characters become spaces", std::string("a\0b\x1b\x7f", 5), 50, "a b  "},
        {"unicode line separators too", "a\xE2\x80\xA8" "b", 50, "a b"},
        {"bytes that are not UTF-8", "a\xFF\xC3", 50, "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"an overlong form is not UTF-8", "\xC0\xBC", 50, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"capped in characters, not bytes", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9"},
        {"the cap counts the stand-in as one", "<<<", 2, kNeutro + kNeutro},
        {"empty stays empty", "", 10, ""},
    };
    for (const Caso& c : casos) {
        const std::string saida = texto::Neutralizar(c.entrada, c.max);
        EXPECT_EQ(saida, c.esperado) << c.nome;
        EXPECT_EQ(texto::Neutralizar(saida, c.max), saida) << c.nome << ": neutral text is left as it is";
        EXPECT_EQ(saida.find('<'), std::string::npos) << c.nome;
    }
}

TEST(TextoSeguroTest, TrimmingHappensBeforeTheCap) {
    EXPECT_EQ(texto::NeutralizarAparado("   \n Ana  \t", 10), "Ana");
    // Capping first would keep only four of the six leading spaces, and trimming would then leave
    // nothing.
    EXPECT_EQ(texto::NeutralizarAparado("      abcdefgh", 4), "abcd");
    EXPECT_EQ(texto::NeutralizarAparado(" \n\r ", 10), "");
}

TEST(NomeColoridoTest, OnlyTheLobbysFormShowsColouredAndAnythingElseShowsPlain) {
    EXPECT_EQ(NomeColorido::Montar(NomeColorido::Cor("laranja")->tag, "Ana"), "<color=#FFA000>Ana</color>");
    // A well-formed tag is not enough: the unlisted colour, the empty name, the nested tag, the
    // trailing tag and the 30-letter name all fall back to plain text.
    const struct {
        std::string nick;
        bool colorido;
    } casos[] = {
        {"<color=#FFA000>Ana</color>", true},
        {"<color=#0700FF>Bia Lima</color>", true},
        {"<color=#123456>Ana</color>", false},
        {"<color=#FFA000></color>", false},
        {"<color=#FFA000><b>Ana</b></color>", false},
        {"<color=#FFA000>Ana</color><size=300>", false},
        {"<color=#FFA000>" + std::string(30, 'a') + "</color>", false},
        {"Ana", false},
    };
    for (const auto& c : casos) {
        const std::string mostrado = NomeColorido::ParaMostrar(c.nick);
        if (c.colorido) {
            EXPECT_EQ(mostrado, c.nick);
        } else {
            EXPECT_EQ(mostrado.find('<'), std::string::npos) << c.nick;
            // Nome gives nothing for a plain "Ana" either, so an empty result means not coloured,
            // not invalid.
            EXPECT_FALSE(NomeColorido::Nome(c.nick)) << c.nick;
        }
    }
}

}  // namespace
