/*
 * Keeps a cached copy of the lobby's rooms, shows them as rows, and creates a new room from the
 * player's choices. A lobby report updates cachedRoomList, then Reconstruir turns it into rows; a
 * new search goes through the same rebuild without waiting for the network. Reconstruir only adds
 * rows, so its callers run LimparLinhas first. The choices of maximum, time of day and chat name
 * stay in fields until OnCreateRoomButtonClicked copies them into the room options.
 */
#include "game/Online/ListRoom.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/World.h"
#include "game/Online/Connexion.h"
#include "game/Online/InitializeRoomStats.h"
#include "game/Online/TextoSeguro.h"
#include "platform/KeyValueStore.h"

namespace game {

namespace {

// The random range leaves out its upper bound, so the suggested room name runs from 0 to 9998. The
// three pairs below include both ends, which is why start passes their maximum plus one.
constexpr int kMenorNomeSala = 0;
constexpr int kMaiorNomeSala = 9999;  // not included
constexpr int kMenorAux = 100, kMaiorAux = 9999;
constexpr int kMenorAux1 = 1000, kMaiorAux1 = 9999;
constexpr int kMenorAux2 = 10, kMaiorAux2 = 99;

void SetSprite(const engine::Ref<engine::Button>& botao, const engine::SpritePtr& sprite) {
    if (!botao) return;
    if (engine::Image* imagem = botao->image()) imagem->sprite = sprite;
}

}  // namespace

ListRoom* ListRoom::instance() { return instance(engine::World::current()); }

ListRoom* ListRoom::instance(engine::World& world) { return world.singleton<ListRoom>().get(); }

// Looked up on each use and possibly null, so callers test it before using it.
net::NetworkClient* ListRoom::Cliente() const { return world().service<net::NetworkClient>(); }

void ListRoom::awake() {
    world().singleton<ListRoom>() = this;
    if (net::NetworkClient* cliente = Cliente()) cliente->addListener(*this);
    // start draws from these 26 one-letter strings, so they must exist before it runs.
    for (char c = 'a'; c <= 'z'; ++c) characters.emplace_back(1, c);
}

void ListRoom::onDestroy() {
    if (net::NetworkClient* cliente = Cliente()) cliente->removeListener(*this);
}

void ListRoom::start() {
    engine::Random& aleatorio = engine::Random::of(world());
    if (roomNameInput) roomNameInput->text = std::to_string(aleatorio.range(kMenorNomeSala, kMaiorNomeSala));
    dia = true;
    MaxPlayer = kMaxPlayerInicial;
    randomString.clear();
    for (std::int32_t i = 0; i < stringLength; ++i)
        randomString += characters[static_cast<std::size_t>(aleatorio.range(0, static_cast<int>(characters.size())))];
    // The sum runs from 1100 to 19998 and the factor from 10 to 99, so chatID stays between 11000
    // and 1979802, well within 32 bits. With 250, 3000 and 12 it is 3250 * 12 = 39000, which is
    // appended to the random letters.
    aux = aleatorio.range(kMenorAux, kMaiorAux + 1);
    aux1 = aleatorio.range(kMenorAux1, kMaiorAux1 + 1);
    aux2 = aleatorio.range(kMenorAux2, kMaiorAux2 + 1);
    chatID = (aux + aux1) * aux2;
    nameChatFinal = randomString + std::to_string(chatID);
    SetQtdSalaMostrar(kQtdSalasInicial);
}

void ListRoom::FiltrarSala() {
    // An empty search switches the filter off, and the rebuild then falls back to the row limit if
    // that is on.
    filtrarSalas = inputFieldPesquisa && !inputFieldPesquisa->text.empty();
    // The list shows the search at once, not at the lobby's next report.
    LimparLinhas();
    Reconstruir();
}

void ListRoom::SetQtdSalaMostrar(std::int32_t n) {
    qtdSalasMostrar = n;
    const std::pair<std::int32_t, engine::Ref<engine::Button>*> botoesPorQtd[] = {
        {10, &botoesQtdSalas.bnt10}, {20, &botoesQtdSalas.bnt20}, {30, &botoesQtdSalas.bnt30},
        {50, &botoesQtdSalas.bnt50}, {100, &botoesQtdSalas.bnt100}};
    // A number without a button is still stored as the limit, but the buttons keep their sprites;
    // otherwise none of them would look selected.
    if (std::any_of(std::begin(botoesPorQtd), std::end(botoesPorQtd), [n](const auto& b) { return b.first == n; }))
        for (const auto& [qtd, botao] : botoesPorQtd)
            SetSprite(*botao, qtd == n ? botoesQtdSalas.bntSelecionado : botoesQtdSalas.bntNormal);
    if (connexion) connexion->RefreshePesquisaSala();
}

void ListRoom::Marcar(const engine::Ref<engine::Button>& botao, const engine::Ref<engine::Text>& texto,
                      bool escolhido) {
    SetSprite(botao, escolhido ? botoes.bntSelecionado : botoes.bntNormal);
    if (texto) texto->color = escolhido ? botoes.corAzul : botoes.corBranco;
}

void ListRoom::SetMaxPlayer(std::int32_t n) {
    MaxPlayer = n;
    // The value is already stored here: 8 becomes the maximum while the three buttons keep their
    // earlier marks.
    if (n != 4 && n != 6 && n != 10) return;
    Marcar(botoes.bnt4Player, botoes.txt4Player, n == 4);
    Marcar(botoes.bnt6Player, botoes.txt6Player, n == 6);
    Marcar(botoes.bnt10Player, botoes.txt10Player, n == 10);
}

void ListRoom::SetDiaNoite(bool value) {
    dia = value;
    Marcar(botoes.dia, botoes.txtDia, value);
    Marcar(botoes.noite, botoes.txtNoite, !value);
}

void ListRoom::LimparLinhas() {
    for (auto& [nome, linha] : roomListEntries)
        if (linha) world().destroy(*linha);
    // The map is emptied with the rows, so no entry refers to a destroyed object when the next
    // rebuild fills it.
    roomListEntries.clear();
}

void ListRoom::onRoomListUpdate(const std::vector<net::RoomListing>& rooms) {
    LimparLinhas();
    // The service reports the lobby's whole list each time: a room it leaves out is gone.
    std::erase_if(cachedRoomList, [&](const auto& entrada) {
        return std::none_of(rooms.begin(), rooms.end(), [&](const net::RoomListing& r) { return r.name == entrada.first; });
    });
    for (const net::RoomListing& sala : rooms) {
        // A room can be in the report and still not be joinable. Closed, hidden and removed ones
        // leave the cache; full ones stay, because a later search may find them with a free place.
        if (!sala.isOpen || !sala.isVisible || sala.removed)
            cachedRoomList.erase(sala.name);
        else
            cachedRoomList[sala.name] = sala;
    }
    Reconstruir();
}

void ListRoom::Reconstruir() {
    // Every rebuild counts its own rows: a search edited between two lobby reports
    // must not eat into the next rebuild's limit.
    contSalas = 0;
    const std::string pesquisa = inputFieldPesquisa ? inputFieldPesquisa->text : std::string();
    for (const auto& [nome, sala] : cachedRoomList) {
        // Full rooms are skipped before they are counted: with a limit of 20 and 25 cached rooms,
        // 5 of them full, all 20 others get a row.
        if (sala.playerCount >= sala.maxPlayers) continue;
        if (filtrarSalas) {
            // The search matches any part of the name and respects case: "ala" finds "Sala 7",
            // "sala" does not. It replaces the row limit, so every match with a free place is
            // listed.
            if (nome.find(pesquisa) == std::string::npos) continue;
        } else if (filtrarQtdSalas) {
            if (contSalas >= qtdSalasMostrar) break;
            ++contSalas;
        }
        engine::GameObject* linha = world().scenes().instantiate(RoomListEntryPrefab);
        if (!linha) return;
        if (RoomListContent) linha->transform().setParent(&RoomListContent->transform(), false);
        linha->transform().setLocalScale({1, 1, 1});
        // Reset for each row, so a room whose mode is absent or not text counts as night instead
        // of taking the previous room's value.
        diaSelected = false;
        for (const auto& [chave, valor] : sala.lobbyProperties)
            if (chave == gameModeKey)
                if (const auto* modo = std::get_if<std::string>(&valor)) diaSelected = *modo == kDia;
        if (auto* stats = linha->getComponent<InitializeRoomStats>())
            stats->Init(nome, sala.playerCount, sala.maxPlayers, diaSelected);
        roomListEntries[nome] = linha;
    }
}

void ListRoom::onLeftLobby() {
    cachedRoomList.clear();
    LimparLinhas();
}

void ListRoom::SetProperty(const std::string& chave, std::string valor) {
    // An existing key is overwritten, so a second attempt to create a room does not send the same
    // property twice.
    for (auto& [k, v] : gameMode)
        if (k == chave) {
            v = std::move(valor);
            return;
        }
    gameMode.emplace_back(chave, std::move(valor));
}

void ListRoom::OnCreateRoomButtonClicked() {
    net::NetworkClient* cliente = Cliente();
    if (!cliente) return;
    const std::string nome =
        texto::NeutralizarAparado(roomNameInput ? roomNameInput->text : std::string(), texto::kMaxNomeSala);
    // Tested after the text has been neutralized, so a name that has nothing left is refused as
    // well.
    if (nome.empty()) {
        if (connexion) connexion->MostrarAviso(Connexion::kTxtNomeSalaVazio);
        return;
    }
    SetProperty(gameModeKey, dia ? kDia : kNoite);
    nameChatFinal += cliente->nickname() + nome + (connexion ? connexion->nomeServidorEscolhido : std::string());
    SetProperty(chatNameKey, nameChatFinal);
    // The store keeps the channel under the property's own name.
    if (auto* store = world().service<platform::KeyValueStore>()) store->setText(kChatName, nameChatFinal);
    net::RoomOptions opcoes;
    // Clamped before the cast to eight bits: 300 gives 10, where the bare cast would give 44. Zero
    // or less gives 1.
    opcoes.maxPlayers = static_cast<std::uint8_t>(std::clamp(MaxPlayer, 1, kMaxPlayerSala));
    opcoes.isOpen = true;
    // Listed only once its first master is in the game with the chat connected.
    opcoes.isVisible = false;
    opcoes.customProperties = gameMode;
    // Reconstruir reads the mode from the lobby properties, so its key has to be named here as
    // well as set in gameMode.
    opcoes.lobbyProperties = {gameModeKey};
    cliente->createRoom(nome, opcoes);
}

}  // namespace game
