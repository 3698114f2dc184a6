#pragma once
// Puts the car's adjustment sliders (suspension, camber, rim size, wheel offsets,
// tyre width) at the values stored for the car singleton and its current skin when
// a panel opens; values never stored read as the store's defaults. Each group is
// refreshed only when its flag is set in the scene. Showing stores nothing and
// changes nothing on the car: a stored value outside a slider's range stays stored
// (and on the car) as it is, the slider showing the nearest value it can.

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UI.h"

namespace game {

class Carro;
class SaveController;

using SliderAjuste = engine::Ref<engine::Slider>;

// The two suspension sliders and the air-suspension sound that their moves play.
struct SlidesSuspensao {
    engine::Ref<engine::AudioSource> audioSourceSuspensaoAr;
    SliderAjuste suspFrente, suspTras;

    // Shows the car's stored distances on both sliders with the sound off, then
    // switches the sound on again.
    void Atualizar(const Carro& carro, SaveController& save) const;
};

struct SlidesCambagem {
    SliderAjuste cambagemFrente, cambagemTras;
};

struct SlideTamanhoAro {
    SliderAjuste tamanhoAroCarro;
};

struct SlidesPosRoda {
    SliderAjuste rodaFrente, rodaTras;
};

struct SlideTalaRoda {
    SliderAjuste talaRoda;
};

class AtualizarSlidesCarro : public engine::Component {
public:
    bool suspencao_bool = false;
    SlidesSuspensao suspencao;
    bool cambagem_bool = false;
    SlidesCambagem cambagem;
    bool tamanhoAroCarro_bool = false;
    SlideTamanhoAro tamanhoAroCarro;
    // Refreshes the wheel offsets and the tyre width together.
    bool posRoda = false;
    SlidesPosRoda posRodaCarro;
    SlideTalaRoda talaRoda;

    // Bound to the opening of the adjustment panels.
    void AtualizarSlides();
};

}  // namespace game
