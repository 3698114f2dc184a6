#pragma once
// The game scene's room controller: turns the saved character and car into
// networked objects that every phone of the room gets, replaces the car, holds
// the chat panel's buttons, and leaves the room.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"

namespace game {

class ChatAuxiliar;
class ChatGuiZuno;

class NetworkGameController : public engine::Component, public net::NetworkListener {
public:
    static constexpr const char* kCenaMapaNovo = "MapaNovo";
    static constexpr const char* kPastaPlayer = "Player/";
    static constexpr const char* kPastaNPC = "NPC/";
    static constexpr const char* kPastaCarros = "Carros/";
    static constexpr const char* kPastaCaminhao = "Caminhao/";
    static constexpr std::int32_t kIdNpc0 = 100;
    static constexpr std::int32_t kIdNpc1 = 101;
    static constexpr std::int32_t kIdCaminhao = 200;
    static constexpr double kEsperaCena = 0.2;
    // The car lands this many whole metres along Z from its spawn point, both included.
    static constexpr int kMenorPosZ = 1;
    static constexpr int kMaiorPosZ = 29;

    std::vector<std::string> nomePlayers;
    std::vector<std::string> nomeNPC;
    engine::Ref<engine::GameObject> SpawnPointPlayer;
    std::int32_t indexPlayer = 0;
    std::vector<std::string> nomeCarros;
    std::vector<std::string> nomeCaminhao;
    std::int32_t selectedCarIndex = 0;
    engine::Ref<engine::GameObject> spawnPoint;
    engine::Ref<ChatAuxiliar> chat;
    engine::Ref<ChatGuiZuno> chatGui;
    engine::Vector3 lastKnownPos;
    engine::Quaternion lastKnownRot;
    std::int32_t posX = 0;
    std::int32_t posZ = 0;
    bool caminhao = false;
    bool npc = false;
    engine::Ref<net::NetworkView> netView;
    // Shown when the connection to the room service is lost.
    engine::Ref<engine::GameObject> painelConexaoPerdida;

    void Spawn();
    void SpawnPlayer();
    void SpawnNPC();
    void Spawn2();
    void SelectVehicle(std::int32_t index);
    void DesativarChat();
    void AtivarChat();
    void SairDaSala();

    void onDisconnected(const std::string& cause) override;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Only the turn about the vertical axis: x and z dropped, not renormalised.
    static engine::Quaternion SoGiroVertical(engine::Quaternion q) { return {0, q.y, 0, q.w}; }

private:
    engine::Sequence CarregarStatus();
    net::NetworkClient* Cliente() const;
    void CriarPersonagem(const char* pasta, const std::vector<std::string>& nomes);
    static bool TemNome(const std::vector<std::string>& nomes, std::int32_t index);
    // The name at `index`, or an error line and none.
    const std::string* Nome(const std::vector<std::string>& nomes, std::int32_t index, const char* pasta);
    engine::GameObject* CarroAtual() const;
};

}  // namespace game
