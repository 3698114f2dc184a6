#pragma once
// Puts a value on a slider for the player to see, without running what the slider
// is bound to: the bindings apply and store what they get, and showing a stored
// value is neither. A value outside the slider's range shows as the nearest end and
// stays as it is wherever it came from.

#include <utility>

#include "engine/UI.h"

namespace game {

inline void MostrarNoSlider(engine::Slider& slider, float value) {
    auto ligacoes = std::exchange(slider.onValueChanged, {});
    slider.setValue(value);
    slider.onValueChanged = std::move(ligacoes);
}

}  // namespace game
