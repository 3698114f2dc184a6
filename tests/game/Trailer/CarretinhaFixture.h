/*
 * Builds a trailer, and separately the chase camera with its attach buttons, inside a given test
 * world, and hands back structs of plain pointers to the parts. The world's scenes create the
 * objects, so the pointers are of use only while that world lives. The accessors of the trailer
 * struct find boxes, strips, lights and wheel models by child index, which ties them to the order
 * in which the builder creates the children: change both together. The options struct varies the
 * id, position, first hitch, wheel models and paintable parts.
 */
#pragma once
// A small trailer as a scene would set it up: a body on a hitch joint, one axle of
// two wheels with their models, wheel holders of three models, and three sound
// boxes after "no sound system". Built on a test phone, started on its next frame.

#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/ConfigurableJoint.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/WheelCollider.h"
#include "engine/World.h"
#include "game/Car/ComponenteSom.h"
#include "game/Trailer/Carrocinha.h"
#include "game/Trailer/EngatarCarretaSom.h"
#include "support/Telefone.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleController.h"

namespace garagem_test {

inline constexpr int kModelosRoda = 3;
// Counts only the real boxes; with the "no sound system" entry in front, the holder has four
// children.
inline constexpr int kCaixas = 3;
// Used as the x offset to either side, so the wheels stand 1.6 apart. kEixo is the z of both the
// wheels and the centre of mass.
inline constexpr float kBitola = 0.8f;
inline constexpr float kEixo = -2.0f;
inline constexpr float kRaio = 0.3f;
inline constexpr float kSuspensao = 0.4f;

struct Carretinha {
    game::Carrocinha* c = nullptr;
    engine::GameObject* raiz = nullptr;
    engine::ConfigurableJoint* junta = nullptr;
    engine::Rigidbody* corpo = nullptr;
    engine::WheelCollider* esquerda = nullptr;
    engine::WheelCollider* direita = nullptr;

    // Box i (1 on) of the sound holder.
    engine::GameObject& caixa(int i) const {
        // Child 0 is the "no sound system" entry, so i runs from 1 to kCaixas. Entry 0 has no
        // children, and the accessors below cannot be used on it.
        return c->sons->transform().child(static_cast<std::size_t>(i)).gameObject();
    }
    engine::Renderer& fita(int i) const {
        // The strip is created after the painted parts, which makes it child 1; its light hangs
        // under it as child 0.
        return *caixa(i).transform().child(1).gameObject().getComponent<engine::Renderer>();
    }
    engine::Light& luz(int i) const {
        return *caixa(i).transform().child(1).child(0).gameObject().getComponent<engine::Light>();
    }
    engine::Renderer& pecas(int i) const {
        return *caixa(i).transform().child(0).gameObject().getComponent<engine::Renderer>();
    }
    // Matches the whole name, including a suffix such as " (Instance)", and gives null if none
    // fits. The pointer leads into the renderer's own list, so it goes stale once that list is
    // replaced or resized.
    engine::Material* material(engine::Renderer& r, const std::string& nome) const {
        for (engine::Material& m : r.materials)
            if (m.name() == nome) return &m;
        return nullptr;
    }
    // The wheel-model holder of the front-left (0) or front-right (1) wheel.
    engine::Transform& modelos(int lado) const { return (lado == 0 ? c->FL : c->FR)->transform().child(0); }
};

struct OpcoesCarretinha {
    int idCarretinha = 1;
    engine::Vector3 posicao{0, 0.5f, 0};
    // A body to start hooked to.
    engine::Rigidbody* conectado = nullptr;
    // When false, the wheels are listed without a model, yet the model objects are still created
    // and FL and FR are still set.
    bool comModelos = true;
    // What each box lets paint, 1 on.
    bool caixa[kCaixas][4] = {{true, true, false, true}, {true, false, true, false}, {false, true, false, false}};
};

// Adds the trailer component before filling in its fields, which works because its start waits for
// the next frame. Run no frame in the middle of this function.
inline Carretinha CriarCarretinha(engine::World& mundo, OpcoesCarretinha o = {}) {
    engine::World::Scope scope(mundo);
    auto& cenas = mundo.scenes();
    Carretinha t;
    engine::GameObject& raiz = cenas.create("Carretinha");
    t.raiz = &raiz;
    raiz.transform().setPosition(o.posicao);
    t.corpo = &raiz.addComponent<engine::Rigidbody>();
    t.junta = &raiz.addComponent<engine::ConfigurableJoint>();
    // The hitch point cannot slide on any axis and the x rotation is limited; the other two
    // rotations keep the joint's defaults.
    t.junta->xMotion = t.junta->yMotion = t.junta->zMotion = engine::JointMotion::Locked;
    t.junta->angularXMotion = engine::JointMotion::Limited;
    // Without a body in the options the trailer starts unhooked.
    if (o.conectado) t.junta->connect(*o.conectado);
    t.c = &raiz.addComponent<game::Carrocinha>();
    game::Carrocinha& c = *t.c;
    c.idCarretinha = o.idCarretinha;
    engine::GameObject& com = cenas.create("COM", &raiz);
    com.transform().setLocalPosition({0, 0, kEixo});
    c.COM = com;
    auto& gatilho = cenas.create("Gatilho", &raiz).addComponent<engine::Collider>();
    gatilho.isTrigger = true;
    gatilho.size = {1, 1, 1};

    // The first pass, at x = -0.8, makes the left wheel and the second the right one; the sign of
    // x picks the names and the fields to fill.
    for (float x : {-kBitola, kBitola}) {
        engine::GameObject& col = cenas.create(x < 0 ? "ColisorEsquerda" : "ColisorDireita", &raiz);
        col.transform().setLocalPosition({x, 0, kEixo});
        auto& w = col.addComponent<engine::WheelCollider>();
        w.radius = kRaio;
        w.suspensionDistance = kSuspensao;
        (x < 0 ? t.esquerda : t.direita) = &w;
        engine::GameObject& modelo = cenas.create(x < 0 ? "ModeloEsquerda" : "ModeloDireita", &raiz);
        c.trailerWheels.push_back({w, o.comModelos ? engine::Ref<engine::GameObject>(modelo) : nullptr});
        engine::GameObject& lado = cenas.create(x < 0 ? "FL" : "FR", &modelo);
        (x < 0 ? c.FL : c.FR) = lado;
        // Must stay the first child of its side, as modelos() returns child 0. Beneath it the
        // three wheel models take indices 0 to 2 and "Pneu" comes last.
        engine::GameObject& aro = cenas.create("Aro", &lado);
        aro.addComponent<engine::Animator>();
        for (int i = 0; i < kModelosRoda; ++i) {
            auto& r = cenas.create("Roda" + std::to_string(i), &aro).addComponent<engine::Renderer>();
            r.materials = {engine::Material("Pneu"), engine::Material(game::Carrocinha::kMaterialCorRoda)};
        }
        cenas.create("Pneu", &aro);
    }

    engine::GameObject& sons = cenas.create("Sons", &raiz);
    c.sons = sons;
    // Created before the boxes so that it takes index 0 and box numbers match child indices.
    cenas.create("SemSom", &sons).addComponent<game::ComponenteSom>().semSom = true;
    for (int i = 0; i < kCaixas; ++i) {
        engine::GameObject& som = cenas.create("Som" + std::to_string(i + 1), &sons);
        auto& comp = som.addComponent<game::ComponenteSom>();
        // Row i of the options belongs to box i + 1: by default "Som1" lets the box, horn and
        // speaker background be painted, but not the twister.
        comp.corCaixa = o.caixa[i][0];
        comp.corCorneta = o.caixa[i][1];
        comp.corTwister = o.caixa[i][2];
        comp.TexturaFundoAltoFalante = o.caixa[i][3];
        auto& pecas = cenas.create("Caixa", &som).addComponent<engine::Renderer>();
        // Drops whatever a new renderer starts with, so the list holds exactly the four named
        // materials in this order.
        pecas.materials.clear();
        for (const char* m :
             {"CorCaixa (Instance)", "CorCorneta (Instance)", "CorTwister (Instance)", "AltoFalante (Instance)"})
            pecas.materials.emplace_back(m);
        engine::GameObject& fita = cenas.create("Led", &som);
        fita.addComponent<engine::Renderer>();
        cenas.create("Luz", &fita).addComponent<engine::Light>();
    }
    for (int i = 0; i < 10; ++i)
        c.texturasSom.push_back(std::make_shared<engine::Texture>(engine::Texture{"som/" + std::to_string(i)}));
    // References run from "cone/0" to "cone/4", against "som/0" to "som/9" above, so a test can
    // tell from a texture which list it came from.
    for (int i = 0; i < 5; ++i)
        c.texturasAltoFalante.push_back(
            std::make_shared<engine::Texture>(engine::Texture{"cone/" + std::to_string(i)}));
    c.gradientRGBledSom = engine::Gradient({{0, {1, 0, 0, 1}}, {1, {0, 1, 0, 1}}});
    return t;
}

// The chase camera and the attach buttons, as the map scene has them.
struct Botoes {
    game::EngatarCarretaSom* e = nullptr;
    vehicle::VehicleCamera* camera = nullptr;
};

// Creates both buttons under the component's object and switches them off, so a button seen active
// later was switched on after the set-up.
inline Botoes CriarBotoes(engine::World& mundo, float tpsDistance = 6) {
    engine::World::Scope scope(mundo);
    Botoes b;
    engine::GameObject& o = mundo.scenes().create("EngatarCarretaSom");
    b.camera = &mundo.scenes().create("CameraCarro").addComponent<vehicle::VehicleCamera>();
    b.e = &o.addComponent<game::EngatarCarretaSom>();
    b.e->tpsDistance = tpsDistance;
    b.e->cameraVeiculo = *b.camera;
    b.e->btnEngatar = mundo.scenes().create("BtnEngatar", &o);
    b.e->btnEngatar->setActive(false);
    b.e->bntDesengatar = mundo.scenes().create("BntDesengatar", &o);
    b.e->bntDesengatar->setActive(false);
    return b;
}

}  // namespace garagem_test
