// Carro: the sound-system box with its textures and LED kit, the engine note,
// and the muffling of the music by the closed trunk.

#include <cmath>

#include "engine/EngineSound.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Car/CarroReplicacao.h"
#include "game/Car/ComponenteSom.h"
#include "game/Car/MixerControllerSOM.h"
#include "game/Persistence/SaveController.h"

namespace game {

namespace {

// The four painted parts of a box, in the order they are loaded.
struct ParteSom {
    // Matched against the name callers pass to MudarTexturaSomCarro to pick the part.
    const char* nomeMaterial;
    const char* slot;
    // Selects this part's code in the store, under which its texture number is saved.
    int SaveController::CoresSomCodes::*codigo;
    std::int32_t Sons::*numero;
    // Raised when the part needs its texture loaded; MudarTexturaSomCarroAplicar lowers it.
    bool Sons::*pendente;
    // One handle per part, because a single pass can start four loads and they must not share one.
    platform::AssetHandle Carro::*handle;
    bool altoFalante;  // the cone has its own texture list
};

// Member pointers let one loop serve all four parts. A further part needs a row here and also a
// place in the texture call, whose arguments are fixed at four.
const ParteSom kPartesSom[] = {
    {"CorCaixa", "_CorCaixa", &SaveController::CoresSomCodes::corCaixa, &Sons::numTexturaCorCaixa, &Sons::corCaixa,
     &Carro::OperationHandleTexturaCorCaixa, false},
    {"CorCorneta", "_CorCorneta", &SaveController::CoresSomCodes::corCorneta, &Sons::numTexturaCorCorneta,
     &Sons::corCorneta, &Carro::OperationHandleTexturaCorCorneta, false},
    {"CorTwister", "_CorTwister", &SaveController::CoresSomCodes::corTwister, &Sons::numTexturaCorTwister,
     &Sons::corTwister, &Carro::OperationHandleTexturaCorTwister, false},
    {"AltoFalante", "_AltoFalante", &SaveController::CoresSomCodes::AltoFalante, &Sons::numTexturaAltoFalante,
     &Sons::corAltoFalante, &Carro::OperationHandleTexturaAltoFalante, true},
};

// An object without a parent point stays where it was instantiated.
void ColocarEm(engine::GameObject& objeto, const Objeto& pai) {
    if (pai) objeto.transform().setParent(&pai->transform(), false);
}

}  // namespace

// Sound-system box ------------------------------------------------------------------

void Carro::MudarSomPortaMala(std::int32_t numSom) {
    // Another player's car stops here; its box changes only through the remote entry.
    if (!modoMenu() && !isMine) return;
    sonsCarro.somSelecionado = numSom;
    if (saveController) saveController->SetPeca(carro.idCarro, saveController->Peca.somPortaMala, numSom);
    if (modoMenu())
        MudarSomPortaMalaAplicar();
    else
        replicacao::Enviar(netView.get(), chamadas::kMudarSomPortaMala, sonsCarro.somSelecionado,
                     sonsCarro.ledSomCarroInstalado, sonsCarro.vectorCorLed);
}

// Builds the box from fields already set, either by the menu or by the remote entry. The order is:
// create the new box, remove the old one, place it, find its parts, then set LEDs and textures.
void Carro::MudarSomPortaMalaAplicar() {
    Sons& s = sonsCarro;
    const std::int32_t numSom = s.somSelecionado;
    if (!IndiceValido(s.sonsReference, numSom)) {
        IndiceForaDaLista("sound box", numSom);
        return;
    }
    const auto indice = static_cast<std::size_t>(numSom);
    engine::GameObject* caixa = world().scenes().instantiate(kCaminhoCaixaSom + s.sonsReference[indice]);
    if (!caixa) return;  // no such template: the box that is there stays
    // The old box goes only once its replacement exists, so a failed creation never leaves the car
    // without one.
    if (s.caixaSomObj) world().destroy(*s.caixaSomObj);
    s.caixaSomObj = caixa;
    ColocarEm(*caixa, s.sons);
    // posSons may be shorter than the list of boxes or have gaps; such a box keeps the placement
    // of its template.
    if (indice < s.posSons.size() && s.posSons[indice]) {
        const engine::Transform& ponto = s.posSons[indice]->transform();
        caixa->transform().setLocalPosition(ponto.localPosition());
        caixa->transform().setLocalRotation(ponto.localRotation());
        caixa->transform().setLocalScale(ponto.localScale());
    }

    // These still point into the box just destroyed. They are cleared first because box 0, or a
    // template without ComponenteSom, gives no new values.
    s.caixaDeSom = nullptr;
    s.ledsSomMeshRender = nullptr;
    s.LedSom_PointLight = nullptr;
    const ComponenteSom* componente = caixa->getComponent<ComponenteSom>();
    // Number 0 still creates an object, but counts as having no sound system: no mesh, no LEDs
    // and, further down, no textures.
    if (numSom != 0 && componente) {
        s.caixaDeSom = componente->skinnedMesh;
        s.ledsSomMeshRender = componente->meshRenderer;
        if (s.ledsSomMeshRender) s.ledsSomMeshRender->material(0).setColor(s.corLedSom);
        s.LedSom_PointLight = componente->pointLight;
    }

    VerificarLonaCaixaSom();

    const bool instalado = s.ledSomCarroInstalado;
    if (s.ledsSomMeshRender) s.ledsSomMeshRender->setEnabled(instalado);
    // An installed kit comes up switched on. The menu applies this at once, the own car sends it,
    // and on another player's car the call does nothing.
    LedSomCarro(instalado);
    if (s.caixaDeSom && s.LedSom_PointLight) {
        // Set directly as well, so the light already matches the kit on phones where LedSomCarro
        // did nothing, before the owner's LED call arrives.
        s.LedSom_PointLight->setEnabled(instalado);
        s.LedSom_PointLight->color = instalado ? s.corLedSom : Color::black();
    }

    if (numSom == 0) return;
    // On the own car these send the LED state and the textures after the box, so
    // every copy has the box before its textures arrive.
    for (const ParteSom& parte : kPartesSom) MudarTexturaSomCarro(s.*(parte.numero), parte.nomeMaterial);
    MudarTodasTexturaSomCarro(s.numTexturaCorCaixa, s.numTexturaCorCorneta, s.numTexturaCorTwister,
                              s.numTexturaAltoFalante);
}

// Box textures ------------------------------------------------------------------

void Carro::MudarTexturaSomCarro(std::int32_t numCor, const std::string& nomeMaterial) {
    // Outside the menu both arguments are ignored and all four flags go up, because the owner's
    // call brings all four numbers together.
    if (!modoMenu()) {
        // The owner's texture call is what these wait for.
        for (const ParteSom& parte : kPartesSom) sonsCarro.*(parte.pendente) = true;
        return;
    }
    for (const ParteSom& parte : kPartesSom) {
        // A name that matches no row raises no flag, so it adds nothing for the apply below to
        // load.
        if (nomeMaterial != parte.nomeMaterial) continue;
        if (saveController)
            saveController->SetTexturaSom(carro.idCarro, saveController->CoresSom.*(parte.codigo), numCor);
        sonsCarro.*(parte.numero) = numCor;
        sonsCarro.*(parte.pendente) = true;
    }
    MudarTexturaSomCarroAplicar();
}

void Carro::MudarTodasTexturaSomCarro(std::int32_t caixa, std::int32_t corneta, std::int32_t twister,
                                      std::int32_t altoFalante) {
    // Only the own car sends; the loads start when the call comes back and finds the pending flags
    // raised.
    if (!proprio()) return;
    sonsCarro.numTexturaCorCaixa = caixa;
    sonsCarro.numTexturaCorCorneta = corneta;
    sonsCarro.numTexturaCorTwister = twister;
    sonsCarro.numTexturaAltoFalante = altoFalante;
    replicacao::Enviar(netView.get(), chamadas::kMudarTexturaSomCarro, caixa, corneta, twister, altoFalante);
}

void Carro::MudarTexturaSomCarroAplicar() {
    const TexturasCaixaSom* texturas = scriptableObj.texturasCaixaSom.get();
    for (const ParteSom& parte : kPartesSom) {
        if (!(sonsCarro.*(parte.pendente))) continue;
        // Lowered before the number is checked, so a number outside the list is tried once and not
        // again on each later apply.
        sonsCarro.*(parte.pendente) = false;
        const std::int32_t numero = sonsCarro.*(parte.numero);
        // The speaker cone reads altoFalanteReference and the other three parts share
        // texturaReference, so the same number can mean different textures.
        const std::vector<std::string>* lista =
            texturas ? (parte.altoFalante ? &texturas->altoFalanteReference : &texturas->texturaReference) : nullptr;
        if (!lista || !IndiceValido(*lista, numero)) {
            IndiceForaDaLista(parte.slot, numero);
            continue;
        }
        const char* slot = parte.slot;
        // The callback looks the box up again when the texture arrives: a box swapped in meanwhile
        // receives it, and with no box it is dropped. The slot pointer stays valid because it
        // names a string literal.
        CarregarTextura((*lista)[static_cast<std::size_t>(numero)], parte.handle,
                        [slot](Carro& c, const engine::TexturePtr& textura) {
                            if (c.sonsCarro.caixaDeSom) c.sonsCarro.caixaDeSom->material(0).setTexture(slot, textura);
                        });
    }
}

// LED kit ---------------------------------------------------------------------------

void Carro::LedSomCarro(bool on) {
    if (modoMenu()) {
        sonsCarro.ledSomCarroLigado = on;
        LedSomCarroAplicar();
    } else if (isMine) {
        // ledSomCarroLigado is not changed here; the own car sets it in LedSomCarroNetwork, when
        // the call returns.
        replicacao::Enviar(netView.get(), chamadas::kLedSomCarro, on, sonsCarro.vectorCorLed,
                     sonsCarro.ledSomCarroInstalado);
    }
}

void Carro::LedSomCarroAplicar() {
    Sons& s = sonsCarro;
    // Being switched on is not enough: without a box there is nothing to light, and the code falls
    // through to the off path.
    if (s.ledSomCarroLigado && s.caixaDeSom) {
        if (s.ledsSomMeshRender) s.ledsSomMeshRender->material(0).setColor(s.corLedSom);
        if (s.LedSom_PointLight) {
            s.LedSom_PointLight->setEnabled(true);
            s.LedSom_PointLight->color = s.corLedSom;
        }
        return;
    }
    if (s.caixaDeSom) {
        // Off means painted black. The LED mesh stays visible; hiding it is left to
        // DesativarMeshRenderLedSom.
        if (s.ledsSomMeshRender) s.ledsSomMeshRender->material(0).setColor(Color::black());
        if (s.LedSom_PointLight) s.LedSom_PointLight->setEnabled(false);
    }
    // Switching the LEDs off also ends the colour cycle.
    s.rgbLedSom = false;
}

// Not buffered: a player who joins later sees the LEDs in their stored colour.
void Carro::LedRGBOnOff() {
    if (!proprio()) return;
    // The flip happens here once and its result is sent, so the receivers set a state instead of
    // flipping their own.
    sonsCarro.rgbLedSom = !sonsCarro.rgbLedSom;
    replicacao::Enviar(netView.get(), chamadas::kLedRGBOnOFF, sonsCarro.rgbLedSom);
}

// Both forms must change together: corLedSom is what this phone draws and vectorCorLed is what
// goes out to the others.
void Carro::ChangerColorLedsSom(Color cor) {
    sonsCarro.corLedSom = cor;
    sonsCarro.vectorCorLed = cor.rgb();
}

void Carro::AtivarMeshRenderLedSom() {
    if (sonsCarro.ledsSomMeshRender) sonsCarro.ledsSomMeshRender->setEnabled(true);
}

void Carro::DesativarMeshRenderLedSom() {
    if (sonsCarro.ledsSomMeshRender) sonsCarro.ledsSomMeshRender->setEnabled(false);
}

// The colour cycle: a triangle wave through the gradient, one way in `duracao`
// seconds and back in as many, touching the LED material every `interval` frames.
void Carro::update() {
    const Sons& s = sonsCarro;
    // The interval test guards the modulo below and the duration test guards the division, either
    // of which would fail on zero.
    if (!s.rgbLedSom || interval <= 0 || s.duracao <= 0) return;
    // With an interval of 5 the colour changes on frames 0, 5, 10 and so on.
    if (world().clock().frameCount() % interval != 0) return;
    const double t = world().clock().time() / s.duracao;
    // With duracao 4: at 2 s t is 0.5 and p 0.5, at 4 s p peaks at 1, at 6 s it is back to 0.5 and
    // at 8 s to 0. The sum stays in double until the end so a long session does not make the steps
    // coarse.
    const float p = static_cast<float>(1.0 - std::abs(std::fmod(t, 2.0) - 1.0));
    sonsCarro.corLedSom = s.gradientRGBledSom.evaluate(p);
    // vectorCorLed is left alone during the cycle, so an LED call sent meanwhile still carries the
    // chosen colour.
    if (s.ledsSomMeshRender) s.ledsSomMeshRender->material(0).setColor(sonsCarro.corLedSom);
}

// Music muffling --------------------------------------------------------------------

void Carro::AbafarSom() {
    // The car's own flag decides: one whose trunk does not muffle passes false, which leaves the
    // music clear.
    if (MixerControllerSOM* mixer = MixerControllerSOM::Instance()) mixer->Abafado(carro.portaMalaAbafaSom);
}

void Carro::DesabafarSom() {
    if (MixerControllerSOM* mixer = MixerControllerSOM::Instance()) mixer->Abafado(false);
}

// Engine note -------------------------------------------------------------------------

void Carro::MudarRonco(std::int32_t value) {
    if (modoMenu()) {
        ronco.roncoSelecionado = value;
        MudarRoncoAplicar();
    } else if (isMine) {
        ronco.roncoSelecionado = value;
        // Refreshed on each choice so that the call carries the turbo state currently in the
        // store.
        ronco.turbo = saveController && saveController->GetPecaBool(carro.idCarro, saveController->Peca.turbo);
        replicacao::Enviar(netView.get(), chamadas::kMudarRonco, ronco.roncoSelecionado, ronco.turbo);
    }
}

// Swaps the note as the sound box is swapped: the new object must exist before the old one is
// destroyed.
void Carro::MudarRoncoAplicar() {
    const Roncos* roncos = scriptableObj.roncosInstance.get();
    if (!roncos || !IndiceValido(roncos->nomeRoncos, ronco.roncoSelecionado)) {
        IndiceForaDaLista("engine note", ronco.roncoSelecionado);
        return;
    }
    const std::string& nome = roncos->nomeRoncos[static_cast<std::size_t>(ronco.roncoSelecionado)];
    engine::GameObject* nota = world().scenes().instantiate(kCaminhoRoncos + nome);
    if (!nota) return;  // no such template: the note that is there stays
    if (ronco.roncoObj) world().destroy(*ronco.roncoObj);
    ronco.roncoObj = nota;
    ColocarEm(*nota, ronco.roncos);

    // The turbo sound follows this phone's store, not the flag that came with the call.
    const bool turbo = saveController && saveController->GetPecaBool(carro.idCarro, saveController->Peca.turbo);
    // The turbo sound must be the template's first child, as it is found by position alone. A note
    // without children has no turbo sound to switch.
    if (nota->transform().childCount() > 0) nota->transform().child(0).gameObject().setActive(turbo);

    if (carro.carroDentroOficina) {
        // In the workshop the note follows the workshop's revolution slider.
        for (engine::RevolutionSource* fonte : nota->getComponents<engine::RevolutionSource>())
            fonte->setEnabled(fonte->kind() == engine::RevolutionSource::Kind::Slider);
        // Started last, once the sources that follow the slider are the only ones enabled.
        if (auto* controlador = carro.controladorVeiculo.get()) controlador->startEngine();
    }
}

}  // namespace game
