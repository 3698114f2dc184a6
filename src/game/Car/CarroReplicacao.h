#pragma once
// The car's replication table: one row per remote call of the car's network view.
// The wire names and argument orders are the peers'; what the room keeps of each
// call follows from what its entry does (why, next to each group).

#include <tuple>

#include "game/Car/Carro.h"
#include "game/Car/CarroWire.h"
#include "game/Car/OcupantesCarona.h"
#include "game/Replicacao/Chamada.h"

namespace game::chamadas {

using replicacao::Chamada;
inline constexpr net::RpcTarget kTodos = net::RpcTarget::All;
inline constexpr net::RpcTarget kTodosGuardada = net::RpcTarget::AllBuffered;
inline constexpr auto kTamanhosPneu = static_cast<std::int32_t>(std::tuple_size_v<decltype(TamanhoRodas::tamPneu)>);

// Paint, materials and textures: each call sets its whole part from its arguments,
// so the latest says everything the earlier ones said.
inline constexpr auto kColocarTexturaCarro =
    Chamada(wire::kColocarTexturaCarroNetwork, &Carro::ColocarTexturaCarroNetwork, kTodosGuardada).ultima();
inline constexpr auto kColocarDecalqueCarro =
    Chamada(wire::kColocarDecalqueCarroNetwork, &Carro::ColocarDecalqueCarroNetwork, kTodosGuardada).ultima();
inline constexpr auto kMudarCorDecalqueCarro =
    Chamada(wire::kMudarCorDecalqueCarroNetwork, &Carro::MudarCorDecalqueCarroNetwork, kTodosGuardada).ultima();
inline constexpr auto kMudarCorCarro =
    Chamada(wire::kMudarCorCarroNetwork, &Carro::MudarCorCarroNetwork, kTodosGuardada).ultima();
inline constexpr auto kMudarCorVidro =
    Chamada(wire::kMudarCorVidroNetwork, &Carro::MudarCorVidroNetwork, kTodosGuardada).ultima();
inline constexpr auto kMudarCorFarol =
    Chamada(wire::kMudarCorFarolAplicarNetwork, &Carro::MudarCorFarolAplicarNetwork, kTodosGuardada).ultima();
inline constexpr auto kMudarCorRoda =
    Chamada(wire::kMudarCorRodaNetwork, &Carro::MudarCorRodaNetwork, kTodosGuardada).ultima();
inline constexpr auto kMudarForroPortaFrente =
    Chamada(wire::kMudarForroPortaFrenteNetwork, &Carro::MudarForroPortaFrenteNetwork, kTodosGuardada).ultima();
inline constexpr auto kMudarForroPortaTras =
    Chamada(wire::kMudarForroPortaTrasNetwork, &Carro::MudarForroPortaTrasNetwork, kTodosGuardada).ultima();
// The dirt level travels as a value: whichever of the two came last holds it.
inline constexpr auto kSujarCarro =
    Chamada(wire::kSujarCarroNetwork, &Carro::SujarCarroNetwork, kTodosGuardada).ultima();
inline constexpr auto kLimparCarro =
    Chamada(wire::kLimparCarroNetwork, &Carro::LimparCarroNetwork, kTodosGuardada).ultima();

// Wheels, sound system and engine note. A box is created from its own arguments;
// its LEDs and textures follow from the owner after every box, so the latest of
// each comes after the latest box.
inline constexpr auto kMudarRodaCarro =
    Chamada(wire::kMudarRodaCarroNetwork, &Carro::MudarRodaCarroNetwork, kTodosGuardada).ultima();
inline constexpr auto kMudarTamanhoRoda = Chamada(wire::kMudarTamanhoRodaNetwork, &Carro::MudarTamanhoRodaNetwork,
                                                  kTodosGuardada)
                                              .ultima()
                                              .entre<0>(0, kTamanhosPneu - 1);
inline constexpr auto kMudarSomPortaMala =
    Chamada(wire::kMudarSomPortaMalaNetwork, &Carro::MudarSomPortaMalaNetwork, kTodosGuardada).ultima();
inline constexpr auto kMudarTexturaSomCarro =
    Chamada(wire::kMudarTexturaSomCarroNetwork, &Carro::MudarTexturaSomCarroNetwork, kTodosGuardada).ultima();
inline constexpr auto kLedSomCarro =
    Chamada(wire::kLedSomCarroNetwork, &Carro::LedSomCarroNetwork, kTodosGuardada).ultima();
inline constexpr auto kLedRGBOnOFF = Chamada(wire::kLedRGBOnOFFNetwork, &Carro::LedRGBOnOFFNetwork, kTodos);
inline constexpr auto kMudarRonco =
    Chamada(wire::kMudarRoncoNetwork, &Carro::MudarRoncoNetwork, kTodosGuardada).ultima();

// Accessories: each carries its new state.
inline constexpr auto kNeonCarro =
    Chamada(wire::kNeonCarroNetwork, &Carro::NeonCarroNetwork, kTodosGuardada).ultima();
inline constexpr auto kInstalarBandeiraFl =
    Chamada(wire::kInstalarBandeiraFlNetwork, &Carro::InstalarBandeiraFlNetwork, kTodosGuardada).ultima();
inline constexpr auto kInstalarBandeiraFr =
    Chamada(wire::kInstalarBandeiraFrNetwork, &Carro::InstalarBandeiraFrNetwork, kTodosGuardada).ultima();
inline constexpr auto kNumBandeira =
    Chamada(wire::kNumBandeiraNetwork, &Carro::NumBandeiraNetwork, kTodosGuardada).ultima();
inline constexpr auto kEngateCarro =
    Chamada(wire::kEngateCarroNetwork, &Carro::EngateCarroNetwork, kTodosGuardada).ultima();
// Only 1 to 3 name a drive type; anything else would leave the car as it is.
inline constexpr auto kMudarTracao =
    Chamada(wire::kMudarTracaoNetwork, &Carro::MudarTracaoNetwork, kTodosGuardada).ultima().entre<0>(1, 3);
// The siren's value is its state; the light bars the skin shows take it too.
inline constexpr auto kLigarGiroFlex =
    Chamada(wire::kLigarGiroFlexNetwork, &Carro::LigarGiroFlexNetwork, kTodosGuardada).ultima().entre<0>(0, 2);

// Movable parts. A door flip by number flips the door's own flag and sets the
// animator value that the per-door calls set: two flips of one door undo each
// other, and the owner records the animator value again when they do, since a
// per-door call may lie between them. The hood and the sunroof flips touch
// nothing else: two of them undo each other.
inline constexpr auto kAbrirFecharPortas =
    Chamada(wire::kAbrirFecharPortasNetwork, &Carro::AbrirFecharPortasNetwork, kTodosGuardada)
        .alternancia<0>()
        .entre<0>(1, 4);
inline constexpr auto kAbrirFecharPortaFL =
    Chamada(wire::kAbrirFecharPortaFLNetwork, &Carro::AbrirFecharPortaFLNetwork, kTodosGuardada).ultima();
// These name the car whose door moves: its owner moves it, and so does whoever sits
// in (or is getting into) the seat behind that door. The door is the car's: its
// owner records where it stands, so it outlives the passenger's stay in the room.
inline constexpr auto kAbrirFecharPortaFR =
    Chamada(wire::kAbrirFecharPortaFRNetwork, &Carro::AbrirFecharPortaFRNetwork, kTodosGuardada)
        .ultima<1>()
        .doRemetenteOu<1>(&OcupantesCarona::SentadoNoBanco<1>)
        .guardadaPeloDono<1>();
inline constexpr auto kAbrirFecharPortaRL =
    Chamada(wire::kAbrirFecharPortaRLNetwork, &Carro::AbrirFecharPortaRLNetwork, kTodosGuardada)
        .ultima<1>()
        .doRemetenteOu<1>(&OcupantesCarona::SentadoNoBanco<2>)
        .guardadaPeloDono<1>();
inline constexpr auto kAbrirFecharPortaRR =
    Chamada(wire::kAbrirFecharPortaRRNetwork, &Carro::AbrirFecharPortaRRNetwork, kTodosGuardada)
        .ultima<1>()
        .doRemetenteOu<1>(&OcupantesCarona::SentadoNoBanco<3>)
        .guardadaPeloDono<1>();
inline constexpr auto kRegularVidros =
    Chamada(wire::kRegularVidrosNetwork, &Carro::RegularVidrosNetwork, kTodosGuardada).ultima<0>().entre<0>(1, 4);
inline constexpr auto kAbrirCapoCarro =
    Chamada(wire::kAbrirCapoCarroNetwork, &Carro::AbrirCapoCarroNetwork, kTodosGuardada).alternancia();
inline constexpr auto kAbrirTetoSolar =
    Chamada(wire::kAbrirTetoSolarNetwork, &Carro::AbrirTetoSolarNetwork, kTodosGuardada).alternancia();
inline constexpr auto kAbrirFecharLona =
    Chamada(wire::kAbrirFecharLonaNetwork, &Carro::AbrirFecharLonaNetwork, kTodosGuardada).ultima();
inline constexpr auto kAbrirCapota =
    Chamada(wire::kAbrirCapotaNetwork, &Carro::AbrirCapotaNetwork, kTodosGuardada).ultima();
inline constexpr auto kAbrirAerofolio =
    Chamada(wire::kAbrirAerofolioNetwork, &Carro::AbrirAerofolioNetwork, kTodosGuardada).ultima();
inline constexpr auto kAbrirPortaMala =
    Chamada(wire::kAbrirPortaMalaNetwork, &Carro::AbrirPortaMalaNetwork, kTodosGuardada).ultima();

// Seats, body physics and the tow truck. A seat of car X is taken by whoever stands
// by it, finds it free and holds no other seat, and freed by the one in it (or by
// X's owner): a seat held is its passenger's, kept in its share until freed, when
// the two calls undo each other. A claim that comes back refused (another player's
// arrived first) is withdrawn the same way. X's body is frozen and let go by its
// owner or by someone in one of its seats. The ramp names a car of another player,
// which each phone takes only from its own bed.
inline constexpr auto kAtivarDesativarCarona =
    Chamada(wire::kAtivarDesativarCaronaNetwork, &Carro::AtivarDesativarCaronaNetwork, kTodosGuardada)
        .alternancia<0, 2>()
        .entre<0>(1, 3)
        .doRemetenteOu<2>(&OcupantesCarona::PodeMarcarBanco)
        .seRecusada(&Carro::BancoRecusado);
inline constexpr auto kIsKinematicON =
    Chamada(wire::kIsKinematicON, &Carro::IsKinematicON, kTodos).doRemetenteOu<0>(&OcupantesCarona::SentadoNoCarro);
inline constexpr auto kIsKinematicOff =
    Chamada(wire::kIsKinematicOff, &Carro::IsKinematicOff, kTodos).doRemetenteOu<0>(&OcupantesCarona::SentadoNoCarro);
// Each ramp call says where the ramp is and which car it holds (0: the one it held):
// an earlier one, replayed, could take onto the bed a car that drove off long ago.
inline constexpr auto kSubirDescerReboque =
    Chamada(wire::kSubirDescerReboqueNetwork, &Carro::SubirDescerReboqueNetwork, kTodosGuardada).ultima();

inline constexpr std::tuple kTabelaCarro{
    kColocarTexturaCarro, kColocarDecalqueCarro, kMudarCorDecalqueCarro, kMudarCorCarro, kMudarCorVidro,
    kMudarCorFarol, kMudarCorRoda, kMudarForroPortaFrente, kMudarForroPortaTras, kSujarCarro, kLimparCarro,
    kMudarRodaCarro, kMudarTamanhoRoda, kMudarSomPortaMala, kMudarTexturaSomCarro, kLedSomCarro, kLedRGBOnOFF,
    kMudarRonco, kNeonCarro, kInstalarBandeiraFl, kInstalarBandeiraFr, kNumBandeira, kEngateCarro, kMudarTracao,
    kAbrirFecharPortas, kAbrirFecharPortaFL, kAbrirFecharPortaFR, kAbrirFecharPortaRL, kAbrirFecharPortaRR,
    kRegularVidros, kAbrirCapoCarro, kAbrirTetoSolar, kAbrirFecharLona, kAbrirCapota, kAbrirAerofolio,
    kAbrirPortaMala, kLigarGiroFlex, kAtivarDesativarCarona, kIsKinematicON, kIsKinematicOff, kSubirDescerReboque,
};

}  // namespace game::chamadas
