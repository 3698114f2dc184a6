/*
 * Builds a car's object tree in code from one ModeloCarro. ConstruirCarro puts the components on
 * the root first, then passes the Carro component through builder functions that create child
 * objects with Construtor and store references to them in Carro's field groups. The tow truck gets
 * one more step for its bed, which reads the NetworkView added at the start.
 * RegistrarTemplatesCarros files a builder for each catalogue model under the path from
 * CaminhoTemplate, and CriarCarroMenu instantiates through that same path.
 */
#include "scenes/CarroTemplate.h"

#include <memory>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/LensFlare.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Car/EventosCarroAnimacao.h"
#include "game/Car/LensFlareGiroFlex.h"
#include "game/Car/OcupantesCarona.h"
#include "game/Game/EntrarSairCarro.h"
#include "game/Trailer/IdentificarCarroNoReboque.h"
#include "game/Trailer/UsarReboqueCaminhao.h"
#include "net/NetworkView.h"
#include "scenes/SalaMapaNovo.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleInput.h"
#include "vehicle/VehicleNetSync.h"
#include "vehicle/WheelCamera.h"

namespace scenes {

using engine::GameObject;
using engine::Vector3;
using game::Objeto;

namespace {

// One mass for each model, the tow truck included, as ConstruirCarro takes nothing from the
// catalogue for it.
constexpr float kMassaCarro = 1200;

// Holds the root by reference, so it must not outlive it. The builder functions share one instance
// made in ConstruirCarro.
struct Construtor {
    GameObject& raiz;

    // A null pai means the root, so a part hangs straight from the car unless a parent is given.
    // The position is local to that parent: {0, 0.3, 0} under a light bar is 0.3 above the bar,
    // not above the ground.
    GameObject& filho(const std::string& nome, GameObject* pai = nullptr, Vector3 pos = {}) {
        GameObject& o = raiz.world().scenes().create(nome, pai ? pai : &raiz);
        o.transform().setLocalPosition(pos);
        return o;
    }
    // The second argument is the parent and the third the number of materials; the body pieces ask
    // for 2, the others keep 1.
    engine::Renderer& renderer(const std::string& nome, GameObject* pai = nullptr, std::size_t materiais = 1) {
        return filho(nome, pai).addComponent<engine::Renderer>(materiais);
    }
    // Sets size and trigger flag and leaves the centre alone; a caller that needs the box shifted
    // does so on the returned collider, as the seats do.
    engine::Collider& caixa(GameObject& o, Vector3 tamanho, bool gatilho) {
        auto& c = o.addComponent<engine::Collider>();
        c.size = tamanho;
        c.isTrigger = gatilho;
        return c;
    }
    // Returns a handle to an object that is already inactive. Callers go on adding colliders, tags
    // and positions through the handle while the object stays hidden.
    Objeto escondido(const std::string& nome, GameObject* pai = nullptr) {
        GameObject& o = filho(nome, pai);
        o.setActive(false);
        return o;
    }
};

// Names, positions and fields are three parallel arrays in the order FL, FR, RL, RR, and the
// renderer arrays in Rodas take the same index. Negative x is the left side and positive z the
// front: i = 2 gives RL at (-0.8, 0.35, -1.3). Reordering one array alone would put a wheel in
// another wheel's field.
void ConstruirRodas(Construtor& c, game::Carro& carro) {
    game::Rodas& rodas = carro.rodas;
    GameObject& holder = c.filho("Rodas");
    rodas.rodasAnimator = holder.addComponent<engine::Animator>();
    const char* nomes[] = {"FL", "FR", "RL", "RR"};
    const Vector3 posicoes[] = {{-0.8f, 0.35f, 1.3f}, {0.8f, 0.35f, 1.3f}, {-0.8f, 0.35f, -1.3f}, {0.8f, 0.35f, -1.3f}};
    Objeto* objetos[] = {&rodas.FL, &rodas.FR, &rodas.RL, &rodas.RR};
    for (std::size_t i = 0; i < 4; ++i) {
        GameObject& roda = c.filho(nomes[i], &holder, posicoes[i]);
        *objetos[i] = roda;
        // The detailed renderer sits on the wheel object itself and the LOD one on a child, so
        // both follow the wheel when it moves.
        rodas.skineedMeshRendererRodas[i] = roda.addComponent<engine::Renderer>();
        rodas.meshRendererRodasLod[i] = c.renderer(std::string(nomes[i]) + "_LOD", &roda);
    }
}

// The door and window counts are copied separately, but just the door count decides which objects
// are built here.
void ConstruirPortas(Construtor& c, game::Carro& carro, const ModeloCarro& m) {
    game::Portas& p = carro.portas;
    p.qtdPortas = m.qtdPortas;
    p.qtdVidros = m.qtdVidros;
    // Takes the fields by reference, so one body of code fills the door, collider and lining
    // fields of whichever door it is called for. x and z place both the door and its lining
    // holder.
    auto porta = [&](const std::string& nome, Objeto& campo, Objeto& colisor, Objeto& forros, float x, float z) {
        GameObject& o = c.filho(nome, nullptr, {x, 0.6f, z});
        campo = o;
        GameObject& col = c.filho("Col" + nome, &o);
        c.caixa(col, {0.1f, 1, 1}, false);
        // The door's own solid box starts inactive and is reached later through the colisor field;
        // its size and parent are already in place.
        col.setActive(false);
        colisor = col;
        // Linings start at the root; Init hangs them under their doors.
        GameObject& holder = c.filho("Forros" + nome, nullptr, {x, 0.6f, z});
        // The holder has the same root-relative position as its door, so the two coincide at build
        // time. A variant count of 0 still yields one lining because of the max with 1; a count of
        // 3 gives Forro0 active and Forro1 and Forro2 inactive.
        forros = holder;
        // The first variant shows until a lining is chosen.
        for (int v = 0; v < std::max(1, m.qtdForrosVariantes); ++v)
            c.renderer("Forro" + std::to_string(v), &holder).gameObject().setActive(v == 0);
    };
    porta("PortaL", p.portaL, p.colPortaFL, p.forrosL, -0.9f, 0.5f);
    porta("PortaR", p.portaR, p.colPortaFR, p.forrosR, 0.9f, 0.5f);
    // With a count other than 4 the rear door, collider and lining fields are not assigned, so
    // code using them has to look at qtdPortas first.
    if (m.qtdPortas == 4) {
        porta("PortaL02", p.portaL02, p.colPortaRL, p.forrosL02, -0.9f, -0.5f);
        porta("PortaR02", p.portaR02, p.colPortaRR, p.forrosR02, 0.9f, -0.5f);
    }
    // Both flag objects get their renderer before being switched off, so the stored renderer
    // references are already set while the objects are hidden.
    GameObject& fl = c.filho("BandeiraFl");
    p.bandeiraFlSkinned = fl.addComponent<engine::Renderer>();
    fl.setActive(false);
    p.bandeiraFl = fl;
    GameObject& fr = c.filho("BandeiraFr");
    p.bandeiraFrSkinned = fr.addComponent<engine::Renderer>();
    fr.setActive(false);
    p.bandeiraFr = fr;
}

// Each seat's outside point carries the seat's trigger, up from the ground so the
// ground is no contact of it; the inside points sit in the cabin.
void ConstruirAssentos(Construtor& c, game::Carro& carro) {
    game::Player& p = carro.player;
    // The driver sits at negative x. The seat numbers run 0 driver, 1 front right, 2 rear left, 3
    // rear right, and inside and outside points of a seat share their z, differing in the side
    // distance of 0.4 against 1.4.
    constexpr float kFrente = 0.5f, kTras = -0.9f, kLadoFora = 1.4f, kLadoDentro = 0.4f, kBanco = 0.3f;
    auto fora = [&](const std::string& nome, Objeto& campo, Vector3 pos, std::int32_t numCarona) {
        GameObject& o = c.filho(nome, nullptr, pos);
        auto& gatilho = c.caixa(o, {0.6f, 1.8f, 0.6f}, true);
        // The box is 1.8 high, so a centre at 0.95 makes it reach from 0.05 to 1.85 above the
        // point, leaving a gap of 0.05 over the ground.
        gatilho.center = {0, 0.95f, 0};
        auto& banco = o.addComponent<game::EntrarSairCarro>();
        // Seat number 0 is the driver's, so the passenger flag follows from the number: 0 gives
        // false, 1 to 3 give true.
        banco.bancoCarona = numCarona != 0;
        banco.numCarona = numCarona;
        campo = o;
    };
    fora("PosPlayerMotoristaFora", p.posPlayerMotoristaFora, {-kLadoFora, 0, kFrente}, 0);
    fora("PosPlayerCaronaFora1", p.posPlayerCaronaFora1, {kLadoFora, 0, kFrente}, 1);
    fora("PosPlayerCaronaFora2", p.posPlayerCaronaFora2, {-kLadoFora, 0, kTras}, 2);
    fora("PosPlayerCaronaFora3", p.posPlayerCaronaFora3, {kLadoFora, 0, kTras}, 3);
    p.posPlayerMotoristaDentro = c.filho("PosPlayerMotoristaDentro", nullptr, {-kLadoDentro, kBanco, kFrente});
    p.posPlayerCaronaDentro1 = c.filho("PosPlayerCaronaDentro1", nullptr, {kLadoDentro, kBanco, kFrente});
    p.posPlayerCaronaDentro2 = c.filho("PosPlayerCaronaDentro2", nullptr, {-kLadoDentro, kBanco, kTras});
    p.posPlayerCaronaDentro3 = c.filho("PosPlayerCaronaDentro3", nullptr, {kLadoDentro, kBanco, kTras});

    GameObject& ik = c.filho("IK");
    game::IK& k = carro.ik;
    // Each pair ties a child name to the field that receives it. The first entry spells out
    // std::pair because the list's element type is deduced from it. No position is passed, so the
    // eight points start at the origin of IK.
    for (auto [nome, campo] : {std::pair{"HandIKL", &k.HandIKL}, {"HandPoleL", &k.HandPoleL}, {"HandIKR", &k.HandIKR},
                               {"HandPoleR", &k.HandPoleR}, {"LegIKL", &k.LegIKL}, {"LegPoleL", &k.LegPoleL},
                               {"LegIKR", &k.LegIKR}, {"LegPoleR", &k.LegPoleR}})
        *campo = c.filho(nome, &ik);
}

// The light bars of the siren skins carry a flare with two lens flares.
void ConstruirFlareGiroFlex(Construtor& c, GameObject& barra) {
    // The flare sits 0.3 above the bar's origin and its two lens flares 0.4 to either side, so
    // they move with the bar and are hidden with it.
    GameObject& flare = c.filho("FlareGiroFlex", &barra, {0, 0.3f, 0});
    auto& giroFlex = flare.addComponent<game::LensFlareGiroFlex>();
    giroFlex.lensFlare1 = c.filho("LensFlare1", &flare, {-0.4f, 0, 0}).addComponent<engine::LensFlare>();
    giroFlex.lensFlare2 = c.filho("LensFlare2", &flare, {0.4f, 0, 0}).addComponent<engine::LensFlare>();
}

// The effects source starts off; the sound-effect player turns it on once the car has appeared.
void ConstruirSons(game::Carro& carro, GameObject& raiz) {
    auto& audio = raiz.addComponent<engine::AudioSource>();
    audio.setEnabled(false);
    auto& eventos = raiz.addComponent<game::EventosCarroAnimacao>();
    eventos.somBatidaFraco = "efeitos/batidaFraca";
    eventos.somBatidaForte = "efeitos/batidaForte";
    eventos.abrirPortaCarro = "efeitos/abrirPorta";
    eventos.fecharPortaCarro = "efeitos/fecharPorta";
    eventos.abrirPortaMalaCarro = "efeitos/abrirPortaMala";
    eventos.fecharPortaMalaCarro = "efeitos/fecharPortaMala";
    eventos.somMudarRoda = {"efeitos/mudarRoda0", "efeitos/mudarRoda1", "efeitos/mudarRoda2"};
    eventos.somMudarCaixaSom = {"efeitos/mudarSom0", "efeitos/mudarSom1", "efeitos/mudarSom2", "efeitos/mudarSom3"};
    carro.eventosCarroAnimacao = eventos;
}

// Both tables are indexed by skin number minus 2 and need the same length. A null in animadores
// marks a skin object without animator: skin 4 maps to index 2 and gets a plain object, skin 5
// maps to index 3 and gets an animator and the flare.
void ConstruirSkins(Construtor& c, game::Carro& carro, const ModeloCarro& m) {
    game::CarroSkin& s = carro.carroSkin;
    s.skinsTextura = m.skinsTextura;
    s.policia = m.policia;
    s.ambulancia = m.ambulancia;
    s.blockInstalarSomPortaMala = m.blockInstalarSomPortaMala;
    Objeto* itens[] = {&s.skin2Item, &s.skin3Item, &s.skin4Item, &s.skin5Item, &s.skin6Item};
    engine::Ref<engine::Animator>* animadores[] = {&s.animatorSkin2Item, &s.animatorSkin3Item, nullptr,
                                                   &s.animatorSkin5Item, nullptr};
    for (int n : m.skinItems) {
        // Keeps the index inside the five-entry tables; a 7 would give index 5, one past the end.
        // Such numbers are skipped without an error.
        if (n < 2 || n > 6) continue;
        GameObject& item = c.filho("Skin" + std::to_string(n) + "Item");
        if (auto* a = animadores[n - 2]) {
            *a = item.addComponent<engine::Animator>();
            // The presence of an animator field also decides on the flare, so giving skin 4 or 6
            // an animator here would give it lens flares too.
            ConstruirFlareGiroFlex(c, item);
        }
        // Switched off last, once its components and flare children exist, so the whole branch is
        // hidden together.
        item.setActive(false);
        *itens[n - 2] = item;
    }
    // Made for each car, with or without siren skins, so the audio reference is set in both cases.
    s.giroFlexAudio = c.filho("GiroFlex").addComponent<engine::AudioSource>();
}

void ConstruirCorpo(Construtor& c, game::Carro& carro, const ModeloCarro& m) {
    game::CarroConfig& cfg = carro.carro;
    cfg.idCarro = m.idCarro;
    cfg.numTracao = m.numTracao;
    cfg.portaMalaAbafaSom = m.portaMalaAbafaSom;
    cfg.controlesujeira = m.controlesujeira;
    cfg.animatorCarro = c.raiz.addComponent<engine::Animator>();
    GameObject& carroceria = c.filho("Carroceria");
    // Three body renderers with two materials each; the position in the vector equals the number
    // in the object's name.
    for (int i = 0; i < 3; ++i)
        cfg.skinnedMeshRendererCarro.emplace_back(c.renderer("Carroceria" + std::to_string(i), &carroceria, 2));
    cfg.volante = c.renderer("Volante");
    cfg.retrovisor = c.escondido("Retrovisor");
    cfg.adesivoEasterEgg = c.escondido("AdesivoEasterEgg");
    // Without a hitch engateTransform stays unassigned, which is how a model without one differs
    // from one whose hitch is merely hidden.
    if (m.engate) {
        // The hitch ball behind the bumper; a trailer's trigger hears it come in.
        Objeto engate = c.escondido("Engate");
        // The body box is 4.2 long, half of which is 2.1, so a hitch centred at z -2.4 lies behind
        // it. Its 0.2 cube spans -2.5 to -2.3 and leaves 0.2 free.
        engate->transform().setLocalPosition({0, 0.45f, -2.4f});
        engate->setTag("EngateCarro");
        c.caixa(*engate, {0.2f, 0.2f, 0.2f}, true);
        cfg.engateTransform = engate;
    }

    GameObject& colisor = c.filho("ColisorCarro");
    cfg.colisorCarro.emplace_back(c.caixa(colisor, {1.8f, 1.4f, 4.2f}, false));
    colisor.setLayer(game::Carro::kCamadaCarro);
    // The side triggers are 0.2 wide and centred at x -1 and 1, so they cover 0.9 to 1.1 on either
    // side and begin where the 1.8 wide body box ends.
    GameObject& lado01 = c.filho("Lado01", nullptr, {-1, 0.7f, 0});
    c.caixa(lado01, {0.2f, 1.2f, 4}, true);
    cfg.lado01 = lado01;
    GameObject& lado02 = c.filho("Lado02", nullptr, {1, 0.7f, 0});
    c.caixa(lado02, {0.2f, 1.2f, 4}, true);
    cfg.lado02 = lado02;

    carro.chassiCarro = c.filho("Chassi");
    carro.CanvasNomePlayer = c.filho("CanvasNomePlayer", nullptr, {0, 2.2f, 0});
    // Dereferences the canvas field, so the assignment above has to come first.
    ConstruirNomeCima(*carro.CanvasNomePlayer, false);
    c.filho("CameraRoda").addComponent<vehicle::WheelCamera>();
}

// Mostly copies the model's numbers into Carro's groups. The sunroof and spoiler are flags alone
// here, while the cover and the soft top also get objects, and those fields stay unassigned on
// models without them.
void ConstruirExtras(Construtor& c, game::Carro& carro, const ModeloCarro& m, const Catalogo& catalogo) {
    game::ExtraCarro& e = carro.extraCarro;
    e.temTetoSolar = m.tetoSolar;
    e.temLona = m.lona;
    e.temCapota = m.capota;
    e.temAerofolio = m.aerofolio;
    if (m.lona) {
        e.lonaAnimator = c.filho("Lona").addComponent<engine::Animator>();
        // This box starts hidden, unlike the one for capota below, which is active from the start.
        e.boxColiderLona = c.escondido("BoxColiderLona");
        c.caixa(*e.boxColiderLona, {1.6f, 0.1f, 1.5f}, false);
    }
    if (m.capota) {
        e.colisorCapota = c.filho("ColisorCapota");
        c.caixa(*e.colisorCapota, {1.6f, 0.1f, 2}, false);
    }
    carro.neonCarro.neon = c.filho("Neon").addComponent<engine::Light>();

    game::TexturaCarro& t = carro.texturaCarro;
    t.temDecalque = m.temDecalque;
    t.texturaCarroReference = m.texturaCarroReference;
    t.texturaForroReference = m.texturaForroReference;
    t.texturaDecalqueReference = m.texturaDecalqueReference;

    // The wheel objects were stored in this same group by ConstruirRodas; here it receives just
    // the numbers.
    game::Rodas& r = carro.rodas;
    r.rodaPadrao = m.rodaPadrao;
    r.qtdRodasCarro = m.qtdRodasCarro;
    r.tamanhoPneu = m.tamanhoPneu;
    r.posRodaFrenteInit = m.posRodaFrenteInit;
    r.posRodaTrasInit = m.posRodaTrasInit;
    carro.ronco.roncoInicial = m.roncoInicial;
    carro.ronco.roncos = c.filho("Roncos");
    carro.caminhao.caminhao = m.caminhao;

    // Mounting points keep the index they have in the model, so entry 0, the empty box, gets a
    // point as well. Counted from this holder at z -1.8, point 4 is 0.2 further back, at z -2.0.
    GameObject& sons = c.filho("Sons", nullptr, {0, 0.8f, -1.8f});
    carro.sonsCarro.sons = sons;
    // The LED kit's colour cycle runs around the colour wheel.
    carro.sonsCarro.gradientRGBledSom = engine::Gradient({{0, {1, 0, 0, 1}},
                                                          {1.0f / 3, {0, 1, 0, 1}},
                                                          {2.0f / 3, {0, 0, 1, 1}},
                                                          {1, {1, 0, 0, 1}}});
    // Each box sits a little further back in the trunk than the one before.
    for (std::size_t i = 0; i < m.posSons.size(); ++i)
        carro.sonsCarro.posSons.emplace_back(c.filho(m.posSons[i], &sons, {0, 0, -0.05f * static_cast<float>(i)}));

    // Both objects are made anew for each car and filled from the catalogue; after this function
    // the car's scriptableObj keeps them alive.
    auto roncos = std::make_shared<game::Roncos>();
    roncos->nomeRoncos = catalogo.roncos;
    auto texturas = std::make_shared<game::TexturasCaixaSom>();
    texturas->texturaReference = catalogo.texturasCaixaSom;
    texturas->altoFalanteReference = catalogo.texturasAltoFalante;
    carro.scriptableObj = {roncos, texturas};
}

// The tow truck's bed, its ramp and the two triggers: the bed's, which finds the car
// driven onto it, and the ramp control's, where the driver stands to use the ramp.
void ConstruirReboque(Construtor& c, game::Carro& carro) {
    // In this function TetoSolar is the name of the bed, kept in Caminhao; the sunroof flag
    // temTetoSolar belongs to ExtraCarro.
    game::Caminhao& k = carro.caminhao;
    GameObject& cacamba = c.filho("TetoSolar", nullptr, {0, 1.2f, -2});
    k.tetoSolar = cacamba;
    // A child of the bed, so the floor follows the bed's movement.
    GameObject& piso = c.filho("CollCarroEmCimaReboque", &cacamba);
    c.caixa(piso, {2.4f, 0.1f, 5.5f}, false);
    // The ramp starts up: nothing stands on the bed's floor.
    piso.setActive(false);
    k.collCarroEmCimaReboque = piso;
    // Hangs from the root, not the bed, so it stays put when the bed moves. It covers z -7 to -5,
    // behind the floor, which ends at -4.75 in the built pose.
    GameObject& prancha = c.filho("ColisorPrancha", nullptr, {0, 0.6f, -6});
    c.caixa(prancha, {2.4f, 0.1f, 2}, false);
    prancha.setLayer(game::Carro::kCamadaCarro);
    k.colisorPrancha = prancha;

    // From the ground to above a car on the bed: a car's pose counts from its wheels.
    GameObject& area = c.filho("IdentificarCarroNoReboque", nullptr, {0, 0.8f, -2.5f});
    // Centred at y 0.8 and 3.2 high, the trigger spans -0.8 to 2.4, which takes in the bed's
    // height of 1.2; along z it spans -5.5 to 0.5.
    k.areaReboque = c.caixa(area, {2.6f, 3.2f, 6}, true);
    auto& identificar = area.addComponent<game::IdentificarCarroNoReboque>();
    identificar.reboque = carro;
    // Needs the NetworkView to be on the root already, which ConstruirCarro sees to by adding it
    // before the builders run.
    identificar.netView = c.raiz.getComponent<net::NetworkView>();

    // Stands on the driver's side near the rear, covering x -2.3 to -0.9 and z -5.2 to -3.8.
    GameObject& controle = c.filho("UsarReboqueCaminhao", nullptr, {-1.6f, 0.9f, -4.5f});
    c.caixa(controle, {1.4f, 2, 1.4f}, true);
    controle.addComponent<game::UsarReboqueCaminhao>().netView = c.raiz.getComponent<net::NetworkView>();
}

}  // namespace

// Registration and instantiation both build their key here, so they cannot drift apart. The
// parentheses are needed, as + binds tighter than the conditional: a car named "Teste" gives
// "Carros/Teste".
std::string CaminhoTemplate(const ModeloCarro& modelo) {
    return (modelo.caminhao ? "Caminhao/" : "Carros/") + modelo.nome;
}

// Expects a root without these components, as it adds them unconditionally. NetworkView has to
// precede ConstruirReboque, and Carro has to exist before the builders that fill it.
void ConstruirCarro(GameObject& raiz, const ModeloCarro& modelo, const Catalogo& catalogo) {
    Construtor c{raiz};
    raiz.addComponent<engine::Rigidbody>().mass = kMassaCarro;
    raiz.addComponent<net::NetworkView>();
    raiz.addComponent<vehicle::VehicleController>().fuelConsumption = modelo.consumo;
    raiz.addComponent<vehicle::VehicleInput>();
    game::Carro& carro = raiz.addComponent<game::Carro>();
    raiz.addComponent<game::OcupantesCarona>();
    carro.netSyncVeiculo = raiz.addComponent<vehicle::VehicleNetSync>();
    ConstruirCorpo(c, carro, modelo);
    ConstruirRodas(c, carro);
    ConstruirPortas(c, carro, modelo);
    ConstruirAssentos(c, carro);
    ConstruirSkins(c, carro, modelo);
    ConstruirExtras(c, carro, modelo, catalogo);
    ConstruirSons(carro, raiz);
    if (modelo.caminhao) ConstruirReboque(c, carro);
}

// The builders run later, when a template is instantiated, so they cannot lean on the caller's
// catalogue. One shared copy is made and each lambda holds a share of it.
void RegistrarTemplatesCarros(engine::SceneManager& cenas, const Catalogo& catalogo) {
    auto compartilhado = std::make_shared<const Catalogo>(catalogo);
    for (const ModeloCarro& modelo : compartilhado->carros) {
        // Points at the element inside the shared copy, not at a loop temporary. It stays valid
        // because the copy is const, so its vector never reallocates, and the lambda's own share
        // keeps it alive.
        const ModeloCarro* m = &modelo;
        cenas.registerTemplate(CaminhoTemplate(modelo), [compartilhado, m](GameObject& raiz) {
            ConstruirCarro(raiz, *m, *compartilhado);
        });
    }
}

game::Carro* CriarCarroMenu(engine::World& mundo, const ModeloCarro& modelo) {
    // Lasts until the return, so both the instantiation and the menu calls below happen inside
    // this world's scope.
    engine::World::Scope scope(mundo);
    GameObject* raiz = mundo.scenes().instantiate(CaminhoTemplate(modelo));
    if (!raiz) return nullptr;
    auto* carro = raiz->getComponent<game::Carro>();
    // The flag is set before the two calls, so they already run on a car marked as a menu car.
    carro->carro.carroMenu = true;
    carro->DesativarComponetes();
    carro->SetInstance(carro);
    return carro;
}

}  // namespace scenes
