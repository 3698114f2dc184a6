/*
 * On every interval-th frame, update scans a row of adjacent narrow bands with BandVol, keeps a
 * level and a frequency in vol and freq, and offsets the cone from them. The sources and the rest
 * position are taken in start, the chosen source and the on switch in onEnable. With
 * altoFalanteRealista off, update leaves the cone where it is.
 */
#include "game/Music/SpectrumAnalyzer.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioStream.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/Car/MixerControllerSOM.h"
#include "game/Persistence/SaveController.h"
#include "platform/KeyValueStore.h"

namespace game {

SpectrumAnalyzer* SpectrumAnalyzer::instance() { return engine::World::current().singleton<SpectrumAnalyzer>().get(); }

void SpectrumAnalyzer::onEnable() {
    world().singleton<SpectrumAnalyzer>() = this;
    if (const auto* store = world().service<platform::KeyValueStore>())
        som = store->getInt(kNumPlayerMusica).value_or(kSomPadrao);
    if (SaveController* save = SaveController::Instance()) altoFalanteRealista = save->GetAltoFalanteRealista();
}

void SpectrumAnalyzer::start() {
    if (MixerControllerSOM* mixer = MixerControllerSOM::Instance()) {
        // BandVol reaches these three through som values 1, 2 and 3, in this order.
        sistemaSomLista = mixer->musicaAudioSources[0];
        sistemaSomRadio = mixer->musicaAudioSources[1];
        sistemaSomSingle = mixer->musicaAudioSources[2];
    }
    speaker = &transform();
    // At least one bin, so a zero or negative nSamples neither empties the spectrum nor turns into
    // a huge size.
    spectrum.assign(static_cast<std::size_t>(std::max(nSamples, 1)), 0.0f);
    // Half the sample rate is the highest frequency that sampled sound can carry.
    fMax = engine::kOutputSampleRate / 2.0f;
    SomVec = transform().localPosition();
}

float SpectrumAnalyzer::BandVol(float fLow, float fHigh) {
    if (spectrum.empty() || fMax <= 0) return 0;
    if (altoFalanteRealista) {
        const engine::Ref<engine::AudioSource>* fontes[] = {&sistemaSomLista, &sistemaSomRadio, &sistemaSomSingle};
        // With another value of som, or no source, the spectrum keeps its earlier contents.
        if (som >= 1 && som <= 3)
            if (engine::AudioSource* fonte = fontes[som - 1]->get()) engine::ReadSpectrum(*fonte, spectrum, 0);
    }
    // The low end is clamped first because it is the lower bound for the high end. A band wholly
    // under 20 Hz, such as 1 to 4, shrinks to 20 alone.
    fLow = std::clamp(fLow, kFreqMinima, fMax);
    fHigh = std::clamp(fHigh, fLow, fMax);
    const auto bins = static_cast<std::int32_t>(spectrum.size());
    // The top frequency maps one past the last bin: both ends stay inside the spectrum.
    n1 = std::min(static_cast<std::int32_t>(std::floor(fLow * static_cast<float>(bins) / fMax)), bins - 1);
    n2 = std::min(static_cast<std::int32_t>(std::floor(fHigh * static_cast<float>(bins) / fMax)), bins - 1);
    sum = 0;
    for (std::int32_t i = n1; i <= n2; ++i) sum += spectrum[static_cast<std::size_t>(i)];
    // The mean counts both end bins. With 256 bins and an fMax of 24000, 200 to 400 Hz covers bins
    // 2 to 4, so the sum is divided by 3.
    return sum / static_cast<float>(n2 - n1 + 1);
}

// Keys must be in rising tempo, since the first one that reaches x ends the search. With the
// default curve, 0.9 lies halfway between 0.8 and 1 and gives 0.5.
float SpectrumAnalyzer::Crossover(float x) const {
    if (crossover.empty()) return 1;
    if (x <= crossover.front().tempo) return crossover.front().valor;
    for (std::size_t i = 1; i < crossover.size(); ++i) {
        const Chave& a = crossover[i - 1];
        const Chave& b = crossover[i];
        if (x <= b.tempo) return b.tempo == a.tempo ? b.valor : a.valor + (b.valor - a.valor) * (x - a.tempo) / (b.tempo - a.tempo);
    }
    return crossover.back().valor;
}

void SpectrumAnalyzer::update() {
    // The test for interval comes before the remainder, which would otherwise divide by zero.
    if (!altoFalanteRealista || interval <= 0 || world().clock().frameCount() % interval != 0) return;
    freq = 0;
    vol = 0;
    for (std::int32_t i = 0; i < samplesLength; ++i) {
        // With the defaults the bands run 1 to 4, 4 to 7 and so on up to 298 to 301.
        const float baixo = minFreq + fidelity * static_cast<float>(i);
        const float banda = BandVol(baixo, baixo + fidelity);
        if (banda > vol) {
            vol = banda * Crossover(freq / maxFreq);
            freq = baixo + fidelity / 2;
        }
    }
    engine::Transform* cone = speaker;
    if (!cone) return;
    // When no band has any level, vol stays 0 and the cone returns to rest.
    const float batida = vol * excursion * static_cast<float>(std::sin(world().clock().time() * freq));
    // Both moves start from the rest position, so swings do not add up over time; with both flags
    // set, the second call decides.
    if (batidaFrenteTras) cone->setLocalPosition(SomVec - engine::Vector3{0, batida, 0});
    if (batidaCimaBaixo) cone->setLocalPosition(SomVec - engine::Vector3{0, 0, batida});
}

}  // namespace game
