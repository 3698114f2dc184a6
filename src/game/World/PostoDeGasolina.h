#pragma once
// The gas station's pump panel: the player types an amount of money on the digit
// keys and watches it turn into litres in the own car's tank.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UI.h"

namespace vehicle {
class VehicleController;
}

namespace game {

class PostoDeGasolina : public engine::Component {
public:
    static constexpr const char* kLitros = " LT";
    static constexpr float kPrecoGasolina = 5;
    // Hundredths of money each pump step takes.
    static constexpr float kPassoCentavos = 10;
    static constexpr std::int32_t kMaximoDigitos = 3;
    // What the station's quick refill leaves in the followed car's tank.
    static constexpr float kLitrosAbastecer = 62;

    std::vector<engine::Ref<engine::Button>> botoes;
    engine::Ref<engine::Image> gasolinaUI;
    engine::Ref<engine::Text> dinheiro;
    engine::Ref<engine::Text> qtdLitro;
    std::string simboloDinheiro = "$B: ";
    std::string valorDinheiro, valorDinheiroAux;
    std::int32_t qtdDigito = 0;
    float valor = 0;
    bool abastecer = false;
    float precoGasolina = kPrecoGasolina;
    float capacidadeTotal = 0, capacidadeAtual = 0, pegaQtsLitros = 0;
    float qtdCombustivel = 0;
    float precoLitroCentavos = 500;
    float litroEmML = 20;
    float valorPagarCentavos = 0;
    float result = 0;
    float resultado = 0;
    std::int32_t interval = 2;

    // A digit key, 0 to 9.
    void Botoes(std::int32_t value);
    void Comprar();
    void Sair();
    void Corrigir();
    void Abastecer();

    void onEnable() override;
    void start() override;
    void update() override;

private:
    void LerTanque();
    void Bombear(vehicle::VehicleController& tanque);
    void AtualizarMedidor();
    std::string Fixo(float v) const;
};

// Sets the tank of the car the vehicle camera follows to the quick refill's litres.
void AbastecerCarroSeguido(engine::World& mundo);

}  // namespace game
