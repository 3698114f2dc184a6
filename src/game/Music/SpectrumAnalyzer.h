#pragma once
// Moves a speaker cone with the music: every few frames it measures the low bands
// of the selected music source's spectrum, weights the loudest by the crossover
// curve, and swings the cone around its rest position. The analyser enabled last
// is the singleton that the options and the game controller reach.

#include <cstdint>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace game {

class SpectrumAnalyzer : public engine::Component {
public:
    static constexpr const char* kNumPlayerMusica = "numPlayerMusica";
    static constexpr std::int32_t kSomPadrao = 2;
    static constexpr float kFreqMinima = 20;

    std::vector<float> spectrum;
    std::int32_t nSamples = 256;
    float fMax = 0;
    // This component's own transform.
    engine::Transform* speaker = nullptr;
    float excursion = 0.001f;
    std::int32_t samplesLength = 100;
    float fidelity = 3;
    struct Chave {
        float tempo, valor;
    };
    // Full weight up to 0.8, then falling to 0 at 1; linear between keys, flat outside.
    std::vector<Chave> crossover{{0, 1}, {0.8f, 1}, {1, 0}};
    float minFreq = 1;
    float maxFreq = 300;
    float freq = 0, vol = 0;
    engine::Ref<engine::AudioSource> sistemaSomLista, sistemaSomRadio, sistemaSomSingle;
    std::int32_t som = kSomPadrao;
    bool altoFalanteRealista = false;
    bool batidaFrenteTras = true;
    bool batidaCimaBaixo = false;
    engine::Vector3 SomVec;
    std::int32_t n1 = 0, n2 = 0;
    float sum = 0;
    std::int32_t interval = 2;

    // The analyser enabled last, while it exists.
    static SpectrumAnalyzer* instance();

    float BandVol(float fLow, float fHigh);
    float Crossover(float x) const;

    void onEnable() override;
    void start() override;
    void update() override;
};

}  // namespace game
