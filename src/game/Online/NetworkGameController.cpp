/*
 * Spawns the player's character and car over the network when the game scene starts, and later
 * replaces the car, opens or closes the chat and leaves the room. awake turns the saved choices
 * into a list and an index, and start then runs a sequence that spawns the character first and the
 * car second. Both take their template path from a folder and a name, and a missing name is logged
 * instead of spawned. The registered player vehicle is the link between spawns, since CarroAtual
 * finds the car to remove through it.
 */
#include "game/Online/NetworkGameController.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "game/Menu/EscolhasSalvas.h"
#include "game/Online/ChatAuxiliar.h"
#include "game/Online/ChatGuiZuno.h"
#include "game/Persistence/SaveController.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSceneManager.h"

namespace game {

net::NetworkClient* NetworkGameController::Cliente() const { return world().service<net::NetworkClient>(); }

void NetworkGameController::awake() {
    netView = gameObject().getComponent<net::NetworkView>();
    // The stored choices are checked where they are read: one this scene has no
    // template for would leave the player without a character or a car. It falls back
    // to character 0 or car 0, stored back.
    SaveController* save = SaveController::Instance();
    // Without a save controller the indexes set on the component are used, and they pass through
    // the same checks below.
    if (save) {
        indexPlayer = LerPlayerEscolhido(*save);
        selectedCarIndex = LerCarroEscolhido(*save, nomeCarros, nomeCaminhao);
    }
    // Two ids above the normal indexes mean an NPC: 100 becomes index 0 of nomeNPC and 101 index
    // 1. The stored id is kept aside for the log, because indexPlayer is overwritten.
    npc = indexPlayer == kIdNpc0 || indexPlayer == kIdNpc1;
    const std::int32_t escolhido = indexPlayer;
    if (npc) indexPlayer = indexPlayer == kIdNpc0 ? 0 : 1;
    // Checked after the id is translated, against the list it will really index. With a stored 101
    // and a single NPC name, index 1 fails and the player gets character 0 from nomePlayers.
    if (!TemNome(npc ? nomeNPC : nomePlayers, indexPlayer)) {
        world().log().info("room: no template for the stored character " + std::to_string(escolhido) +
                           ": character 0 instead");
        npc = false;
        indexPlayer = 0;
        if (save) save->SetPlayerEscolhido(indexPlayer);
    }
    // The truck id only selects the other list and folder; its index there is 0, as 200 would lie
    // outside a short list.
    caminhao = selectedCarIndex == kIdCaminhao;
    if (caminhao) selectedCarIndex = 0;
    DesativarChat();
    chatGui = world().scenes().findObjectOfType<ChatGuiZuno>();
    if (net::NetworkClient* cliente = Cliente()) cliente->addListener(*this);
}

void NetworkGameController::onDestroy() {
    if (net::NetworkClient* cliente = Cliente()) cliente->removeListener(*this);
}

void NetworkGameController::start() { startSequence(CarregarStatus()); }

engine::Sequence NetworkGameController::CarregarStatus() {
    world().scenes().setActiveScene(kCenaMapaNovo);
    // Character and car are both requested before the first wait, so the pause delays neither.
    if (npc)
        SpawnNPC();
    else
        SpawnPlayer();
    Spawn();
    co_await engine::wait(kEsperaCena);
    // Set again after the 0.2 second wait, so this scene ends up active even if something else
    // changed it meanwhile.
    world().scenes().setActiveScene(kCenaMapaNovo);
}

bool NetworkGameController::TemNome(const std::vector<std::string>& nomes, std::int32_t index) {
    // An empty name counts as missing, or the path would be the bare folder. The range is tested
    // before the element is read.
    return index >= 0 && static_cast<std::size_t>(index) < nomes.size() &&
           !nomes[static_cast<std::size_t>(index)].empty();
}

const std::string* NetworkGameController::Nome(const std::vector<std::string>& nomes, std::int32_t index,
                                               const char* pasta) {
    // The pointer refers into the caller's vector and holds only while that vector is unchanged.
    if (TemNome(nomes, index)) return &nomes[static_cast<std::size_t>(index)];
    world().log().error(std::string("room: no template under \"") + pasta + "\" for index " + std::to_string(index));
    return nullptr;
}

void NetworkGameController::CriarPersonagem(const char* pasta, const std::vector<std::string>& nomes) {
    net::NetworkClient* cliente = Cliente();
    const std::string* nome = Nome(nomes, indexPlayer, pasta);
    if (!cliente || !nome) return;
    const engine::Vector3 posicao = SpawnPointPlayer ? SpawnPointPlayer->transform().position() : engine::Vector3{};
    const engine::Quaternion rotacao =
        SpawnPointPlayer ? SpawnPointPlayer->transform().rotation() : engine::Quaternion{};
    engine::GameObject* personagem = cliente->instantiate(pasta + *nome, posicao, rotacao, 0);
    if (!personagem) return;
    // The pose is set on the returned object too, so the character stands at the spawn point
    // whatever pose its creation left.
    personagem->transform().setPosition(posicao);
    personagem->transform().setRotation(rotacao);
}

void NetworkGameController::SpawnPlayer() { CriarPersonagem(kPastaPlayer, nomePlayers); }

void NetworkGameController::SpawnNPC() { CriarPersonagem(kPastaNPC, nomeNPC); }

engine::GameObject* NetworkGameController::CarroAtual() const {
    vehicle::VehicleController* veiculo = vehicle::VehicleSceneManager::of(world()).playerVehicle();
    if (!veiculo) return nullptr;
    // The controller may sit below the networked root. The network must destroy the object that
    // carries the view, so the parents are searched first; without a view the vehicle's own object
    // is used.
    auto* view = veiculo->gameObject().getComponentInParent<net::NetworkView>();
    return view ? &view->gameObject() : &veiculo->gameObject();
}

void NetworkGameController::Spawn() {
    lastKnownPos = {};
    lastKnownRot = {0, 0, 0, 0};
    if (spawnPoint) {
        lastKnownPos = spawnPoint->transform().position();
        lastKnownRot = SoGiroVertical(spawnPoint->transform().rotation());
    }
    net::NetworkClient* cliente = Cliente();
    if (!cliente) return;
    // The old car goes for everybody before the new one comes.
    if (engine::GameObject* atual = CarroAtual()) cliente->destroy(*atual);
    engine::Random& aleatorio = engine::Random::of(world());
    posX = aleatorio.range(0, 1);
    // The random range excludes its upper bound, hence the plus one: Z gets 1 to 29. A spawn point
    // at Z 50 with a draw of 12 puts the car at 62, which spreads out players who share the point.
    posZ = aleatorio.range(kMenorPosZ, kMaiorPosZ + 1);
    const char* pasta = caminhao ? kPastaCaminhao : kPastaCarros;
    const std::string* nome = Nome(caminhao ? nomeCaminhao : nomeCarros, selectedCarIndex, pasta);
    if (!nome) return;
    const engine::Vector3 posicao{lastKnownPos.x + static_cast<float>(posX), lastKnownPos.y,
                                  lastKnownPos.z + static_cast<float>(posZ)};
    engine::GameObject* carro = cliente->instantiate(pasta + *nome, posicao, lastKnownRot, 0);
    if (!carro) return;
    // Registering the new car lets the next CarroAtual find it; an unregistered one would not be
    // removed by a later Spawn or Spawn2.
    if (auto* veiculo = carro->getComponentInChildren<vehicle::VehicleController>())
        vehicle::VehicleSceneManager::of(world()).registerPlayerVehicle(*veiculo);
    if (auto* camera = world().scenes().findObjectOfType<vehicle::VehicleCamera>()) camera->target = carro;
}

// Records the current car's pose and removes the car without creating another. The pose must be
// read before the destroy call; with no car it comes from the spawn point, or from default values
// if that is missing too.
void NetworkGameController::Spawn2() {
    engine::GameObject* atual = CarroAtual();
    const engine::GameObject* origem = atual ? atual : spawnPoint.get();
    lastKnownPos = origem ? origem->transform().position() : engine::Vector3{};
    lastKnownRot = SoGiroVertical(origem ? origem->transform().rotation() : engine::Quaternion{});
    if (net::NetworkClient* cliente = Cliente(); cliente && atual) cliente->destroy(*atual);
}

// Takes effect at the next Spawn, which also checks the index.
void NetworkGameController::SelectVehicle(std::int32_t index) { selectedCarIndex = index; }

void NetworkGameController::DesativarChat() {
    if (chat && chat->chatPainel) chat->chatPainel->setActive(false);
}

void NetworkGameController::AtivarChat() {
    if (!chat) return;
    if (chat->chatPainel) chat->chatPainel->setActive(true);
    chat->NotifMensDesativar();
}

void NetworkGameController::SairDaSala() {
    net::NetworkClient* cliente = Cliente();
    // Outside a room nothing happens, so a second press after leaving does not disconnect the chat
    // again.
    if (!cliente || !cliente->inRoom()) return;
    if (chatGui) chatGui->OnDisconnected();
    cliente->leaveRoom(true);
}

void NetworkGameController::onDisconnected(const std::string& cause) {
    // Logged for every cause, including a removal, which opens no panel here.
    world().log().warning("room: the connection to the room service ended (" + cause + ")");
    // A removed player sees the player list's notice, not a lost connection.
    if (painelConexaoPerdida && cause != net::kCauseClosedByMaster) painelConexaoPerdida->setActive(true);
}

}  // namespace game
