/*
 * Assembles a playable or preview character from a ModeloPersonagem: components on the root
 * object, then child objects for body, hat, name, limb targets, ragdoll and camera points.
 * ConstruirPersonagem runs the helpers and stores references in PersonagemController, and the hips
 * in EventosAnimacaoPlayer. RegistrarTemplatesPersonagens wraps that call in one callback per
 * catalogue entry, so building waits until the scene manager runs the template. The menu flag
 * leaves out the movement components and the seat clips.
 */
#include "scenes/PersonagemTemplate.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Animator.h"
#include "engine/CharacterController.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Rig.h"
#include "engine/SceneManager.h"
#include "net/TransformSync.h"
#include "engine/World.h"
#include "game/Character/EventosAnimacaoPlayer.h"
#include "game/Character/MirtaCharacter.h"
#include "game/Character/MirtaCharacterAnimator.h"
#include "game/Character/MirtaPlayerController.h"
#include "game/Character/MirtaPlayerInput.h"
#include "game/Character/PersonagemController.h"
#include "net/NetworkView.h"
#include "scenes/SalaMapaNovo.h"

namespace scenes {

using engine::GameObject;
using engine::Vector3;

namespace {

// The position is local to the parent and defaults to its origin, so moving a parent carries its
// children along.
GameObject& Filho(GameObject& pai, const std::string& nome, Vector3 pos = {}) {
    GameObject& o = pai.world().scenes().create(nome, &pai);
    o.transform().setLocalPosition(pos);
    return o;
}

engine::Collider& Caixa(GameObject& o, Vector3 tamanho, Vector3 centro = {}) {
    auto& c = o.addComponent<engine::Collider>();
    c.size = tamanho;
    c.center = centro;
    return c;
}

// The order matters: the target objects are created first, then the rig and its builder layer, and
// last the constraints, which read the fields filled by the loop.
void ConstruirIK(GameObject& raiz, game::PersonagemController& p) {
    GameObject& iks = Filho(raiz, "PlayerIKs");
    p.playerIKs = iks;
    game::IKPersonagem& k = p.ik;
    // The first entry spells out std::pair so that the list's type can be deduced; the other
    // braces convert to it. Each pointer leads to the field that receives the new object.
    for (auto [nome, campo] : {std::pair{"HandIKL", &k.HandIKL}, {"HandPoleL", &k.HandPoleL}, {"HandIKR", &k.HandIKR},
                               {"HandPoleR", &k.HandPoleR}, {"LegIKL", &k.LegIKL}, {"LegPoleL", &k.LegPoleL},
                               {"LegIKR", &k.LegIKR}, {"LegPoleR", &k.LegPoleR}})
        *campo = Filho(iks, nome);

    GameObject& rig = Filho(raiz, "RigCarro");
    p.rigCarro = rig.addComponent<engine::Rig>();
    auto& builder = raiz.addComponent<engine::RigBuilder>();
    builder.layers.emplace_back(p.rigCarro);
    p.rigBuilder = builder;
    // The target is where the hand or foot should reach, and the pole is the hint that steers the
    // bend of the elbow or knee.
    auto restricao = [&](const char* nome, const game::ObjetoPersonagem& alvo, const game::ObjetoPersonagem& polo) {
        auto& c = Filho(rig, nome).addComponent<engine::TwoBoneIKConstraint>();
        c.target = alvo;
        c.hint = polo;
        return engine::Ref<engine::TwoBoneIKConstraint>(c);
    };
    p.ikRig.HandIKL = restricao("HandIKL", k.HandIKL, k.HandPoleL);
    p.ikRig.HandIKR = restricao("HandIKR", k.HandIKR, k.HandPoleR);
    p.ikRig.LegIKL = restricao("LegIKL", k.LegIKL, k.LegPoleL);
    p.ikRig.LegIKR = restricao("LegIKR", k.LegIKR, k.LegPoleR);
}

// The ragdoll: the hip bone and its limbs, each a body with its collider.
void ConstruirRagdoll(GameObject& raiz, game::EventosAnimacaoPlayer& eventos) {
    // Limb positions are relative to the hips: a leg at -0.45 under hips at 0.95 sits 0.5 above
    // the root. The masses add up to 10 + 3 * 5 = 25.
    GameObject& hips = Filho(raiz, "Hips", {0, 0.95f, 0});
    hips.addComponent<engine::Rigidbody>().mass = 10;
    Caixa(hips, {0.35f, 0.25f, 0.2f});
    const std::pair<const char*, Vector3> membros[] = {
        {"Spine", {0, 0.35f, 0}}, {"UpperLegL", {-0.1f, -0.45f, 0}}, {"UpperLegR", {0.1f, -0.45f, 0}}};
    for (const auto& [nome, pos] : membros) {
        GameObject& membro = Filho(hips, nome, pos);
        membro.addComponent<engine::Rigidbody>().mass = 5;
        Caixa(membro, {0.2f, 0.4f, 0.2f});
    }
    eventos.playerHips = hips;
}

// The get-in and get-out clips, by the bool that plays them: a door opens, the walk
// starts, the seat is reached (the walk between the points takes under a second),
// the door shuts. Seat 2 is the rear left, seats 1 and 3 the right side.
std::vector<engine::AnimationClip> ClipesDosBancos() {
    // The door suffix completes the event names: with "L" the clip fires AbrirPortaL at 0.2, the
    // walk at 0.4, the arrival at 1.6 and FecharPortaL at 2.0.
    const auto entrar = [](const char* parametro, const std::string& porta, const char* andar, const char* chegar) {
        return engine::AnimationClip{
            parametro, true, {{0.2f, "AbrirPorta" + porta}, {0.4f, andar}, {1.6f, chegar}, {2.0f, "FecharPorta" + porta}}};
    };
    // Getting out uses the same bool turned false, and its last two events swap places: the door
    // shuts at 1.6, before the arrival at 2.0.
    const auto sair = [](const char* parametro, const std::string& porta, const char* andar, const char* chegar) {
        return engine::AnimationClip{
            parametro, false, {{0.2f, "AbrirPorta" + porta}, {0.4f, andar}, {1.6f, "FecharPorta" + porta}, {2.0f, chegar}}};
    };
    return {entrar("EntrarCarro", "L", "SETENTER", "Entrar"),
            sair("EntrarCarro", "L", "SETEXIT", "Sair"),
            entrar("EntrarCarroCaronaEsquerda", "CaronaL", "SETENTERCARONA", "EntrarCarona"),
            sair("EntrarCarroCaronaEsquerda", "CaronaL", "SETEXITCARONA", "SairCarona"),
            entrar("EntrarCarroCaronaDireita", "CaronaR", "SETENTERCARONA", "EntrarCarona"),
            sair("EntrarCarroCaronaDireita", "CaronaR", "SETEXITCARONA", "SairCarona")};
}

}  // namespace

void ConstruirPersonagem(GameObject& raiz, const ModeloPersonagem& modelo, bool menu) {
    raiz.addComponent<net::NetworkView>();
    auto& sync = raiz.addComponent<net::TransformSync>();
    auto& capsula = raiz.addComponent<engine::CharacterController>();
    auto& animator = raiz.addComponent<engine::Animator>();
    if (!menu) animator.clips = ClipesDosBancos();
    // The body that cars and triggers meet, and the trigger that finds a car to ride on.
    auto& corpo = Caixa(raiz, {0.5f, 1.8f, 0.4f}, {0, 0.9f, 0});
    // A second collider on the same object, told apart from the solid box by isTrigger. Its radius
    // of 0.8 reaches 0.55 beyond the box's sides, whose half width is 0.25, so it meets a car
    // before the body does.
    auto& gatilho = raiz.addComponent<engine::Collider>();
    gatilho.shape = engine::Collider::Shape::Sphere;
    gatilho.center = {0, 0.9f, 0};
    gatilho.radius = 0.8f;
    gatilho.isTrigger = true;

    auto& p = raiz.addComponent<game::PersonagemController>();
    auto& eventos = raiz.addComponent<game::EventosAnimacaoPlayer>();
    p.personagemMenu = menu;
    p.idPlayer = modelo.idPlayer;
    p.npcJogavel = modelo.npc;
    p.transformView = sync;
    p.meshSkins.skin = modelo.meshSkins;
    p.texturaSkin = {modelo.texturaSkin[0], modelo.texturaSkin[1], modelo.texturaSkin[2], modelo.texturaSkin[3],
                     modelo.texturaSkin[4]};

    game::Personagem& pers = p.personagem;
    // The menu's preview stands where it is put: it walks nowhere.
    if (!menu) {
        // In the menu playerCharacter stays unset, so code shared with the preview must not count
        // on it.
        pers.playerCharacter = raiz.addComponent<game::MirtaCharacter::Character>();
        raiz.addComponent<game::MirtaCharacter::CharacterAnimator>();
        raiz.addComponent<game::MirtaCharacter::PlayerInput>();
        raiz.addComponent<game::MirtaCharacter::PlayerController>();
    }
    pers.player = raiz;
    pers.playerAnimator = animator;
    pers.playerCharacterController = capsula;
    pers.boxColliderPlayer = corpo;
    pers.personagemSkined = Filho(raiz, "Corpo").addComponent<engine::Renderer>();
    pers.charPlayer = Filho(raiz, "CharPlayer", {0, 1.2f, 0});

    p.chapeu = Filho(raiz, "Chapeu", {0, 1.75f, 0});
    GameObject& nome = Filho(raiz, "CanvasNomePlayer", {0, 2.1f, 0});
    // The name canvas is built in the menu too, but inactive, so canvasNomePlayer is set in both
    // cases.
    nome.setActive(!menu);
    ConstruirNomeCima(nome, true);
    p.canvasNomePlayer = nome;
    ConstruirIK(raiz, p);
    ConstruirRagdoll(raiz, eventos);

    GameObject& cameras = Filho(raiz, "CameraAux");
    game::CameraAux& c = p.cameraAux;
    // Each follow point is paired with a focus point: the first sits 3 units back, the second 5
    // units back and higher.
    c.seguir01 = Filho(cameras, "Seguir01", {0, 1.8f, -3});
    c.focus01 = Filho(cameras, "Focus01", {0, 1.4f, 0});
    c.seguir02 = Filho(cameras, "Seguir02", {0, 2.4f, -5});
    c.focus02 = Filho(cameras, "Focus02", {0, 1.2f, 0});
    c.camPrimeiraPessoa = Filho(cameras, "CamPrimeiraPessoa", {0, 1.65f, 0.15f});
}

void RegistrarTemplatesPersonagens(engine::SceneManager& cenas, const CatalogoPersonagens& catalogo) {
    // The callbacks may run after the caller's catalogue is gone, so they share ownership of one
    // constant copy. The loop must walk that copy: a pointer into the argument could dangle.
    auto compartilhado = std::make_shared<const CatalogoPersonagens>(catalogo);
    for (const ModeloPersonagem& modelo : compartilhado->personagens) {
        const ModeloPersonagem* m = &modelo;
        // Capturing compartilhado keeps the model behind m alive, although the body uses m alone.
        cenas.registerTemplate(CaminhoTemplate(modelo), [compartilhado, m](GameObject& raiz) {
            ConstruirPersonagem(raiz, *m, false);
        });
    }
}

}  // namespace scenes
