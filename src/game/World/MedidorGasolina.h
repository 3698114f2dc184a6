#pragma once
// The fuel gauge rule shared by the HUD and the pump panel: the fill is the
// tank's share, red at 30 % or less, green above.

#include "engine/Math.h"
#include "engine/UI.h"

namespace game {

inline constexpr float kReservaGasolina = 0.3f;
inline constexpr engine::Color kCorReserva{1, 0, 0, 1};
inline constexpr engine::Color kCorCheio{0, 1, 0, 1};

// Content over capacity; a tank without capacity reads as empty.
inline float FracaoTanque(float conteudo, float capacidade) { return capacidade > 0 ? conteudo / capacidade : 0; }

// Draws the share on the gauge (when there is one) and returns it.
inline float PreencherMedidor(engine::Image* medidor, float conteudo, float capacidade) {
    const float fracao = FracaoTanque(conteudo, capacidade);
    if (medidor) {
        medidor->fillAmount = fracao;
        medidor->color = fracao <= kReservaGasolina ? kCorReserva : kCorCheio;
    }
    return fracao;
}

}  // namespace game
