// Carro as the tow truck: the ramp button, the ramp call and the sequence every
// copy runs after it, which takes a car onto the bed and lets it go again.

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Car/CarroReplicacao.h"
#include "vehicle/VehicleController.h"

namespace game {

namespace {

// Times from the ramp call.
constexpr double kTempoPrancha = 0.5;
constexpr double kTempoCongelar = 2;
constexpr double kTempoFimRampa = 8.5;
constexpr float kMassaNoReboque = 0.01f;
// A car the call names may stand this far outside the bed's trigger: a copy shows
// the car and the truck each a little late.
constexpr float kFolgaReboque = 1;

void Camada(Carro& c, int camada) {
    for (const auto& colisor : c.carro.colisorCarro)
        if (colisor) colisor->gameObject().setLayer(camada);
}

}  // namespace

void Carro::UsarReboque() {
    if (!ehCaminhao()) return;
    caminhao.abrirReboque = !caminhao.abrirReboque;
    if (!proprio()) return;
    const std::int32_t value = caminhao.abrirReboque ? 1 : 0;
    replicacao::Enviar(netView.get(), chamadas::kSubirDescerReboque, value, caminhao.idNetworkViewCarro);
}

void Carro::SubirDescerReboqueNetwork(std::int32_t value, std::int32_t idNetworkViewCarro) {
    // On any other car the ramp's animator value would move its sunroof.
    if (!ehCaminhao()) {
        world().log().info("ramp call on car " + std::to_string(carro.idCarro) + ", which is no tow truck: ignored");
        return;
    }
    caminhao.idNetworkViewCarro = idNetworkViewCarro;
    // Whether the named car stands on the bed is seen when the ramp gets to it: a
    // phone that joins later has its cars' poses only after the call.
    if (idNetworkViewCarro != 0) carroNomeadoReboque_ = CarroDaView(idNetworkViewCarro);
    UsarReboqueReplicar(value);
}

void Carro::UsarReboqueReplicar(std::int32_t value) {
    if (value == 0 || value == 1) {
        caminhao.abrirReboque = value == 1;
        if (carro.animatorCarro) carro.animatorCarro->setBool("tetoSolar", caminhao.abrirReboque);
        engine::setActiveIfAny(caminhao.collCarroEmCimaReboque, caminhao.abrirReboque);
    } else {
        caminhao.abrirReboque = true;
    }
    invoke("DescerSubirPranchaReboque", kTempoPrancha, [this] { DescerSubirPranchaReboque(); });
}

bool Carro::NoReboque(const Carro& outro) const {
    if (&outro == this || outro.ehCaminhao()) return false;
    if (caminhao.tetoSolar && outro.transform().parent() == &caminhao.tetoSolar->transform()) return true;
    const engine::Collider* area = caminhao.areaReboque.get();
    if (!area) return false;
    const Vector3 p = area->transform().inverseTransformPoint(outro.transform().position()) - area->center;
    const Vector3 meio = area->size * 0.5f;
    return std::abs(p.x) <= meio.x + kFolgaReboque && std::abs(p.y) <= meio.y + kFolgaReboque &&
           std::abs(p.z) <= meio.z + kFolgaReboque;
}

void Carro::DescerSubirPranchaReboque() {
    if (carroNomeadoReboque_) {
        Carro* nomeado = carroNomeadoReboque_.get();
        carroNomeadoReboque_ = {};
        if (NoReboque(*nomeado)) {
            caminhao.carroEmCimaReboque = nomeado;
        } else {
            world().log().info("ramp call names car " + nomeado->gameObject().name() +
                               ", which is not on the bed: the bed keeps what it holds");
        }
    }
    if (Carro* carga = caminhao.carroEmCimaReboque.get()) {
        if (caminhao.abrirReboque) {
            invoke("AtivarCarroDescerReboque", kTempoFimRampa - kTempoPrancha, [this] { AtivarCarroDescerReboque(); });
        } else {
            engine::setActiveIfAny(carga->player.posPlayerMotoristaFora, false);
            if (caminhao.tetoSolar) carga->transform().setParent(&caminhao.tetoSolar->transform(), true);
            invoke("DesativarFisicaCarroNoReboque", kTempoCongelar - kTempoPrancha,
                   [this] { DesativarFisicaCarroNoReboque(); });
        }
    }
    invoke("CaminhaoIskinematic", kTempoFimRampa - kTempoPrancha, [this] { CaminhaoIskinematic(); });
}

void Carro::CaminhaoIskinematic() {
    if (auto* corpo = carro.rigidCarro.get()) corpo->isKinematic = caminhao.abrirReboque;
    if (caminhao.colisorPrancha)
        caminhao.colisorPrancha->setLayer(caminhao.abrirReboque ? kCamadaPranchaAberta : kCamadaCarro);
}

void Carro::DesativarFisicaCarroNoReboque() {
    Carro* carga = caminhao.carroEmCimaReboque.get();
    if (!carga) return;
    // The car's own phone keeps sending where it rides, so that a phone joining
    // later finds it on the bed; the copies stop following it.
    if (auto* sync = carga->netSyncVeiculo.get(); sync && sync->following()) sync->setEnabled(false);
    Camada(*carga, kCamadaNoReboque);
    if (auto* controlador = carga->carro.controladorVeiculo.get()) {
        // Frozen again while still carried, it keeps what it had before the first time.
        if (!carga->emCimaReboque) carga->podiaDirigirAntesReboque_ = controlador->canControl;
        controlador->canControl = false;
        controlador->setEnabled(false);
    }
    carga->emCimaReboque = true;
    if (auto* corpo = carga->carro.rigidCarro.get()) {
        corpo->interpolate = false;
        corpo->isKinematic = true;
        corpo->mass = kMassaNoReboque;
    }
}

bool Carro::PresoPeloReboque() const { return emCimaReboque || (ehCaminhao() && caminhao.abrirReboque); }

void Carro::SoltarCarroDoReboque() {
    if (!ehCaminhao()) return;
    cancelInvoke("DesativarFisicaCarroNoReboque");
    cancelInvoke("AtivarCarroDescerReboque");
    AtivarCarroDescerReboque();
}

void Carro::AtivarCarroDescerReboque() {
    Carro* carga = caminhao.carroEmCimaReboque.get();
    if (!carga) return;
    // A car let go before it was frozen keeps its controls as they are.
    const bool congelado = carga->emCimaReboque;
    if (auto* sync = carga->netSyncVeiculo.get()) sync->setEnabled(true);
    Camada(*carga, kCamadaCarro);
    // The driver's exit point shows only where it showed before: on the car's own phone.
    if (carga->isMine) engine::setActiveIfAny(carga->player.posPlayerMotoristaFora, true);
    carga->emCimaReboque = false;
    if (auto* corpo = carga->carro.rigidCarro.get()) {
        corpo->interpolate = true;
        corpo->isKinematic = false;
        corpo->mass = carga->carro.massRigid;
    }
    if (caminhao.tetoSolar && carga->transform().parent() == &caminhao.tetoSolar->transform())
        carga->transform().setParent(nullptr, true);
    if (auto* controlador = carga->carro.controladorVeiculo.get()) {
        controlador->setEnabled(true);
        if (congelado) controlador->canControl = carga->podiaDirigirAntesReboque_;
    }
    caminhao.carroEmCimaReboque = {};
}

}  // namespace game
