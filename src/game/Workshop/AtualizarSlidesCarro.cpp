/*
 * Copies stored part values from the save store onto the workshop sliders, looked up by the
 * current car's identifier. AtualizarSlides picks the groups by their scene flags, and each slider
 * goes through Colocar, which skips an unassigned one.
 */
#include "game/Workshop/AtualizarSlidesCarro.h"

#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Persistence/SaveController.h"
#include "game/Workshop/MostrarNoSlider.h"

namespace game {

namespace {

// The slider's handler would store what it shows, clamped to its range, and move the car.
void Colocar(const SliderAjuste& slider, SaveController& save, const Carro& carro, int peca) {
    if (slider) MostrarNoSlider(*slider, save.GetPecaFloat(carro.carro.idCarro, peca));
}

}  // namespace

void SlidesSuspensao::Atualizar(const Carro& carro, SaveController& save) const {
    // The source ends up enabled whatever its state was before the call.
    if (audioSourceSuspensaoAr) audioSourceSuspensaoAr->setEnabled(false);
    Colocar(suspFrente, save, carro, save.Peca.suspensaoFrente);
    Colocar(suspTras, save, carro, save.Peca.suspensaoTras);
    if (audioSourceSuspensaoAr) audioSourceSuspensaoAr->setEnabled(true);
}

void AtualizarSlidesCarro::AtualizarSlides() {
    const Carro* carro = Carro::Instance();
    SaveController* save = SaveController::Instance();
    // The car supplies the identifier, and the store supplies both the part codes and the values,
    // so neither is of use alone. When one is absent the sliders keep what they show.
    if (!carro || !save) {
        world().log().info("AtualizarSlidesCarro: no car or save store to read the sliders from");
        return;
    }
    const SaveController::PecaCodes& peca = save->Peca;
    if (suspencao_bool) suspencao.Atualizar(*carro, *save);
    if (cambagem_bool) {
        Colocar(cambagem.cambagemFrente, *save, *carro, peca.cambagemFrente);
        Colocar(cambagem.cambagemTras, *save, *carro, peca.cambagemTras);
    }
    if (tamanhoAroCarro_bool) Colocar(tamanhoAroCarro.tamanhoAroCarro, *save, *carro, peca.tamanhoAro);
    if (posRoda) {
        Colocar(posRodaCarro.rodaFrente, *save, *carro, peca.offSetRoda_Dianteira);
        Colocar(posRodaCarro.rodaTras, *save, *carro, peca.offSetRoda_Traseira);
        Colocar(talaRoda.talaRoda, *save, *carro, peca.talaRoda);
    }
}

}  // namespace game
