// The workshop's adjustment sliders when it opens: the values stored for the car
// on the stand and its skin, the store's defaults for values never stored, only
// the groups whose flag is set, and no air-suspension hiss while they settle.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "OficinaFixture.h"
#include "engine/AudioSource.h"
#include "game/Workshop/AtualizarSlidesCarro.h"
#include "platform/KeyValueStore.h"
#include "support/TelefoneConteudo.h"

namespace {

using garagem_test::OficinaNoMenu;

constexpr int kSedanzinho = 0;
constexpr int kHatchinho = 1;

// Slider (by its name in the workshop) and the key prefix of the value it shows.
const std::map<std::string, std::string> kSliders = {
    {"SuspensaoFrente", "FrontSuspensionsDistance_"}, {"SuspensaoTras", "RearSuspensionsDistance_"},
    {"CambagemFrente", "FrontCamber_"},              {"CambagemTras", "RearCamber_"},
    {"TamanhoAro", "TamanhoAroRodaCarro"},          {"PosicaoRodaFrente", "OffsetRodaDianteira"},
    {"PosicaoRodaTras", "OffsetRodaTraseira"},       {"TalaRoda", "TalaRoda_"},
};

// Builds on the workshop fixture, which supplies the phone, the car on the stand and the key
// lookup. Tests write to the store, open the workshop and then read the sliders, so what they
// compare is the result of the opening itself.
class AtualizarSlides : public OficinaNoMenu {
public:
    float valor(const std::string& slider) { return componente<engine::Slider>("Slider" + slider).value(); }
    std::map<std::string, float> valores() {
        std::map<std::string, float> v;
        for (const auto& [slider, prefixo] : kSliders) v[slider] = valor(slider);
        return v;
    }
    // Writes straight to the store and leaves the sliders alone, so the values show only once the
    // workshop is opened again. A name missing from kSliders throws from at() instead of storing
    // under a wrong key.
    void guardar(const std::map<std::string, float>& valores) {
        for (const auto& [slider, v] : valores) telefone.store().setFloat(chave(kSliders.at(slider)), v);
    }
    // The frames after the tap let the exit run its course before a test puts up another car or
    // enters again.
    void sair() {
        telefone.tocar("BntVoltarOficina");
        telefone.frames();
    }
    game::AtualizarSlidesCarro& ajustes() { return componente<game::AtualizarSlidesCarro>("PainelOficina"); }
    engine::AudioSource& hiss() { return componente<engine::AudioSource>("SomSuspensaoAr"); }
};

// None of the suspension values is the 0.4 default, and none of the camber, rim or tyre values is
// 0, so a slider that stayed on its default can't pass for one that was filled from the store.
const std::map<std::string, float> kGuardados = {
    {"SuspensaoFrente", 0.3f}, {"SuspensaoTras", 0.25f}, {"CambagemFrente", 5},       {"CambagemTras", -3},
    {"TamanhoAro", 0.6f},      {"PosicaoRodaFrente", 0.1f}, {"PosicaoRodaTras", -0.1f}, {"TalaRoda", 0.3f},
};

TEST_F(AtualizarSlides, OpenOnTheStoredValuesThenOnTheDefaultsOfACarWithNoneStored) {
    mostrarCarro(kSedanzinho);
    guardar(kGuardados);
    entrar();
    // Comparing the maps uses exact float equality: each value must travel from store to slider
    // without any arithmetic that would change its last bits.
    EXPECT_EQ(valores(), kGuardados);
    sair();

    // The sliders still hold the first car's values: each must come back to its default.
    mostrarCarro(kHatchinho);
    entrar();
    const game::Rodas& rodas = carro().rodas;
    const std::map<std::string, float> padroes = {
        {"SuspensaoFrente", 0.4f},
        {"SuspensaoTras", 0.4f},
        {"CambagemFrente", 0},
        {"CambagemTras", 0},
        {"TamanhoAro", 0},
        {"PosicaoRodaFrente", rodas.posRodaFrenteInit},
        {"PosicaoRodaTras", rodas.posRodaTrasInit},
        {"TalaRoda", 0},
    };
    EXPECT_EQ(valores(), padroes);
    EXPECT_NE(rodas.posRodaFrenteInit, 0) << "the car's own offset tells the default from a zero";
}

TEST_F(AtualizarSlides, OnlyTheFlaggedGroupsMove) {
    // The flag is a pointer to member, so one loop can switch on a different bool of the same
    // component for each case.
    struct Caso {
        const char* grupo;
        bool game::AtualizarSlidesCarro::*flag;
        std::vector<std::string> sliders;
    };
    using A = game::AtualizarSlidesCarro;
    const Caso casos[] = {
        {"suspension", &A::suspencao_bool, {"SuspensaoFrente", "SuspensaoTras"}},
        {"camber", &A::cambagem_bool, {"CambagemFrente", "CambagemTras"}},
        {"rim size", &A::tamanhoAroCarro_bool, {"TamanhoAro"}},
        {"wheel offsets and tyre width", &A::posRoda, {"PosicaoRodaFrente", "PosicaoRodaTras", "TalaRoda"}},
    };
    mostrarCarro(kSedanzinho);
    entrar();
    // Baseline taken before guardar writes anything; the sliders of an unflagged group must still
    // read these values after an opening.
    const std::map<std::string, float> antes = valores();
    sair();
    for (const Caso& c : casos) {
        A& a = ajustes();
        // All four are cleared on each pass, because a flag left from the case before would let
        // its group move too: the camber case would also take the stored suspension values.
        a.suspencao_bool = a.cambagem_bool = a.tamanhoAroCarro_bool = a.posRoda = false;
        a.*c.flag = true;
        // Moving a slider stores its value: the store is written after.
        for (const auto& [slider, v] : antes) mover(slider, v);
        guardar(kGuardados);
        entrar();
        for (const auto& [slider, v] : valores()) {
            const bool doGrupo = std::find(c.sliders.begin(), c.sliders.end(), slider) != c.sliders.end();
            // In the camber case, for example, CambagemFrente must read the stored 5 while
            // SuspensaoFrente must still read its baseline and not the stored 0.3.
            EXPECT_FLOAT_EQ(v, doGrupo ? kGuardados.at(slider) : antes.at(slider)) << c.grupo << ": " << slider;
        }
        sair();
    }
}

TEST_F(AtualizarSlides, TheSuspensionSlidersSettleWithoutTheHissAndHissWhenMoved) {
    mostrarCarro(kSedanzinho);
    guardar(kGuardados);
    entrar();
    // Shows that the slider did take its stored value; without this, a play count of 0 could
    // simply mean that nothing moved.
    EXPECT_FLOAT_EQ(valor("SuspensaoFrente"), 0.3f);
    EXPECT_EQ(hiss().playCount(), 0);
    // The source has to be enabled again after the opening, or the move below would be silent as
    // well.
    EXPECT_TRUE(hiss().enabled());
    mover("SuspensaoTras", 0.2f);
    EXPECT_EQ(hiss().playCount(), 1);
}

}  // namespace
