#pragma once
// Every character's appearance (a body mesh, its skin, and a clothes texture of
// that skin), its emotes and glasses, and the remote calls that keep the other
// phones' copies in step: switched off while seated, carried by a car, bound to
// its wheel and pedals, and let go again.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/Character/PersonagemRecords.h"
#include "net/NetworkView.h"
#include "net/TransformSync.h"
#include "platform/AssetLoader.h"

namespace game {

class Carro;

class PersonagemController : public engine::Component {
public:
    static constexpr std::int32_t kSkins = 5;
    static constexpr std::int32_t kRoupasPorSkin = 11;
    static constexpr const char* kTagPlayer = "Player";
    static constexpr const char* kTagPlayerOther = "PlayerOther";

    platform::AssetHandle OperationHandleMeshPlayer;
    platform::AssetHandle OperationHandleTexturePlayer;
    ObjetoPersonagem chapeu;
    bool npcJogavel = false;
    engine::Ref<engine::Rig> rigCarro;
    ObjetoPersonagem canvasNomePlayer;
    bool personagemMenu = false;
    std::int32_t idPlayer = 0;
    ObjetoPersonagem playerIKs;
    engine::Ref<engine::RigBuilder> rigBuilder;
    bool isMine = false;
    bool setouIK = false;
    IKPersonagem ik;
    IKRig ikRig;
    CameraAux cameraAux;
    Personagem personagem;
    MeshSkins meshSkins;
    TexturaSkin texturaSkin;
    std::int32_t valorCharacter = 0;
    std::int32_t attRig = 0;
    bool setRig = false;
    bool dentroCarro = false;
    bool result_AtiDesatiCharacter = true;
    bool bancoMotorista = false;
    bool bancoPassageiro = false;
    engine::Ref<net::NetworkView> netView;
    engine::Ref<net::TransformSync> transformView;

    // The own character in the game scene, the preview character shown in the menu.
    static PersonagemController* instance();
    // Takes effect only while the singleton is a menu preview character.
    static void SetInstance(PersonagemController* personagem);

    void TrocarSkinPersonagem(std::int32_t numSkin);
    void TrocarRoupaPersonagem(std::int32_t numRoupa);
    void TrocarSkinPersonagemAplicar();
    void TrocarRoupaPersonagemAplicar();
    void ObjectMeshLoadDone(platform::AssetHandle handle);
    void ObjectTextureLoadDone(platform::AssetHandle handle);
    void LimparOperationHadlesDaMemoria();

    void PlayerEntrarSairEmotes();
    void MudarEmotes(float index);
    void MudarEmotesExclusivo(float index);
    void MudarEmotesPodeAndar(float index);
    void MudarEmotesExclusivoPodeAndar(float index);
    void PlayerDanceOnOF(bool value);
    void PlayerMudarDanca(float index);
    void BotarTirarOculos(bool value);

    // Seats and rides; each sends one buffered call from the own character only.
    void DesativarAtivarCharacter(std::int32_t value);
    void SetAndRemoveParentCarro(bool value);
    void SetParentCarroCarona();
    void AtivarTransformView();
    void SetIKCarro();
    void SetCaronaCarro(std::int32_t value, std::int32_t idNetworkViewCarro);

    // Remote entries, one per wire name.
    void TrocarSkinPersonagemNetwork(std::int32_t skin, std::int32_t roupa);
    void TrocarRoupaPersonagemNetwork(std::int32_t skin, std::int32_t roupa);
    void DesativarAtivarCharacterNetWork(std::int32_t value, std::int32_t idPersonagem);
    void SetParentCarroNetWork(std::int32_t idPersonagem, std::int32_t idCarro, std::int32_t attRigValor);
    void RemoveParentCarroNetWork(std::int32_t idPersonagem);
    void SetParentCarroCaronaNetWork(std::int32_t idPersonagem, std::int32_t idCarro);
    void AtivarTransformViewNetWork(std::int32_t idPersonagem, std::int32_t attRigValor);
    void SetIKCarroNetWork(std::int32_t idPersonagem, std::int32_t idCarro);
    void PlayerDanceOnOFNetwork(bool value);
    void PlayerMudarDancaNetwork(float index);
    void BotarTirarOculosNetwork(bool value);
    void SetCaronaCarroNetWork(std::int32_t idPersonagem, std::int32_t idCarro);
    void RemoveCaronaCarroNetWork(std::int32_t idPersonagem);

    std::int32_t viewId() const { return netView ? netView->viewId() : net::NetworkView::kLocalView; }
    // Takes back under its own IK root the IK targets bound to points under `carro`
    // (a car that is going would take them with it).
    void RecolherIK(const engine::Transform& carro);

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onApplicationQuit() override;
    void onDestroy() override;

private:
    void RegistrarChamadasRemotas();
    // A skin with a mesh, and clothes with a texture in that skin.
    bool SkinExiste(std::int32_t skin) const;
    bool RoupaExiste(std::int32_t skin, std::int32_t roupa) const;
    void IndiceSalvoInvalido(const char* oque, std::int32_t lido);
    // An operation that sends a call runs on the own copy only.
    bool Proprio() const { return !personagemMenu && isMine; }
    // The character and the car a call names by view id, when they are on this phone.
    PersonagemController* PersonagemDaView(std::int32_t idPersonagem) const;
    Carro* CarroDaView(std::int32_t idCarro) const;
    // Seated: put at the seat's inside point (a phone that joins later has the
    // character where it was created), hung under the chassis, its sync off.
    void SentarNoChassi(Carro& carro, const engine::Ref<engine::GameObject>* assento);
    // Standing: hung under the chassis where it stands; its sync stays on, so the
    // owner keeps sending where it rides for a phone that joins later.
    void PendurarNoChassi(Carro& carro);
    void Soltar();
    void SetFloat(const char* parametro, float value);
    void EmotesNaSala(float index);
    void SetBool(const char* parametro, bool value);

    // The game controller owns the loading cover, the ride-standing button and the
    // car being ridden; with none in the scene there is nothing to show or name.
    void EsconderLoadingFake();
    void MostrarBotaoSerCarona(std::optional<std::int32_t> idNetworkViewCarro);
    std::optional<std::int32_t> IdNetworkViewCarroDoControlador() const;

    std::int64_t frameSetRig_ = 0;
    int contatosCarroOther_ = 0;
    std::optional<std::int32_t> carroOther_;
};

}  // namespace game
