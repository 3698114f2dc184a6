/*
 * Separates what the lobby last reported from what is on screen: one map holds room data, the
 * other the row objects built from it, both keyed by room name. That lets the search redraw the
 * list from memory. The button handlers only record choices in fields, which room creation reads
 * later.
 */
#pragma once
// The lobby's room list, its search and row limit, and the creation of a room with
// its maximum of players, its time of day and its chat channel.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/UI.h"
#include "net/NetworkClient.h"

namespace game {

class Connexion;

// The row limit buttons and the two sprites that tell the chosen one from the rest.
struct BotoesQtdSalas {
    engine::SpritePtr bntNormal, bntSelecionado;
    engine::Ref<engine::Button> bnt10, bnt20, bnt30, bnt50, bnt100;
};

struct BotoesListRoom {
    engine::SpritePtr bntSelecionado, bntNormal;
    engine::Color corBranco = engine::Color::white();
    engine::Color corAzul{0, 0, 1, 1};
    engine::Ref<engine::Button> dia, noite;
    engine::Ref<engine::Text> txtDia, txtNoite;
    engine::Ref<engine::Button> bnt4Player, bnt6Player, bnt10Player;
    engine::Ref<engine::Text> txt4Player, txt6Player, txt10Player;
};

class ListRoom : public engine::Component, public net::NetworkListener {
public:
    // Default property keys and mode values. The row builder compares the mode with kDia exactly,
    // so rooms made with another spelling would be listed as night.
    static constexpr const char* kGameMode = "gameMode";
    static constexpr const char* kChatName = "chatName";
    static constexpr const char* kDia = "dia";
    static constexpr const char* kNoite = "noite";
    static constexpr std::int32_t kQtdSalasInicial = 20;
    static constexpr std::int32_t kMaxPlayerInicial = 4;
    // The most players a room takes.
    static constexpr std::int32_t kMaxPlayerSala = 10;

    engine::Ref<Connexion> connexion;
    engine::Ref<engine::InputField> inputFieldPesquisa;
    // Follows whether the search field has text; while true, the row limit is not applied.
    bool filtrarSalas = false;
    std::int32_t qtdSalasMostrar = kQtdSalasInicial;
    // The limit in qtdSalasMostrar counts only while this is true and no search is active.
    bool filtrarQtdSalas = false;
    std::int32_t contSalas = 0;
    BotoesQtdSalas botoesQtdSalas;
    engine::Ref<engine::GameObject> RoomListContent;
    // The row's template path; each row carries an InitializeRoomStats.
    std::string RoomListEntryPrefab;
    engine::Ref<engine::InputField> roomNameInput;
    // start replaces this with kMaxPlayerInicial; the value is brought into 1 to kMaxPlayerSala
    // when the room is created.
    std::int32_t MaxPlayer = 10;
    // The custom properties of the room to be created, with one entry per key as long as they are
    // written through SetProperty.
    net::Properties gameMode;
    std::string gameModeKey = kGameMode;
    std::string chatNameKey = kChatName;
    bool dia = true;
    // Working value of the row being built, left at the last row's mode; the choice for a new room
    // is dia.
    bool diaSelected = false;
    BotoesListRoom botoes;
    // Holds open, visible rooms only, full ones included.
    std::map<std::string, net::RoomListing> cachedRoomList;
    std::map<std::string, engine::Ref<engine::GameObject>> roomListEntries;
    std::string nameChatFinal;
    // How many random letters start the chat name; zero or less gives none.
    std::int32_t stringLength = 10;
    std::int32_t _stringLength = 9;
    std::string randomString;
    std::vector<std::string> characters;
    std::int32_t aux = 0, aux1 = 0, aux2 = 0, chatID = 0;

    // Set when it wakes; null in a scene without one.
    static ListRoom* instance();
    static ListRoom* instance(engine::World& world);

    void FiltrarSala();
    void SetQtdSalaMostrar(std::int32_t n);
    void SetMaxPlayer(std::int32_t n);
    void SetDiaNoite(bool value);
    void OnCreateRoomButtonClicked();

    void onRoomListUpdate(const std::vector<net::RoomListing>& rooms) override;
    void onLeftLobby() override;

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    net::NetworkClient* Cliente() const;
    void LimparLinhas();
    void Reconstruir();
    void Marcar(const engine::Ref<engine::Button>& botao, const engine::Ref<engine::Text>& texto, bool escolhido);
    void SetProperty(const std::string& chave, std::string valor);
};

}  // namespace game
