#pragma once
// The lobby's connection: the nickname and its colour, connecting to the room
// service with the game version, the eight servers (lobbies), joining a room and
// loading the map scene for it.

#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UI.h"
#include "game/Online/NomeColorido.h"
#include "net/NetworkClient.h"

namespace game {

class LoadingBarScript;

class Connexion : public engine::Component, public net::NetworkListener {
public:
    static constexpr const char* kNomePlayer = "nomePlayer";
    static constexpr const char* kCorDoNome = "CorDoNome";
    static constexpr const char* kServidor = "Servidor";
    static constexpr const char* kServidorPadrao = "Server1";
    static constexpr const char* kPrefixoServidor = "Server";
    static constexpr std::int32_t kServidores = 8;
    // Only players of the same version meet.
    static constexpr const char* kPrefixoVersao = "Zuno";
    static constexpr const char* kPrefixoNomeGerado = "Player";
    static constexpr const char* kCenaJogo = "MapaNovo";
    static constexpr const char* kTxtConectando = "txtConectando";
    static constexpr double kTempoEsconderBanner = 2.08;
    static constexpr double kTempoLimiteConexao = 10;
    static constexpr const char* kDesistirDeConectar = "DesistirDeConectar";
    // Why a join, a creation or the connection did not work, as localisation keys.
    static constexpr const char* kTxtSalaNaoExiste = "txtSalaNaoExiste";
    static constexpr const char* kTxtSalaCheia = "txtSalaCheia";
    static constexpr const char* kTxtSalaFechada = "txtSalaFechada";
    static constexpr const char* kTxtNomeSalaEmUso = "txtNomeSalaEmUso";
    static constexpr const char* kTxtNomeSalaVazio = "txtNomeSalaVazio";
    static constexpr const char* kTxtConexaoPerdida = "txtConexaoPerdida";

    std::int32_t nbrPlayersInLobby = 0;
    engine::Ref<engine::InputField> PlayerNameInput;
    std::string inicioNome = NomeColorido::Cor(NomeColorido::kCorPadrao)->tag;
    std::string finalNome = NomeColorido::kFinalNome;
    std::string resultadoNome;
    engine::Ref<LoadingBarScript> loading;
    bool conectando = false;
    engine::Ref<engine::Text> conectandoText;
    std::string nomeServidorEscolhido;
    bool taNoLobby = false;
    std::string strConectando;
    // The colour buttons, in the order of NomeColorido::kCores.
    std::array<engine::Ref<engine::Button>, NomeColorido::kCores.size()> botoesCores;
    // Tells the player why a join, a creation or the connection did not work.
    engine::Ref<engine::Text> aviso;

    // Set when it wakes; null in a scene without one.
    static Connexion* instance();
    static Connexion* instance(engine::World& world);

    void CorNome(const std::string& cor);
    void OnLoginButtonClicked();
    // Server buttons 1 to 8.
    void EntrarLobby(std::int32_t numero);
    void EntrarDeVerdadeNoLobby();
    void RefreshePesquisaSala();
    void SairLobby();
    void OnRefreshButtonClicked();
    void OnLeaveGameButtonClicked();
    void Conectar();
    void Disconectar();
    void theJoinRoom(const std::string& roomName);
    void EsconderBannerInicio();
    void MostrarBannerInicio();
    void MostrarAviso(const std::string& chave);

    void onConnectedToMaster() override;
    void onJoinedLobby() override;
    void onJoinedRoom() override;
    void onJoinRoomFailed(net::JoinFailure reason, const std::string& room) override;
    void onDisconnected(const std::string& cause) override;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Players online as the lobby shows them: two digits at least.
    static std::string DoisDigitos(std::int32_t n);

private:
    net::NetworkClient* Cliente() const;
    void AtualizarQtdPlayers();
    std::string NomeGerado();

    // The player asked to disconnect: nothing was lost.
    bool desconectou_ = false;
};

}  // namespace game
