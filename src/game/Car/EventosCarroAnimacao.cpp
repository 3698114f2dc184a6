/*
 * Plays the car's one-shot effects, with every public method passing its clip through Tocar. Tocar
 * drops the clip while the source is missing or disabled, so nothing is heard until start has
 * found the source and its delayed enabling has run.
 */
#include "game/Car/EventosCarroAnimacao.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "game/Car/Carro.h"

namespace game {

void EventosCarroAnimacao::start() {
    audioSource = gameObject().getComponent<engine::AudioSource>();
    if (!audioSource) return;
    // Nothing here switches the source off first: it must begin disabled for the delay to have an
    // effect.
    invoke("AtivarAudio", kEsperaAtivarAudio, [this] {
        if (audioSource) audioSource->setEnabled(true);
    });
    // The menu's preview car stays silent.
    if (Carro* singleton = Carro::Instance(); singleton && singleton->modoMenu()) audioSource->mute = true;
}

void EventosCarroAnimacao::Tocar(const std::string& clip) {
    if (audioSource && audioSource->isActiveAndEnabled()) audioSource->playOneShot(clip);
}

void EventosCarroAnimacao::AbrirPortaCarro() { Tocar(abrirPortaCarro); }
void EventosCarroAnimacao::FecharPortaCarro() { Tocar(fecharPortaCarro); }
void EventosCarroAnimacao::AbrirPortaMalaCarro() { Tocar(abrirPortaMalaCarro); }
void EventosCarroAnimacao::FecharPortaMalaCarro() { Tocar(fecharPortaMalaCarro); }
void EventosCarroAnimacao::SomBatidaFracoCarro() { Tocar(somBatidaFraco); }
void EventosCarroAnimacao::SomBatidaForteCarro() { Tocar(somBatidaForte); }

// The index must stay below the array's size: three clips allow 0, 1 and 2.
void EventosCarroAnimacao::SomEfeitoRodas() {
    const int i = engine::Random::of(world()).range(0, static_cast<int>(somMudarRoda.size()));
    Tocar(somMudarRoda[static_cast<std::size_t>(i)]);
}

void EventosCarroAnimacao::SomEfeitoSom() {
    const int i = engine::Random::of(world()).range(0, static_cast<int>(somMudarCaixaSom.size()));
    Tocar(somMudarCaixaSom[static_cast<std::size_t>(i)]);
}

}  // namespace game
