/*
 * Holds a car's live state and the handles to its scene objects as plain records, split by topic
 * such as paint, wheels, sound, doors and towing. The records have no behaviour: the car's methods
 * store a choice in them, and an apply step reads it back to drive the animator, materials or
 * colliders, so the store must come first. Several colours exist twice, as a Color for the
 * material and as a vector for the network call, and the code that changes one must refresh the
 * other. Scene handles may be empty, so the car's code tests them before use.
 */
#pragma once
// The car's state, domain by domain, as plain records with their defaults.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Gradient.h"
#include "engine/Math.h"
#include "engine/Physics.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "vehicle/VehicleController.h"

namespace game {

using engine::Color;
using engine::Ref;
using engine::Vector3;
using Objeto = Ref<engine::GameObject>;

struct CarroConfig {
    float controlesujeira = 0;
    // Dirt level from 0, clean, to 1, fully dirty. A single step may carry it just outside that
    // range until the apply step clamps it.
    float valorsujeira = 0;
    Ref<engine::Renderer> volante;
    bool playerDentroCarro = false;
    bool carroMenu = false;
    bool carroDentroOficina = false;
    // Picks the model's special cases, such as its tarp table, and is also the key under which its
    // parts are saved.
    std::int32_t idCarro = 0;
    std::int32_t numTracao = 2;
    Ref<vehicle::VehicleController> controladorVeiculo;
    Ref<engine::Animator> animatorCarro;
    Objeto carroGameObject;
    bool portaMalaAbafaSom = false;
    // The trunk's opening, passed as it is to the animator. portaMalaAberto is derived from it, so
    // change this value and run the apply step rather than setting the flag.
    float portaMalaFloat = 0;
    Color corCarro;
    Color corVidro;
    Vector3 vectorCorCarro;
    Vector3 vectorCorVidro;
    // Kept apart because vectorCorVidro carries only red, green and blue.
    float alfaVidro = 0;
    float corCarro_Glossiness = 0;
    float corCarro_Metallic = 0;
    std::vector<Ref<engine::Renderer>> skinnedMeshRendererCarro;
    bool portaMalaAberto = false;
    bool engate = false;
    Objeto engateTransform;
    std::int32_t engateValue = 0;
    // The underscored flags hold the wanted state of each moving part. Setting one moves nothing
    // until the matching apply step hands it to the animator.
    bool _abrirCapo = false;
    bool _ligarParabrisa = false;
    bool _abrirLona = false;
    bool _abrirTetoSolar = false;
    bool _abrirCapota = false;
    bool _abrirAerofolio = false;
    Objeto retrovisor;
    bool retrovisorRealista = false;
    Ref<engine::Rigidbody> rigidCarro;
    // The mass given back when the car leaves the tow truck's bed. While carried, its body weighs
    // only 0.01.
    float massRigid = 0;
    // These change layer as a group when the car is fixed to the bed and again when it is let go.
    std::vector<Ref<engine::Collider>> colisorCarro;
    Objeto adesivoEasterEgg;
    Objeto lado01;
    Objeto lado02;
};

struct Rodas {
    Objeto FL, FR, RL, RR;
    // An index into the arrays of TamanhoRodas. The default 4 gives scale 1.0 and radius
    // 0.4015893, the same as the defaults of tamanhoRoda and tamanhoRodaColl below, so the three
    // must be changed together.
    std::int32_t tamanhoPneu = 4;
    Ref<engine::Animator> rodasAnimator;
    std::int32_t rodaSelecionada = 0;
    std::int32_t rodaPadrao = 0;
    Color corRoda;
    float corRoda_Glossiness = 0;
    float corRoda_Metallic = 0;
    Vector3 vectorCorRoda;
    std::int32_t qtdRodasCarro = 0;
    std::array<Ref<engine::Renderer>, 4> skineedMeshRendererRodas;
    // Low-detail counterparts of the four wheels above. They follow the wheel colour and the dirt
    // level, but not gloss or metallic.
    std::array<Ref<engine::Renderer>, 4> meshRendererRodasLod;
    float valorSuspensaoFrente = 0;
    float valorSupensaoTras = 0;
    float valorCambagemFrente = 0;
    float valorCambagemTras = 0;
    float posRodaFrenteInit = 0;
    float posRodaTrasInit = 0;
    float tamanhoRoda = 1;
    float tamanhoRodaColl = 0.4015893f;
    float tamanhoAro = 0;
    float posRodaFrente = 0;
    float posRodaTras = 0;
    float valorTala = 0;
};

// Wheel scale and wheel-collider radius of tyre sizes 0 to 12.
struct TamanhoRodas {
    // Rises by 0.05 a step up to 1.3 at size 10, then by 0.1 to 1.5 at size 12.
    std::array<float, 13> tamPneu{0.8f, 0.85f, 0.9f, 0.95f, 1.0f, 1.05f, 1.1f, 1.15f, 1.2f, 1.25f, 1.3f, 1.4f, 1.5f};
    // Goes with tamPneu entry by entry, so both arrays need the same order. Each radius is close
    // to the scale times 0.4015893: size 0 gives 0.8 x 0.4015893, about 0.32127.
    std::array<float, 13> tamCollPneu{0.3212714f, 0.3413509f, 0.3614303f, 0.3815098f, 0.4015893f,
                                      0.4216687f, 0.441f,      0.4614f,     0.4819072f, 0.501f,
                                      0.5220661f, 0.563f,      0.604f};
};

struct Sons {
    Objeto sons;
    std::vector<std::string> sonsReference;
    std::vector<Objeto> posSons;
    // Also decides whether the tarp can be used, through LonaDisponivel.
    std::int32_t somSelecionado = 0;
    std::int32_t qtdSons = 0;
    Objeto caixaSomObj;
    Ref<engine::Renderer> caixaDeSom;
    Ref<engine::Renderer> ledsSomMeshRender;
    Ref<engine::Light> LedSom_PointLight;
    Color corLedSom;
    Vector3 vectorCorLed;
    bool ledSomCarroInstalado = false;
    bool ledSomCarroLigado = false;
    bool rgbLedSom = false;
    engine::Gradient gradientRGBledSom;
    float duracao = 2;
    std::int32_t numTexturaCorCaixa = 0;
    std::int32_t numTexturaCorCorneta = 0;
    std::int32_t numTexturaCorTwister = 0;
    std::int32_t numTexturaAltoFalante = 0;
    bool corCaixa = false;
    bool corCorneta = false;
    bool corTwister = false;
    bool corAltoFalante = false;
};

struct Ronco {
    Objeto roncos;
    std::int32_t roncoSelecionado = 0;
    std::int32_t qtdRoncos = 0;
    std::int32_t roncoInicial = 0;
    bool turbo = false;
    Objeto roncoObj;
};

struct Portas {
    // Exactly 4 brings in the rear doors and rear linings. Any other value is treated as a car
    // with front doors only.
    std::int32_t qtdPortas = 2;
    std::int32_t qtdVidros = 2;
    Objeto bandeiraFr, bandeiraFl;
    bool bandeiraFrInstalada = false;
    bool bandeiraFlInstalada = false;
    std::int32_t numBandeira = 0;
    std::int32_t valueBandeiraFr = 0;
    std::int32_t valueBandeiraFl = 0;
    Ref<engine::Renderer> bandeiraFrSkinned, bandeiraFlSkinned;
    Objeto portaL, portaR, portaL02, portaR02;
    // Each holder's children are the linings to choose from, with one shown at a time. The 02 pair
    // belongs to the rear doors.
    Objeto forrosL, forrosR, forrosL02, forrosR02;
    std::int32_t forroFrenteSelecionado = 0;
    std::int32_t forroTrasSelecionado = 0;
    // The highest lining index, not how many there are: a holder with 4 children allows at most 3.
    std::int32_t qtdForros = 0;
    bool portaFL = false, portaFR = false, portaRL = false, portaRR = false;
    // Each one is active while its own door is open.
    Objeto colPortaFL, colPortaFR, colPortaRL, colPortaRR;
};

struct ExtraCarro {
    bool temTetoSolar = false;
    bool temLona = false;
    bool temCapota = false;
    bool temAerofolio = false;
    Ref<engine::Animator> lonaAnimator;
    Objeto boxColiderLona;
    Objeto colisorCapota;
};

struct Neon {
    Ref<engine::Light> neon;
    Color corNeon;
    Vector3 vectorCorNeon;
    bool neonCarroInstalado = false;
    bool neonCarroLigado = false;
};

struct Sinalizadores {
    Color corFarolCarro;
    Vector3 vectorCorFarol;
};

struct TexturaCarro {
    bool temDecalque = false;
    std::int32_t numTexturaCarro = 0;
    // 0 means no decal. Other values index texturaDecalqueReference.
    std::int32_t numDecalqueCarro = 0;
    std::vector<std::string> texturaCarroReference;
    // Read with the same number as texturaCarroReference, so entry n of both lists must belong to
    // the same interior.
    std::vector<std::string> texturaForroReference;
    std::vector<std::string> texturaDecalqueReference;
    Color corDecalqueCarro;
    Vector3 vectorCorDecalqueCarro;
};

struct CarroSkin {
    // 0 means plain paint, and other values index skinsTextura.
    std::int32_t numSkin = 0;
    std::vector<std::string> skinsTextura;
    Objeto skin2Item, skin3Item, skin4Item, skin5Item, skin6Item;
    bool policia = false;
    bool ambulancia = false;
    // On only while a skin that shows the equipment is worn, whereas policia says whether the car
    // has it at all.
    bool policiaAtiva = false;
    bool ambulanciaAtiva = false;
    bool blockInstalarSomPortaMala = false;
    Ref<engine::Animator> animatorSkin2Item, animatorSkin3Item, animatorSkin5Item;
    Ref<engine::AudioSource> giroFlexAudio;
    // The siren value last received (0 off, 1 lights, 2 lights and siren): a skin
    // change passes it to the light bar it shows.
    std::int32_t valorGiroFlex = 0;
};

// Declared only, because Caminhao refers to another car through a Ref while the car itself is
// built from these records.
class Carro;

struct Caminhao {
    bool caminhao = false;
    // The ramp is down.
    bool abrirReboque = false;
    // The bed: a carried car rides as its child while the ramp is up.
    Objeto tetoSolar;
    // Active while the ramp is down.
    Objeto collCarroEmCimaReboque;
    // Changes layer with the ramp's position at the end of the ramp sequence, not at the moment of
    // the call.
    Objeto colisorPrancha;
    // The bed's trigger: a car the ramp call names must stand inside it.
    Ref<engine::Collider> areaReboque;
    // Set once the ramp sequence finds the named car on the bed, and emptied when that car is
    // released.
    Ref<Carro> carroEmCimaReboque;
    // The car the owner's bed trigger last saw come on; 0 when none.
    std::int32_t idNetworkViewCarro = 0;
};

struct Player {
    Ref<engine::Animator> playerAnimator;
    Objeto posPlayerMotoristaFora, posPlayerCaronaFora1, posPlayerCaronaFora2, posPlayerCaronaFora3;
    Objeto posPlayerMotoristaDentro, posPlayerCaronaDentro1, posPlayerCaronaDentro2, posPlayerCaronaDentro3;
};

struct IK {
    Objeto HandIKL, HandPoleL, HandIKR, HandPoleR, LegIKL, LegPoleL, LegIKR, LegPoleR;
};

// Catalogue data every car shares.
struct Roncos {
    std::vector<std::string> nomeRoncos;
};
struct TexturasCaixaSom {
    std::vector<std::string> texturaReference;
    std::vector<std::string> altoFalanteReference;
};
// The pointers are to const data, so cars can share one catalogue and none can alter it through
// them.
struct ScriptableObj {
    std::shared_ptr<const Roncos> roncosInstance;
    std::shared_ptr<const TexturasCaixaSom> texturasCaixaSom;
};

}  // namespace game
