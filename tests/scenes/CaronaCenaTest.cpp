// A passenger's screen: in another player's seat it offers the way out and none of
// what a character on foot does (dancing, jumping, glasses, riding standing on the
// car it sits in).

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/PontosDePartida.h"
#include "support/Rastreador.h"
#include "support/SalaOnline.h"

namespace {

using garagem_test::SalaOnline;
using garagem_test::TelefoneConteudo;

const std::set<std::string> kSoAPe = {"DanceButton", "BntJump", "BntOculos", "SerCarona"};

// The walking HUD's buttons shown now, by name.
std::set<std::string> Mostrados(TelefoneConteudo& t) {
    std::set<std::string> nomes;
    for (const auto& toque : garagem_test::NaTela(t.mundo())) {
        const std::string& caminho = toque.caminho;
        nomes.insert(caminho.substr(caminho.rfind('/') + 1));
    }
    return nomes;
}

TEST(CaronaCena, ASeatedPassengerIsOfferedTheWayOutAndNothingOfWalking) {
    SalaOnline sala(1);
    TelefoneConteudo& t = sala.entrar({"carona"});
    garagem_test::NoBancoDoCarona(sala, t);
    sala.frames(30);
    std::set<std::string> mostrados = Mostrados(t);
    EXPECT_TRUE(mostrados.count("BotaoSairCarona"));
    for (const std::string& nome : kSoAPe) EXPECT_FALSE(mostrados.count(nome)) << nome << " is offered in the seat";
}

}  // namespace
