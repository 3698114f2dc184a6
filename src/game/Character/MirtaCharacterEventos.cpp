/*
 * Turns named animation events into actions on the own car or the game controller. The receiver
 * looks the name up in a table and calls the matching handler, which first passes through Evento,
 * so a copy of another player goes no further. Door handlers then reach the car, passenger ones
 * choosing the door by the seat number held in the game controller, while the enter and exit
 * handlers call the game controller.
 */
#include <string>
#include <utility>

#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Character/MirtaCharacter.h"
#include "game/Character/PersonagemController.h"
#include "game/Game/GameController.h"

// Character: the events of the get-in, get-out and door clips.

namespace game::MirtaCharacter {

namespace {

// Runs f at once with the controller, or drops the step when there is none, so the handlers need
// no null test of their own.
template <class F>
void NoControlador(F f) {
    if (GameController* gc = GameController::instance()) f(*gc);
}

// The same for the own car: without one, a door event does nothing.
template <class F>
void NoCarroProprio(F f) {
    if (Carro* proprio = Carro::Instance()) f(*proprio);
}

std::int32_t BancoCarona() {
    const GameController* gc = GameController::instance();
    // 0 matches none of the seats tested below, so without a controller no passenger door moves.
    return gc ? gc->carona.numCarona : 0;
}

// Seat 2 has the rear-left door; seat 1 the front-right and seat 3 the rear-right.
void PortaCaronaDireita(bool abrir) {
    // The seat is read at each event, not remembered from opening to closing. Seat 3 moves the
    // rear-right door, seat 1 the front-right, and seat 2 or 0 leaves both alone.
    const std::int32_t banco = BancoCarona();
    NoCarroProprio([banco, abrir](Carro& c) {
        if (banco == 3) c.AbrirFecharPortaRR(abrir);
        else if (banco == 1) c.AbrirFecharPortaFR(abrir);
    });
}

void PortaCaronaEsquerda(bool abrir) {
    // Only seat 2 uses this side, so the event is ignored for seats 1 and 3.
    if (BancoCarona() != 2) return;
    NoCarroProprio([abrir](Carro& c) { c.AbrirFecharPortaRL(abrir); });
}

}  // namespace

// Every handler asks this first and acts only on true; the ownership test comes before the log, so
// copies write nothing.
bool Character::Evento(const char* nome) {
    if (!isMine) return false;
    world().log().info(nome);
    return true;
}

// The driver's door is fixed as the front-left one, so no seat is looked up.
void Character::AbrirPortaL() {
    if (Evento("AbrirPortaL")) NoCarroProprio([](Carro& c) { c.AbrirFecharPortaFL(true); });
}

void Character::FecharPortaL() {
    if (Evento("FecharPortaL")) NoCarroProprio([](Carro& c) { c.AbrirFecharPortaFL(false); });
}

void Character::AbrirPortaCaronaL() {
    if (Evento("AbrirPortaCaronaL")) PortaCaronaEsquerda(true);
}

void Character::FecharPortaCaronaL() {
    if (Evento("FecharPortaCaronaL")) PortaCaronaEsquerda(false);
}

void Character::AbrirPortaCaronaR() {
    if (Evento("AbrirPortaCaronaR")) PortaCaronaDireita(true);
}

void Character::FecharPortaCaronaR() {
    if (Evento("FecharPortaCaronaR")) PortaCaronaDireita(false);
}

void Character::Entrar() {
    if (!Evento("Entrar")) return;
    // Getting in is reported on each entry, before the early return below can end the handler.
    NoControlador([](GameController& gc) { gc.DentroCarro(); });
    // The hands and feet are bound to the own car once; later entries find them there.
    PersonagemController* personagem = gameObject().getComponent<PersonagemController>();
    // A character without a PersonagemController gets no binding, and the flag keeps a second
    // entry from repeating it.
    if (!personagem || personagem->setouIK) return;
    NoControlador([](GameController& gc) { gc.SetIKCarro(); });
    personagem->setouIK = true;
}

void Character::Sair() {
    if (Evento("Sair")) NoControlador([](GameController& gc) { gc.ForaCarro(); });
}

void Character::EntrarCarona() {
    if (Evento("EntrarCarona")) NoControlador([](GameController& gc) { gc.DentroCarroCarona(); });
}

void Character::SairCarona() {
    if (Evento("SairCarona")) NoControlador([](GameController& gc) { gc.ForaCarroCarona(); });
}

// A separate event from Entrar with its own controller call, so a clip can fire the two at
// different moments.
void Character::SETENTER() {
    if (Evento("SETENTER")) NoControlador([](GameController& gc) { gc.SetEntrar(); });
}

void Character::SETEXIT() {
    if (Evento("SETEXIT")) NoControlador([](GameController& gc) { gc.SetSair(); });
}

void Character::SETENTERCARONA() {
    if (Evento("SETENTERCARONA")) NoControlador([](GameController& gc) { gc.SetEntrarCarona(); });
}

void Character::SETEXITCARONA() {
    if (Evento("SETEXITCARONA")) NoControlador([](GameController& gc) { gc.SetSairCarona(); });
}

bool Character::receiveAnimationEvent(std::string_view event) {
    using Receptor = void (Character::*)();
    // The strings must match the event names in the clips; a handler missing from this table is
    // never reached by an event.
    static constexpr std::pair<std::string_view, Receptor> kEventos[] = {
        {"AbrirPortaL", &Character::AbrirPortaL},
        {"FecharPortaL", &Character::FecharPortaL},
        {"AbrirPortaCaronaL", &Character::AbrirPortaCaronaL},
        {"FecharPortaCaronaL", &Character::FecharPortaCaronaL},
        {"AbrirPortaCaronaR", &Character::AbrirPortaCaronaR},
        {"FecharPortaCaronaR", &Character::FecharPortaCaronaR},
        {"Entrar", &Character::Entrar},
        {"Sair", &Character::Sair},
        {"EntrarCarona", &Character::EntrarCarona},
        {"SairCarona", &Character::SairCarona},
        {"SETENTER", &Character::SETENTER},
        {"SETEXIT", &Character::SETEXIT},
        {"SETENTERCARONA", &Character::SETENTERCARONA},
        {"SETEXITCARONA", &Character::SETEXITCARONA},
    };
    for (const auto& [nome, receptor] : kEventos) {
        // Whole names are compared, so "EntrarCarona" does not stop at "Entrar".
        if (nome != event) continue;
        (this->*receptor)();
        // True means the name was known, even when the handler did nothing because the character
        // is a copy.
        return true;
    }
    return false;
}

}  // namespace game::MirtaCharacter
