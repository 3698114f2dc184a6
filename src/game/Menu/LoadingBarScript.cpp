/*
 * Covers two separate jobs: changing to another scene with a progress bar, and wiping caches and
 * stored data before quitting. Both run as sequences, so the screen keeps drawing while they wait.
 */
#include "game/Menu/LoadingBarScript.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Ads/Mediacao.h"
#include "game/Ads/PrimaryAds.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "platform/Application.h"
#include "platform/AssetCaches.h"
#include "platform/KeyValueStore.h"

namespace game {

void LoadingBarScript::MudarCena() {
    // The character and the car release their loaded assets first, while both can still be reached
    // through their instances.
    if (PersonagemController* personagem = PersonagemController::instance()) personagem->LimparOperationHadlesDaMemoria();
    if (Carro* carro = Carro::Instance()) carro->LimparOperationHadlesDaMemoria();
    if (panelLoading) panelLoading->setActive(true);
    if (PrimaryAds* ads = PrimaryAds::existente()) AnunciosAntesDaCena(*ads, editorMode);
    // When the load does not start there is no progress to follow, so the sequence is not started.
    if (!world().scenes().loadScene(LoadingSceneName)) return;
    startSequence(AcompanharCarregamento());
}

void LoadingBarScript::MostrarProgresso(float progressoCarregamento) {
    // Rescales so that 0.9 fills the bar: a reported 0.45 gives 0.5 and the text 50%. The clamp
    // keeps values above 0.9 at 100%.
    progress = std::clamp(progressoCarregamento / kProgressoPronto, 0.0f, 1.0f);
    if (loadingBar) loadingBar->fillAmount = progress;
    // Halves go to the even neighbour.
    if (loadingText) loadingText->text = std::to_string(static_cast<int>(std::nearbyint(progress * 100))) + "%";
}

engine::Sequence LoadingBarScript::AcompanharCarregamento() {
    // The loop has no exit of its own and refreshes the bar once a frame.
    while (true) {
        MostrarProgresso(world().scenes().sceneLoadProgress());
        co_await engine::nextFrame();
    }
}

void LoadingBarScript::LimparCacheJogo() { startSequence(LimparCache()); }

void LoadingBarScript::MostrarTextoLimpeza(int passo) {
    // passo indexes the five texts without a check, so it has to stay within 0 to 4.
    if (texto1) texto1->text = kTextosLimpeza[passo];
}

engine::Sequence LoadingBarScript::LimparCache() {
    engine::World& mundo = world();
    auto* caches = mundo.service<platform::AssetCaches>();
    MostrarTextoLimpeza(0);
    if (caches) caches->clearDownloadCache();
    // Each pause keeps its message readable. The four of them put about 12 seconds between the
    // first text and the quit, whether or not the services exist.
    co_await engine::wait(kPassoLimpeza);
    MostrarTextoLimpeza(1);
    if (caches) caches->clearDependencyCache(menu);
    co_await engine::wait(kPassoLimpeza);
    MostrarTextoLimpeza(2);
    if (caches) caches->clearResourceLocations();
    co_await engine::wait(kPassoLimpeza);
    MostrarTextoLimpeza(3);
    // Removes every stored value, not only the caches, so saved choices kept there are gone at the
    // next start.
    if (auto* store = mundo.service<platform::KeyValueStore>()) store->removeAll();
    co_await engine::wait(kPassoLimpeza);
    MostrarTextoLimpeza(4);
    if (auto* app = mundo.service<platform::Application>()) app->quit();
}

}  // namespace game
