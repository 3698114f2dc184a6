// The emote box as a player taps it: what the own character plays, standing, walking
// or dancing, and the dance button that stops it, is what the other phones and one
// that joins afterwards show of that character.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "game/Character/PersonagemController.h"
#include "support/NaTela.h"
#include "support/SalaOnline.h"

namespace {

using garagem_test::SalaOnline;
using garagem_test::TelefoneConteudo;
using garagem_test::TocarNaTela;

struct Caso {
    const char* nome;
    std::vector<std::string> toques;  // after the emote box is opened
    float emote;                      // what the own phone then plays
};

class EmotesCena : public ::testing::TestWithParam<Caso> {};

// What a phone shows of the character with that view.
float EmoteDe(SalaOnline& sala, TelefoneConteudo& t, std::int32_t viewId) {
    engine::World::Scope scope(t.mundo());
    for (game::PersonagemController* p : sala.personagens(t))
        if (p->viewId() == viewId) return p->personagem.playerAnimator->getFloat("emotes");
    ADD_FAILURE() << "a phone shows no character of view " << viewId;
    return -1;
}

TEST_P(EmotesCena, EveryPhoneShowsTheEmoteTheOwnPhonePlays) {
    SalaOnline sala(2);
    TelefoneConteudo& eu = sala.telefone(0);
    const std::int32_t meu = sala.personagemProprio(eu)->viewId();
    ASSERT_TRUE(TocarNaTela(eu.mundo(), "BntEmote"));
    sala.frames(2);
    for (const std::string& toque : GetParam().toques) {
        ASSERT_TRUE(TocarNaTela(eu.mundo(), toque)) << toque;
        sala.frames(5);
    }
    TelefoneConteudo& tarde = sala.entrar({"tarde"});
    sala.frames(10);
    EXPECT_EQ(EmoteDe(sala, eu, meu), GetParam().emote);
    EXPECT_EQ(EmoteDe(sala, sala.telefone(1), meu), GetParam().emote);
    EXPECT_EQ(EmoteDe(sala, tarde, meu), GetParam().emote);
}

INSTANTIATE_TEST_SUITE_P(
    Toques, EmotesCena,
    ::testing::Values(Caso{"AnEmote", {"BntEmote2"}, 2}, Caso{"ADance", {"BntDanca3"}, 3},
                      Caso{"AnEmoteAfterADance", {"BntDanca1", "BntEmote4"}, 4},
                      Caso{"TheDanceButtonStopsADance", {"BntDanca3", "DanceButton"}, 0},
                      Caso{"TheDanceButtonStopsAnEmote", {"BntEmote1", "DanceButton"}, 0}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
