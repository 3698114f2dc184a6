/*
 * Builds an engine note from its name alone: a note called x plays roncos/x for the engine and
 * roncos/x_turbo for the turbo.
 */
#include "scenes/RoncoTemplate.h"

#include "engine/AudioSource.h"
#include "engine/EngineSound.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/Car/Carro.h"

namespace scenes {

using engine::GameObject;
using engine::RevolutionSource;

void ConstruirRonco(GameObject& raiz, const std::string& nome) {
    // Created before any other child, since the turbo is found by being first.
    GameObject& turbo = raiz.world().scenes().create("Turbo", &raiz);
    auto& assobio = turbo.addComponent<engine::AudioSource>();
    assobio.clip = "roncos/" + nome + "_turbo";
    assobio.loop = true;
    turbo.setActive(false);

    raiz.addComponent<engine::EngineSound>().clip = "roncos/" + nome;
    raiz.addComponent<RevolutionSource>(RevolutionSource::Kind::Vehicle);
    // Only the vehicle source starts enabled; changing over means switching both.
    raiz.addComponent<RevolutionSource>(RevolutionSource::Kind::Slider).setEnabled(false);
}

void RegistrarTemplatesRoncos(engine::SceneManager& cenas, const Catalogo& catalogo) {
    // The name is captured by value, so the template does not depend on the catalogue.
    for (const std::string& nome : catalogo.roncos)
        cenas.registerTemplate(game::Carro::kCaminhoRoncos + nome,
                               [nome](GameObject& raiz) { ConstruirRonco(raiz, nome); });
}

}  // namespace scenes
