#pragma once
// The tow truck's bed trigger. On the truck owner's phone it records the view id of
// another player's car that comes onto the bed, for the next ramp call to name. On
// every phone it lets the carried car go when the truck goes (destroyed, or with its
// owner), so that the car is not taken away with it.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"

namespace game {

class Carro;

class IdentificarCarroNoReboque : public engine::Component, public net::NetworkListener {
public:
    engine::Ref<Carro> reboque;
    engine::Ref<net::NetworkView> netView;

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onDestroy() override;

    void onViewDestroying(net::NetworkView& view) override;

private:
    // Another player's car, not a truck, whose body that collider is; null otherwise.
    Carro* CarroDosOutros(const engine::Collider& other) const;
    bool DoDono() const { return netView && netView->isMine(); }

    net::NetworkClient* rede_ = nullptr;
};

}  // namespace game
