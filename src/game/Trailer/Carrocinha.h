#pragma once
// The small trailer: a body on a hitch joint that the own car can hook up and tow,
// its wheels on their springs, the anti-roll bars while towed, and its own
// customisation (wheel model, rim, wheel paint, sound system with LED kit and part
// textures), stored under `idCarretinha`. It sends nothing over the network.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/ConfigurableJoint.h"
#include "engine/GameObject.h"
#include "engine/Gradient.h"
#include "engine/Math.h"
#include "engine/Physics.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/WheelCollider.h"
#include "game/Trailer/JointRestrictions.h"
#include "game/Trailer/TrailerWheel.h"
#include "vehicle/VehicleController.h"

namespace game {

class SaveController;

class Carrocinha : public engine::Component {
public:
    static constexpr double kTempoAnimatorRodas = 5.0;
    static constexpr float kRepouso = 0.01f;
    static constexpr const char* kAro = "aro";
    static constexpr const char* kMaterialCorRoda = "CorRoda (Instance)";
    // The four painted parts of a box, as the operations and the store name them.
    static constexpr const char* kCorCaixa = "CorCaixa";
    static constexpr const char* kCorCorneta = "CorCorneta";
    static constexpr const char* kCorTwister = "CorTwister";
    static constexpr const char* kAltoFalante = "AltoFalante";
    // What a trailer shows when its stored pick is not one it has: the store's defaults.
    static constexpr std::int32_t kRodaPadrao = 0;
    static constexpr std::int32_t kSomPadrao = 0;

    std::int32_t idCarretinha = 0;
    engine::Ref<vehicle::VehicleController> carController;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::ConfigurableJoint> joint;
    engine::Ref<engine::GameObject> COM;
    bool isSleeping = false;
    std::vector<TrailerWheel> trailerWheels;
    std::vector<engine::Ref<engine::WheelCollider>> allWheelColliders;
    std::vector<engine::Ref<engine::WheelCollider>> leftWheelColliders, rightWheelColliders;
    float antiRoll = 20000;
    bool attached = false;
    engine::Ref<SaveController> saveController;

    std::int32_t qtdRodasCarretinha = 0;
    engine::Color corRoda = engine::Color::white();
    engine::Vector3 vectorCorRoda;
    float corRoda_Glossiness = 0, corRoda_Metallic = 0;
    engine::Ref<engine::GameObject> sons;
    std::int32_t somSelecionado = 0;
    std::int32_t qtdSons = 0;
    engine::Ref<engine::GameObject> FL, FR;
    engine::Ref<engine::Animator> flAnimator, frAnimator;
    std::int32_t rodaSelecionada = 0;
    engine::Ref<engine::Renderer> caixaDeSomCarretinha;
    std::int32_t numTexturaCorCaixa = 0, numTexturaCorCorneta = 0, numTexturaCorTwister = 0, numTexturaAltoFalante = 0;
    engine::Color corLedSom = engine::Color::white();
    engine::Vector3 vectorCorLed;
    bool ledSomCarretinhaInstalado = false;
    bool ledSomCarroLigado = false;
    engine::Ref<engine::Renderer> ledsSomMeshRender;
    engine::Ref<engine::Light> LedSom_PointLight;
    bool rgbLedSom = false;
    engine::Gradient gradientRGBledSom;
    float duracao = 2;
    std::array<engine::Ref<engine::Renderer>, 2> skineedMeshRendererRodas;
    JointRestrictions jointRestrictions;
    // The sound-texture store's lists: box, horn and tweeter paint, and speaker cones.
    std::vector<engine::TexturePtr> texturasSom, texturasAltoFalante;

    // The trailer a car's hitch last touched, or the last one that woke up.
    static Carrocinha* Instance();

    void AttachTrailer(vehicle::VehicleController& vehicle);
    void DetachTrailer();
    // The own car's fitted hitch is inside the trigger now.
    bool EngateDentro() const { return static_cast<bool>(engateDentro_); }

    void MudarRodaCarretinha(std::int32_t roda);
    void MudarCorRoda();
    void TamanhoAro(float tamanho);
    void MudarSomCarretinha(std::int32_t numSom);
    void MudarTexturaSomCarretinha(std::int32_t numCor, const std::string& nomeMaterial);
    void LedSomCarretinha(bool on);
    void ChangerColorLedsSom(engine::Color cor);
    void AtivarMeshRenderLedSom();
    void DesativarMeshRenderLedSom();
    void LedRGBOnOff();
    void AtivarAnimatorRodas();
    void DesativarAnimatorRodas();
    static engine::Vector3 ConvertColorToVector3(engine::Color cor) { return cor.rgb(); }

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onDestroy() override;

private:
    void LerCustomizacao();
    void MostrarCustomizacao();
    bool RodaConhecida(std::int32_t roda) const;
    bool SomConhecido(std::int32_t som) const;
    const std::vector<engine::TexturePtr>& Texturas(bool altoFalante) const;
    // Logs a stored pick that is not the trailer's and answers the default shown instead.
    std::int32_t Padrao(const std::string& peca, std::int32_t guardado, std::int32_t padrao);
    void AntiRoll();
    void Repouso();
    void AlinharRodas();
    void CiclarCor();
    void MudarRodaCarretinhaAplicar();
    void MudarSomCarretinhaAplicar();
    void MudarTexturaSomCarretinhaAplicar();
    // The own car's hitch, fitted: the only one the attach button may act on.
    bool EngateProprio(const engine::Collider& other) const;

    engine::Ref<engine::Collider> engateDentro_;
};

}  // namespace game
