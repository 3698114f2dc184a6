#pragma once
// The character's state as plain records: its body parts, its IK constraints, the
// camera points and the appearance catalogue its template carries.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/CharacterController.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Rig.h"
#include "game/Character/MirtaCharacter.h"

namespace game {

using ObjetoPersonagem = engine::Ref<engine::GameObject>;

struct Personagem {
    ObjetoPersonagem player;
    engine::Ref<engine::Animator> playerAnimator;
    engine::Ref<engine::CharacterController> playerCharacterController;
    // The locomotion component: switched off while seated.
    engine::Ref<MirtaCharacter::Character> playerCharacter;
    engine::Ref<engine::Renderer> personagemSkined;
    engine::Ref<engine::Collider> boxColliderPlayer;
    std::int32_t numMeshSkinEscolhido = 0;
    std::int32_t numRoupaEscolhida = 0;
    ObjetoPersonagem charPlayer;
};

// The IK target and pole hint of each hand and foot.
struct IKPersonagem {
    ObjetoPersonagem HandIKL, HandPoleL, HandIKR, HandPoleR, LegIKL, LegPoleL, LegIKR, LegPoleR;
};

struct IKRig {
    engine::Ref<engine::TwoBoneIKConstraint> HandIKL, HandIKR, LegIKL, LegIKR;
};

struct CameraAux {
    ObjetoPersonagem seguir01, focus01, seguir02, focus02, camPrimeiraPessoa;
};

struct MeshSkins {
    std::vector<std::string> skin;
};

// One list of clothes textures per skin.
struct TexturaSkin {
    std::vector<std::string> skin0, skin1, skin2, skin3, skin4;

    const std::vector<std::string>* roupas(std::int32_t skin) const {
        switch (skin) {
        case 0: return &skin0;
        case 1: return &skin1;
        case 2: return &skin2;
        case 3: return &skin3;
        case 4: return &skin4;
        default: return nullptr;
        }
    }
};

}  // namespace game
