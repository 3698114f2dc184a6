#pragma once
// Readies a phone (already made with PrepararDispositivo) for the menu and the map
// scene: its application, localisation, web text and cache services, the
// character templates, and the two scenes registered by name.

#include <chrono>
#include <memory>
#include <string>

#include "platform/Application.h"
#include "platform/WebText.h"
#include "scenes/ConteudoJogo.h"

namespace engine {
class World;
}

namespace scenes {

struct OpcoesMenu {
    platform::Application::Settings aplicativo;
    // Empty: the host of the content's menu settings.
    std::string hostNoticias;
    // Empty: HTTP.
    platform::WebText::Fetcher buscador;
    std::chrono::milliseconds tempoLimite{8000};
};

void PrepararMenu(engine::World& mundo, std::shared_ptr<const ConteudoJogo> conteudo, OpcoesMenu opcoes);

}  // namespace scenes
