/*
 * Builds the room's objects under the map scene's root and wires their components together.
 * ConstruirSala makes the room controller first; the chat and the lost-connection panel then take
 * it by reference, hook their buttons to it and store their own objects in its fields. The chat is
 * passed on to the player list, and the two end up pointing at each other. List rows are not built
 * here but from a template registered under a shared path, and name tags are put on canvases the
 * caller supplies.
 */
#include "scenes/SalaMapaNovo.h"

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "scenes/ObjetosCena.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "engine/SceneManager.h"
#include "game/Online/AbrirPainelRemovePlayer.h"
#include "game/Online/ChatAuxiliar.h"
#include "game/Online/ChatGuiZuno.h"
#include "game/Online/Connexion.h"
#include "game/Online/ListPlayer.h"
#include "game/Online/NetworkGameController.h"
#include "game/Online/NomeCimaPlayer.h"
#include "net/NetworkView.h"
#include "platform/Localisation.h"
#include "scenes/CenaMenu.h"
#include "scenes/Dispositivo.h"

namespace scenes {

using engine::GameObject;

namespace {

// Where the map puts a player who arrives: the character by the road, the car on it.
constexpr engine::Vector3 kSpawnPersonagem{4, 0, -2};
constexpr engine::Vector3 kSpawnCarro{0, 0, 0};
// Degrees about the vertical axis, applied to the car's spawn point alone; the character's point
// gets a position but no turn.
constexpr float kGiroSpawnCarro = 90;
constexpr int kHistoricoChat = 20;
// Passed to the label as it stands, without the Localizado lookup that the lost-connection text
// goes through.
constexpr const char* kTextoBan = "You are no longer in the room";


// Without a Localisation service in the world the key itself is returned, so a label still has
// some text.
std::string Localizado(engine::World& mundo, const char* chave) {
    auto* tabela = mundo.service<platform::Localisation>();
    return tabela ? tabela->text(chave) : chave;
}

void ConstruirListaPlayers(GameObject& raiz, game::ChatGuiZuno& chat) {
    engine::World& mundo = raiz.world();
    GameObject& canvas = Filho(raiz, "CanvasListPlayer");
    auto& lista = canvas.addComponent<game::ListPlayer>();
    lista.InsideRoomPanel = Filho(canvas, "InsideRoomPanel");
    // Only the template's path is stored; what a row contains is decided by the builder
    // RegistrarTemplateLinhaPlayer registers under the same constant.
    lista.linhaPlayer = kTemplateLinhaPlayer;
    lista.chatGui = chat;
    GameObject& ban = Filho(canvas, "PainelBan", false);
    Texto(ban, "TextoBan", kTextoBan);
    // Captures the world's address and asks it for the scene manager at the click, so nothing of
    // this function's locals is needed by then.
    Botao(ban, "BntVoltarMenuBan", [m = &mundo] { m->scenes().loadScene(kCenaMenu); });
    lista.painelBan = ban;
    // The chat refreshes the list through a Ref tested on each call, so an empty one makes the
    // callback do nothing.
    chat.listPlayer = [alvo = engine::Ref<game::ListPlayer>(lista)] {
        if (alvo) alvo->Atualizar();
    };
}

void ConstruirChat(GameObject& raiz, game::NetworkGameController& sala) {
    using game::ChatGuiZuno;
    GameObject& hud = Filho(raiz, "CanvasSala");
    GameObject& o = Filho(raiz, "ChatAuxiliar");
    // This view's number must differ from the room controller's: 2 here, 1 there.
    o.addComponent<net::NetworkView>().assign(kViewChatAuxiliar, 0);
    auto& aux = o.addComponent<game::ChatAuxiliar>();
    sala.chat = aux;

    // Opening and closing both go through the room controller. This button sits beside the chat
    // window under the HUD, while the closing one sits inside the window.
    engine::Button& abrir = Botao(hud, "BntChat", Chamar<game::NetworkGameController>(sala, "AtivarChat", [](auto& s) {
                                      s.AtivarChat();
                                  }));
    aux.notification = Filho(abrir.gameObject(), "NotificacaoChat", false);
    GameObject& janela = Filho(hud, "ChatPainel");
    aux.chatPainel = janela;
    Botao(hud, "BntSairDaSala", Chamar<game::NetworkGameController>(sala, "SairDaSala", [](auto& s) { s.SairDaSala(); }));

    auto& chat = Filho(raiz, "ChatGuiZuno").addComponent<ChatGuiZuno>();
    chat.chatAux = aux;
    // The chat shares the room controller's own view, which is why ConstruirSala adds that view
    // before calling here.
    chat.netView = sala.gameObject().getComponent<net::NetworkView>();
    chat.HistoryLengthToFetch = kHistoricoChat;
    GameObject& painel = Filho(janela, "ChatPanel");
    chat.ChatPanel = painel;
    chat.CurrentChannelText = Texto(painel, "CurrentChannelText");
    auto& entrada = Filho(painel, "InputFieldChat").addComponent<engine::InputField>();
    // The text handed over by the field is dropped, since OnEnterSend takes no argument.
    entrada.onEndEdit.push_back(Chamar<ChatGuiZuno, const std::string&>(
        chat, "OnEnterSend", [](ChatGuiZuno& c, const std::string&) { c.OnEnterSend(); }));
    chat.InputFieldChat = entrada;
    Botao(painel, "BntEnviarChat", Chamar<ChatGuiZuno>(chat, "OnClickSend", [](ChatGuiZuno& c) { c.OnClickSend(); }));
    Botao(painel, "BntDeletarMensagens", Chamar<ChatGuiZuno>(chat, "DeletarMensagens", [](ChatGuiZuno& c) { c.DeletarMensagens(); }));
    Botao(janela, "BntFecharChat", Chamar<game::NetworkGameController>(sala, "DesativarChat", [](auto& s) { s.DesativarChat(); }));
    ConstruirListaPlayers(raiz, chat);
}

void ConstruirConexaoPerdida(GameObject& raiz, game::NetworkGameController& sala) {
    engine::World& mundo = raiz.world();
    GameObject& painel = Filho(raiz, "PainelConexaoPerdida", false);
    // The text is looked up once, while the panel is built.
    Texto(painel, "TextoConexaoPerdida", Localizado(mundo, game::Connexion::kTxtConexaoPerdida));
    Botao(painel, "BntVoltarMenu", [m = &mundo] { m->scenes().loadScene(kCenaMenu); });
    sala.painelConexaoPerdida = painel;
}

}  // namespace

void RegistrarTemplateLinhaPlayer(engine::SceneManager& cenas) {
    // The builder captures nothing, so it depends on no scene object; each row's click is bound to
    // that row's own component.
    cenas.registerTemplate(kTemplateLinhaPlayer, [](GameObject& linha) {
        auto& info = linha.addComponent<game::AbrirPainelRemovePlayer>();
        info.nomePlayer = Texto(linha, "NomePlayer");
        linha.addComponent<engine::Image>();
        linha.addComponent<engine::Button>().onClick.push_back(
            Chamar<game::AbrirPainelRemovePlayer>(info, "AbrirPainel", [](auto& i) { i.AbrirPainel(); }));
    });
}

void ConstruirNomeCima(GameObject& canvas, bool player) {
    auto& tag = canvas.addComponent<game::NomeCimaPlayer>();
    // The view is searched for upwards at this moment, so the canvas must already hang under the
    // networked object.
    tag.netView = canvas.getComponentInParent<net::NetworkView>();
    tag.namePlayer = Texto(canvas, "NomePlayer");
    tag.canvasNome = canvas;
    tag.player = player;
}

void ConstruirSala(GameObject& raiz, const ConteudoJogo& conteudo) {
    engine::World& mundo = raiz.world();
    CriarRodasController(mundo, conteudo.catalogo);
    CriarMixerControllerSOM(mundo);

    GameObject& o = Filho(raiz, "NetworkGameController");
    o.addComponent<net::NetworkView>().assign(kViewNetworkGameController, 0);
    auto& sala = o.addComponent<game::NetworkGameController>();
    sala.nomePlayers = conteudo.personagens.nomePlayers();
    sala.nomeNPC = conteudo.personagens.nomeNPC();
    sala.nomeCarros = NomeCarros(conteudo.catalogo);
    sala.nomeCaminhao = NomeCaminhao(conteudo.catalogo);
    GameObject& pontoPersonagem = Filho(raiz, "SpawnPointPlayer");
    // Both spawn points are set in local coordinates, so they move with the root.
    pontoPersonagem.transform().setLocalPosition(kSpawnPersonagem);
    sala.SpawnPointPlayer = pontoPersonagem;
    GameObject& pontoCarro = Filho(raiz, "SpawnPointCarro");
    pontoCarro.transform().setLocalPosition(kSpawnCarro);
    pontoCarro.transform().setLocalEulerAngles({0, kGiroSpawnCarro, 0});
    sala.spawnPoint = pontoCarro;

    // These come last because they write into the controller and read the view on its object.
    ConstruirChat(raiz, sala);
    ConstruirConexaoPerdida(raiz, sala);
}

}  // namespace scenes
