/*
 * Turns typed money into fuel. Botoes builds the amount and derives litres and hundredths of money
 * from it, Comprar starts the pump, and update calls Bombear in small steps until the money or the
 * room in the tank runs out. The panel's fields are shared by all these steps, and Corrigir resets
 * the purchase whenever the panel is enabled.
 */
#include "game/World/PostoDeGasolina.h"

#include <algorithm>

#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/World/MedidorGasolina.h"
#include "platform/NumberFormat.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleController.h"

namespace game {

namespace {

// Null unless the own car exists and isMine is set, so the pump never fills another player's car.
vehicle::VehicleController* TanqueProprio() {
    Carro* proprio = Carro::Instance();
    return proprio && proprio->isMine ? proprio->carro.controladorVeiculo.get() : nullptr;
}

void Escrever(const engine::Ref<engine::Text>& texto, std::string valor) {
    if (texto) texto->text = std::move(valor);
}

}  // namespace

void AbastecerCarroSeguido(engine::World& mundo) {
    const auto* camera = mundo.scenes().findObjectOfType<vehicle::VehicleCamera>();
    engine::GameObject* seguido = camera ? camera->target.get() : nullptr;
    auto* tanque = seguido ? seguido->getComponent<vehicle::VehicleController>() : nullptr;
    if (!tanque) return;
    // A small tank is filled, not overfilled.
    tanque->fuelInput = std::min(PostoDeGasolina::kLitrosAbastecer, tanque->fuelTankCapacity);
}

void PostoDeGasolina::start() { LerTanque(); }

void PostoDeGasolina::onEnable() {
    LerTanque();
    Corrigir();
}

// Without a tank only the price is refreshed; the capacities and the gauge keep their last values.
void PostoDeGasolina::LerTanque() {
    precoGasolina = kPrecoGasolina;
    const vehicle::VehicleController* tanque = TanqueProprio();
    if (!tanque) return;
    capacidadeTotal = tanque->fuelTankCapacity;
    capacidadeAtual = tanque->fuelInput;
    pegaQtsLitros = std::max(0.0f, capacidadeTotal - capacidadeAtual);
    AtualizarMedidor();
}

void PostoDeGasolina::AtualizarMedidor() {
    resultado = PreencherMedidor(gasolinaUI.get(), capacidadeAtual, capacidadeTotal);
}

std::string PostoDeGasolina::Fixo(float v) const { return platform::NumberFormat::of(world()).fixed(v, 2); }

void PostoDeGasolina::Botoes(std::int32_t value) {
    if (value < 0 || value > 9) {
        world().log().info("PostoDeGasolina: no digit key " + std::to_string(value));
        return;
    }
    // The count rises even for a refused key, and only Corrigir or the end of pumping resets it.
    // Three digits cap the amount at 999, well within stoi's range.
    if (++qtdDigito > kMaximoDigitos) return;
    valorDinheiro += std::to_string(value);
    valorDinheiroAux = valorDinheiro;
    Escrever(dinheiro, simboloDinheiro + valorDinheiro);
    valor = static_cast<float>(std::stoi(valorDinheiro));
    // At a price of 5, typing 50 shows 10 litres.
    result = valor / precoGasolina;
    Escrever(qtdLitro, Fixo(result) + kLitros);
    precoLitroCentavos = precoGasolina * 100;
    // 20 ml for each 0.10 of money at a price of 5.
    litroEmML = 1000 / (precoGasolina * 100) * 10;
    valorPagarCentavos = valor * 100;
}

void PostoDeGasolina::Comprar() {
    // An amount of 0, typed or left after a reset, does not start the pump.
    if (valor != 0) abastecer = true;
}

// Only pauses: the unpaid rest and valor stay, so Comprar can resume until Corrigir clears them.
void PostoDeGasolina::Sair() { abastecer = false; }

void PostoDeGasolina::Corrigir() {
    abastecer = false;
    valorDinheiro.clear();
    valorDinheiroAux.clear();
    qtdDigito = 0;
    valor = 0;
    result = 0;
    valorPagarCentavos = 0;
    qtdCombustivel = 0;
    Escrever(dinheiro, simboloDinheiro);
    Escrever(qtdLitro, "");
}

void PostoDeGasolina::Abastecer() { AbastecerCarroSeguido(world()); }

void PostoDeGasolina::update() {
    // The interval is tested before the modulo, which would otherwise divide by zero.
    if (!abastecer || interval <= 0 || world().clock().frameCount() % interval != 0) return;
    vehicle::VehicleController* tanque = TanqueProprio();
    if (!tanque) {
        abastecer = false;
        return;
    }
    Bombear(*tanque);
}

// One step trades 10 hundredths of money for litroEmML. For 50 at a price of 5, that is 5000 / 10
// = 500 steps of 20 ml, or 10 litres.
void PostoDeGasolina::Bombear(vehicle::VehicleController& tanque) {
    valorPagarCentavos -= kPassoCentavos;
    Escrever(dinheiro, simboloDinheiro + Fixo(valorPagarCentavos / 100));
    qtdCombustivel += litroEmML;
    Escrever(qtdLitro, Fixo(qtdCombustivel / 1000) + kLitros);
    // The last step tops the tank up to its capacity, never beyond.
    tanque.fuelInput = std::min(tanque.fuelTankCapacity, tanque.fuelInput + litroEmML / 1000);
    capacidadeAtual = tanque.fuelInput;
    capacidadeTotal = tanque.fuelTankCapacity;
    AtualizarMedidor();
    // Pumping goes on only while both money and room remain. Ending clears valor, so Comprar does
    // nothing until new digits are typed.
    if (valorPagarCentavos > 0 && tanque.fuelTankCapacity > tanque.fuelInput) return;
    abastecer = false;
    valorDinheiro.clear();
    valorDinheiroAux.clear();
    qtdDigito = 0;
    valor = 0;
    qtdCombustivel = 0;
    valorPagarCentavos = 0;
    LerTanque();
}

}  // namespace game
