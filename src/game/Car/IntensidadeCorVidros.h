#pragma once
// The workshop's glass-strength slider: it sets the alpha of the car singleton's
// glass tint, applies it and stores it.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/UI.h"

namespace game {

class IntensidadeCorVidros : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    // The glass colour last stored.
    engine::Color cor;
    // The strength the slider shows; the paint panel's glass target takes its alpha from it.
    float valor = 0;

    // The one in the loaded scenes, cached; found again once the cached one is gone.
    static IntensidadeCorVidros* Instance();

    // Runs on every change of the slider.
    void MudarIntensidade(float value);

    void start() override;
};

}  // namespace game
