/*
 * Applies one setting at a time to all three music channels, whichever of them is playing. Empty
 * slots are skipped, so a partly wired mixer still works.
 */
#include "game/Car/MixerControllerSOM.h"

#include "engine/World.h"

namespace game {

MixerControllerSOM* MixerControllerSOM::Instance() {
    engine::World& world = engine::World::current();
    engine::Ref<MixerControllerSOM>& cached = world.singleton<MixerControllerSOM>();
    if (!cached) cached = world.scenes().findObjectOfType<MixerControllerSOM>();
    return cached.get();
}

void MixerControllerSOM::Abafado(bool abafado) {
    for (const auto& filtro : audioLowPassFilters)
        if (filtro) filtro->setEnabled(abafado);
}

// The value goes to the filters as given, with no clamping; the caller keeps it in range.
void MixerControllerSOM::Grave(float valor) {
    for (const auto& filtro : audioDistortionFilters)
        if (filtro) filtro->distortionLevel = valor;
}

void MixerControllerSOM::Volume(float valor) {
    for (const auto& fonte : musicaAudioSources)
        if (fonte) fonte->volume = valor;
}

}  // namespace game
