/*
 * Takes the player from the login panel to the map scene through button handlers and network
 * callbacks. Login builds the coloured nickname and connects; conectando then stays true until
 * onConnectedToMaster or onDisconnected clears it. Picking a server only stores its name, and
 * EntrarDeVerdadeNoLobby later reads it back and joins that lobby. A joined room starts the scene
 * load, while a failed join goes back to the stored lobby and a lost connection goes back to
 * login. The network client, the store and the panels are looked up at each use and may be absent.
 */
#include "game/Online/Connexion.h"

#include "game/Ads/Mediacao.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "game/Menu/LoadingBarScript.h"
#include "game/Online/Template.h"
#include "game/Online/TextoSeguro.h"
#include "net/HoldingLink.h"
#include "net/ServerSettings.h"
#include "platform/Application.h"
#include "platform/KeyValueStore.h"
#include "platform/Localisation.h"

namespace game {

namespace {

constexpr int kMenorNumeroGerado = 10;
constexpr int kMaiorNumeroGerado = 9999;
constexpr std::size_t kMenorNome = 2;
constexpr const char* kNomeInvalido = ".";
constexpr const char* kPontoConectando = " .";
constexpr double kPontosPorSegundo = 3;
constexpr int kCiclosPontos = 4;

// Without a localisation service the key itself is returned, so the caller still has something to
// show.
std::string Localizado(engine::World& world, const std::string& chave) {
    auto* tabela = world.service<platform::Localisation>();
    return tabela ? tabela->text(chave) : chave;
}

}  // namespace

Connexion* Connexion::instance() { return instance(engine::World::current()); }

Connexion* Connexion::instance(engine::World& world) { return world.singleton<Connexion>().get(); }

net::NetworkClient* Connexion::Cliente() const { return world().service<net::NetworkClient>(); }

std::string Connexion::DoisDigitos(std::int32_t n) {
    // Sixteen bytes hold any 32-bit value: the longest, -2147483648, takes 11 characters and the
    // terminator.
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02d", static_cast<int>(n));
    return texto;
}

std::string Connexion::NomeGerado() {
    return kPrefixoNomeGerado +
           std::to_string(engine::Random::of(world()).range(kMenorNumeroGerado, kMaiorNumeroGerado + 1));
}

void Connexion::awake() {
    world().singleton<Connexion>() = this;
    if (net::NetworkClient* cliente = Cliente()) cliente->addListener(*this);
}

void Connexion::onDestroy() {
    // The client can outlive this scene, so it must not keep a listener that is being destroyed.
    if (net::NetworkClient* cliente = Cliente()) cliente->removeListener(*this);
}

void Connexion::start() {
    Template* t = Template::instance(world());
    if (t) Template::Mostrar(t->LoginPanel, true);
    auto* store = world().service<platform::KeyValueStore>();
    if (PlayerNameInput) {
        const std::optional<std::string> salvo = store ? store->getText(kNomePlayer) : std::nullopt;
        // A generated name is only put in the field here; it reaches the store when the player
        // logs in.
        PlayerNameInput->text = salvo ? *salvo : NomeGerado();
    }
    net::NetworkClient* cliente = Cliente();
    nbrPlayersInLobby = cliente ? cliente->playersOnline() : 0;
    if (cliente && cliente->connected()) {
        // Back from a game: the connection is alive, so the lobby goes on at the server choice.
        conectando = false;
        if (t) {
            Template::Mostrar(t->LoginPanel, false);
            Template::Mostrar(t->LoadingPanel, false);
            Template::Mostrar(t->Panel_Serves, true);
        }
        AtualizarQtdPlayers();
    }
    strConectando = Localizado(world(), kTxtConectando);
    invoke("EsconderBannerInicio", kTempoEsconderBanner, [this] { EsconderBannerInicio(); });
    // A stored colour that CorNome does not know changes nothing, so inicioNome keeps the default
    // tag it was built with.
    CorNome(store ? store->getText(kCorDoNome, NomeColorido::kCorPadrao) : NomeColorido::kCorPadrao);
}

void Connexion::update() {
    if (!conectando || !conectandoText) return;
    // The remainder runs from 0 up to but not including 4, so zero to three dots are added. At 2.5
    // seconds, 2.5 * 3 = 7.5, which leaves 3.5 and gives three dots.
    const double ciclo = std::fmod(world().clock().timeSinceLevelLoad() * kPontosPorSegundo, kCiclosPontos);
    std::string texto = strConectando;
    for (int i = 0; i < static_cast<int>(ciclo); ++i) texto += kPontoConectando;
    conectandoText->text = texto;
}

// Makes a colour current in three places at once: the opening tag for the next login, the buttons
// and the store. An unknown name returns before any of them is touched.
void Connexion::CorNome(const std::string& cor) {
    const TagCor* escolhida = NomeColorido::Cor(cor);
    if (!escolhida) return;
    inicioNome = escolhida->tag;
    for (std::size_t i = 0; i < botoesCores.size(); ++i)
        if (botoesCores[i]) botoesCores[i]->interactable = &NomeColorido::kCores[i] != escolhida;
    if (auto* store = world().service<platform::KeyValueStore>()) store->setText(kCorDoNome, cor);
}

void Connexion::OnLoginButtonClicked() {
    auto* store = world().service<platform::KeyValueStore>();
    // A missing input field counts as an empty name, which is below the two-character minimum and
    // so ends in a generated one.
    std::string nome = texto::NeutralizarAparado(PlayerNameInput ? PlayerNameInput->text : "", texto::kMaxNome);
    if (store) store->setText(kNomePlayer, nome);
    if (nome == kNomeInvalido || texto::Caracteres(nome) < kMenorNome) {
        nome = NomeGerado();
        if (store) store->setText(kNomePlayer, nome);
    }
    resultadoNome = NomeColorido::Montar(inicioNome, nome);
    if (Template* t = Template::instance(world())) {
        Template::Mostrar(t->LoginPanel, false);
        Template::Mostrar(t->LoadingPanel, true);
    }
    // Must come before Conectar, which can fail on the spot and call onDisconnected; set
    // afterwards, the flag would stay true with no attempt running.
    conectando = true;
    Conectar();
    // A service that never answers must not keep the player waiting.
    cancelInvoke(kDesistirDeConectar);
    // The old timer has to go first. If an attempt fails after 3 seconds and the player retries at
    // 8, it would fire at 10 and cut the new attempt after only 2. The timer is not cancelled on
    // success; its own checks make it do nothing then.
    invoke(kDesistirDeConectar, kTempoLimiteConexao, [this] {
        net::NetworkClient* cliente = Cliente();
        if (conectando && cliente && !cliente->connected()) cliente->disconnect();
    });
}

void Connexion::Conectar() {
    net::NetworkClient* cliente = Cliente();
    const auto* servidores = world().service<net::ServerSettings>();
    // The link factory is tested before it is called, so missing settings, an unset factory and a
    // null link all end in the same failure branch.
    std::shared_ptr<net::Link> link = servidores && servidores->connectRoom ? servidores->connectRoom() : nullptr;
    if (!cliente || !link) {
        world().log().error("lobby: this phone has no way to reach the room service");
        // No connection was started, so the handler is called directly to bring the login panel
        // back and show the notice.
        onDisconnected("no room service");
        return;
    }
    const auto* app = world().service<platform::Application>();
    // The link's callback captures the world and not this component, because it is still asked
    // while the map scene replaces the lobby.
    engine::World* mundo = &world();
    // What the room sends after a join waits while the map scene loads.
    auto segurando = std::make_shared<net::HoldingLink>(std::move(link),
                                                         [mundo] { return mundo->scenes().sceneLoading(); });
    cliente->connect(std::move(segurando), resultadoNome, kPrefixoVersao + (app ? app->version() : std::string()));
}

void Connexion::Disconectar() {
    net::NetworkClient* cliente = Cliente();
    if (!cliente) return;
    // onDisconnected reads this flag, so it must be up while disconnect runs; it is lowered again
    // so that a later loss still shows its notice.
    desconectou_ = true;
    cliente->disconnect();
    desconectou_ = false;
}

void Connexion::AtualizarQtdPlayers() {
    if (net::NetworkClient* cliente = Cliente()) {
        // Shows the count the client already holds without waiting for the answer requested next.
        nbrPlayersInLobby = cliente->playersOnline();
        // What the client knows may be old (back from a game): the refresher shows the service's answer.
        cliente->askPlayersOnline();
    }
    if (Template* t = Template::instance(world()); t && t->NbrPlayers) t->NbrPlayers->text = DoisDigitos(nbrPlayersInLobby);
}

void Connexion::onConnectedToMaster() {
    conectando = false;
    if (Template* t = Template::instance(world())) {
        Template::Mostrar(t->LoginPanel, false);
        Template::Mostrar(t->LoadingPanel, false);
        Template::Mostrar(t->Panel_Serves, true);
    }
    AtualizarQtdPlayers();
    MostrarBannerInicio();
}

void Connexion::EntrarLobby(std::int32_t numero) {
    // Numbers outside 1 to 8 are ignored; 3 is stored as "Server3".
    if (numero < 1 || numero > kServidores) return;
    if (auto* store = world().service<platform::KeyValueStore>())
        store->setText(kServidor, kPrefixoServidor + std::to_string(numero));
    if (Template* t = Template::instance(world())) Template::Mostrar(t->Panel_Principal, true);
}

void Connexion::EntrarDeVerdadeNoLobby() {
    net::NetworkClient* cliente = Cliente();
    if (!cliente) return;
    // Leaving first lets the same method serve as a refresh and as the way back after a failed
    // join.
    if (cliente->inLobby()) cliente->leaveLobby();
    auto* store = world().service<platform::KeyValueStore>();
    std::string servidor = store ? store->getText(kServidor, kServidorPadrao) : kServidorPadrao;
    // Only the eight servers exist; anything else in the store means the first.
    bool conhecido = false;
    // The whole name is compared, so "Server8" passes, while "Server9" and "Server01" both fall
    // back to "Server1".
    for (std::int32_t n = 1; n <= kServidores; ++n) conhecido |= servidor == kPrefixoServidor + std::to_string(n);
    if (!conhecido) servidor = kServidorPadrao;
    cliente->joinLobby(servidor);
    nomeServidorEscolhido = servidor;
}

void Connexion::RefreshePesquisaSala() { EntrarDeVerdadeNoLobby(); }

void Connexion::SairLobby() {
    if (net::NetworkClient* cliente = Cliente(); cliente && cliente->inLobby()) cliente->leaveLobby();
}

void Connexion::OnRefreshButtonClicked() {
    net::NetworkClient* cliente = Cliente();
    if (!cliente) return;
    if (cliente->inLobby()) cliente->leaveLobby();
    AtualizarQtdPlayers();
    cliente->joinLobby({});
}

void Connexion::OnLeaveGameButtonClicked() {
    if (net::NetworkClient* cliente = Cliente()) cliente->leaveRoom(true);
}

void Connexion::theJoinRoom(const std::string& roomName) {
    if (net::NetworkClient* cliente = Cliente()) cliente->joinRoom(roomName);
}

void Connexion::onJoinedLobby() { taNoLobby = true; }

void Connexion::onJoinedRoom() {
    if (!loading) {
        world().log().error("lobby: joined a room, but the scene has no loading screen");
        return;
    }
    // MudarCena takes no argument, so the scene name has to be in place before the call.
    loading->LoadingSceneName = kCenaJogo;
    loading->MudarCena();
}

void Connexion::MostrarAviso(const std::string& chave) {
    const std::string texto = Localizado(world(), chave);
    // Logged before the label is checked, so the reason is recorded even in a scene without one.
    world().log().info("lobby: " + texto);
    if (aviso) aviso->text = texto;
}

void Connexion::onJoinRoomFailed(net::JoinFailure reason, const std::string&) {
    // There is no default case: a reason added to the enum without a case here would show no
    // notice, though the player would still return to the lobby.
    switch (reason) {
    case net::JoinFailure::NoSuchRoom: MostrarAviso(kTxtSalaNaoExiste); break;
    case net::JoinFailure::RoomFull: MostrarAviso(kTxtSalaCheia); break;
    // Too many entries in a second: for the player, the room is closed for now.
    case net::JoinFailure::RoomClosed:
    case net::JoinFailure::TooOften: MostrarAviso(kTxtSalaFechada); break;
    case net::JoinFailure::NameTaken: MostrarAviso(kTxtNomeSalaEmUso); break;
    case net::JoinFailure::NotConnected: MostrarAviso(kTxtConexaoPerdida); break;
    }
    // The player stays in the lobby: the list comes back.
    if (Template* t = Template::instance(world())) Template::Mostrar(t->LoadingPanel, false);
    EntrarDeVerdadeNoLobby();
}

// Resets the lobby from whichever stage it had reached, so it does not depend on which panel was
// open. Conectar also calls it directly.
void Connexion::onDisconnected(const std::string&) {
    conectando = false;
    taNoLobby = false;
    if (Template* t = Template::instance(world())) {
        Template::Mostrar(t->LoadingPanel, false);
        Template::Mostrar(t->Panel_Serves, false);
        Template::Mostrar(t->Panel_Principal, false);
        Template::Mostrar(t->LoginPanel, true);
    }
    if (!desconectou_) MostrarAviso(kTxtConexaoPerdida);
}

void Connexion::EsconderBannerInicio() {
    // Without a Mediacao instance the banner calls do nothing, and the lobby carries on.
    if (Mediacao* m = Mediacao::instance()) m->EsconderBanner();
}

void Connexion::MostrarBannerInicio() {
    if (Mediacao* m = Mediacao::instance()) m->MostrarBanner();
}

}  // namespace game
