/*
 * Builds simulated phones whose worlds hold a hand-made lobby scene, ties them to one shared
 * online service, and drives them through login and room creation. A new phone gets its
 * application settings, the service, the row template and its scenes before the lobby loads; the
 * lobby's objects are then found through the world's singletons. Waiting is done by running rounds
 * of frames(), which steps the phones and then pumps the service. These waits are bounded and end
 * silently, so the caller has to check whether the state it wanted was reached.
 */
#include "MesaOnline.h"

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "platform/Application.h"

namespace garagem_test {

using engine::GameObject;

namespace {

// Upper bound on the rounds of a single wait loop, so a reply that never comes ends the wait
// instead of hanging the test.
constexpr int kFramesParaResponder = 30;

// The active flag is set before the caller adds a component, so components on a child made with
// false join an already inactive object.
GameObject& Filho(GameObject& pai, const std::string& nome, bool ativo = true) {
    GameObject& o = pai.world().scenes().create(nome, &pai);
    o.setActive(ativo);
    return o;
}

engine::Text& Texto(GameObject& pai, const std::string& nome) { return Filho(pai, nome).addComponent<engine::Text>(); }

engine::InputField& Campo(GameObject& pai, const std::string& nome) {
    return Filho(pai, nome).addComponent<engine::InputField>();
}

void ConstruirLinha(GameObject& raiz) {
    auto& linha = raiz.addComponent<game::InitializeRoomStats>();
    linha.TitleRoom = Texto(raiz, "TitleRoom");
    linha.Slogan = Texto(raiz, "Slogan");
    linha.dia = Filho(raiz, "Dia");
    linha.noite = Filho(raiz, "Noite");
    linha.bntSala = Filho(raiz, "BntSala").addComponent<engine::Button>();
}

void ConstruirLobby(engine::World& mundo) {
    mundo.scenes().build("Lobby", [&](GameObject& raiz) {
        auto& t = Filho(raiz, "Template").addComponent<game::Template>();
        t.LoginPanel = Filho(raiz, "LoginPanel", false);
        t.PlayerNameInput = Campo(*t.LoginPanel, "PlayerNameInput");
        t.LoadingPanel = Filho(raiz, "LoadingPanel", false);
        t.Panel_Serves = Filho(raiz, "Panel_Serves", false);
        t.Panel_Principal = Filho(raiz, "Panel_Principal", false);
        t.NbrPlayers = Texto(raiz, "NbrPlayers");

        auto& loading = Filho(raiz, "LoadingBarScript").addComponent<game::LoadingBarScript>();
        auto& c = Filho(raiz, "Connexion").addComponent<game::Connexion>();
        // Shares the panel's own field, so the name that entrarNoLobby writes through the
        // connection is also the one the panel refers to.
        c.PlayerNameInput = t.PlayerNameInput;
        c.loading = loading;
        c.conectandoText = Texto(*t.LoadingPanel, "Conectando");
        c.aviso = Texto(raiz, "Aviso");
        // Buttons and colour words are paired by index, so kCores needs at least as many entries
        // as botoesCores.
        for (std::size_t i = 0; i < c.botoesCores.size(); ++i)
            c.botoesCores[i] = Filho(raiz, game::NomeColorido::kCores[i].palavra).addComponent<engine::Button>();

        auto& l = Filho(raiz, "ListRoom").addComponent<game::ListRoom>();
        l.connexion = c;
        l.RoomListContent = Filho(*t.Panel_Principal, "RoomListContent");
        // This is a template key, not an object: it must match the key under which novoTelefone
        // registers ConstruirLinha.
        l.RoomListEntryPrefab = MesaOnline::kLinhaSala;
        l.inputFieldPesquisa = Campo(*t.Panel_Principal, "Pesquisa");
        l.roomNameInput = Campo(*t.Panel_Principal, "NomeSala");
    });
}

}  // namespace

std::vector<game::InitializeRoomStats*> Lobby::linhas() const {
    if (!lista || !lista->RoomListContent) return {};
    return lista->RoomListContent->getComponentsInChildren<game::InitializeRoomStats>();
}

game::InitializeRoomStats* Lobby::linha(const std::string& sala) const {
    // A row being destroyed can still be among the children, so it is passed over in favour of a
    // live row with the same title.
    for (game::InitializeRoomStats* l : linhas())
        if (l->TitleRoom2 == sala && !l->gameObject().destroying()) return l;
    return nullptr;
}

Telefone& MesaOnline::novoTelefone(const std::string& nome) {
    telefones_.push_back(std::make_unique<Telefone>(nullptr, nome));
    // The reference stays valid when more phones are added, because the vector owns pointers and
    // growing it moves only those.
    Telefone& t = *telefones_.back();
    engine::World& mundo = t.mundo();
    platform::Application::Settings app;
    app.version = "1.0";
    mundo.provide(std::make_unique<platform::Application>(mundo, app));
    servico.ligar(mundo);
    mundo.scenes().registerTemplate(kLinhaSala, ConstruirLinha);
    mundo.scenes().registerScene(kCenaLobby, ConstruirLobby);
    mundo.scenes().registerScene(game::Connexion::kCenaJogo, [](engine::World&) {});
    mundo.scenes().setSceneLoadFrames(2);
    mundo.scenes().loadScene(kCenaLobby);
    // Other phones already created advance during this wait too, since frames() steps them all.
    for (int i = 0; i < kFramesParaResponder && (mundo.scenes().sceneLoading() || !lobby(t).connexion); ++i) frames();
    frames();
    return t;
}

Lobby MesaOnline::lobby(Telefone& t) {
    engine::World& m = t.mundo();
    auto* c = m.singleton<game::Connexion>().get();
    // The loading bar is reached through the connection, so it is null whenever the connection is.
    return {m.singleton<game::Template>().get(), c, m.singleton<game::ListRoom>().get(),
            c ? c->loading.get() : nullptr};
}

void MesaOnline::frames(int n) {
    for (int f = 0; f < n; ++f) {
        for (auto& t : telefones_) t->frames();
        // Pumped once per round after all phones have stepped, so no phone gets a pump between its
        // turn and another's.
        servico.pump();
    }
}

void MesaOnline::segundos(double s) {
    // Sixty rounds make a second, rounded to the nearest: 2.5 gives 150.5, cut to 150 rounds.
    const int n = static_cast<int>(s * 60 + 0.5);
    frames(n);
}

void MesaOnline::entrarNoLobby(Telefone& t, const std::string& nome, const std::string& cor, int servidor) {
    Lobby l = lobby(t);
    // Colour and name go in before the click because the login handler takes no arguments.
    l.connexion->CorNome(cor);
    l.connexion->PlayerNameInput->text = nome;
    l.connexion->OnLoginButtonClicked();
    for (int i = 0; i < kFramesParaResponder && !t.rede().connected(); ++i) frames();
    l.connexion->EntrarLobby(servidor);
    l.connexion->EntrarDeVerdadeNoLobby();
    for (int i = 0; i < kFramesParaResponder && !l.connexion->taNoLobby; ++i) frames();
    frames();
}

void MesaOnline::criarSala(Telefone& t, const std::string& nome, int maxPlayers, bool dia) {
    Lobby l = lobby(t);
    // The handler for the button takes no arguments either, so name, limit and day or night must
    // all be set before it is called.
    l.lista->roomNameInput->text = nome;
    l.lista->SetMaxPlayer(maxPlayers);
    l.lista->SetDiaNoite(dia);
    l.lista->OnCreateRoomButtonClicked();
    for (int i = 0; i < kFramesParaResponder && !t.rede().inRoom(); ++i) frames();
    frames();
}

}  // namespace garagem_test
