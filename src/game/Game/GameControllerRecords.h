/*
 * Groups the references and flags that the game screen's methods share, so that related scene
 * objects travel together. The records have no behaviour of their own. Their references may be
 * empty when a scene lacks the object, so code that uses them checks first or goes through a
 * helper that does.
 */
#pragma once
// The in-game screen's state as plain records: its buttons, sliders, cameras and
// the seat points of the car being entered.

#include <cstdint>

#include "engine/Animator.h"
#include "engine/CharacterController.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/UI.h"
#include "game/Character/MirtaCharacter.h"

namespace game {

// A forward declaration is enough for the reference in Carona and keeps the car's header out of
// every file that includes this one.
class Carro;

using ObjetoHud = engine::Ref<engine::GameObject>;
using BotaoHud = engine::Ref<engine::Button>;
using SliderHud = engine::Ref<engine::Slider>;

struct SlideVidroCarro {
    SliderHud VidroSliderFL, VidroSliderFR, VidroSliderRL, VidroSliderRR;
};

// One emote box and one exclusive-emote button per character id 0 to 6.
struct EmotesPlayer {
    std::int32_t indexPlayer = 0;
    // Listed in id order, 0 to 6, as are the buttons below. AbrirCaixaEmote builds its tables in
    // the same order, so a new character has to be added in both places.
    ObjetoHud emoteLeo, emoteLeticia, emoteEnzo, emotePatricia, emoteWilson, emoteSarah, emoteCleiton;
    BotaoHud emoteExLeo, emoteExLeticia, emoteExEnzo, emoteExPatricia, emoteExWilson, emoteExSarah, emoteExCleiton;
};

struct BntsCarro {
    BotaoHud bntLona, bntTetoSolar, bntCapota, bntAerofolio;
};

struct SlidesCarro {
    ObjetoHud slidesSuspensao;
    ObjetoHud slideFovCam;
    bool abrirSlidePortaMala = false;
    bool abrirSlidePortaMalaCarretinha = false;
    bool abrirSlideFovCam = false;
    bool abrirSlideSuspensao = false;
    SliderHud slideAbrirPortaMala;
    BotaoHud bntPortaMala;
};

struct PlayerComponentes {
    BotaoHud bntOculos;
    ObjetoHud audioListner;
    ObjetoHud canvasPlayer;
    ObjetoHud gamePadPlayer;
    ObjetoHud cameraPersonagem;
    // At most one of these is active after MostrarCameraPersonagem, the one whose number equals
    // numCamera.
    ObjetoHud VisaoCam01, VisaoCam02, VisaoCam03;
    // Runs from 1 to 3 and wraps in PlayerMudarCamera.
    std::int32_t numCamera = 1;
    ObjetoHud DanceButton;
    // Shown during an emote that allows walking and hidden during one that does not.
    ObjetoHud joystickPlayer;
    ObjetoHud bntJump;
    ObjetoHud player;
    engine::Ref<engine::CharacterController> playerCharacterController;
    // The locomotion component of the own character.
    engine::Ref<MirtaCharacter::Character> playerCharacter;
    engine::Ref<engine::Animator> AnimPlayer;
    // The screen's copy of the glasses state. BotarTirarOculos flips it and then passes it to the
    // character, so it holds the value last requested.
    bool oculos = false;
};

struct IKGame {
    ObjetoHud HandIKL, HandPoleL, HandIKR, HandPoleR, LegIKL, LegPoleL, LegIKR, LegPoleR;
};

struct AuxCarro {
    BotaoHud bntEntrarCarro;
    BotaoHud bntEntrarCarroCarona;
    ObjetoHud infoCarro;
};

struct AuxCaminhao {
    ObjetoHud bntUsarReboque;
    BotaoHud buttonUsarReboque;
};

// Seat 0 is the driver's, 1 to 3 the passengers'.
struct Carona {
    std::int32_t numCarona = 0;
    ObjetoHud posPlayerMotoristaFora, posPlayerMotoristaDentro;
    ObjetoHud posPlayerCaronaFora1, posPlayerCaronaDentro1;
    ObjetoHud posPlayerCaronaFora2, posPlayerCaronaDentro2;
    ObjetoHud posPlayerCaronaFora3, posPlayerCaronaDentro3;
    engine::Ref<Carro> carro;
};

}  // namespace game
