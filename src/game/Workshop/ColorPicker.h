#pragma once
// The paint panel: a colour picker bound to one paint target of the car (or the
// trailer). It loads the target's colour each time it is shown, its metallic, gloss
// and glass-strength sliders showing the target's values without storing them, and
// every change of its colour, from a widget, a preset or code, is applied to the car
// singleton and stored under the car's identifier and current skin.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/AreaSlider.h"
#include "engine/ColorModel.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/UI.h"

namespace game {

class Carro;
class SaveController;

class ColorPicker : public engine::Component {
public:
    // Colours closer than this (squared RGBA distance) are the same colour.
    static constexpr float kMesmaCor = 1e-10f;

    // Targets: one flag is set in the scene, with `carro` for the car's and
    // `carretinha` for the trailer wheels.
    bool carro = false;
    bool corCarro = false, corRoda = false, corVidro = false, corNeon = false, corLedSom = false,
         corFarolCarro = false, corDecalque = false;
    bool carretinha = false;
    bool corRodaCarretinha = false, corLedSomCarretinha = false;
    // The trailer whose colours the trailer targets store while no trailer is in the scene.
    std::int32_t idCarretinha = 0;

    engine::Ref<engine::Slider> metalico, brilho, alfaVidro;

    // The picker's widgets; set before the panel first shows, when the picker starts listening.
    engine::Ref<engine::AreaSlider> caixaSaturacaoValor;
    engine::Ref<engine::Slider> sliderMatiz, sliderVermelho, sliderVerde, sliderAzul, sliderAlfa;
    engine::Ref<engine::InputField> campoHex;
    std::vector<engine::Color> presets;

    float _red = 1, _green = 1, _blue = 1, _alpha = 1;
    float _hue = 0, _saturation = 0, _brightness = 1;

    std::vector<std::function<void(engine::Color)>> onValueChanged;
    std::vector<std::function<void(float, float, float)>> onHSVChanged;

    engine::Color CurrentColor() const { return {_red, _green, _blue, _alpha}; }
    // Takes the colour unless it is the current one, then runs the change path.
    void CurrentColor(engine::Color cor);
    // From the saturation/value box and the hue slider: the hue of a grey is kept.
    void AssignHsv(float hue, float saturation, float value);
    // The hex field's text; refused, with the colour kept, unless it is a colour.
    bool AssignHex(const std::string& texto);
    void AplicarPreset(std::size_t indice);

    void awake() override;
    void onEnable() override;
    void start() override;

private:
    void Carregar();
    void MostrarAlfaVidro(float alfa);
    void MudancaCor();
    void AplicarCarro(Carro& c, SaveController* s, engine::Color cor);
    void CarregarCarretinha(SaveController* s);
    void AplicarCarretinha(SaveController* s, engine::Color cor);
    // Shows the current colour on the widgets without taking it back from them.
    void AtualizarWidgets();

    bool atualizandoWidgets_ = false;
};

}  // namespace game
