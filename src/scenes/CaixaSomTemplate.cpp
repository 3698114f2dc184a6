/*
 * Builds the object tree of a sound box from its catalogue entry, and registers one such builder
 * per entry with the scene manager. Each registered builder keeps its own copy of the entry, so it
 * does not need the catalogue to outlive registration. The root's ComponenteSom gets the entry's
 * flags and references to the children made here.
 */
#include "scenes/CaixaSomTemplate.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Car/ComponenteSom.h"
#include "game/Music/SpectrumAnalyzer.h"

namespace scenes {

using engine::GameObject;

// The speaker cone reads the music at about 6 Hz a bin, fine enough for the 3 Hz bass bands.
constexpr int kBinsEspectro = 4096;

void ConstruirCaixaSom(GameObject& raiz, const ModeloCaixaSom& caixa) {
    auto& som = raiz.addComponent<game::ComponenteSom>();
    som.semSom = caixa.semSom;
    som.corCaixa = caixa.corCaixa;
    som.corCorneta = caixa.corCorneta;
    som.corTwister = caixa.corTwister;
    som.TexturaFundoAltoFalante = caixa.TexturaFundoAltoFalante;
    // A box without sound stops here: it has its flags but no children, and the references below
    // are not assigned.
    if (caixa.semSom) return;

    engine::SceneManager& cenas = raiz.world().scenes();
    // One material carries the four part textures ("_CorCaixa", "_CorCorneta", "_CorTwister", "_AltoFalante").
    auto& corpo = cenas.create("Caixa", &raiz).addComponent<engine::Renderer>();
    corpo.materials = {engine::Material("CaixaSom")};
    som.skinnedMesh = corpo;
    som.meshRenderer = cenas.create("Leds", &raiz).addComponent<engine::Renderer>();
    auto& luz = cenas.create("LedSom_PointLight", &raiz).addComponent<engine::Light>();
    luz.setEnabled(false);
    som.pointLight = luz;
    GameObject& colisor = cenas.create("ColisorSom", &raiz);
    colisor.addComponent<engine::Collider>().size = {0.9f, 0.5f, 0.4f};
    // The collider object starts inactive, as the light starts disabled; the component receives
    // references to both.
    colisor.setActive(false);
    som.colisorSom = colisor;
    cenas.create("AltoFalante", &raiz).addComponent<game::SpectrumAnalyzer>().nSamples = kBinsEspectro;
}

void RegistrarTemplatesCaixaSom(engine::SceneManager& cenas, const Catalogo& catalogo) {
    for (const ModeloCaixaSom& caixa : catalogo.caixasSom)
        cenas.registerTemplate(game::Carro::kCaminhoCaixaSom + caixa.nome,
                               [caixa](GameObject& raiz) { ConstruirCaixaSom(raiz, caixa); });
}

}  // namespace scenes
