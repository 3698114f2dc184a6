#include "game/Car/IntensidadeCorVidros.h"

#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Persistence/SaveController.h"

namespace game {

IntensidadeCorVidros* IntensidadeCorVidros::Instance() {
    engine::World& world = engine::World::current();
    engine::Ref<IntensidadeCorVidros>& cached = world.singleton<IntensidadeCorVidros>();
    if (!cached) cached = world.scenes().findObjectOfType<IntensidadeCorVidros>();
    return cached.get();
}

void IntensidadeCorVidros::start() {
    if (!slider) return;
    Carro* carro = Carro::Instance();
    SaveController* save = SaveController::Instance();
    if (carro && save) {
        // Showing the stored strength is not a change of it: this happens before listening.
        slider->setValue(save->GetAlfaVidro(carro->carro.idCarro));
        valor = slider->value();
    }
    engine::Ref<IntensidadeCorVidros> self(this);
    slider->onValueChanged.push_back([self](float value) {
        if (IntensidadeCorVidros* intensidade = self.get()) intensidade->MudarIntensidade(value);
    });
}

void IntensidadeCorVidros::MudarIntensidade(float value) {
    valor = value;
    Carro* carro = Carro::Instance();
    if (!carro) return;
    carro->carro.corVidro.a = valor;
    // The strength travels as its own argument; it must follow the slider too, or
    // every copy (the sender's included) would put the old strength back.
    carro->carro.alfaVidro = valor;
    carro->MudarCorVidro();
    cor = carro->carro.corVidro;
    if (SaveController* save = SaveController::Instance()) {
        save->SetCor(carro->carro.idCarro, save->CoresPeca.vidro, cor);
        save->SetAlfaVidro(carro->carro.idCarro, valor);
    }
}

}  // namespace game
