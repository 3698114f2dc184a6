// Carro: wheel model, tyre size, rim size, tyre width and wheel offsets.

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Car/CarroReplicacao.h"
#include "game/Car/RodasController.h"
#include "game/Persistence/SaveController.h"

namespace game {

// In the menu the choice is applied at once; in a match the owner only stores and sends it. On
// another player's car nothing happens, since its wheels change through MudarRodaCarroNetwork.
void Carro::MudarRodaCarro(std::int32_t roda) {
    if (modoMenu()) {
        if (saveController) saveController->SetPeca(carro.idCarro, saveController->Peca.roda, roda);
        rodas.rodaSelecionada = roda;
        MudarRodaCarroAplicar();
    } else if (isMine) {
        rodas.rodaSelecionada = roda;
        if (saveController) saveController->SetPeca(carro.idCarro, saveController->Peca.roda, roda);
        // No apply follows because the target includes the sender: the own car changes its wheels
        // when this call comes back to it.
        replicacao::Enviar(netView.get(), chamadas::kMudarRodaCarro, rodas.rodaSelecionada,
                     rodas.qtdRodasCarro);
    }
}

// The change is complete only when the mesh arrives; until then the old wheels stay.
void Carro::MudarRodaCarroAplicar() {
    const RodasController* catalogo = RodasController::Instance();
    // The check must precede the cast below, where a negative number would turn into a huge index.
    if (!catalogo || !IndiceValido(catalogo->meshSkinsRodas.rodas, rodas.rodaSelecionada)) {
        IndiceForaDaLista("wheel model", rodas.rodaSelecionada);
        return;
    }
    // The load finishes through the callback, so work that needs the new mesh belongs in
    // RodaCarregada, not after this call.
    CarregarMalha(catalogo->meshSkinsRodas.rodas[static_cast<std::size_t>(rodas.rodaSelecionada)],
                  &Carro::OperationHandleRoda, [](Carro& c, const engine::MeshPtr& malha) { c.RodaCarregada(malha); });
}

void Carro::RodaCarregada(const engine::MeshPtr& malha) {
    for (const auto& roda : rodas.skineedMeshRendererRodas)
        if (roda) roda->sharedMesh = malha;
    // Rim, offsets and width are this phone's own for the model: no remote call carries them.
    if (SaveController* save = saveController.get()) {
        // These values are looked up by car id. Without a store the fields keep what they hold,
        // and the four applies below still run with that.
        const auto& peca = save->Peca;
        rodas.tamanhoAro = save->GetPecaFloat(carro.idCarro, peca.tamanhoAro);
        rodas.posRodaFrente = save->GetPecaFloat(carro.idCarro, peca.offSetRoda_Dianteira);
        rodas.posRodaTras = save->GetPecaFloat(carro.idCarro, peca.offSetRoda_Traseira);
        rodas.valorTala = save->GetPecaFloat(carro.idCarro, peca.talaRoda);
    }
    TamanhoAroAplicar();
    PosicaoRodaCarroFrenteAplicar();
    PosicaoRodaCarroTrasAplicar();
    TalaRodaAplicar();
    // The paint and the tyre size go onto the new wheels (the own car sends them again).
    MudarCorRoda();
    MudarTamanhoRoda(rodas.tamanhoPneu);
    world().log().info("CARREGADO MESH DA RODA COM SUCESSO");
}

// Does nothing on another player's car, whose size arrives through MudarTamanhoRodaNetwork.
void Carro::MudarTamanhoRoda(std::int32_t tamanho) {
    if (modoMenu()) {
        rodas.tamanhoPneu = tamanho;
        MudarTamanhoRodaAplicar();
        if (saveController) saveController->SetPeca(carro.idCarro, saveController->Peca.tamanhoRoda, tamanho);
    } else if (isMine) {
        rodas.tamanhoPneu = tamanho;
        if (saveController) saveController->SetPeca(carro.idCarro, saveController->Peca.tamanhoRoda, tamanho);
        // The new scale and radius take effect on the own car when this call returns to it.
        replicacao::Enviar(netView.get(), chamadas::kMudarTamanhoRoda, rodas.tamanhoPneu);
    }
}

// A size outside the table keeps the current scale and radius, and applies them again.
void Carro::MudarTamanhoRodaAplicar() {
    const std::int32_t n = rodas.tamanhoPneu;
    if (n >= 0 && static_cast<std::size_t>(n) < tamanhoRodas.tamPneu.size()) {
        // One index reads both tables, so tamPneu and tamCollPneu must stay the same length and in
        // the same order.
        rodas.tamanhoRoda = tamanhoRodas.tamPneu[static_cast<std::size_t>(n)];
        rodas.tamanhoRodaColl = tamanhoRodas.tamCollPneu[static_cast<std::size_t>(n)];
    }
    const float escala = rodas.tamanhoRoda;
    for (const Objeto* roda : {&rodas.FL, &rodas.FR, &rodas.RL, &rodas.RR})
        if (*roda) (*roda)->transform().setLocalScale({escala, escala, escala});
    // The vehicle controller keeps its own wheel radius. If only the scale changed, the drawn
    // wheel and the one it drives on would differ in size.
    if (auto* controlador = carro.controladorVeiculo.get())
        for (auto& roda : controlador->wheels) roda.radius = rodas.tamanhoRodaColl;
}

namespace {

// Cars without a wheel animator are skipped. The parameter names passed in must match those in the
// animator.
void SetFloat(const Ref<engine::Animator>& animator, const char* parametro, float value) {
    if (animator) animator->setFloat(parametro, value);
}

}  // namespace

// Like the width and offset setters below, this changes only the field and the animator; saving is
// left to the caller.
void Carro::TamanhoAro(float tamanho) {
    rodas.tamanhoAro = tamanho;
    TamanhoAroAplicar();
}

void Carro::TamanhoAroAplicar() { SetFloat(rodas.rodasAnimator, "aro", rodas.tamanhoAro); }

void Carro::TalaRoda(float value) {
    rodas.valorTala = value;
    TalaRodaAplicar();
}

void Carro::TalaRodaAplicar() { SetFloat(rodas.rodasAnimator, "tala", rodas.valorTala); }

void Carro::PosicaoRodaCarroFrente(float posRoda) {
    rodas.posRodaFrente = posRoda;
    PosicaoRodaCarroFrenteAplicar();
}

void Carro::PosicaoRodaCarroFrenteAplicar() { SetFloat(rodas.rodasAnimator, "fora_frente", rodas.posRodaFrente); }

void Carro::PosicaoRodaCarroTras(float posRoda) {
    rodas.posRodaTras = posRoda;
    PosicaoRodaCarroTrasAplicar();
}

void Carro::PosicaoRodaCarroTrasAplicar() { SetFloat(rodas.rodasAnimator, "fora_tras", rodas.posRodaTras); }

}  // namespace game
