#include "game/Trailer/IdentificarCarroNoReboque.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Tags.h"

namespace game {

void IdentificarCarroNoReboque::awake() {
    if (!reboque) reboque = gameObject().getComponentInParent<Carro>();
    if (!netView) netView = gameObject().getComponentInParent<net::NetworkView>();
    rede_ = world().service<net::NetworkClient>();
    if (rede_) rede_->addListener(*this);
}

void IdentificarCarroNoReboque::onDestroy() {
    if (rede_) rede_->removeListener(*this);
    rede_ = nullptr;
}

Carro* IdentificarCarroNoReboque::CarroDosOutros(const engine::Collider& other) const {
    if (!other.gameObject().compareTag(tags::kColisorCarroOther)) return nullptr;
    // The nearest car above the collider: a carried car's root is the truck.
    Carro* carro = other.gameObject().getComponentInParent<Carro>();
    return carro && !carro->ehCaminhao() ? carro : nullptr;
}

void IdentificarCarroNoReboque::onTriggerEnter(engine::Collider& other) {
    Carro* truck = reboque.get();
    if (!truck || !DoDono()) return;
    Carro* carro = CarroDosOutros(other);
    if (!carro || !carro->netView) return;
    // A second car while one is held: the next call names none, and the held one stays held.
    truck->caminhao.idNetworkViewCarro = truck->caminhao.carroEmCimaReboque ? 0 : carro->netView->viewId();
}

void IdentificarCarroNoReboque::onTriggerExit(engine::Collider& other) {
    Carro* truck = reboque.get();
    if (!truck || !DoDono()) return;
    Carro* carro = CarroDosOutros(other);
    if (!carro) return;
    // Only the car that leaves is forgotten: another car passing over the bed must not
    // take the held car from it, which would then stay frozen on this phone.
    Caminhao& c = truck->caminhao;
    if (c.carroEmCimaReboque == carro && !carro->emCimaReboque) c.carroEmCimaReboque = {};
    if (carro->netView && c.idNetworkViewCarro == carro->netView->viewId()) c.idNetworkViewCarro = 0;
}

void IdentificarCarroNoReboque::onViewDestroying(net::NetworkView& view) {
    if (Carro* truck = reboque.get(); truck && &view == netView.get()) truck->SoltarCarroDoReboque();
}

}  // namespace game
