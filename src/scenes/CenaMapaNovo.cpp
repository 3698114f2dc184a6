/*
 * Assembles the new map's scene inside the given world: save and game controllers, room, world,
 * trailer and the on-screen interface. The interface comes last and is mostly named, empty objects
 * handed to CameraPrint, which keeps one set for driving and another for walking. Each set has its
 * own print button, wired to the matching show-or-hide method.
 */
#include "scenes/CenaMapaNovo.h"

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "game/Menu/CameraPrint.h"
#include "scenes/CarretinhaCena.h"
#include "scenes/Dispositivo.h"
#include "scenes/GameControllerCena.h"
#include "scenes/MundoCena.h"
#include "scenes/ObjetosCena.h"
#include "scenes/OpcoesCena.h"
#include "scenes/SalaMapaNovo.h"

namespace scenes {

using engine::GameObject;

void ConstruirCenaMapaNovo(engine::World& mundo, const ConteudoJogo& conteudo) {
    // Opened before anything is created and kept until the function ends, so the whole build runs
    // with this world in scope.
    engine::World::Scope scope(mundo);
    mundo.scenes().build("CenaMapaNovo", [&](GameObject& raiz) {
        CriarSaveController(mundo);
        // The room controller starts first: the game controller binds what it creates.
        ConstruirSala(raiz, conteudo);
        CriarGameController(mundo);
        ConstruirMundo(raiz, conteudo.mundo);
        ConstruirCarretinha(raiz, conteudo);
        auto filho = [](const std::string& nome, GameObject& pai, bool ativo = true) -> GameObject& {
            return Filho(pai, nome, ativo);
        };
        GameObject& hud = filho("CanvasHud", raiz);
        ConstruirOpcoesEMusica(hud, true);
        auto& print = filho("CameraPrint", raiz).addComponent<game::CameraPrint>();
        // Makes a button with an image but no action; callers that need a click add it themselves,
        // as the two print buttons do.
        auto botao = [&](const std::string& nome, GameObject& pai, bool ativo = true) -> GameObject& {
            GameObject& o = filho(nome, pai, ativo);
            o.addComponent<engine::Image>();
            o.addComponent<engine::Button>();
            return o;
        };

        GameObject& carro = filho("InterfaceCarro", hud);
        // A reference into print, so the assignments below fill the component directly.
        game::CameraPrint::InterfaceCarro& c = print.carro;
        c.dashboard = filho("Dashboard", carro);
        c.controllerButtons = filho("ControllerButtons", carro);
        c.bntPrint = botao("BntPrint", carro);
        // The logo starts hidden while the print button beside it is visible; the walking set does
        // the same.
        c.bntLogo = filho("BntLogo", carro, false);
        c.canvasGeral = filho("CanvasGeral", carro);
        c.canvasLocaisMapa = filho("CanvasLocaisMapa", carro);
        c.abrir_OpVeiculo = botao("Abrir_OpVeiculo", carro);
        c.bntPrint->getComponent<engine::Button>()->onClick.push_back([p = engine::Ref<game::CameraPrint>(print)] {
            if (p) p->EsconderMostrarUI();
        });

        // Repeats child names such as BntPrint and CanvasGeral from the car set. They stay
        // distinct through their parent, so a search by name alone could find the wrong one.
        GameObject& pe = filho("InterfacePlayer", hud);
        game::CameraPrint::InterfacePlayer& p = print.player;
        p.canvasGeral = filho("CanvasGeral", pe);
        p.canvasLocaisMapa = filho("CanvasLocaisMapa", pe);
        p.bntPrint = botao("BntPrint", pe);
        p.bntLogo = filho("BntLogo", pe, false);
        p.cams = filho("Cams", pe);
        p.jumpButtom = botao("JumpButtom", pe);
        p.joystickRegion = filho("JoystickRegion", pe);
        // Calls the walking variant, EsconderMostrarUIPlayer, where the car's button calls
        // EsconderMostrarUI. The captured c is the CameraPrint, unrelated to the car set named c
        // above.
        p.bntPrint->getComponent<engine::Button>()->onClick.push_back([c = engine::Ref<game::CameraPrint>(print)] {
            if (c) c->EsconderMostrarUIPlayer();
        });
    });
}

}  // namespace scenes
