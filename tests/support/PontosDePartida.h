#pragma once
// Where a phone in a room is put before its screen is tried: at its car's door, at
// the wheel, in another's passenger seat, at the pumps, at the trailer's hitch...
// each reached as a player gets there, or placed where walking would take long.

#include "support/SalaOnline.h"
#include "support/TelefoneConteudo.h"

namespace garagem_test {

// On foot at the own car's driver door.
void NaPorta(SalaOnline& sala, TelefoneConteudo& t);
// At the wheel of the own car, got in through its door.
void AoVolante(SalaOnline& sala, TelefoneConteudo& t);
// At the wheel with the tank dry, the gauge looked at.
void SemGasolina(SalaOnline& sala, TelefoneConteudo& t);
// Beside the other player's car, at its front passenger door as this phone shows it.
void NaPortaDoOutro(SalaOnline& sala, TelefoneConteudo& t);
// At the wheel, the car standing at the pumps.
void NoPosto(SalaOnline& sala, TelefoneConteudo& t);
// In the other player's car, on its front passenger seat, once the leave button shows.
void NoBancoDoCarona(SalaOnline& sala, TelefoneConteudo& t);
// At the wheel with the hitch fitted, backed onto the trailer's eye.
void NoEngate(SalaOnline& sala, TelefoneConteudo& t);
// On foot, the trailer standing in its workshop.
void CarretinhaNaOficina(SalaOnline& sala, TelefoneConteudo& t);
// The tow truck's driver on foot at its ramp control.
void NaRampa(SalaOnline& sala, TelefoneConteudo& t);

}  // namespace garagem_test
