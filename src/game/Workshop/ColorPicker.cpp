/*
 * Holds one colour as both RGBA and HSV and pushes its changes to the car or trailer and to the
 * save store. Widget handlers, presets and hex text end in CurrentColor or AssignHsv, which update
 * both forms and call MudancaCor; that redraws the widgets, notifies listeners, then applies and
 * stores the colour for the flagged targets. Carregar reads the target's colour back, but it also
 * sets it through CurrentColor, so a loaded colour that differs from the current one takes the
 * same apply and store path.
 */
#include "game/Workshop/ColorPicker.h"

#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Car/IntensidadeCorVidros.h"
#include "game/Persistence/SaveController.h"
#include "game/Trailer/Carrocinha.h"
#include "game/Workshop/MostrarNoSlider.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSceneManager.h"

namespace game {

namespace {

// Alpha counts like the other channels, so a change of alpha alone is still a change. No root is
// taken because kMesmaCor is itself a squared distance.
float DistanciaQuadrada(engine::Color a, engine::Color b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

// Leaves the slider's handlers attached, unlike Mostrar; the picker's own handlers ignore the call
// while atualizandoWidgets_ is set.
void Preencher(const engine::Ref<engine::Slider>& slider, float value) {
    if (slider) slider->setValue(value);
}

// The sliders beside the picker store and apply what they get: opening shows the
// target's values on them and nothing more.
void Mostrar(const engine::Ref<engine::Slider>& slider, float value) {
    if (slider) MostrarNoSlider(*slider, value);
}

}  // namespace

// The colour -------------------------------------------------------------------------

void ColorPicker::CurrentColor(engine::Color cor) {
    // Returning here skips MudancaCor, so nothing is applied or stored. A difference of 0.000005
    // in one channel squares to 2.5e-11 and is dropped, while one step of 1/255 squares to about
    // 1.5e-5 and passes.
    if (DistanciaQuadrada(cor, CurrentColor()) < kMesmaCor) return;
    _red = cor.r;
    _green = cor.g;
    _blue = cor.b;
    _alpha = cor.a;
    const engine::Hsv hsv = engine::ToHsv(cor);
    _hue = hsv.h;
    _saturation = hsv.s;
    _brightness = hsv.v;
    MudancaCor();
}

void ColorPicker::AssignHsv(float hue, float saturation, float value) {
    const engine::Hsv hsv{hue, saturation, value};
    const engine::Color cor = engine::FromHsv(hsv, _alpha);
    // Compares HSV and not RGB: at saturation 0 a new hue gives the same grey, and an RGB test
    // would throw the hue away. Alpha is not part of HSV and stays as it was.
    if (hsv.h == _hue && hsv.s == _saturation && hsv.v == _brightness) return;
    _hue = hsv.h;
    _saturation = hsv.s;
    _brightness = hsv.v;
    _red = cor.r;
    _green = cor.g;
    _blue = cor.b;
    MudancaCor();
}

bool ColorPicker::AssignHex(const std::string& texto) {
    const auto cor = engine::ParseHex(texto, _alpha);
    if (!cor) {
        world().log().info("ColorPicker: not a colour: " + texto);
        // Puts the hex of the kept colour back in the field in place of the refused text.
        AtualizarWidgets();
        return false;
    }
    CurrentColor(*cor);
    return true;
}

void ColorPicker::AplicarPreset(std::size_t indice) {
    // The index is unsigned, so a negative number converted to it becomes huge and is ignored like
    // any other index past the end.
    if (indice < presets.size()) CurrentColor(presets[indice]);
}

// Widgets -----------------------------------------------------------------------------

void ColorPicker::awake() {
    // The handlers hold a Ref and test it on each call, because the widgets keep them
    // independently of the picker.
    engine::Ref<ColorPicker> self(this);
    auto canal = [self](float engine::Color::*campo) {
        return [self, campo](float value) {
            ColorPicker* p = self.get();
            if (!p || p->atualizandoWidgets_) return;
            // Starts from the current colour and replaces one channel: at (1, 0.5, 0, 1), moving
            // the red slider to 0.2 passes on (0.2, 0.5, 0, 1).
            engine::Color cor = p->CurrentColor();
            cor.*campo = value;
            p->CurrentColor(cor);
        };
    };
    if (sliderVermelho) sliderVermelho->onValueChanged.push_back(canal(&engine::Color::r));
    if (sliderVerde) sliderVerde->onValueChanged.push_back(canal(&engine::Color::g));
    if (sliderAzul) sliderAzul->onValueChanged.push_back(canal(&engine::Color::b));
    if (sliderAlfa) sliderAlfa->onValueChanged.push_back(canal(&engine::Color::a));
    if (sliderMatiz)
        sliderMatiz->onValueChanged.push_back([self](float hue) {
            ColorPicker* p = self.get();
            if (p && !p->atualizandoWidgets_) p->AssignHsv(hue, p->_saturation, p->_brightness);
        });
    if (caixaSaturacaoValor)
        caixaSaturacaoValor->onValueChanged.push_back([self](float s, float v) {
            ColorPicker* p = self.get();
            if (p && !p->atualizandoWidgets_) p->AssignHsv(p->_hue, s, v);
        });
    if (campoHex)
        campoHex->onEndEdit.push_back([self](const std::string& texto) {
            if (ColorPicker* p = self.get()) p->AssignHex(texto);
        });
}

void ColorPicker::AtualizarWidgets() {
    // Setting a slider can run its handlers. Without this flag a value the slider had clamped
    // would come back as a new colour and re-enter MudancaCor in the middle of the redraw.
    atualizandoWidgets_ = true;
    Preencher(sliderVermelho, _red);
    Preencher(sliderVerde, _green);
    Preencher(sliderAzul, _blue);
    Preencher(sliderAlfa, _alpha);
    Preencher(sliderMatiz, _hue);
    if (caixaSaturacaoValor) caixaSaturacaoValor->setValue(_saturation, _brightness);
    if (campoHex) campoHex->text = engine::ToHex(CurrentColor());
    atualizandoWidgets_ = false;
}

// Loading and the change path -----------------------------------------------------------

void ColorPicker::onEnable() {
    // Before start has run, the load is left to start; later showings reload here, since the
    // target's colour may have changed meanwhile.
    if (started()) Carregar();
}

void ColorPicker::start() {
    Carregar();
    // Needed even after the load: if the loaded colour equals the initial white (1, 1, 1, 1),
    // CurrentColor returns early and the widgets and listeners would hear nothing. This call also
    // applies and stores the colour.
    MudancaCor();
}

void ColorPicker::Carregar() {
    SaveController* s = SaveController::Instance();
    // Comes before the car check, so that a missing car does not stop the trailer's colour from
    // loading.
    CarregarCarretinha(s);
    Carro* c = carro ? Carro::Instance() : nullptr;
    if (!c) return;
    if (corCarro) {
        Mostrar(metalico, c->carro.corCarro_Metallic);
        Mostrar(brilho, c->carro.corCarro_Glossiness);
        CurrentColor(c->carro.corCarro);
    }
    if (corRoda) {
        Mostrar(metalico, c->rodas.corRoda_Metallic);
        Mostrar(brilho, c->rodas.corRoda_Glossiness);
        CurrentColor(c->rodas.corRoda);
    }
    if (corVidro) {
        // Must precede CurrentColor, which can reach AplicarCarro and read the strength from
        // IntensidadeCorVidros. If that still held 0.3 from another car and this car had 0.7
        // stored, the reverse order would store 0.3 here.
        if (s) MostrarAlfaVidro(s->GetAlfaVidro(c->carro.idCarro));
        CurrentColor(c->carro.corVidro);
    }
    if (corLedSom) CurrentColor(c->sonsCarro.corLedSom);
    if (corNeon) CurrentColor(c->neonCarro.corNeon);
    if (corFarolCarro) CurrentColor(c->sinalizadores.corFarolCarro);
    if (corDecalque) CurrentColor(c->texturaCarro.corDecalqueCarro);
}

// The glass takes its tint strength from the slider's component, which heard
// nothing: it learns the strength of the car shown here.
void ColorPicker::MostrarAlfaVidro(float alfa) {
    Mostrar(alfaVidro, alfa);
    IntensidadeCorVidros* intensidade = IntensidadeCorVidros::Instance();
    // Can be skipped before the component starts, because AplicarCarro then takes the strength
    // from the store.
    if (intensidade && intensidade->started()) intensidade->valor = alfa;
}

void ColorPicker::MudancaCor() {
    const engine::Color cor = CurrentColor();
    AtualizarWidgets();
    // Walks a copy of the list, so a listener may add or remove listeners during the call without
    // invalidating the loop.
    for (auto& ouvinte : std::vector(onValueChanged)) ouvinte(cor);
    for (auto& ouvinte : std::vector(onHSVChanged)) ouvinte(_hue, _saturation, _brightness);
    SaveController* s = SaveController::Instance();
    if (carro)
        if (Carro* c = Carro::Instance()) AplicarCarro(*c, s, cor);
    AplicarCarretinha(s, cor);
}

void ColorPicker::AplicarCarro(Carro& c, SaveController* s, engine::Color cor) {
    const int id = c.carro.idCarro;
    if (corCarro) {
        // The Mudar methods take no colour argument, so the car's fields are set before the call.
        // Without a store the car still changes and only the saving is skipped.
        c.carro.corCarro = cor;
        c.carro.vectorCorCarro = cor.rgb();
        c.MudarCorCarro();
        if (s) s->SetCor(id, s->CoresPeca.carro, cor);
    }
    if (corRoda) {
        c.rodas.corRoda = cor;
        c.rodas.vectorCorRoda = cor.rgb();
        c.MudarCorRoda();
        if (s) s->SetCor(id, s->CoresPeca.roda, cor);
    }
    if (corVidro) {
        // The glass keeps the tint strength of its own slider, not the picker's alpha.
        // Until that slider has started (the panel's first opening) the stored strength stands.
        engine::Color vidro = cor;
        IntensidadeCorVidros* intensidade = IntensidadeCorVidros::Instance();
        if (intensidade && intensidade->started())
            vidro.a = intensidade->valor;
        else
            vidro.a = s ? s->GetAlfaVidro(id) : c.carro.alfaVidro;
        // A pick of (0.2, 0.4, 0.6, 1) with strength 0.5 is kept as (0.2, 0.4, 0.6, 0.5). The same
        // alpha goes to alfaVidro so that the two fields agree.
        c.carro.corVidro = vidro;
        c.carro.alfaVidro = vidro.a;
        c.MudarCorVidro();
        if (s) s->SetCor(id, s->CoresPeca.vidro, vidro);
    }
    // Unlike the other targets, neon needs the store: unless it marks neon as fitted for this car,
    // the pick is neither applied nor saved.
    if (corNeon && s && s->GetPecaBool(id, s->Peca.neon)) {
        c.ChangerColorNeonCarro(cor);
        s->SetCor(id, s->CoresPeca.neon, cor);
        c.NeonCarro(true);
    }
    if (corLedSom) {
        c.ChangerColorLedsSom(cor);
        if (s) s->SetCor(id, s->CoresPeca.ledSom, cor);
        c.LedSomCarro(true);
    }
    if (corFarolCarro) {
        // The menu has no player vehicle: there the preview car's own lights take the colour.
        vehicle::VehicleController* veiculo = vehicle::VehicleSceneManager::of(world()).playerVehicle();
        if (!veiculo) veiculo = c.carro.controladorVeiculo.get();
        if (veiculo) veiculo->headlightColor = cor;
        // Recorded on the car and stored even when no vehicle was found to take the colour.
        c.sinalizadores.corFarolCarro = cor;
        if (s) s->SetCor(id, s->CoresPeca.farol, cor);
        c.sinalizadores.vectorCorFarol = cor.rgb();
    }
    if (corDecalque) {
        c.texturaCarro.corDecalqueCarro = cor;
        c.MudarCorDecalqueCarro();
        if (s) s->SetCor(id, s->CoresPeca.decalque, cor);
    }
}

// Without a trailer in the scene the picks are still stored, for the trailer to read.
void ColorPicker::CarregarCarretinha(SaveController* s) {
    const Carrocinha* t = Carrocinha::Instance();
    if (carretinha && corRodaCarretinha) {
        if (t) {
            Mostrar(metalico, t->corRoda_Metallic);
            Mostrar(brilho, t->corRoda_Glossiness);
            CurrentColor(t->corRoda);
        } else if (s) {
            // Only the colour is read here; the metallic and gloss sliders keep what they show.
            CurrentColor(s->GetCorCarretinha(idCarretinha, s->CoresPecaCarretinha.roda));
        }
    }
    if (carretinha && corLedSomCarretinha) {
        if (t)
            CurrentColor(t->corLedSom);
        else if (s)
            CurrentColor(s->GetCorCarretinha(idCarretinha, s->CoresPecaCarretinha.ledSom));
    }
}

void ColorPicker::AplicarCarretinha(SaveController* s, engine::Color cor) {
    Carrocinha* t = Carrocinha::Instance();
    // A trailer in the scene overrides the configured identifier: with idCarretinha 2 and a
    // trailer whose own is 5, the colour is stored under 5.
    const int id = t ? t->idCarretinha : idCarretinha;
    if (carretinha && corRodaCarretinha) {
        if (t) {
            t->corRoda = cor;
            t->MudarCorRoda();
        }
        if (s) s->SetCorCarretinha(id, s->CoresPecaCarretinha.roda, cor);
    }
    if (corLedSomCarretinha) {
        if (t) t->ChangerColorLedsSom(cor);
        if (s) s->SetCorCarretinha(id, s->CoresPecaCarretinha.ledSom, cor);
        // Picking an LED colour switches the trailer's LEDs on.
        if (t) t->LedSomCarretinha(true);
    }
}

}  // namespace game
