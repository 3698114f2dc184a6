/*
 * Builds the lobby's interface as an object tree under a canvas and wires its buttons to the
 * online components. ConstruirLobby first creates Template, Connexion and ListRoom, then hands
 * them to one builder per panel group: login, servers, room list and room. The builders store
 * panels and texts in those components' fields and attach callbacks that call their methods. Room
 * rows are not built here but come from a template registered separately, which ListRoom knows by
 * its key.
 */
#include "scenes/CenaLobby.h"

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "scenes/ObjetosCena.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "game/Menu/LoadingBarScript.h"
#include "game/Online/Connexion.h"
#include "game/Online/InitializeRoomStats.h"
#include "game/Online/ListRoom.h"
#include "game/Online/NetworkStatus.h"
#include "game/Online/PlayerInRoomIcons.h"
#include "game/Online/TChat.h"
#include "game/Online/Template.h"
#include "game/Online/TimerNbrPlayers.h"
#include "net/NetworkView.h"

namespace scenes {

using engine::GameObject;

namespace {

// The room panel's smileys, by sprite index.
const std::vector<std::string> kAtalhosSmileys = {":)", ":(", ":D", ";)", ":P", ":O"};
// The order must match the button fields in the qtd array of ConstruirListaSalas, which is read
// with the same index.
constexpr int kQtdSalas[] = {10, 20, 30, 50, 100};
// One member icon per place of the largest room the lobby makes.
constexpr int kIconesMembros = 10;


// Template and Connexion receive the same name field, so both see one text. The login and loading
// panels are siblings, both hidden, so one can be shown without the other.
void ConstruirLogin(GameObject& area, game::Template& t, game::Connexion& c) {
    GameObject& login = Filho(area, "LoginPanel", false);
    t.LoginPanel = login;
    t.PlayerNameInput = Campo(login, "PlayerNameInput");
    c.PlayerNameInput = t.PlayerNameInput;
    // One button per colour, with botoesCores following the index of kCores. The callback captures
    // the word by value because the local string ends with each pass of the loop.
    for (std::size_t i = 0; i < game::NomeColorido::kCores.size(); ++i) {
        const std::string cor = game::NomeColorido::kCores[i].palavra;
        c.botoesCores[i] = Botao(login, "BntCor_" + cor, Chamar<game::Connexion>(c, "CorNome", [cor](game::Connexion& x) {
                                     x.CorNome(cor);
                                 }));
    }
    Botao(login, "BntLogin", Chamar<game::Connexion>(c, "OnLoginButtonClicked", [](game::Connexion& x) { x.OnLoginButtonClicked(); }));

    GameObject& carregando = Filho(area, "LoadingPanel", false);
    t.LoadingPanel = carregando;
    c.conectandoText = Texto(carregando, "ConectandoText");
}

// Server numbers start at 1 and include kServidores itself; the number in a button's name is the
// one its callback sends.
void ConstruirServidores(GameObject& area, game::Template& t, game::Connexion& c) {
    GameObject& servidores = Filho(area, "Panel_Serves", false);
    t.Panel_Serves = servidores;
    for (int n = 1; n <= game::Connexion::kServidores; ++n)
        Botao(servidores, "BntServidor" + std::to_string(n), Chamar<game::Connexion>(c, "EntrarLobby", [n](game::Connexion& x) {
                  // The second call carries no server number, so the choice has to be handed over
                  // by the first.
                  x.EntrarLobby(n);
                  x.EntrarDeVerdadeNoLobby();
              }));
    // Before a server is chosen: how many play now, from the service's default lobby.
    Botao(servidores, "BntAtualizarOnline",
          Chamar<game::Connexion>(c, "OnRefreshButtonClicked", [](game::Connexion& x) { x.OnRefreshButtonClicked(); }));
}

void ConstruirListaSalas(GameObject& area, game::Template& t, game::Connexion& c, game::ListRoom& l) {
    using game::ListRoom;
    GameObject& principal = Filho(area, "Panel_Principal", false);
    t.Panel_Principal = principal;
    // The panel is captured as a Ref and tested at the click, after SairLobby has run, so nothing
    // is touched if the panel is gone by then.
    Botao(principal, "BntSairLobby", Chamar<game::Connexion>(c, "SairLobby", [p = engine::Ref<GameObject>(principal)](game::Connexion& x) {
              x.SairLobby();
              if (p) p->setActive(false);
          }));
    Botao(principal, "BntAtualizarSalas", Chamar<game::Connexion>(c, "RefreshePesquisaSala", [](game::Connexion& x) { x.RefreshePesquisaSala(); }));

    GameObject& lista = Filho(principal, "ListRoomPanel");
    t.ListRoomPanel = lista;
    t.ListRoomEmpty = Filho(lista, "ListRoomEmpty", false);
    l.RoomListContent = Filho(lista, "RoomListContent");
    // This is a template key, not an object. It must equal the one used in
    // RegistrarTemplateLinhaSala, or no row could be found under it.
    l.RoomListEntryPrefab = kTemplateLinhaSala;
    // The filter runs when editing ends, not at each keystroke. The callback drops the text it is
    // given, since FiltrarSala takes no argument; ListRoom has the field itself in
    // inputFieldPesquisa.
    engine::InputField& pesquisa = Campo(lista, "PesquisaSala");
    pesquisa.onEndEdit.push_back(
        Chamar<ListRoom, const std::string&>(l, "FiltrarSala", [](ListRoom& x, const std::string&) { x.FiltrarSala(); }));
    l.inputFieldPesquisa = pesquisa;
    l.botoesQtdSalas.bntNormal = engine::makeSprite("botoes/normal");
    l.botoesQtdSalas.bntSelecionado = engine::makeSprite("botoes/selecionado");
    // Parallel to kQtdSalas: index 2 pairs 30 with bnt30. The loop counts by kQtdSalas, so a value
    // added there needs a field here too, or the loop reads past this array.
    engine::Ref<engine::Button>* qtd[] = {&l.botoesQtdSalas.bnt10, &l.botoesQtdSalas.bnt20, &l.botoesQtdSalas.bnt30,
                                          &l.botoesQtdSalas.bnt50, &l.botoesQtdSalas.bnt100};
    for (std::size_t i = 0; i < std::size(kQtdSalas); ++i) {
        const int n = kQtdSalas[i];
        *qtd[i] = Botao(lista, "BntQtdSalas" + std::to_string(n),
                        Chamar<ListRoom>(l, "SetQtdSalaMostrar", [n](ListRoom& x) { x.SetQtdSalaMostrar(n); }));
    }

    GameObject& criar = Filho(principal, "CriarSala");
    l.roomNameInput = Campo(criar, "NomeSala");
    // The room-size buttons reuse the normal and selected sprites made above, so those assignments
    // have to come first.
    l.botoes.bntNormal = l.botoesQtdSalas.bntNormal;
    l.botoes.bntSelecionado = l.botoesQtdSalas.bntSelecionado;
    // Each entry ties a player maximum to its button and label fields; the number also forms the
    // object names and the label text. The largest, 10, equals kIconesMembros, so a bigger room
    // offered here needs more icons in the row.
    const std::pair<int, std::pair<engine::Ref<engine::Button>*, engine::Ref<engine::Text>*>> maximos[] = {
        {4, {&l.botoes.bnt4Player, &l.botoes.txt4Player}},
        {6, {&l.botoes.bnt6Player, &l.botoes.txt6Player}},
        {10, {&l.botoes.bnt10Player, &l.botoes.txt10Player}}};
    for (const auto& [n, campos] : maximos) {
        engine::Button& b = Botao(criar, "Bnt" + std::to_string(n) + "Player",
                                  Chamar<ListRoom>(l, "SetMaxPlayer", [n](ListRoom& x) { x.SetMaxPlayer(n); }));
        *campos.first = b;
        *campos.second = Texto(b.gameObject(), "Txt" + std::to_string(n) + "Player", std::to_string(n));
    }
    // Day and night are two buttons on one method, told apart by the argument: true for day, false
    // for night.
    engine::Button& dia = Botao(criar, "BntDia", Chamar<ListRoom>(l, "SetDiaNoite", [](ListRoom& x) { x.SetDiaNoite(true); }));
    l.botoes.dia = dia;
    l.botoes.txtDia = Texto(dia.gameObject(), "TxtDia");
    engine::Button& noite = Botao(criar, "BntNoite", Chamar<ListRoom>(l, "SetDiaNoite", [](ListRoom& x) { x.SetDiaNoite(false); }));
    l.botoes.noite = noite;
    l.botoes.txtNoite = Texto(noite.gameObject(), "TxtNoite");
    Botao(criar, "BntCriarSala", Chamar<ListRoom>(l, "OnCreateRoomButtonClicked", [](ListRoom& x) { x.OnCreateRoomButtonClicked(); }));
}

void ConstruirPainelSala(GameObject& area, game::Template& t) {
    GameObject& sala = Filho(area, "RoomPanel", false);
    t.RoomPanel = sala;
    t.TitleRoom = Texto(sala, "TitleRoom");
    GameObject& chat = Filho(sala, "TChat");
    // The id is a constant, so each client that builds this panel gives its chat the same one. The
    // view is on the object before TChat is added.
    chat.addComponent<net::NetworkView>().assign(kViewTChat, 0);
    auto& tchat = chat.addComponent<game::TChat>();
    tchat.ShortcutSmileys = kAtalhosSmileys;
    // One text serves as history for both Template and TChat.
    engine::Text& historico = Texto(chat, "ChatText");
    t.ChatText = historico;
    tchat.TextChat = historico;
    GameObject& rolagem = Filho(chat, "ScrollChat");
    tchat.myScrollRect = rolagem.addComponent<engine::ScrollView>();
    // TChat keeps both the object and its input field, so the object reference and the component
    // must come from the same child.
    GameObject& envio = Filho(chat, "TextSend");
    tchat.TextSendObj = envio;
    tchat.TextSend = envio.addComponent<engine::InputField>();
    tchat.TextSend->onSelect.push_back(Chamar<game::TChat>(tchat, "SelectInputByClick", [](game::TChat& x) { x.SelectInputByClick(); }));
    Botao(chat, "BntEnviarTChat", Chamar<game::TChat>(tchat, "sendChatOfMasterViaBtn", [](game::TChat& x) { x.sendChatOfMasterViaBtn(); }));
    Botao(chat, "BntSmileys", Chamar<game::TChat>(tchat, "ShowSmileys", [](game::TChat& x) { x.ShowSmileys(); }));
    GameObject& smileys = Filho(chat, "FrameSmiley", false);
    tchat.FrameSmiley = smileys;
    for (std::size_t i = 0; i < kAtalhosSmileys.size(); ++i) {
        // The button index is also the index into ShortcutSmileys, so the third button, index 2,
        // sends 2 and stands for ":D".
        const auto indice = static_cast<std::int32_t>(i);
        Botao(smileys, "Smiley" + std::to_string(i),
              Chamar<game::TChat>(tchat, "AddSmiley", [indice](game::TChat& x) { x.AddSmiley(indice); }));
    }
}

// Runs on the fresh root of each row instantiated from the template. Callbacks and fields refer to
// that row's own components, so rows do not share state.
void ConstruirLinha(GameObject& raiz) {
    auto& linha = raiz.addComponent<game::InitializeRoomStats>();
    linha.TitleRoom = Texto(raiz, "TitleRoom");
    linha.Slogan = Texto(raiz, "Slogan");
    linha.dia = Filho(raiz, "IconeDia");
    linha.noite = Filho(raiz, "IconeNoite");
    linha.bntSala = Botao(raiz, "BntSala", Chamar<game::InitializeRoomStats>(linha, "ClickedJoinRoom", [](game::InitializeRoomStats& x) {
                              x.ClickedJoinRoom();
                          }));
    auto& icones = Filho(raiz, "IconesMembros").addComponent<game::PlayerInRoomIcons>();
    icones.imgMember1 = engine::makeSprite("membros/livre");
    icones.imgMember2 = engine::makeSprite("membros/ocupado");
    // Ten icons are made whatever the room's maximum, so a room for 4 also has ten. They all start
    // with the free sprite, and the position in IconPlayer matches the number in the name.
    for (int i = 0; i < kIconesMembros; ++i) {
        auto& icone = Filho(icones.gameObject(), "IconPlayer" + std::to_string(i)).addComponent<engine::Image>();
        icone.sprite = icones.imgMember1;
        icones.IconPlayer.emplace_back(icone);
    }
}

}  // namespace

// The whole area starts inactive and is returned so that the caller can show it. The panels inside
// have their own active flags, so activating the area alone does not show them.
GameObject& ConstruirLobby(GameObject& canvas, game::LoadingBarScript& loading) {
    GameObject& area = Filho(canvas, "Lobby", false);
    auto& t = Filho(area, "Template").addComponent<game::Template>();
    auto& c = Filho(area, "Connexion").addComponent<game::Connexion>();
    c.loading = loading;
    c.aviso = Texto(area, "AvisoLobby");
    auto& l = Filho(area, "ListRoom").addComponent<game::ListRoom>();
    l.connexion = c;
    l.filtrarQtdSalas = true;
    t.NbrPlayers = Texto(area, "NbrPlayers", "00");
    Filho(area, "TimerNbrPlayers").addComponent<game::TimerNbrPlayers>();
    Filho(area, "NetworkStatus").addComponent<game::NetworkStatus>().ConnectionStatusText = Texto(area, "ConnectionStatus");

    // These calls come after the three components exist, since they store into them and bind
    // callbacks to them. ConstruirPainelSala makes its own TChat and needs just Template.
    ConstruirLogin(area, t, c);
    ConstruirServidores(area, t, c);
    ConstruirListaSalas(area, t, c, l);
    ConstruirPainelSala(area, t);
    return area;
}

// Has to run before a row is instantiated; ConstruirLobby stores the key without registering it.
void RegistrarTemplateLinhaSala(engine::SceneManager& cenas) { cenas.registerTemplate(kTemplateLinhaSala, ConstruirLinha); }

}  // namespace scenes
