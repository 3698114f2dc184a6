#pragma once
// The car's sound effects: doors and trunk (fired by the body animations and the
// trunk step), knocks, and the workshop's wheel and sound-system changes.

#include <array>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace game {

class EventosCarroAnimacao : public engine::Component {
public:
    // The source stays off this long after the car appears, so its spawn makes no noise.
    static constexpr double kEsperaAtivarAudio = 0.5;

    engine::Ref<engine::AudioSource> audioSource;
    std::string somBatidaFraco, somBatidaForte;
    std::string abrirPortaCarro, fecharPortaCarro;
    std::string abrirPortaMalaCarro, fecharPortaMalaCarro;
    std::array<std::string, 3> somMudarRoda;
    std::array<std::string, 4> somMudarCaixaSom;

    void AbrirPortaCarro();
    void FecharPortaCarro();
    void AbrirPortaMalaCarro();
    void FecharPortaMalaCarro();
    void SomBatidaFracoCarro();
    void SomBatidaForteCarro();
    // One clip of the set, each equally likely.
    void SomEfeitoRodas();
    void SomEfeitoSom();

    void start() override;

private:
    void Tocar(const std::string& clip);
};

}  // namespace game
