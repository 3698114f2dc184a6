/*
 * Adds the menu's services to a world, then registers the templates and the two scenes. The scenes
 * are only registered here: their builders run later, when a scene is loaded, and read the same
 * shared content.
 */
#include "scenes/DispositivoMenu.h"

#include "engine/World.h"
#include "platform/AssetCaches.h"
#include "platform/Localisation.h"
#include "scenes/CenaLobby.h"
#include "scenes/CenaMapaNovo.h"
#include "scenes/CenaMenu.h"
#include "scenes/DispositivoAnuncios.h"
#include "scenes/PersonagemTemplate.h"
#include "scenes/SalaMapaNovo.h"

namespace scenes {

// The content must not be null, as it is dereferenced at once. The options come by value so that
// their parts can be moved into the services.
void PrepararMenu(engine::World& mundo, std::shared_ptr<const ConteudoJogo> conteudo, OpcoesMenu opcoes) {
    mundo.provide(std::make_unique<platform::Application>(mundo, std::move(opcoes.aplicativo)));
    PrepararAnuncios(mundo, *conteudo);
    mundo.provide(std::make_unique<platform::Localisation>(conteudo->idiomas));
    platform::WebText::Settings web;
    web.host = opcoes.hostNoticias.empty() ? conteudo->menu.hostNoticias : opcoes.hostNoticias;
    web.timeout = opcoes.tempoLimite;
    mundo.provide(std::make_unique<platform::WebText>(mundo, std::move(web), std::move(opcoes.buscador)));
    mundo.provide(std::make_unique<platform::AssetCaches>());

    RegistrarTemplatesPersonagens(mundo.scenes(), conteudo->personagens);
    RegistrarTemplateLinhaSala(mundo.scenes());
    RegistrarTemplateLinhaPlayer(mundo.scenes());
    // Each builder captures the shared pointer by value, which keeps the content alive for as long
    // as the scene stays registered.
    mundo.scenes().registerScene(kCenaMenu, [conteudo](engine::World& w) { ConstruirCenaMenu(w, *conteudo); });
    mundo.scenes().registerScene(kCenaMapaNovo, [conteudo](engine::World& w) { ConstruirCenaMapaNovo(w, *conteudo); });
}

}  // namespace scenes
