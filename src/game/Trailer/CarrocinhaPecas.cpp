// Carrocinha: the customisation — wheel model and paint, rim size, sound system,
// part textures and LED kit. Every pick is stored under the trailer's identifier.

#include <cstddef>

#include "engine/World.h"
#include "game/Persistence/SaveController.h"
#include "game/Trailer/Carrocinha.h"

namespace game {

namespace {

// The first child of a wheel holder holds the models, one child each, and one more.
engine::Transform* Modelos(const engine::Ref<engine::GameObject>& lado) {
    // Null stands for both an unset holder and one without children, so callers need a single
    // test.
    return lado && lado->transform().childCount() > 0 ? &lado->transform().child(0) : nullptr;
}

// The sign is tested before the cast to unsigned. With a size of 4, indices 0 to 3 pass, while -1
// and 4 are refused.
bool Dentro(std::int32_t indice, std::size_t tamanho) {
    return indice >= 0 && static_cast<std::size_t>(indice) < tamanho;
}

// Member pointers tie a material name to the trailer's field and to the store's code, so storing,
// reapplying and painting can loop over one table.
struct ParteCaixa {
    const char* nome;
    std::int32_t Carrocinha::*numero;
    int SaveController::CoresSomCodes::*codigo;
    bool altoFalante;  // the cone has its own texture list
};

const ParteCaixa kPartes[] = {
    {Carrocinha::kCorCaixa, &Carrocinha::numTexturaCorCaixa, &SaveController::CoresSomCodes::corCaixa, false},
    {Carrocinha::kCorCorneta, &Carrocinha::numTexturaCorCorneta, &SaveController::CoresSomCodes::corCorneta, false},
    {Carrocinha::kCorTwister, &Carrocinha::numTexturaCorTwister, &SaveController::CoresSomCodes::corTwister, false},
    {Carrocinha::kAltoFalante, &Carrocinha::numTexturaAltoFalante, &SaveController::CoresSomCodes::AltoFalante, true},
};

}  // namespace

// Wheels ----------------------------------------------------------------------------------

void Carrocinha::MudarRodaCarretinha(std::int32_t roda) {
    if (saveController) saveController->SetPecaCarretinha(idCarretinha, saveController->PecaCarretinha.roda, roda);
    rodaSelecionada = roda;
    MudarRodaCarretinhaAplicar();
}

// Both holders are checked before either is touched, so a pick that one side lacks cannot leave
// the trailer with two different wheels.
void Carrocinha::MudarRodaCarretinhaAplicar() {
    engine::Transform* lados[] = {Modelos(FL), Modelos(FR)};
    for (engine::Transform* modelos : lados)
        if (!modelos || !Dentro(rodaSelecionada, modelos->childCount()) || rodaSelecionada > qtdRodasCarretinha) {
            world().log().info("Carrocinha: wheel model " + std::to_string(rodaSelecionada) +
                               " is not on the holders: kept as it was");
            return;
        }
    for (std::size_t lado = 0; lado < 2; ++lado) {
        engine::Transform& modelos = *lados[lado];
        // The bound is inclusive: `qtdRodasCarretinha` is the highest model index. A value of 3
        // means models 0 to 3, so each holder needs at least four children.
        for (std::int32_t i = 0; i <= qtdRodasCarretinha; ++i)
            modelos.child(static_cast<std::size_t>(i)).gameObject().setActive(false);
        engine::GameObject& mostrado = modelos.child(static_cast<std::size_t>(rodaSelecionada)).gameObject();
        mostrado.setActive(true);
        // The shown model's renderer is kept for MudarCorRoda. No paint is applied here, so that
        // method has to run after a model change for the current colour to reach the new wheel.
        skineedMeshRendererRodas[lado] = mostrado.getComponent<engine::Renderer>();
    }
}

// The paint slot is looked up by name on the first side only, and its index is then used on both,
// so the two models must list their materials in the same order. Without a first renderer nothing
// is painted, but `vectorCorRoda` still follows `corRoda`.
void Carrocinha::MudarCorRoda() {
    engine::Renderer* primeiro = skineedMeshRendererRodas[0].get();
    if (primeiro) {
        for (std::size_t i = 0; i < primeiro->materials.size(); ++i) {
            if (primeiro->materials[i].name() != kMaterialCorRoda) continue;
            for (const auto& renderer : skineedMeshRendererRodas) {
                if (!renderer) continue;
                engine::Material& m = renderer->material(i);
                m.setColor(corRoda);
                m.setFloat("_Glossiness", corRoda_Glossiness);
                m.setFloat("_Metallic", corRoda_Metallic);
            }
            break;
        }
    }
    vectorCorRoda = corRoda.rgb();
}

// The size reaches the wheels only as the `aro` parameter of both animators. Unlike the wheel
// model, it is not stored here.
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
    somSelecionado = numSom;
    if (saveController) saveController->SetPecaCarretinha(idCarretinha, saveController->PecaCarretinha.som, numSom);
    MudarSomCarretinhaAplicar();
}

void Carrocinha::MudarSomCarretinhaAplicar() {
    // No sound system still keeps the first box's LED strip and light.
    const std::int32_t caixa = somSelecionado == 0 ? 1 : somSelecionado;
    // Both indices are checked because they differ for pick 0: it shows child 0 but takes its
    // parts from child 1, so a holder with a single child refuses it. Pick 2 uses child 2 for
    // both.
    if (!sons || !Dentro(somSelecionado, sons->transform().childCount()) ||
        !Dentro(caixa, sons->transform().childCount())) {
        world().log().info("Carrocinha: sound system " + std::to_string(somSelecionado) +
                           " is not in the holder: kept as it was");
        return;
    }
    engine::Transform& holder = sons->transform();
    for (engine::Transform* filho : holder.children()) filho->gameObject().setActive(false);
    holder.child(static_cast<std::size_t>(somSelecionado)).gameObject().setActive(true);

    // Child order matters in a box: child 0 carries the painted body, child 1 the LED strip, and
    // the strip's first child the light.
    const engine::Transform& box = holder.child(static_cast<std::size_t>(caixa));
    caixaDeSomCarretinha = box.childCount() > 0 ? box.child(0).gameObject().getComponent<engine::Renderer>() : nullptr;
    // Cleared first, so that a box without a strip does not leave the LED methods working on the
    // previous box's strip and light.
    ledsSomMeshRender = nullptr;
    LedSom_PointLight = nullptr;
    if (box.childCount() > 1) {
        const engine::Transform& fita = box.child(1);
        ledsSomMeshRender = fita.gameObject().getComponent<engine::Renderer>();
        if (ledsSomMeshRender) ledsSomMeshRender->material(0).setColor(corLedSom);
        if (fita.childCount() > 0) LedSom_PointLight = fita.child(0).gameObject().getComponent<engine::Light>();
    }

    // The new strip and light start in their own state, so the kit is applied again. An installed
    // kit comes back switched on; without one, the colour just given to the strip is replaced with
    // black and the RGB cycle stops.
    if (ledSomCarretinhaInstalado) {
        AtivarMeshRenderLedSom();
        LedSomCarretinha(true);
    } else {
        DesativarMeshRenderLedSom();
        LedSomCarretinha(false);
        if (LedSom_PointLight) LedSom_PointLight->color = engine::Color::black();
    }

    // The new box has its own materials, so all four parts are painted again, after
    // `caixaDeSomCarretinha` is set. These calls also store the numbers, so the four fields must
    // already hold the saved picks, or their defaults of 0 would overwrite them.
    for (const ParteCaixa& parte : kPartes) MudarTexturaSomCarretinha(this->*(parte.numero), parte.nome);
}

// A name outside the table stores and changes nothing, yet the current textures are still applied
// again.
void Carrocinha::MudarTexturaSomCarretinha(std::int32_t numCor, const std::string& nomeMaterial) {
    for (const ParteCaixa& parte : kPartes) {
        if (nomeMaterial != parte.nome) continue;
        if (saveController)
            saveController->SetTexturaSomCarretinha(idCarretinha, saveController->CoresSom.*(parte.codigo), numCor);
        this->*(parte.numero) = numCor;
    }
    MudarTexturaSomCarretinhaAplicar();
}

void Carrocinha::MudarTexturaSomCarretinhaAplicar() {
    if (!caixaDeSomCarretinha) return;
    for (engine::Material& m : caixaDeSomCarretinha->materials) {
        for (const ParteCaixa& parte : kPartes) {
            // The suffix is part of the material's name at run time: the part `CorCaixa` matches
            // only `CorCaixa (Instance)`.
            if (m.name() != std::string(parte.nome) + " (Instance)") continue;
            const auto& lista = parte.altoFalante ? texturasAltoFalante : texturasSom;
            const std::int32_t numero = this->*(parte.numero);
            // Number 0 is a real pick, the first texture of the list. A number outside the list
            // skips only this material, and the other parts are still painted.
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
    // The flag is set even when the box has no strip or light, and LedRGBOnOff reads it later.
    // Switching off also ends the RGB cycle, whereas switching on leaves it as it is.
    ledSomCarroLigado = on;
    if (on) {
        if (ledsSomMeshRender) ledsSomMeshRender->material(0).setColor(corLedSom);
        if (LedSom_PointLight) {
            LedSom_PointLight->color = corLedSom;
            LedSom_PointLight->setEnabled(true);
        }
        return;
    }
    if (ledsSomMeshRender) ledsSomMeshRender->material(0).setColor(engine::Color::black());
    if (LedSom_PointLight) LedSom_PointLight->setEnabled(false);
    rgbLedSom = false;
}

// Only the fields change here; the strip and the light take the new colour at the next
// LedSomCarretinha(true).
void Carrocinha::ChangerColorLedsSom(engine::Color cor) {
    corLedSom = cor;
    vectorCorLed = cor.rgb();
}

void Carrocinha::AtivarMeshRenderLedSom() {
    if (ledsSomMeshRender) ledsSomMeshRender->setEnabled(true);
}

void Carrocinha::DesativarMeshRenderLedSom() {
    if (ledsSomMeshRender) ledsSomMeshRender->setEnabled(false);
}

// The cycled colours are never stored: switching the cycle off brings back the stored one.
void Carrocinha::LedRGBOnOff() {
    rgbLedSom = !rgbLedSom;
    if (rgbLedSom) return;
    if (saveController)
        ChangerColorLedsSom(saveController->GetCorCarretinha(idCarretinha, saveController->CoresPecaCarretinha.ledSom));
    // Repainting goes through the switch-on path, so it is done only while the kit is lit;
    // otherwise ending the cycle would turn the LEDs on.
    if (ledSomCarroLigado) LedSomCarretinha(true);
}

}  // namespace game
