// Carro: the choices of wheel model, sound-system box and engine note.

#include "game/Car/Carro.h"
#include "game/Car/CarroWire.h"
#include "game/Persistence/SaveController.h"

namespace game {

using net::RpcTarget;

void Carro::MudarRodaCarro(std::int32_t roda) {
    // Only the menu and the car's owner get past this point, so another player's car is neither
    // changed nor saved.
    if (!modoMenu() && !isMine) return;
    rodas.rodaSelecionada = roda;
    if (saveController) saveController->SetPeca(carro.idCarro, saveController->Peca.roda, roda);
    // The menu stops at the stored choice; a call goes out only from the own car in a match.
    if (isMine && !modoMenu())
        netView->rpc(wire::kMudarRodaCarroNetwork, RpcTarget::AllBuffered, rodas.rodaSelecionada,
                     rodas.qtdRodasCarro);
}

void Carro::MudarSomPortaMala(std::int32_t numSom) {
    if (!modoMenu() && !isMine) return;
    sonsCarro.somSelecionado = numSom;
    if (saveController) saveController->SetPeca(carro.idCarro, saveController->Peca.somPortaMala, numSom);
    // The LED colour is sent as vectorCorLed, the three-channel form that the call carries.
    if (isMine && !modoMenu())
        netView->rpc(wire::kMudarSomPortaMalaNetwork, RpcTarget::AllBuffered, sonsCarro.somSelecionado,
                     sonsCarro.ledSomCarroInstalado, sonsCarro.vectorCorLed);
}

void Carro::MudarRonco(std::int32_t value) {
    if (modoMenu()) {
        ronco.roncoSelecionado = value;
    } else if (isMine) {
        ronco.roncoSelecionado = value;
        // The turbo flag is read from the store at the moment of the choice, and is false without
        // a store.
        ronco.turbo = saveController && saveController->GetPecaBool(carro.idCarro, saveController->Peca.turbo);
        netView->rpc(wire::kMudarRoncoNetwork, RpcTarget::AllBuffered, ronco.roncoSelecionado, ronco.turbo);
    }
}

// The music mixer is not in the scene yet: muffling has nothing to act on.
void Carro::AbafarSom() {}
void Carro::DesabafarSom() {}

}  // namespace game
