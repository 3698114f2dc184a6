/*
 * Keeps a character's look and emotes in step between the save, the screen and the room. A change
 * of skin or clothes is stored first, then applied directly on the menu's preview or sent as a
 * remote call by the player's own character. Applying is asynchronous: the loader answers with a
 * handle, which the character holds until another replaces it or it is destroyed. A finished mesh
 * leads on to the clothes, since the texture depends on the skin. Emotes and glasses take the same
 * two routes but end in animator parameters and are not stored.
 */
#include "game/Character/PersonagemController.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Character/PersonagemReplicacao.h"
#include "game/Game/GameController.h"
#include "game/Persistence/SaveController.h"

namespace game {

namespace {

bool NoIntervalo(std::int32_t valor, std::int32_t fim, std::size_t tamanho) {
    // The sign is tested before the cast, which would turn -1 into a huge index. Both limits
    // count: with fim 5 and 3 entries, 2 passes and 3 does not.
    return valor >= 0 && valor < fim && static_cast<std::size_t>(valor) < tamanho;
}

}  // namespace

// Singleton ----------------------------------------------------------------------

PersonagemController* PersonagemController::instance() {
    return engine::World::current().singleton<PersonagemController>().get();
}

void PersonagemController::SetInstance(PersonagemController* personagem) {
    auto& slot = engine::World::current().singleton<PersonagemController>();
    // Only a menu character gives up the slot. If it is empty or holds a character from a room,
    // the call changes nothing.
    if (slot && slot->personagemMenu) slot = personagem;
}

// Creation and start -----------------------------------------------------------

void PersonagemController::awake() {
    // The preview is not networked: it takes the slot and skips the ownership test, the tags and
    // the remote calls.
    if (personagemMenu) {
        world().singleton<PersonagemController>() = this;
        return;
    }
    netView = gameObject().getComponent<net::NetworkView>();
    // Without a network view isMine is false, so the object is tagged as another player's and does
    // not take the slot.
    isMine = netView && netView->isMine();
    if (isMine) {
        world().singleton<PersonagemController>() = this;
        gameObject().setTag(kTagPlayer);
    } else {
        gameObject().setTag(kTagPlayerOther);
    }
    RegistrarChamadasRemotas();
}

void PersonagemController::start() {
    if (npcJogavel) {
        EsconderLoadingFake();
    } else if (SaveController* save = SaveController::Instance()) {
        // A stored skin with no mesh would load nothing and leave the loading cover up:
        // it reads as skin 0, which TrocarSkinPersonagem stores back.
        const std::int32_t salva = save->GetSkinPersonagem(idPlayer);
        personagem.numMeshSkinEscolhido = SkinExiste(salva) ? salva : 0;
        if (personagem.numMeshSkinEscolhido != salva) IndiceSalvoInvalido("skin", salva);
        // On another player's copy this returns at its first check, so the skin read from this
        // device's save is not applied to it.
        TrocarSkinPersonagem(personagem.numMeshSkinEscolhido);
    }
    if (personagemMenu) return;
    if (rigCarro) rigCarro->weight = 0;
    gameObject().setName(gameObject().name() + std::to_string(viewId()));
    if (personagem.playerCharacterController) personagem.playerCharacterController->detectCollisions = false;
}

void PersonagemController::update() {
    // setRig is a request served once, and not before the frame after frameSetRig_: with 100
    // stored there, frame 101 is the first to act. dentroCarro is read at that moment, so a change
    // made while waiting still counts.
    if (!setRig || world().clock().frameCount() <= frameSetRig_) return;
    if (rigCarro) rigCarro->weight = dentroCarro ? 1.0f : 0.0f;
    setRig = false;
}

// Appearance -------------------------------------------------------------------

void PersonagemController::TrocarSkinPersonagem(std::int32_t numSkin) {
    // Keeps copies of other players from writing their look into this device's save.
    if (!personagemMenu && !isMine) return;
    SaveController* save = SaveController::Instance();
    if (!save) return;
    save->SetSkinPersonagem(idPlayer, numSkin);
    personagem.numMeshSkinEscolhido = numSkin;
    // The clothes stored for a skin are checked where they are read, like the skin.
    const std::int32_t roupa = save->GetRoupaPersonagem(idPlayer, numSkin);
    // Clothes are stored per skin, so returning to a skin brings back what it last wore. An index
    // that does not exist becomes 0 and is written back, so the next read finds a valid one.
    personagem.numRoupaEscolhida = RoupaExiste(numSkin, roupa) ? roupa : 0;
    if (personagem.numRoupaEscolhida != roupa) {
        IndiceSalvoInvalido("clothes", roupa);
        save->SetRoupaPersonagem(idPlayer, numSkin, personagem.numRoupaEscolhida);
    }
    // In a room nothing is loaded here: the skin and clothes travel together, so a receiver does
    // not need this device's save.
    if (personagemMenu)
        TrocarSkinPersonagemAplicar();
    else
        replicacao::Enviar(netView.get(), chamadas::kTrocarSkinPersonagem, personagem.numMeshSkinEscolhido, personagem.numRoupaEscolhida);
}

void PersonagemController::TrocarRoupaPersonagem(std::int32_t numRoupa) {
    if (!personagemMenu && !isMine) return;
    SaveController* save = SaveController::Instance();
    if (!save) return;
    // Stored under the current skin, so numMeshSkinEscolhido must already be set when this runs.
    save->SetRoupaPersonagem(idPlayer, personagem.numMeshSkinEscolhido, numRoupa);
    personagem.numRoupaEscolhida = numRoupa;
    if (personagemMenu)
        TrocarRoupaPersonagemAplicar();
    else
        replicacao::Enviar(netView.get(), chamadas::kTrocarRoupaPersonagem, personagem.numMeshSkinEscolhido, personagem.numRoupaEscolhida);
}

void PersonagemController::TrocarSkinPersonagemNetwork(std::int32_t skin, std::int32_t roupa) {
    personagem.numMeshSkinEscolhido = skin;
    personagem.numRoupaEscolhida = roupa;
    TrocarSkinPersonagemAplicar();
}

void PersonagemController::TrocarRoupaPersonagemNetwork(std::int32_t skin, std::int32_t roupa) {
    personagem.numMeshSkinEscolhido = skin;
    personagem.numRoupaEscolhida = roupa;
    TrocarRoupaPersonagemAplicar();
}

bool PersonagemController::SkinExiste(std::int32_t skin) const {
    return NoIntervalo(skin, kSkins, meshSkins.skin.size());
}

bool PersonagemController::RoupaExiste(std::int32_t skin, std::int32_t roupa) const {
    const std::vector<std::string>* roupas = texturaSkin.roupas(skin);
    // A skin without a texture list is checked against the fixed limit alone, so its stored choice
    // is not reset just because there is no list.
    return roupas ? NoIntervalo(roupa, kRoupasPorSkin, roupas->size()) : roupa >= 0 && roupa < kRoupasPorSkin;
}

void PersonagemController::IndiceSalvoInvalido(const char* oque, std::int32_t lido) {
    world().log().info(std::string("stored ") + oque + " " + std::to_string(lido) + " of character " +
                       std::to_string(idPlayer) + " does not exist: 0 instead");
}

void PersonagemController::TrocarSkinPersonagemAplicar() {
    const std::int32_t s = personagem.numMeshSkinEscolhido;
    if (!SkinExiste(s)) return;
    auto* loader = world().service<platform::AssetLoader>();
    if (!loader) return;
    // The load may finish after this object is gone. The callback therefore holds a Ref and not a
    // bare pointer, and releases the handle itself when the object no longer exists.
    engine::Ref<PersonagemController> self(this);
    loader->loadMesh(meshSkins.skin[static_cast<std::size_t>(s)], [self](platform::AssetHandle handle) mutable {
        if (PersonagemController* p = self.get())
            p->ObjectMeshLoadDone(handle);
        else if (handle.isValid())
            handle.release();  // nobody is left to hold it
    });
}

void PersonagemController::TrocarRoupaPersonagemAplicar() {
    const std::vector<std::string>* roupas = texturaSkin.roupas(personagem.numMeshSkinEscolhido);
    const std::int32_t c = personagem.numRoupaEscolhida;
    // The list is known to exist when RoupaExiste runs, so its size is part of the check and the
    // index used below is within range.
    if (!roupas || !RoupaExiste(personagem.numMeshSkinEscolhido, c)) return;
    auto* loader = world().service<platform::AssetLoader>();
    if (!loader) return;
    engine::Ref<PersonagemController> self(this);
    loader->loadTexture((*roupas)[static_cast<std::size_t>(c)], [self](platform::AssetHandle handle) mutable {
        if (PersonagemController* p = self.get())
            p->ObjectTextureLoadDone(handle);
        else if (handle.isValid())
            handle.release();
    });
}

void PersonagemController::ObjectMeshLoadDone(platform::AssetHandle handle) {
    // A failed load returns before anything is touched, so the previous mesh and its handle stay
    // in use.
    if (handle.status() == platform::LoadStatus::Failed) {
        world().log().info("PersonagemController: mesh " + handle.reference() + " did not load");
        return;
    }
    if (handle.status() != platform::LoadStatus::Succeeded) return;
    // Each held handle is released once, when its successor arrives; without this every change of
    // skin would leave a mesh loaded.
    if (OperationHandleMeshPlayer.isValid()) OperationHandleMeshPlayer.release();
    if (personagem.personagemSkined) personagem.personagemSkined->sharedMesh = handle.mesh();
    OperationHandleMeshPlayer = handle;
    // Takes a different route for each kind of character: the menu's preview loads the texture
    // now, the player's own sends the clothes call to the room, and another player's copy returns
    // at the first check.
    TrocarRoupaPersonagem(personagem.numRoupaEscolhida);
    EsconderLoadingFake();
}

void PersonagemController::ObjectTextureLoadDone(platform::AssetHandle handle) {
    if (handle.status() == platform::LoadStatus::Failed) {
        world().log().info("PersonagemController: texture " + handle.reference() + " did not load");
        return;
    }
    if (handle.status() != platform::LoadStatus::Succeeded) return;
    if (OperationHandleTexturePlayer.isValid()) OperationHandleTexturePlayer.release();
    // Changes the main texture of the first material only; other materials on the mesh keep
    // theirs.
    if (personagem.personagemSkined)
        personagem.personagemSkined->material(0).setTexture(engine::Material::kMainTexture, handle.texture());
    OperationHandleTexturePlayer = handle;
}

void PersonagemController::LimparOperationHadlesDaMemoria() {
    if (OperationHandleTexturePlayer.isValid()) OperationHandleTexturePlayer.release();
    if (OperationHandleMeshPlayer.isValid()) OperationHandleMeshPlayer.release();
    // Emptying the handles makes a second call harmless: if quitting is followed by destruction,
    // isValid is then false and nothing is released twice.
    OperationHandleTexturePlayer = {};
    OperationHandleMeshPlayer = {};
}

void PersonagemController::onApplicationQuit() { LimparOperationHadlesDaMemoria(); }

void PersonagemController::onDestroy() { LimparOperationHadlesDaMemoria(); }

void PersonagemController::EsconderLoadingFake() {
    if (GameController* controlador = GameController::instance())
        if (controlador->loadingFake) controlador->loadingFake->setActive(false);
}

// Emotes, dances and glasses ---------------------------------------------------

void PersonagemController::SetFloat(const char* parametro, float value) {
    // Without an animator the value is dropped, not kept for later.
    if (personagem.playerAnimator) personagem.playerAnimator->setFloat(parametro, value);
}

void PersonagemController::SetBool(const char* parametro, bool value) {
    if (personagem.playerAnimator) personagem.playerAnimator->setBool(parametro, value);
}

void PersonagemController::PlayerEntrarSairEmotes() {
    // Must come before the parameters are zeroed: EmotesNaSala compares with the animator's
    // current value, and after the reset it would see no change and send nothing.
    EmotesNaSala(0);
    for (const char* parametro : {"HorizontalSpeed", "VerticalSpeed", "emotes", "emotesExclusivos", "emotesPodeAndar",
                                  "emotesExclusivosPodeAndar"})
        SetFloat(parametro, 0);
}

void PersonagemController::MudarEmotes(float index) {
    EmotesNaSala(index);
    SetFloat("emotes", index);
}

// The room's dance call carries the same parameter: a change made here is sent with
// it, or the copies would go on with the room's last dance while this one stopped.
void PersonagemController::EmotesNaSala(float index) {
    const engine::Animator* animador = personagem.playerAnimator.get();
    // Sends only real changes, so repeating a value costs no traffic: with "emotes" at 3, a call
    // with 3 sends nothing and a call with 0 sends 0.
    if (Proprio() && animador && animador->getFloat("emotes") != index)
        replicacao::Enviar(netView.get(), chamadas::kPlayerMudarDanca, index);
}
// This setter and the two after it change the animator on this device and send nothing, unlike
// MudarEmotes.
void PersonagemController::MudarEmotesExclusivo(float index) { SetFloat("emotesExclusivos", index); }
void PersonagemController::MudarEmotesPodeAndar(float index) { SetFloat("emotesPodeAndar", index); }
void PersonagemController::MudarEmotesExclusivoPodeAndar(float index) { SetFloat("emotesExclusivosPodeAndar", index); }

void PersonagemController::PlayerDanceOnOF(bool value) {
    // In a room the animator is not touched here; the value only goes out as a remote call, and a
    // call on another player's copy does nothing. The dance change and the glasses below follow
    // the same pattern.
    if (personagemMenu) PlayerDanceOnOFNetwork(value);
    else if (Proprio()) replicacao::Enviar(netView.get(), chamadas::kPlayerDanceOnOF, value);
}

void PersonagemController::PlayerMudarDanca(float index) {
    if (personagemMenu) PlayerMudarDancaNetwork(index);
    else if (Proprio()) replicacao::Enviar(netView.get(), chamadas::kPlayerMudarDanca, index);
}

void PersonagemController::BotarTirarOculos(bool value) {
    if (personagemMenu) BotarTirarOculosNetwork(value);
    else if (Proprio()) replicacao::Enviar(netView.get(), chamadas::kBotarTirarOculos, value);
}

void PersonagemController::PlayerDanceOnOFNetwork(bool value) { SetBool("danceOnOff", value); }
// Writes the same parameter as MudarEmotes, so whichever runs last decides the dance shown.
void PersonagemController::PlayerMudarDancaNetwork(float index) { SetFloat("emotes", index); }
void PersonagemController::BotarTirarOculosNetwork(bool value) { SetBool("oculos", value); }

}  // namespace game
