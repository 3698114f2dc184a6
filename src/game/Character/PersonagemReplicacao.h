#pragma once
// The character's replication table: one row per remote call of the character's
// network view, all sent to every phone and buffered. The wire names and argument
// orders are the peers'. A call that names a character names the one whose view it
// travels on; the driver-seat and steering calls name the sender's own car, the
// passenger's a car whose seat the sender sits in; a standing rider may ride on
// anybody's car, as that moves nobody but the rider.

#include <tuple>

#include "game/Car/OcupantesCarona.h"
#include "game/Character/PersonagemController.h"
#include "game/Character/PersonagemWire.h"
#include "game/Replicacao/Chamada.h"

namespace game::chamadas {

using replicacao::Chamada;
using Personagem = PersonagemController;
inline constexpr net::RpcTarget kTodosPersonagem = net::RpcTarget::AllBuffered;

// A skin or clothes number outside its list is stored and loads nothing, so a later
// call does not always undo an earlier one: every appearance call stays (one pair
// per room entry).
inline constexpr auto kTrocarSkinPersonagem =
    Chamada(wire::kTrocarSkinPersonagemNetwork, &Personagem::TrocarSkinPersonagemNetwork, kTodosPersonagem);
inline constexpr auto kTrocarRoupaPersonagem =
    Chamada(wire::kTrocarRoupaPersonagemNetwork, &Personagem::TrocarRoupaPersonagemNetwork, kTodosPersonagem);

// Seats and rides: each sets what it touches from its arguments. The key holds
// every view id it names, so a call naming an object that has gone never takes
// the place of one naming an object that is there, and the driver and sync calls'
// own rig value, which decides what they touch.
inline constexpr auto kDesativarAtivarCharacter =
    Chamada(wire::kDesativarAtivarCharacterNetWork, &Personagem::DesativarAtivarCharacterNetWork, kTodosPersonagem)
        .ultima<1>()
        .daView<1>();
inline constexpr auto kSetParentCarro =
    Chamada(wire::kSetParentCarroNetWork, &Personagem::SetParentCarroNetWork, kTodosPersonagem)
        .ultima<0, 1, 2>()
        .daView<0>()
        .doRemetente<1>();
inline constexpr auto kRemoveParentCarro =
    Chamada(wire::kRemoveParentCarroNetWork, &Personagem::RemoveParentCarroNetWork, kTodosPersonagem)
        .ultima<0>()
        .daView<0>();
inline constexpr auto kSetParentCarroCarona =
    Chamada(wire::kSetParentCarroCaronaNetWork, &Personagem::SetParentCarroCaronaNetWork, kTodosPersonagem)
        .ultima<0, 1>()
        .daView<0>()
        .doRemetenteOu<1>(&OcupantesCarona::SentadoNoCarro);
inline constexpr auto kAtivarTransformView =
    Chamada(wire::kAtivarTransformViewNetWork, &Personagem::AtivarTransformViewNetWork, kTodosPersonagem)
        .ultima<0, 1>()
        .daView<0>();
inline constexpr auto kSetIKCarro = Chamada(wire::kSetIKCarroNetWork, &Personagem::SetIKCarroNetWork, kTodosPersonagem)
                                        .ultima<0, 1>()
                                        .daView<0>()
                                        .doRemetente<1>();
inline constexpr auto kSetCaronaCarro =
    Chamada(wire::kSetCaronaCarroNetWork, &Personagem::SetCaronaCarroNetWork, kTodosPersonagem)
        .ultima<0, 1>()
        .daView<0>();
inline constexpr auto kRemoveCaronaCarro =
    Chamada(wire::kRemoveCaronaCarroNetWork, &Personagem::RemoveCaronaCarroNetWork, kTodosPersonagem)
        .ultima<0>()
        .daView<0>();

// Emotes and glasses: an animator value each.
inline constexpr auto kPlayerDanceOnOF =
    Chamada(wire::kPlayerDanceOnOFNetwork, &Personagem::PlayerDanceOnOFNetwork, kTodosPersonagem).ultima();
inline constexpr auto kPlayerMudarDanca =
    Chamada(wire::kPlayerMudarDancaNetwork, &Personagem::PlayerMudarDancaNetwork, kTodosPersonagem).ultima();
inline constexpr auto kBotarTirarOculos =
    Chamada(wire::kBotarTirarOculosNetwork, &Personagem::BotarTirarOculosNetwork, kTodosPersonagem).ultima();

inline constexpr std::tuple kTabelaPersonagem{
    kTrocarSkinPersonagem, kTrocarRoupaPersonagem, kDesativarAtivarCharacter, kSetParentCarro, kRemoveParentCarro,
    kSetParentCarroCarona, kAtivarTransformView, kSetIKCarro, kPlayerDanceOnOF, kPlayerMudarDanca,
    kBotarTirarOculos, kSetCaronaCarro, kRemoveCaronaCarro,
};

}  // namespace game::chamadas
