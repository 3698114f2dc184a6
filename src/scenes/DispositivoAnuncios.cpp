/*
 * Registers the services that ads, the screen and music picking rely on, handing each to the world
 * as a unique_ptr. The two ad services are filed under their interface types, so callers ask for
 * platform::AdsPrimary or platform::AdsSecondary and never name the scripted class.
 */
#include "scenes/DispositivoAnuncios.h"

#include <memory>

#include "engine/Display.h"
#include "engine/World.h"
#include "platform/FilePicker.h"
#include "platform/Reachability.h"
#include "platform/ScriptedAdsPrimary.h"
#include "platform/ScriptedAdsSecondary.h"
#include "scenes/ConteudoJogo.h"
#include "vehicle/VehicleSettings.h"

namespace scenes {

namespace {

constexpr int kLarguraTela = 1920;
constexpr int kAlturaTela = 1080;

}  // namespace

void PrepararAnuncios(engine::World& mundo, const ConteudoJogo& conteudo) {
    mundo.provide(std::make_unique<game::ConfiguracaoAnuncios>(conteudo.anuncios));
    mundo.provide<platform::AdsPrimary>(std::make_unique<platform::ScriptedAdsPrimary>(mundo));
    mundo.provide<platform::AdsSecondary>(std::make_unique<platform::ScriptedAdsSecondary>(mundo));
    mundo.provide(std::make_unique<platform::Reachability>());
    mundo.provide(std::make_unique<engine::Display>(kLarguraTela, kAlturaTela));
    mundo.provide(std::make_unique<vehicle::VehicleSettings>());
    auto& picker = mundo.provide(std::make_unique<platform::FilePicker>(mundo));
    // Content without a music file leaves the picker with the answer it was constructed with.
    if (!conteudo.musica.empty()) picker.answer = conteudo.musica.string();
}

}  // namespace scenes
