// The speaker cone's analyser over real samples: a sine of known frequency lands in
// its band and moves the cone; silence, or the option off, leaves the cone at rest.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/AudioStream.h"
#include "engine/GameObject.h"
#include "game/Car/MixerControllerSOM.h"
#include "game/Music/SpectrumAnalyzer.h"
#include "support/Telefone.h"

namespace {

using game::SpectrumAnalyzer;

// The clip has the output's own sample rate, so no conversion shifts the tone. An amplitude of 0
// gives a clip full of zero samples, which is silence that really plays.
std::shared_ptr<engine::AudioClipData> Seno(float hz, float amplitude, double segundos = 2) {
    auto clip = std::make_shared<engine::AudioClipData>();
    clip->sampleRate = engine::kOutputSampleRate;
    clip->channels = 1;
    const auto n = static_cast<std::size_t>(segundos * clip->sampleRate);
    for (std::size_t i = 0; i < n; ++i)
        clip->samples.push_back(amplitude * std::sin(2 * std::numbers::pi_v<float> * hz * static_cast<float>(i) /
                                                     static_cast<float>(clip->sampleRate)));
    return clip;
}

// The single-file source plays a clip; a cone with its analyser measures it.
class Cone : public ::testing::Test {
protected:
    void montar(std::shared_ptr<engine::AudioClipData> clip, bool realista = true, int som = 3) {
        engine::World::Scope scope(telefone.mundo());
        // Both choices are stored before the analyser exists, because it takes them from the store
        // when it starts.
        telefone.store().setInt("numPlayerMusica", som);
        telefone.store().setInt("SomRealista", realista ? 1 : 0);
        // The source codes count from 1, so code 3 is the entry at index 2.
        engine::AudioSource& fonte = *game::MixerControllerSOM::Instance()->musicaAudioSources[2];
        stream = &fonte.gameObject().addComponent<engine::AudioStream>();
        stream->setClip(std::move(clip));
        stream->setPlaying(true);
        fonte.play();
        engine::GameObject& objeto = telefone.mundo().scenes().create("Cone");
        // A rest position away from the origin, so a cone put back to zero would not pass for one
        // at rest.
        objeto.transform().setLocalPosition({0, 0.2f, 0.1f});
        analisador = &objeto.addComponent<SpectrumAnalyzer>();
        // Set before the first frame, so the analyser starts with this size.
        analisador->nSamples = 4096;
        telefone.frames();
    }

    // The largest distance of the cone from its rest position over some frames.
    float excursaoMaxima(int frames) {
        float maior = 0;
        for (int i = 0; i < frames; ++i) {
            telefone.frames();
            const engine::Vector3 d = analisador->transform().localPosition() - analisador->SomVec;
            // The offsets are added without their signs, so movements on two axes cannot cancel
            // out and 0 means that no axis moved.
            maior = std::max(maior, std::abs(d.x) + std::abs(d.y) + std::abs(d.z));
        }
        return maior;
    }

    garagem_test::Telefone telefone;
    engine::AudioStream* stream = nullptr;
    SpectrumAnalyzer* analisador = nullptr;
};

TEST_F(Cone, ASineLandsInItsBandAndMovesTheCone) {
    // The width of one bin: 24000 / 4096, about 5.9 Hz. A frequency cannot be placed more finely
    // than that, hence its use as the tolerance.
    const float largura = engine::kOutputSampleRate / 2.0f / 4096;
    for (float hz : {60.0f, 150.0f}) {
        SCOPED_TRACE(hz);
        montar(Seno(hz, 0.8f));
        const float excursao = excursaoMaxima(20);
        EXPECT_NEAR(analisador->freq, hz, largura);
        EXPECT_GT(analisador->vol, 0.1f);
        EXPECT_GT(excursao, 0);
        // The next round adds a stream to the same source and a new cone, so the old ones have to
        // go first.
        telefone.mundo().destroy(analisador->gameObject());
        telefone.mundo().destroy(*stream);
        telefone.frames();
    }
}

TEST_F(Cone, SilenceLeavesTheConeAtRest) {
    montar(Seno(60, 0));
    EXPECT_EQ(excursaoMaxima(20), 0);
    EXPECT_EQ(analisador->vol, 0);
    EXPECT_EQ(analisador->transform().localPosition(), (engine::Vector3{0, 0.2f, 0.1f}));
}

TEST_F(Cone, WithTheOptionOffTheConeNeverMoves) {
    montar(Seno(60, 0.8f), false);
    EXPECT_EQ(excursaoMaxima(20), 0);
}

TEST_F(Cone, AnotherSourceMeasuresWhatItPlaysAndAnUnknownOneKeepsTheLastSpectrum) {
    // The clip plays on source 3 while the analyser listens to source 1.
    montar(Seno(60, 0.8f), true, 1);
    EXPECT_EQ(excursaoMaxima(6), 0) << "the file list source plays nothing";
    analisador->som = 3;
    excursaoMaxima(4);
    const float medido = analisador->vol;
    ASSERT_GT(medido, 0);
    // No source has code 7. The stream is stopped as well, so a new measurement would find
    // silence; an unchanged volume shows that the last spectrum was kept.
    analisador->som = 7;
    stream->setPlaying(false);
    excursaoMaxima(4);
    EXPECT_FLOAT_EQ(analisador->vol, medido);
}

TEST_F(Cone, BandEndsAreClampedToTheSpectrum) {
    montar(Seno(60, 0.8f));
    analisador->altoFalanteRealista = false;
    auto& s = analisador->spectrum;
    // Each bin holds its own number, so the result for a band of a single bin tells which bin was
    // read.
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(i);
    const float fMax = analisador->fMax;
    const auto ultimo = static_cast<float>(s.size() - 1);
    struct Caso {
        float baixo, alto, esperado;
    };
    // 20 Hz is bin 3 of 4096 over 24 kHz.
    const float bin20 = std::floor(20 * 4096 / fMax);
    // A band wholly below 20 Hz is lifted to bin 3, since 20 * 4096 / 24000 is 3.41. Ends above
    // fMax are pulled down to the last bin, 4095, even when the start lies above the end.
    for (const Caso& c : {Caso{fMax, fMax, ultimo}, Caso{fMax - 1, fMax + 500, ultimo}, Caso{1, 4, bin20},
                          Caso{-5, 10, bin20}, Caso{30000, 100, ultimo}}) {
        SCOPED_TRACE(c.baixo);
        EXPECT_FLOAT_EQ(analisador->BandVol(c.baixo, c.alto), c.esperado);
        EXPECT_LE(analisador->n2, static_cast<int>(ultimo));
    }
}

TEST(Crossover, WeighsFullUpToEightTenthsThenFallsToZero) {
    SpectrumAnalyzer a;
    // 0.9 is halfway between 0.8 and 1, so half the weight is left. The tolerance covers the
    // rounding of 0.9 as a float.
    for (auto [x, peso] : {std::pair{0.0f, 1.0f}, {0.5f, 1.0f}, {0.8f, 1.0f}, {0.9f, 0.5f}, {1.0f, 0.0f}, {2.0f, 0.0f}})
        EXPECT_NEAR(a.Crossover(x), peso, 1e-5f) << x;
}

}  // namespace
