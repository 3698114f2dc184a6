/*
 * Builds the object tree of the playable map from content that is already loaded. Order matters:
 * the room comes before the game controller, and the game controller before the options, because
 * later steps use what earlier ones made. The second half fills one photo component with two sets
 * of interface objects, one for driving and one for walking, and the print and logo buttons of
 * each set call back into that component.
 */
#include "scenes/CenaMapaNovo.h"

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "game/Game/GameController.h"
#include "game/Menu/CameraPrint.h"
#include "game/Menu/OpceosController.h"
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
    engine::World::Scope scope(mundo);
    mundo.scenes().build("CenaMapaNovo", [&](GameObject& raiz) {
        CriarSaveController(mundo);
        // The room controller starts first: the game controller binds what it creates.
        ConstruirSala(raiz, conteudo);
        game::GameController& jogo = CriarGameController(mundo);
        ConstruirMundo(raiz, conteudo.mundo);
        ConstruirCarretinha(raiz, conteudo);
        auto filho = [](const std::string& nome, GameObject& pai, bool ativo = true) -> GameObject& {
            return Filho(pai, nome, ativo);
        };
        GameObject& hud = filho("CanvasHud", raiz);
        ConstruirLojaDeRoupaNoMapa(hud, conteudo.personagens);
        ConstruirAnuncios(hud, true);
        game::OpceosController& opcoes = ConstruirOpcoesEMusica(hud, true);
        // The resolution sets the orbit divisor of the camera the player drives with.
        opcoes.resolucao.cameraVeiculo = jogo.camVeiculo;
        auto& print = filho("CameraPrint", raiz).addComponent<game::CameraPrint>();
        // Anything tapped must come from here rather than from filho: the loops below look up the
        // Button component and use it without a test.
        auto botao = [&](const std::string& nome, GameObject& pai, bool ativo = true) -> GameObject& {
            GameObject& o = filho(nome, pai, ativo);
            o.addComponent<engine::Image>();
            o.addComponent<engine::Button>();
            return o;
        };

        GameObject& carro = filho("InterfaceCarro", hud);
        // A reference into the component, so each assignment below lands directly in the fields it
        // uses when it hides the interface.
        game::CameraPrint::InterfaceCarro& c = print.carro;
        c.dashboard = filho("Dashboard", carro);
        c.controllerButtons = filho("ControllerButtons", carro);
        c.bntPrint = botao("BntPrint", carro);
        // In photo mode the logo is all that shows: tapping it ends photo mode.
        c.bntLogo = botao("BntLogo", carro, false);
        c.canvasGeral = filho("CanvasGeral", carro);
        c.canvasLocaisMapa = filho("CanvasLocaisMapa", carro);
        c.abrir_OpVeiculo = botao("Abrir_OpVeiculo", carro);
        // Print and logo share one toggle, so the same handler both enters and leaves photo mode.
        for (engine::GameObject* o : {c.bntPrint.get(), c.bntLogo.get()})
            o->getComponent<engine::Button>()->onClick.push_back(
                Chamar<game::CameraPrint>(print, "EsconderMostrarUI", [](auto& p) { p.EsconderMostrarUI(); }));

        // The walking set reuses names such as CanvasGeral and BntPrint, so a name alone does not
        // identify an object; its parent does.
        GameObject& pe = filho("InterfacePlayer", hud);
        game::CameraPrint::InterfacePlayer& p = print.player;
        p.canvasGeral = filho("CanvasGeral", pe);
        p.canvasLocaisMapa = filho("CanvasLocaisMapa", pe);
        p.bntPrint = botao("BntPrint", pe);
        p.bntLogo = botao("BntLogo", pe, false);
        p.cams = filho("Cams", pe);
        p.jumpButtom = botao("JumpButtom", pe);
        p.joystickRegion = filho("JoystickRegion", pe);
        // These two buttons call the walking handler; the driving handler works on the other set.
        for (engine::GameObject* o : {p.bntPrint.get(), p.bntLogo.get()})
            o->getComponent<engine::Button>()->onClick.push_back(Chamar<game::CameraPrint>(
                print, "EsconderMostrarUIPlayer", [](auto& c) { c.EsconderMostrarUIPlayer(); }));
    });
}

}  // namespace scenes
