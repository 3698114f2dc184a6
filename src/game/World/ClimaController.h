/*
 * Declares the weather's state and the timed fades that drive it. Each of the four sequences pairs
 * a method fed on every frame with one that runs when the time is up, all through the one Fade
 * helper. Clouds and wet streets are separate pairs, so one can run without the other. The rest is
 * scene references and the values the public methods work from.
 */
#pragma once
// The map's weather: the room's time of day applied once when the game scene
// starts, the rain that each player starts and stops for themselves, and the
// cycle of the screen's colour filter.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Asset.h"
#include "engine/AudioSource.h"
#include "engine/ColorGrading.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/LightingScenarios.h"
#include "engine/Material.h"
#include "engine/Particles.h"
#include "engine/PositionConstraint.h"
#include "engine/ReflectionProbe.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/UI.h"

namespace game {

using MaterialClima = std::shared_ptr<engine::Material>;

// Three probes with two textures each; the digit in a name ties a texture to its probe, so a new
// probe needs a field in all three rows.
struct ReflectionProbes {
    engine::Ref<engine::ReflectionProbe> reflectionProbe0, reflectionProbe1, reflectionProbe2;
    engine::TexturePtr reflectionProbe0_Manha, reflectionProbe1_Manha, reflectionProbe2_Manha;
    engine::TexturePtr reflectionProbe0_Noite, reflectionProbe1_Noite, reflectionProbe2_Noite;
};

// One material with a colour for each half of the day. The material is held by shared_ptr, so a
// colour set on it shows on everything that uses the same instance.
struct AguaPraia {
    MaterialClima matAguaPraia;
    engine::Color aguaDia;
    engine::Color aguaNoite;
};

class ClimaController : public engine::Component {
public:
    static constexpr const char* kGameMode = "gameMode";
    static constexpr const char* kDia = "dia";
    static constexpr const char* kCenaMapaNovo = "MapaNovo";
    // Shader property names: they have to match the shader's spelling exactly, underscore
    // included.
    static constexpr const char* kClima = "_Clima";
    static constexpr const char* kNublado = "_Nublado";
    static constexpr const char* kChuva = "_Chuva";
    static constexpr const char* kMolhar = "_Molhar";
    static constexpr const char* kHalloweenNoite = "_HalloweenNoite";
    static constexpr int kCenarioDia = 0;
    static constexpr int kCenarioNoite = 1;
    // Seconds of each fade.
    static constexpr float kDuracaoFade = 5;
    // Filters 0 to 7 are cycled.
    static constexpr std::int32_t kUltimoFiltro = 7;

    engine::Ref<engine::GameObject> objEventoNoite;
    MaterialClima matHalloewn;
    engine::Ref<engine::LightingScenarios> levelLightmapData;
    // These are colour grading components, not cameras.
    std::vector<engine::Ref<engine::ColorGrading>> Cameras;
    // The cycle's bound is the constant kUltimoFiltro, not this vector's size, so a full cycle
    // from 0 to 7 takes eight entries.
    std::vector<engine::TexturePtr> Filters;
    std::int32_t filtersCam = 0;
    ReflectionProbes reflectionProbes;
    AguaPraia aguaPraia;
    float valorDoLerp = 0;
    bool diaNoite = false;
    engine::Ref<engine::Button> bntDiaNoite;
    engine::Ref<engine::Button> bntChuva;
    engine::Ref<engine::GameObject> chuva;
    engine::Ref<engine::AudioSource> somChuva;
    engine::Ref<engine::ParticleSystem> chuvaParticula;
    engine::Ref<engine::PositionConstraint> positionConstraint;
    engine::ConstraintSource constraintSource;
    engine::Ref<engine::GameObject> molhado;
    MaterialClima matMolhado;
    bool chovendo = false;
    // The scene's sky, whose "_Clima" and "_Nublado" the weather sets.
    MaterialClima matCeu;

    void DiaNoite();
    void InicializarGame();
    void Chuva();
    void MolharRuas(bool value);
    void MudarFiltro();
    void MapaNovoCenaPrincipal();

    void awake() override;
    void start() override;

private:
    void AplicarHumor(bool noite);
    // Takes the property's name, so one setter can serve both of the sky's values.
    void Ceu(const char* propriedade, float valor);
    void Molhado(float valor);
    void BotaoChuva(bool interagivel);

    // ComecarChuva is the end step, so the rain waits for the clouds: Nublar gets 0.5 at 2.5 s,
    // and the start comes after 5 s.
    engine::Sequence LerpNublado() { return Fade(&ClimaController::Nublar, &ClimaController::ComecarChuva); }
    // The counterpart of LerpNublado, with the same length; PararChuva runs after Clarear has had
    // its 5 s.
    engine::Sequence PararDeChover() { return Fade(&ClimaController::Clarear, &ClimaController::PararChuva); }
    engine::Sequence LerpMolhar() { return Fade(&ClimaController::Molhar, &ClimaController::Molhou); }
    engine::Sequence LerpSecar() { return Fade(&ClimaController::Secar, &ClimaController::Secou); }
    // One fade: `valor` gets t/5 every frame until 5 s have passed, then `fim` runs.
    engine::Sequence Fade(void (ClimaController::*valor)(float), void (ClimaController::*fim)());
    // The methods taking t are passed to Fade as member pointers, so they must keep this exact
    // signature. They receive a share of the fade, not seconds: 1 s in gives 0.2.
    void Nublar(float t);
    void Clarear(float t);
    void Molhar(float t);
    void Secar(float t);
    void ComecarChuva();
    void PararChuva();
    void Molhou();
    void Secou();
};

}  // namespace game
