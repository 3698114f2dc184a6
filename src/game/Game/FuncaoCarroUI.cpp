#include "game/Game/FuncaoCarroUI.h"

#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Persistence/SaveController.h"

namespace game {

namespace {

void Interagivel(const engine::Ref<engine::Button>& botao, bool interagivel) {
    if (botao) botao->interactable = interagivel;
}

}  // namespace

FuncaoCarroUI* FuncaoCarroUI::instance() {
    engine::World& world = engine::World::current();
    engine::Ref<FuncaoCarroUI>& cached = world.singleton<FuncaoCarroUI>();
    if (!cached) cached = world.scenes().findObjectOfType<FuncaoCarroUI>();
    return cached.get();
}

void FuncaoCarroUI::AtivarOpDisponiveis() {
    const Carro* carro = Carro::Instance();
    if (!carro) {
        world().log().info("FuncaoCarroUI: no own car to offer functions for");
        return;
    }
    const bool caminhao = carro->ehCaminhao();
    const ExtraCarro& extra = carro->extraCarro;
    // The tow truck's bed leaves it no trunk to open.
    Interagivel(bntAbrirPortaMala, !caminhao);
    // The tow truck's cab has no sunroof, whatever its data says.
    engine::setActiveIfAny(bntTetoSolar, extra.temTetoSolar && !caminhao);
    engine::setActiveIfAny(bntLona, extra.temLona);
    engine::setActiveIfAny(bntCapota, extra.temCapota);
    engine::setActiveIfAny(bntAerofolio, extra.temAerofolio);
    Interagivel(bntLigarLed, carro->sonsCarro.ledSomCarroInstalado);
    Interagivel(bntLigarRGB, carro->sonsCarro.ledSomCarroInstalado);
    Interagivel(bntLigarNeon, carro->neonCarro.neonCarroInstalado);
    // A three-door car's extra door is the fourth one.
    const std::int32_t portas = carro->portas.qtdPortas;
    engine::setActiveIfAny(porta3, portas == kQuatroPortas);
    engine::setActiveIfAny(porta4, portas == kTresPortas || portas == kQuatroPortas);
    const bool vidrosTras = carro->portas.qtdVidros == kQuatroVidros;
    engine::setActiveIfAny(vidro3, vidrosTras);
    engine::setActiveIfAny(vidro4, vidrosTras);
    // The skin that makes the car a police car or an ambulance brings the beacon.
    engine::setActiveIfAny(bntSirene, carro->carroSkin.policiaAtiva || carro->carroSkin.ambulanciaAtiva);
}

void FuncaoCarroUI::AtualizarSlideSuspensao() {
    const Carro* carro = Carro::Instance();
    SaveController* save = SaveController::Instance();
    if (!carro || !save) {
        world().log().info("FuncaoCarroUI: no own car or save store for the suspension sliders");
        return;
    }
    suspencao.Atualizar(*carro, *save);
}

}  // namespace game
