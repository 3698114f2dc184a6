/*
 * Brings a phone to a starting situation by setting positions directly and pressing the game's own
 * buttons, then running frames so that the game reacts to the change. The situations build on one
 * another: the wheel is reached through the door, and the dry tank, the pumps and the hitch start
 * from the wheel. Getting in takes an animation, so those routines wait on the game's state
 * instead of a fixed number of frames.
 */
#include "support/PontosDePartida.h"

#include <functional>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Game/GameController.h"
#include "game/Trailer/Carrocinha.h"
#include "vehicle/VehicleController.h"

namespace garagem_test {

namespace {

// Added to the own car's x in world space, whatever its heading: a car at x = 3 goes to x = 15.
constexpr float kAfastado = 12;

// Until the character's get-in or get-out clip has played out, what it ends in holding.
void ClipeAteOFim(SalaOnline& sala, TelefoneConteudo& t, const std::function<bool()>& fim) {
    // At most 600 frames. Reaching the limit also just returns, so a return alone does not prove
    // that the character got in.
    for (int f = 0; f < 600; ++f) {
        const engine::Animator* clipes = sala.personagemProprio(t)->personagem.playerAnimator.get();
        // Both conditions are needed, as the state may already hold while the clip is still
        // playing. A character without an animator counts as having finished.
        if (fim() && !(clipes && clipes->playing())) return;
        sala.frames(1);
    }
}

}  // namespace

void NaPorta(SalaOnline& sala, TelefoneConteudo& t) {
    {
        engine::World::Scope scope(t.mundo());
        game::Carro& carro = *sala.carroProprio(t);
        sala.personagemProprio(t)->transform().setPosition(carro.player.posPlayerMotoristaFora->transform().position());
    }
    sala.frames(10);
}

void AoVolante(SalaOnline& sala, TelefoneConteudo& t) {
    NaPorta(sala, t);
    game::GameController* gc = nullptr;
    {
        engine::World::Scope scope(t.mundo());
        gc = game::GameController::instance();
        // Clicked through the controller's reference, without the check that it is on screen which
        // a tap by name makes.
        gc->auxCarro.bntEntrarCarro->click();
    }
    ClipeAteOFim(sala, t, [gc] { return gc->dentroCarro; });
    sala.frames(10);
}

void SemGasolina(SalaOnline& sala, TelefoneConteudo& t) {
    AoVolante(sala, t);
    {
        engine::World::Scope scope(t.mundo());
        sala.carroProprio(t)->carro.controladorVeiculo->fuelInput = 0;
    }
    // What the gauge's periodic refresh would show, without waiting the seconds it takes.
    {
        engine::World::Scope scope(t.mundo());
        game::GameController::instance()->AtualizarGasolinaCarroUI();
    }
    sala.frames(2);
}

void NaPortaDoOutro(SalaOnline& sala, TelefoneConteudo& t) {
    {
        // Cars that came in on one spawn point stand in each other's doors: the own car
        // pulls clear, so that its seats offer nothing at the other's door.
        engine::World::Scope scope(t.mundo());
        game::Carro* proprio = sala.carroProprio(t);
        proprio->transform().setPosition(proprio->transform().position() + engine::Vector3{kAfastado, 0, 0});
    }
    // The own car's move gets its frames before the character is placed, so the game has handled
    // the car's new place by then.
    sala.frames(3);
    {
        engine::World::Scope scope(t.mundo());
        const game::Carro* proprio = sala.carroProprio(t);
        // The loop does not stop at a match: with several other networked cars, the character ends
        // at the door of the last one listed.
        for (game::Carro* c : sala.carros(t))
            if (c != proprio && c->netView && c->netView->networked())
                sala.personagemProprio(t)->transform().setPosition(
                    c->player.posPlayerCaronaFora1->transform().position());
    }
    sala.frames(10);
}

void NoPosto(SalaOnline& sala, TelefoneConteudo& t) {
    AoVolante(sala, t);
    {
        engine::World::Scope scope(t.mundo());
        engine::GameObject* posto = sala.objetoDoMapa(t, "ZonaPosto");
        sala.carroProprio(t)->transform().setPosition(posto->transform().position());
    }
    sala.frames(5);
}

void NoBancoDoCarona(SalaOnline& sala, TelefoneConteudo& t) {
    NaPortaDoOutro(sala, t);
    game::GameController* gc = nullptr;
    {
        engine::World::Scope scope(t.mundo());
        gc = game::GameController::instance();
        gc->auxCarro.bntEntrarCarroCarona->click();
    }
    ClipeAteOFim(sala, t, [gc] { return gc->dentroCarroCarona; });
    // The leave button may come up later than the seat flag and the end of the clip, so it has a
    // wait of its own, again of at most 600 frames.
    for (int f = 0; f < 600 && !gc->botaoSairCarona->activeInHierarchy(); ++f) sala.frames(1);
}

void NoEngate(SalaOnline& sala, TelefoneConteudo& t) {
    AoVolante(sala, t);
    {
        engine::World::Scope scope(t.mundo());
        // The hitch is fitted first because the car's pose below is worked out from the hitch's
        // position.
        sala.carroProprio(t)->EngateCarro(1);
    }
    sala.frames(3);
    engine::World::Scope scope(t.mundo());
    game::Carro& carro = *sala.carroProprio(t);
    const engine::Transform& olhal = t.mundo().singleton<game::Carrocinha>()->transform();
    engine::Transform& pose = carro.transform();
    // Rotation goes before position: turning the car swings the hitch around it, so the offset in
    // the next line is right only for the final heading.
    pose.setRotation(olhal.rotation());
    // Places the car so that its hitch, not its origin, meets the eye. With the eye at z = 10 and
    // the hitch 2 behind the car's origin, the car goes to 10 - (-2) = 12 and the hitch lands on
    // 10.
    pose.setPosition(olhal.position() - (carro.carro.engateTransform->transform().position() - pose.position()));
    sala.frames(3);
}

void CarretinhaNaOficina(SalaOnline& sala, TelefoneConteudo& t) {
    {
        engine::World::Scope scope(t.mundo());
        engine::GameObject* oficina = sala.objetoDoMapa(t, "ZonaOficinaCarretinha");
        t.mundo().singleton<game::Carrocinha>()->transform().setPosition(oficina->transform().position());
    }
    sala.frames(5);
}

void NaRampa(SalaOnline& sala, TelefoneConteudo& t) {
    {
        engine::World::Scope scope(t.mundo());
        const game::Carro& caminhao = *sala.carroProprio(t);
        engine::Vector3 controle = caminhao.transform().find("UsarReboqueCaminhao")->position();
        // Takes the truck's height instead of the control's: a control at y = 1.5 on a truck at y
        // = 0 puts the character at y = 0.
        controle.y = caminhao.transform().position().y;
        sala.personagemProprio(t)->transform().setPosition(controle);
    }
    sala.frames(10);
}

}  // namespace garagem_test
