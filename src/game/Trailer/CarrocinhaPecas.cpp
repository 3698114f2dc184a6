// Carrocinha: the customisation — wheel model and paint, rim size, sound system,
// part textures and LED kit. Every pick is stored under the trailer's identifier;
// a pick the trailer does not have is refused, and one found in the store shows
// the default while the store keeps it as it is.

#include <cstddef>

#include "engine/World.h"
#include "game/Persistence/SaveController.h"
#include "game/Trailer/Carrocinha.h"

namespace game {

namespace {

// The first child of a wheel holder holds the models, one child each, and one more.
engine::Transform* Modelos(const engine::Ref<engine::GameObject>& lado) {
    // Null when the holder is unset or has no children, so callers test it before use.
    return lado && lado->transform().childCount() > 0 ? &lado->transform().child(0) : nullptr;
}

// Range test shared by the picks and texture numbers. The sign is tested on its own, so a negative
// number is refused before it is turned into an unsigned one.
bool Dentro(std::int32_t indice, std::size_t tamanho) {
    return indice >= 0 && static_cast<std::size_t>(indice) < tamanho;
}

// One row ties a painted part to its number in the trailer, its code in the store and its default
// there. Member pointers let the same loops serve the parts without a branch for each.
struct ParteCaixa {
    const char* nome;
    std::int32_t Carrocinha::*numero;
    int SaveController::CoresSomCodes::*codigo;
    int SaveController::*padrao;
    bool altoFalante;  // the cone has its own texture list
};

// The names do double duty: MudarTexturaSomCarretinha compares them with its argument, and the
// apply step finds a box's materials by them. A changed name must still match both.
const ParteCaixa kPartes[] = {
    {Carrocinha::kCorCaixa, &Carrocinha::numTexturaCorCaixa, &SaveController::CoresSomCodes::corCaixa,
     &SaveController::texturaCaixaPadrao, false},
    {Carrocinha::kCorCorneta, &Carrocinha::numTexturaCorCorneta, &SaveController::CoresSomCodes::corCorneta,
     &SaveController::texturaCornetaPadrao, false},
    {Carrocinha::kCorTwister, &Carrocinha::numTexturaCorTwister, &SaveController::CoresSomCodes::corTwister,
     &SaveController::texturaTwisterPadrao, false},
    {Carrocinha::kAltoFalante, &Carrocinha::numTexturaAltoFalante, &SaveController::CoresSomCodes::AltoFalante,
     &SaveController::texturaAltoFalantePadrao, true},
};

}  // namespace

// What is stored ---------------------------------------------------------------------------

bool Carrocinha::RodaConhecida(std::int32_t roda) const {
    // The model must exist on both holders, as the two wheels change together. The limit
    // qtdRodasCarretinha keeps the tyre from being picked: with 6 children it is 4, so 5 is
    // refused although a child has that index. That limit is taken from FL alone, hence the
    // separate test against FR.
    const engine::Transform* fl = Modelos(FL);
    const engine::Transform* fr = Modelos(FR);
    return fl && fr && roda <= qtdRodasCarretinha && Dentro(roda, fl->childCount()) && Dentro(roda, fr->childCount());
}

bool Carrocinha::SomConhecido(std::int32_t som) const {
    // Child 0 is a valid pick here; MudarSomCarretinhaAplicar treats it as having no sound system.
    return sons && Dentro(som, sons->transform().childCount());
}

const std::vector<engine::TexturePtr>& Carrocinha::Texturas(bool altoFalante) const {
    return altoFalante ? texturasAltoFalante : texturasSom;
}

// Only logs and hands the default back; the caller assigns it. Since the store is not touched, the
// same pick is tried again at the next start.
std::int32_t Carrocinha::Padrao(const std::string& peca, std::int32_t guardado, std::int32_t padrao) {
    world().log().info("Carrocinha: the stored " + peca + " " + std::to_string(guardado) +
                       " is not one of this trailer's: it shows " + std::to_string(padrao) +
                       " and stays stored as it is");
    return padrao;
}

// Start-up shows what the store holds and writes nothing back.
void Carrocinha::MostrarCustomizacao() {
    // The model comes before the paint because showing it fills skineedMeshRendererRodas, which
    // MudarCorRoda paints.
    if (!RodaConhecida(rodaSelecionada)) rodaSelecionada = Padrao("wheel model", rodaSelecionada, kRodaPadrao);
    MudarRodaCarretinhaAplicar();
    MudarCorRoda();
    // The rim size is read here and passed straight on; the trailer keeps no field for it. Without
    // a store it is 0.
    TamanhoAro(saveController
                   ? saveController->GetPecaCarretinhaFloat(idCarretinha, saveController->PecaCarretinha.tamanhoAro)
                   : 0);
    if (!SomConhecido(somSelecionado)) somSelecionado = Padrao("sound system", somSelecionado, kSomPadrao);
    // The texture numbers must be settled before the sound system is shown, because
    // MudarSomCarretinhaAplicar ends by putting them on the box.
    for (const ParteCaixa& parte : kPartes) {
        std::int32_t& numero = this->*(parte.numero);
        // The default comes from the store object, so without one the number stays as it is, and
        // the apply step tests it again.
        if (!Dentro(numero, Texturas(parte.altoFalante).size()) && saveController)
            numero = Padrao(std::string(parte.nome) + " texture", numero, saveController.get()->*(parte.padrao));
    }
    MudarSomCarretinhaAplicar();
}

// Wheels ----------------------------------------------------------------------------------

void Carrocinha::MudarRodaCarretinha(std::int32_t roda) {
    // The test comes before the store and the field are written, so a refused pick changes
    // neither.
    if (!RodaConhecida(roda)) {
        world().log().info("Carrocinha: wheel model " + std::to_string(roda) + " is not on the holders: refused");
        return;
    }
    // Without a store the pick is still shown, but nothing records it.
    if (saveController) saveController->SetPecaCarretinha(idCarretinha, saveController->PecaCarretinha.roda, roda);
    rodaSelecionada = roda;
    MudarRodaCarretinhaAplicar();
}

// Every model but the shown one is hidden; the holders' last child, the tyre, stays.
void Carrocinha::MudarRodaCarretinhaAplicar() {
    // The default may be missing as well, for instance with an empty holder. Passing this test
    // also means both Modelos calls below give a transform, so they are dereferenced without
    // another check.
    if (!RodaConhecida(rodaSelecionada)) return;
    engine::Transform* lados[] = {Modelos(FL), Modelos(FR)};
    for (std::size_t lado = 0; lado < 2; ++lado) {
        engine::Transform& modelos = *lados[lado];
        // Ends at the last model, so that the tyre is not hidden: with 6 children it switches off
        // 0 to 4 and leaves 5.
        for (std::int32_t i = 0; i <= qtdRodasCarretinha && Dentro(i, modelos.childCount()); ++i)
            modelos.child(static_cast<std::size_t>(i)).gameObject().setActive(false);
        engine::GameObject& mostrado = modelos.child(static_cast<std::size_t>(rodaSelecionada)).gameObject();
        mostrado.setActive(true);
        // MudarCorRoda paints through these references, so they must follow the model shown. A
        // model without a renderer leaves a null, which is skipped there.
        skineedMeshRendererRodas[lado] = mostrado.getComponent<engine::Renderer>();
    }
}

void Carrocinha::MudarCorRoda() {
    engine::Renderer* primeiro = skineedMeshRendererRodas[0].get();
    if (primeiro) {
        for (std::size_t i = 0; i < primeiro->materials.size(); ++i) {
            // The slot is looked up by name on the first wheel only, and the same index is then
            // used on both. The two wheels' models must therefore have their materials in the same
            // order.
            if (primeiro->materials[i].name() != kMaterialCorRoda) continue;
            for (const auto& renderer : skineedMeshRendererRodas) {
                if (!renderer) continue;
                engine::Material& m = renderer->material(i);
                m.setColor(corRoda);
                m.setFloat("_Glossiness", corRoda_Glossiness);
                m.setFloat("_Metallic", corRoda_Metallic);
            }
            // Only the first slot with that name is painted.
            break;
        }
    }
    // Kept in step with corRoda even when no wheel could be painted.
    vectorCorRoda = corRoda.rgb();
}

// Sets the animators' parameter but does not switch them on or off; that is left to
// AtivarAnimatorRodas and DesativarAnimatorRodas.
void Carrocinha::TamanhoAro(float tamanho) {
    if (flAnimator) flAnimator->setFloat(kAro, tamanho);
    if (frAnimator) frAnimator->setFloat(kAro, tamanho);
}

void Carrocinha::AtivarAnimatorRodas() {
    if (flAnimator) flAnimator->setEnabled(true);
    if (frAnimator) frAnimator->setEnabled(true);
}

void Carrocinha::DesativarAnimatorRodas() {
    if (flAnimator) flAnimator->setEnabled(false);
    if (frAnimator) frAnimator->setEnabled(false);
}

// Sound system ------------------------------------------------------------------------------

void Carrocinha::MudarSomCarretinha(std::int32_t numSom) {
    // Refused before the field or the store changes, so the current box stays in place.
    if (!SomConhecido(numSom)) {
        world().log().info("Carrocinha: sound system " + std::to_string(numSom) + " is not in the holder: refused");
        return;
    }
    somSelecionado = numSom;
    if (saveController) saveController->SetPecaCarretinha(idCarretinha, saveController->PecaCarretinha.som, numSom);
    MudarSomCarretinhaAplicar();
}

void Carrocinha::MudarSomCarretinhaAplicar() {
    // No sound system still keeps the first box's LED strip and light.
    const std::int32_t caixa = somSelecionado == 0 ? 1 : somSelecionado;
    // Both indices are tested before anything is hidden. A holder with a single child fails even
    // for pick 0, because child 1 is needed as well.
    if (!sons || !Dentro(somSelecionado, sons->transform().childCount()) ||
        !Dentro(caixa, sons->transform().childCount())) {
        world().log().info("Carrocinha: sound system " + std::to_string(somSelecionado) +
                           " is not in the holder: kept as it was");
        return;
    }
    engine::Transform& holder = sons->transform();
    // Hiding everything first means the earlier choice need not be known.
    for (engine::Transform* filho : holder.children()) filho->gameObject().setActive(false);
    holder.child(static_cast<std::size_t>(somSelecionado)).gameObject().setActive(true);

    const engine::Transform& box = holder.child(static_cast<std::size_t>(caixa));
    // The box's layout is fixed by position: child 0 carries the painted materials, child 1 is the
    // LED strip, and the strip's own first child is the light.
    caixaDeSomCarretinha = box.childCount() > 0 ? box.child(0).gameObject().getComponent<engine::Renderer>() : nullptr;
    // Cleared first, so that a box without a strip does not leave the LED methods working on the
    // previous box's parts.
    ledsSomMeshRender = nullptr;
    LedSom_PointLight = nullptr;
    if (box.childCount() > 1) {
        const engine::Transform& fita = box.child(1);
        ledsSomMeshRender = fita.gameObject().getComponent<engine::Renderer>();
        if (ledsSomMeshRender) ledsSomMeshRender->material(0).setColor(corLedSom);
        if (fita.childCount() > 0) LedSom_PointLight = fita.child(0).gameObject().getComponent<engine::Light>();
    }

    // Installed and lit are separate states: the first shows or hides the strip's mesh, the second
    // sets its colour and the light. Changing the box lights an installed kit even if it had been
    // switched off.
    if (ledSomCarretinhaInstalado) {
        AtivarMeshRenderLedSom();
        LedSomCarretinha(true);
    } else {
        DesativarMeshRenderLedSom();
        LedSomCarretinha(false);
        if (LedSom_PointLight) LedSom_PointLight->color = engine::Color::black();
    }

    // The new box takes the textures already chosen (and stored).
    MudarTexturaSomCarretinhaAplicar();
}

void Carrocinha::MudarTexturaSomCarretinha(std::int32_t numCor, const std::string& nomeMaterial) {
    // A name that is in no row stores nothing and only puts the current textures on again.
    for (const ParteCaixa& parte : kPartes) {
        if (nomeMaterial != parte.nome) continue;
        // The number is held against the part's own list, as the cone's list can differ in length
        // from the one the other parts share.
        if (!Dentro(numCor, Texturas(parte.altoFalante).size())) {
            world().log().info("Carrocinha: texture " + std::to_string(numCor) + " of " + parte.nome +
                               " is not in its list: refused");
            return;
        }
        if (saveController)
            saveController->SetTexturaSomCarretinha(idCarretinha, saveController->CoresSom.*(parte.codigo), numCor);
        // The field is set with or without a store, since the apply step reads only the field.
        this->*(parte.numero) = numCor;
    }
    MudarTexturaSomCarretinhaAplicar();
}

void Carrocinha::MudarTexturaSomCarretinhaAplicar() {
    if (!caixaDeSomCarretinha) return;
    // A material belongs to a part when its name is the part's name plus the suffix, such as
    // "CorCaixa (Instance)". Materials that match no row keep their texture.
    for (engine::Material& m : caixaDeSomCarretinha->materials) {
        for (const ParteCaixa& parte : kPartes) {
            if (m.name() != std::string(parte.nome) + " (Instance)") continue;
            const auto& lista = Texturas(parte.altoFalante);
            const std::int32_t numero = this->*(parte.numero);
            // Tested again here because without a store MostrarCustomizacao lets an out-of-range
            // number through. Only that part is skipped; the others still get theirs.
            if (!Dentro(numero, lista.size())) {
                world().log().info(std::string("Carrocinha: texture ") + std::to_string(numero) + " of " + parte.nome +
                                   " is not in its list: kept as it was");
                continue;
            }
            m.setMainTexture(lista[static_cast<std::size_t>(numero)]);
        }
    }
}

// LED kit ---------------------------------------------------------------------------------

void Carrocinha::LedSomCarretinha(bool on) {
    // Remembered so that LedRGBOnOff knows whether to light the kit again when the cycle stops.
    ledSomCarroLigado = on;
    if (on) {
        if (ledsSomMeshRender) ledsSomMeshRender->material(0).setColor(corLedSom);
        if (LedSom_PointLight) {
            LedSom_PointLight->color = corLedSom;
            LedSom_PointLight->setEnabled(true);
        }
        return;
    }
    // The strip goes black but its mesh stays as it was. corLedSom is not touched, so switching on
    // again brings the colour back.
    if (ledsSomMeshRender) ledsSomMeshRender->material(0).setColor(engine::Color::black());
    if (LedSom_PointLight) LedSom_PointLight->setEnabled(false);
    // With the flag left on, CiclarCor would colour the strip again on the next frame.
    rgbLedSom = false;
}

// Only records the colour. It shows once LedSomCarretinha(true) runs or the sound system is
// applied again.
void Carrocinha::ChangerColorLedsSom(engine::Color cor) {
    corLedSom = cor;
    vectorCorLed = cor.rgb();
}

// Acts on the strip's mesh alone; the light is switched by LedSomCarretinha.
void Carrocinha::AtivarMeshRenderLedSom() {
    if (ledsSomMeshRender) ledsSomMeshRender->setEnabled(true);
}

void Carrocinha::DesativarMeshRenderLedSom() {
    if (ledsSomMeshRender) ledsSomMeshRender->setEnabled(false);
}

// The cycled colours are never stored: switching the cycle off brings back the stored one.
void Carrocinha::LedRGBOnOff() {
    rgbLedSom = !rgbLedSom;
    // Switching on needs nothing more, as update calls CiclarCor each frame while the component is
    // enabled.
    if (rgbLedSom) return;
    // Without a store there is no colour to go back to, and the last one the cycle reached stays.
    if (saveController)
        ChangerColorLedsSom(saveController->GetCorCarretinha(idCarretinha, saveController->CoresPecaCarretinha.ledSom));
    // A kit that is switched off stays dark; the restored colour waits in corLedSom until it is
    // lit.
    if (ledSomCarroLigado) LedSomCarretinha(true);
}

}  // namespace game
