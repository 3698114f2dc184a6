// Carrocinha: start-up, hitching, the physics step and the per-frame work.

#include "game/Trailer/Carrocinha.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Persistence/SaveController.h"
#include "game/Trailer/EngatarCarretaSom.h"

namespace game {

namespace {

// Tag a collider must carry before EngateProprio looks any further at it.
constexpr const char* kTagEngate = "EngateCarro";

// The ping-pong of a time between 0 and 1: up in one unit, down in the next.
float VaiVem(double t) { return static_cast<float>(1.0 - std::abs(std::fmod(t, 2.0) - 1.0)); }

// Null both for a missing body and for a body whose object has no vehicle controller, so a trailer
// jointed to something else counts as not towed.
vehicle::VehicleController* VeiculoDoCorpo(const engine::Rigidbody* body) {
    return body ? body->gameObject().getComponent<vehicle::VehicleController>() : nullptr;
}

}  // namespace

// Null while no trailer has registered, so the result needs a test before use.
Carrocinha* Carrocinha::Instance() { return engine::World::current().singleton<Carrocinha>().get(); }

// Each trailer that wakes takes the singleton over from the one before it. onTriggerEnter later
// moves it to the trailer whose hitch trigger was entered.
void Carrocinha::awake() {
    world().singleton<Carrocinha>() = this;
    saveController = SaveController::Instance();
}

void Carrocinha::onDestroy() {
    // Another trailer may have taken the singleton since, and its entry must survive this one
    // being destroyed.
    if (world().singleton<Carrocinha>().get() == this) world().singleton<Carrocinha>() = nullptr;
}

// The order matters: the joint is read before it is changed, the wheel lists and hitch state come
// next, and the holders' animators and model count must be known before MostrarCustomizacao uses
// them.
void Carrocinha::start() {
    rigid = gameObject().getComponent<engine::Rigidbody>();
    joint = gameObject().getComponentInParent<engine::ConfigurableJoint>();
    // Runs before AttachTrailer or Reset can alter the joint, so that Get sees it as start found
    // it.
    if (joint) jointRestrictions.Get(*joint);

    if (rigid) rigid->interpolate = true;
    if (joint) joint->configuredInWorldSpace = true;

    allWheelColliders.clear();
    leftWheelColliders.clear();
    rightWheelColliders.clear();
    for (engine::WheelCollider* w : gameObject().getComponentsInChildren<engine::WheelCollider>(true)) {
        allWheelColliders.emplace_back(w);
        // Sides are told apart by the wheel's x in the trailer's own space, so the trailer's
        // heading does not matter; an x of exactly 0 counts as right. AntiRoll pairs the two lists
        // by index, so the wheels of an axle must come up in the same position on both sides.
        const bool esquerda = transform().inverseTransformPoint(w->transform().position()).x < 0;
        (esquerda ? leftWheelColliders : rightWheelColliders).emplace_back(w);
    }

    // A joint that already has a vehicle on it at start goes through the same hitching as one
    // hooked up later.
    vehicle::VehicleController* rebocador = joint ? VeiculoDoCorpo(joint->connectedBody()) : nullptr;
    if (rebocador) {
        AttachTrailer(*rebocador);
    } else {
        // With no controller, fixedUpdate leaves the anti-roll forces out.
        carController = nullptr;
        if (joint) {
            joint->disconnect();
            JointRestrictions::Reset(*joint);
        }
    }

    auto modelos = [](const engine::Ref<engine::GameObject>& lado) -> engine::Transform* {
        return lado && lado->transform().childCount() > 0 ? &lado->transform().child(0) : nullptr;
    };
    engine::Transform* fl = modelos(FL);
    engine::Transform* fr = modelos(FR);
    flAnimator = fl ? fl->gameObject().getComponent<engine::Animator>() : nullptr;
    frAnimator = fr ? fr->gameObject().getComponent<engine::Animator>() : nullptr;
    // Index of the last wheel model, not a count. A holder with 6 children has 5 models at 0 to 4
    // and the tyre at 5, so 6 - 2 = 4. Without a holder, -1 makes RodaConhecida refuse every pick.
    qtdRodasCarretinha = fl ? static_cast<std::int32_t>(fl->childCount()) - 2 : -1;

    LerCustomizacao();
    MostrarCustomizacao();

    // The delayed call holds a Ref and tests it, so it does nothing once the Ref gives no trailer.
    engine::Ref<Carrocinha> self(this);
    invoke("DesativarAnimatorRodas", kTempoAnimatorRodas, [self] {
        if (Carrocinha* c = self.get()) c->DesativarAnimatorRodas();
    });
}

void Carrocinha::LerCustomizacao() {
    // Index of the last child of the sound holder, or -1 without a holder. It is set before the
    // store is looked for, so it holds in both cases.
    qtdSons = sons ? static_cast<std::int32_t>(sons->transform().childCount()) - 1 : -1;
    SaveController* s = saveController.get();
    // Without a store the picks keep the values they had, and MostrarCustomizacao still checks and
    // shows them.
    if (!s) {
        world().log().info("Carrocinha: no save store; the trailer keeps its scene settings");
        return;
    }
    const int id = idCarretinha;
    corRoda = s->GetCorCarretinha(id, s->CoresPecaCarretinha.roda);
    corRoda_Glossiness = s->GetSmoothnesCarretinha(id, s->CoresPecaCarretinha.roda);
    corRoda_Metallic = s->GetMetalicCarretinha(id, s->CoresPecaCarretinha.roda);
    rodaSelecionada = s->GetPecaCarretinha(id, s->PecaCarretinha.roda);
    somSelecionado = s->GetPecaCarretinha(id, s->PecaCarretinha.som);
    numTexturaCorCaixa = s->GetTexturaSomCarretinha(id, s->CoresSom.corCaixa);
    numTexturaCorCorneta = s->GetTexturaSomCarretinha(id, s->CoresSom.corCorneta);
    numTexturaCorTwister = s->GetTexturaSomCarretinha(id, s->CoresSom.corTwister);
    numTexturaAltoFalante = s->GetTexturaSomCarretinha(id, s->CoresSom.AltoFalante);
    ledSomCarretinhaInstalado = s->GetPecaCarretinhaBoll(id, s->PecaCarretinha.ledSom);
    corLedSom = s->GetCorCarretinha(id, s->CoresPecaCarretinha.ledSom);
    vectorCorRoda = corRoda.rgb();
    vectorCorLed = corLedSom.rgb();
}

// Hitching ---------------------------------------------------------------------------

void Carrocinha::AttachTrailer(vehicle::VehicleController& vehicle) {
    // The trailer's origin goes onto the towing car's hitch, aligned with it. A car
    // without a hitch point leaves the trailer where it stands.
    const Carro* carro = vehicle.gameObject().getComponent<Carro>();
    if (carro && carro->carro.engateTransform) {
        engine::Transform& t = transform();
        // The hitch is a parent only long enough to take over its pose. The trailer then goes back
        // to having no parent, and the joint alone ties it to the car.
        t.setParent(&carro->carro.engateTransform->transform(), true);
        t.setLocalPosition({});
        t.setLocalRotation({});
        t.setParent(nullptr, true);
    }
    carController = vehicle;
    // Replaces the trailer's own value and is not put back by DetachTrailer; it has no effect
    // there, as AntiRoll runs only with a controller set.
    antiRoll = vehicle.rearAntiRoll;
    if (joint) {
        // The trailer has been moved by now, so the joint connects with it already at the hitch.
        if (engine::Rigidbody* corpo = vehicle.rigidbody()) joint->connect(*corpo);
        jointRestrictions.Set(*joint);
        attached = joint->connectedBody() != nullptr;
    }
}

void Carrocinha::DetachTrailer() {
    transform().setParent(nullptr, true);
    carController = nullptr;
    if (joint) {
        joint->disconnect();
        JointRestrictions::Reset(*joint);
    }
    attached = false;
}

// The tag is a quick first test. What decides is identity: the collider must sit on the very
// transform the own car names as its hitch, and the hitch must be present on that car.
bool Carrocinha::EngateProprio(const engine::Collider& other) const {
    if (!other.gameObject().compareTag(kTagEngate)) return false;
    const Carro* proprio = Carro::Instance();
    return proprio && proprio->carro.engate && proprio->carro.engateTransform &&
           &proprio->carro.engateTransform.get()->transform() == &other.transform();
}

// Only the own car's fitted hitch offers the attach button: the button hooks the trailer
// to the own car, so any other hitch would hook it to a car that is somewhere else.
void Carrocinha::onTriggerEnter(engine::Collider& other) {
    if (!EngateProprio(other)) return;
    engateDentro_ = other;
    // From here Instance() answers the trailer at the hitch, not the last one that woke up.
    world().singleton<Carrocinha>() = this;
    if (EngatarCarretaSom* botoes = EngatarCarretaSom::Instance(); botoes && botoes->btnEngatar)
        botoes->btnEngatar->setActive(true);
}

void Carrocinha::onTriggerExit(engine::Collider& other) {
    // Only the collider remembered on entry may hide the button; others leaving the trigger are
    // ignored.
    if (engateDentro_.get() != &other) return;
    engateDentro_ = nullptr;
    if (EngatarCarretaSom* botoes = EngatarCarretaSom::Instance(); botoes && botoes->btnEngatar)
        botoes->btnEngatar->setActive(false);
}

// Physics step -------------------------------------------------------------------------

void Carrocinha::fixedUpdate() {
    // Read from the joint at every step, so a connection changed elsewhere is noticed too.
    attached = joint && joint->connectedBody() != nullptr;
    if (rigid && COM) rigid->centerOfMass = transform().inverseTransformPoint(COM->transform().position());
    if (carController) AntiRoll();
}

// Each axle's two pushes are applied twice a step, so the roll stiffness is twice `antiRoll`.
void Carrocinha::AntiRoll() {
    if (!rigid) return;
    // Travel is 0 with the spring fully pressed and 1 fully extended or off the ground. With
    // radius 0.3, distance 0.2 and the contact 0.4 below the wheel's origin it is (0.4 - 0.3) /
    // 0.2 = 0.5.
    auto curso = [](const engine::WheelCollider& roda, bool& noChao) {
        engine::WheelHit hit;
        noChao = roda.GetGroundHit(hit);
        if (!noChao || roda.suspensionDistance <= 0) return 1.0f;
        const float h = roda.transform().inverseTransformPoint(hit.point).y;
        return (-h - roda.radius) / roda.suspensionDistance;
    };
    // Wheels without a partner on the other side get no anti-roll force.
    const std::size_t eixos = std::min(leftWheelColliders.size(), rightWheelColliders.size());
    for (int vez = 0; vez < 2; ++vez) {
        for (std::size_t i = 0; i < eixos; ++i) {
            const engine::WheelCollider* esquerda = leftWheelColliders[i].get();
            const engine::WheelCollider* direita = rightWheelColliders[i].get();
            if (!esquerda || !direita) continue;
            bool esquerdaNoChao = false, direitaNoChao = false;
            const float travelL = curso(*esquerda, esquerdaNoChao);
            const float travelR = curso(*direita, direitaNoChao);
            // Travel 0.5 on the left and 0.25 on the right with antiRoll 20000 gives 5000: the
            // more extended left side is pushed down, the right side up. A wheel in the air counts
            // in the difference but receives no push.
            const float force = (travelL - travelR) * antiRoll;
            if (esquerdaNoChao) {
                const engine::Transform& t = esquerda->transform();
                rigid->addForceAtPosition(t.rotation().rotate({0, 1, 0}) * -force, t.position());
            }
            if (direitaNoChao) {
                const engine::Transform& t = direita->transform();
                rigid->addForceAtPosition(t.rotation().rotate({0, 1, 0}) * force, t.position());
            }
        }
    }
}

// Each frame -----------------------------------------------------------------------------

void Carrocinha::update() {
    // Repouso comes first because AlinharRodas skips its work while isSleeping is set.
    // AlinharRodas may disable the component, hence the test before the colour cycle.
    Repouso();
    AlinharRodas();
    if (!enabled()) return;
    CiclarCor();
}

void Carrocinha::Repouso() {
    if (!rigid) return;
    if (rigid->velocity.magnitude() < kRepouso && rigid->angularVelocity.magnitude() < kRepouso) {
        isSleeping = true;
        // A loose trailer at rest is frozen, while a hitched one must stay free to follow the car.
        // The last line undoes the freeze once the trailer is attached.
        if (!attached) rigid->isKinematic = true;
    } else {
        isSleeping = false;
    }
    if (attached) rigid->isKinematic = false;
}

void Carrocinha::AlinharRodas() {
    if (isSleeping) return;
    const float dt = world().clock().deltaTime();
    // Share of the gap closed this frame: 0.01 s gives 0.5, and from 0.02 s on the wheel goes
    // straight to its target. The clamp keeps a slow frame from overshooting.
    const float k = std::clamp(dt * 50, 0.0f, 1.0f);
    for (TrailerWheel& roda : trailerWheels) {
        if (!roda.wheelModel) {
            const std::string& nome = gameObject().name();
            world().log().error(nome + " wheel of the " + nome + " is missing wheel model. This wheel is disabled");
            setEnabled(false);
            return;
        }
        const engine::WheelCollider* col = roda.wheelCollider.get();
        if (!col) continue;
        const engine::Transform::Pose pose = col->transform().worldPose();
        const engine::Vector3 up = pose.rotation.rotate({0, 1, 0});
        const float s = col->suspensionDistance;
        float alvo = s;
        if (engine::WheelHit hit; col->GetGroundHit(hit) && s > 0) {
            const float d = engine::Vector3::dot(pose.position - hit.point, up);
            // Here 1 is fully pressed and 0 fully extended, the reverse of the travel in AntiRoll.
            // With d 0.35, radius 0.3, scale 1 and s 0.2 it is 1 - 0.05 / 0.2 = 0.75, which places
            // the model 0.05 below the collider.
            alvo = 1 - (d - col->radius * pose.scale.y) / s;
        }
        roda.compression += (alvo - roda.compression) * k;
        engine::Transform& modelo = roda.wheelModel->transform();
        modelo.setPosition(pose.position + up * ((roda.compression - 1) * s));
        // One turn a minute is 360 / 60 = 6 degrees a second, so 60 rpm over 0.02 s adds 7.2
        // degrees.
        roda.wheelRotation += col->rpm() * 6 * dt;
        modelo.setRotation(pose.rotation *
                           engine::Quaternion::euler(roda.wheelRotation, col->steerAngle, pose.rotation.z));
    }
}

void Carrocinha::CiclarCor() {
    // The test on duracao also guards the division below.
    if (!rgbLedSom || duracao <= 0) return;
    // The gradient runs forth in `duracao` and back in the same time: with 2, time 3 gives 1.5 and
    // so position 0.5 on the way back. corLedSom itself is overwritten, which is why LedRGBOnOff
    // reads the stored colour again.
    corLedSom = gradientRGBledSom.evaluate(VaiVem(world().clock().time() / duracao));
    if (ledsSomMeshRender) ledsSomMeshRender->material(0).setColor(corLedSom);
    if (LedSom_PointLight) LedSom_PointLight->color = corLedSom;
}

}  // namespace game
