/*
 * Builds the trailer and its controls from the content tables: the physical trailer with wheels
 * and sound boxes, the buttons that hitch and unhitch it, and the workshop panel with its paint
 * panels. ConstruirCarretinha runs the three builders under one object. They meet through
 * references stored in components and through shared indices: a wheel, box or texture button
 * passes the position its item has in the lists the trailer was built from. The sound LED and
 * texture buttons look the trailer up at the click, while the other workshop buttons call the
 * workshop component. The camera and entrance wiring depends on a GameController being there.
 */
#include "scenes/CarretinhaCena.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/ConfigurableJoint.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/WheelCollider.h"
#include "game/Car/ComponenteSom.h"
#include "game/Game/GameController.h"
#include "game/Tags.h"
#include "game/Trailer/Carrocinha.h"
#include "game/Trailer/EngatarCarretaSom.h"
#include "game/Workshop/ColorPicker.h"
#include "game/Workshop/OficinaCarretinha.h"
#include "scenes/ConteudoJogo.h"
#include "scenes/ObjetosCena.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kMassaCarretinha = 300;
constexpr float kRaioRoda = 0.3f;
// Serves twice in Roda(): as the collider's suspension travel and as the drop of the wheel model
// below it.
constexpr float kSuspensao = 0.3f;
// The trailer's origin is its hitch eye: the wheels and the body sit behind it.
constexpr float kEixo = -2.0f;
// Measured from the centre line to one wheel: at x -0.8 and 0.8 the wheels stand 1.6 apart.
constexpr float kBitola = 0.8f;

GameObject& Em(GameObject& pai, const std::string& nome, Vector3 posicao) {
    GameObject& o = Filho(pai, nome);
    o.transform().setLocalPosition(posicao);
    return o;
}

// Each call makes its own texture object, even for a reference used before.
engine::TexturePtr Textura(const std::string& referencia) {
    return std::make_shared<engine::Texture>(engine::Texture{referencia});
}

// One holder per front wheel: one child per wheel model, and the tyre after them.
GameObject& Rodas(GameObject& modelo, const std::string& nome, int modelos) {
    GameObject& lado = Filho(modelo, nome);
    GameObject& aro = Filho(lado, "Aro");
    aro.addComponent<engine::Animator>();
    // The count is the one the workshop uses for its wheel buttons, so with 3 models Roda0 to
    // Roda2 pair with BntRodaCarretinha0 to 2.
    for (int i = 0; i < modelos; ++i) {
        auto& r = Filho(aro, "Roda" + std::to_string(i)).addComponent<engine::Renderer>();
        // The tyre comes first and the painted part second; the latter takes its name from
        // Carrocinha's constant, so the two cannot drift apart.
        r.materials = {engine::Material("Pneu"), engine::Material(game::Carrocinha::kMaterialCorRoda)};
    }
    Filho(aro, "Pneu").addComponent<engine::Renderer>();
    return lado;
}

void Roda(GameObject& raiz, game::Carrocinha& c, const std::string& nome, float x) {
    auto& colisor = Em(raiz, "Colisor" + nome, {x, 0, kEixo}).addComponent<engine::WheelCollider>();
    colisor.radius = kRaioRoda;
    colisor.suspensionDistance = kSuspensao;
    // The model hangs one suspension length under the collider, at y -0.3 against 0.
    GameObject& modelo = Em(raiz, "Modelo" + nome, {x, -kSuspensao, kEixo});
    // The order of the calls fixes the index: ConstruirTrailer relies on 0 being the left wheel
    // and 1 the right.
    c.trailerWheels.push_back({colisor, modelo});
}

void Caixas(GameObject& raiz, game::Carrocinha& c, const CarretinhaMundo& m) {
    GameObject& sons = Em(raiz, "Sons", {0, 0.5f, -1.6f});
    c.sons = sons;
    // The silent choice comes before the boxes, so child 0 is SemSom and m.sons[0] becomes Som1.
    // The workshop's sound buttons count the same way.
    Filho(sons, "SemSom").addComponent<game::ComponenteSom>().semSom = true;
    for (std::size_t i = 0; i < m.sons.size(); ++i) {
        GameObject& som = Filho(sons, "Som" + std::to_string(i + 1), false);
        auto& comp = som.addComponent<game::ComponenteSom>();
        // Flags are matched by exact name and an unknown one is ignored. A box listing "corCaixa"
        // and "corTwister" sets those two and leaves the others at their defaults.
        for (const std::string& flag : m.sons[i]) {
            if (flag == "corCaixa") comp.corCaixa = true;
            if (flag == "corCorneta") comp.corCorneta = true;
            if (flag == "corTwister") comp.corTwister = true;
            if (flag == "TexturaFundoAltoFalante") comp.TexturaFundoAltoFalante = true;
        }
        auto& caixa = Filho(som, "Caixa").addComponent<engine::Renderer>();
        // Emptied first, so that the box ends up with exactly the four part materials below.
        caixa.materials.clear();
        // The suffix is the one Unity puts on a renderer's own copy of a material. The workshop
        // passes the bare part name, so a lookup by name has to allow for the difference.
        for (const char* parte : {game::Carrocinha::kCorCaixa, game::Carrocinha::kCorCorneta,
                                  game::Carrocinha::kCorTwister, game::Carrocinha::kAltoFalante})
            caixa.materials.emplace_back(std::string(parte) + " (Instance)");
        GameObject& fita = Filho(som, "Led");
        fita.addComponent<engine::Renderer>();
        Filho(fita, "LuzLed").addComponent<engine::Light>();
        // Points at the box body, not at the LED strip, which has a renderer of its own.
        comp.skinnedMesh = caixa;
    }
}

GameObject& ConstruirTrailer(GameObject& pai, const ConteudoJogo& conteudo) {
    const CarretinhaMundo& m = conteudo.mundo.carretinha;
    GameObject& raiz = Em(pai, m.nome, m.posicao);
    raiz.setTag(game::tags::kCarretinha);
    raiz.addComponent<engine::Rigidbody>().mass = kMassaCarretinha;
    // The hitch holds the eye in place; the trailer turns freely about it.
    auto& junta = raiz.addComponent<engine::ConfigurableJoint>();
    junta.xMotion = junta.yMotion = junta.zMotion = engine::JointMotion::Locked;
    auto& c = raiz.addComponent<game::Carrocinha>();
    c.idCarretinha = m.idCarretinha;
    // The marker lies at z -2.0 + 0.3 = -1.7, slightly ahead of the axle on the side of the eye,
    // and 0.2 above it.
    c.COM = Em(raiz, "COM", {0, 0.2f, kEixo + 0.3f});
    // Around the eye, where a car's hitch comes in.
    GameObject& gatilho = Em(raiz, "GatilhoEngate", {0, 0, 0});
    // Carries the root's tag, so a check by tag on the trigger object itself also finds the
    // trailer.
    gatilho.setTag(game::tags::kCarretinha);
    auto& g = gatilho.addComponent<engine::Collider>();
    g.isTrigger = true;
    g.size = {1.2f, 1.2f, 1.2f};

    Roda(raiz, c, "RodaEsquerda", -kBitola);
    Roda(raiz, c, "RodaDireita", kBitola);
    // Needs both Roda() calls to have run, since it reads trailerWheels 0 and 1. The rims become
    // children of the wheel models and move with them.
    c.FL = Rodas(*c.trailerWheels[0].wheelModel, "FL", m.rodas);
    c.FR = Rodas(*c.trailerWheels[1].wheelModel, "FR", m.rodas);
    Caixas(raiz, c, m);

    // Red, green and blue at equal thirds, then red again: with equal ends, a repeated sweep has
    // no jump in colour.
    c.gradientRGBledSom =
        engine::Gradient({{0, {1, 0, 0, 1}}, {1.0f / 3, {0, 1, 0, 1}}, {2.0f / 3, {0, 0, 1, 1}}, {1, {1, 0, 0, 1}}});
    // Catalogue order is kept because the workshop's texture buttons pass the index in these same
    // lists.
    for (const std::string& t : conteudo.catalogo.texturasCaixaSom) c.texturasSom.push_back(Textura(t));
    for (const std::string& t : conteudo.catalogo.texturasAltoFalante) c.texturasAltoFalante.push_back(Textura(t));
    return raiz;
}

void ConstruirBotoesEngate(GameObject& pai, const CarretinhaMundo& m, game::GameController* gc) {
    GameObject& o = Filho(pai, "EngatarCarretaSom");
    auto& e = o.addComponent<game::EngatarCarretaSom>();
    e.tpsDistance = m.tpsDistance;
    e.btnEngatar =
        Botao(o, "BtnEngatar", Chamar<game::EngatarCarretaSom>(e, "EngatarCarretinha", [](auto& x) { x.EngatarCarretinha(); }), false)
            .gameObject();
    e.bntDesengatar =
        Botao(o, "BntDesengatar", Chamar<game::EngatarCarretaSom>(e, "DesengatarCarretinha", [](auto& x) { x.DesengatarCarretinha(); }), false)
            .gameObject();
    // While the trailer is on, the camera control puts the view back where the trailer is seen whole.
    Botao(*e.bntDesengatar, "BntCameraCarretinha",
          Chamar<game::EngatarCarretaSom>(e, "VerificarCarretinha", [](auto& x) { x.VerificarCarretinha(); }));
    // The component and the camera get the same distance, so the view starts out matching the one
    // kept for the trailer. Without a controller or its camera the buttons are still made.
    if (gc && gc->camVeiculo) {
        e.cameraVeiculo = gc->camVeiculo;
        gc->camVeiculo->distance = m.tpsDistance;
    }
}

// A paint panel of the trailer, shown by its button; the picker takes the colour from its hex field.
void PainelCor(GameObject& painel, const std::string& nome, bool roda, const engine::Ref<engine::Slider>& metalico,
               const engine::Ref<engine::Slider>& brilho, int idCarretinha) {
    GameObject& p = Filho(painel, "Painel" + nome, false);
    auto& picker = p.addComponent<game::ColorPicker>();
    picker.carretinha = true;
    // One flag chooses between the two uses: true paints the wheels, false the sound LED.
    picker.corRodaCarretinha = roda;
    picker.corLedSomCarretinha = !roda;
    picker.idCarretinha = idCarretinha;
    picker.metalico = metalico;
    picker.brilho = brilho;
    picker.campoHex = Campo(p, "Hex" + nome);
    // The button sits on the workshop panel, not on the panel it toggles, so it can still be
    // reached when that one is hidden. The reference is checked at the click.
    Botao(painel, "BntPainel" + nome, [alvo = engine::Ref<GameObject>(p)] {
        if (alvo) alvo->setActive(!alvo->activeSelf());
    });
}

void ConstruirOficina(GameObject& pai, const ConteudoJogo& conteudo, game::GameController* gc) {
    const CarretinhaMundo& m = conteudo.mundo.carretinha;
    using O = game::OficinaCarretinha;
    // The workshop component lives on the panel it controls, and every button below acts through
    // it or through the trailer.
    GameObject& painel = Filho(pai, "PainelOficinaCarretinha", false);
    auto& of = painel.addComponent<O>();
    of.minFovDoPlayer = m.minFovDoPlayer;
    if (gc) of.cameraVeiculo = gc->camVeiculo;

    // The trailer is looked up at the click and its current state is inverted; with no trailer the
    // click does nothing.
    of.bntLedSom = Botao(painel, "BntLedSomCarretinha", Chamar<O>(of, "LedSomCarretinha", [](O&) {
                       if (game::Carrocinha* t = game::Carrocinha::Instance())
                           t->LedSomCarretinha(!t->ledSomCarroLigado);
                   })).gameObject();
    Botao(painel, "BntLedRGBCarretinha", Chamar<O>(of, "LedRGBOnOff", [](O&) {
              if (game::Carrocinha* t = game::Carrocinha::Instance()) t->LedRGBOnOff();
          }));
    for (bool instalar : {true, false})
        Botao(painel, instalar ? "BntInstalarLedSomCarretinha" : "BntRemoverLedSomCarretinha",
              Chamar<O>(of, "InstalarLedSom", [instalar](O& x) {
                  // The captured copy tells the two buttons apart. VerificarLed runs after the
                  // change, so it sees the new state.
                  x.InstalarLedSom(instalar);
                  x.VerificarLed();
              }));
    for (int i = 0; i < m.rodas; ++i)
        Botao(painel, "BntRodaCarretinha" + std::to_string(i), Chamar<O>(of, "MudarRoda", [i](O& x) { x.MudarRoda(i); }));
    // One button more than there are boxes, because 0 is the silent choice: 3 boxes give buttons 0
    // to 3.
    for (int i = 0; i <= static_cast<int>(m.sons.size()); ++i)
        Botao(painel, "BntSomCarretinha" + std::to_string(i), Chamar<O>(of, "MudarSom", [i](O& x) {
                  x.MudarSom(i);
                  // Called after MudarSom, since which paint controls apply depends on the box
                  // just chosen.
                  x.AtivarModificadoresSom();
              }));

    // Each paint button opens the texture page of its part.
    struct Parte {
        const char* nome;
        // A pointer to member lets one loop store each part's button in its own workshop field.
        engine::Ref<GameObject> O::*botao;
        std::size_t itens;
    };
    // The first three parts share the box textures and the speaker has its own list. Each count
    // comes from the list that filled the trailer, so no button passes an index beyond it.
    const Parte partes[] = {
        {game::Carrocinha::kCorCaixa, &O::bntCorCaixa, conteudo.catalogo.texturasCaixaSom.size()},
        {game::Carrocinha::kCorCorneta, &O::bntCorCorneta, conteudo.catalogo.texturasCaixaSom.size()},
        {game::Carrocinha::kCorTwister, &O::bntCorTwister, conteudo.catalogo.texturasCaixaSom.size()},
        {game::Carrocinha::kAltoFalante, &O::bntCorAltoFalante, conteudo.catalogo.texturasAltoFalante.size()}};
    for (const Parte& parte : partes) {
        GameObject& pagina = Filho(painel, std::string("Pagina") + parte.nome + "Carretinha", false);
        for (std::size_t i = 0; i < parte.itens; ++i) {
            const auto n = static_cast<std::int32_t>(i);
            // Held as a string so that each handler owns its copy of the name.
            const std::string material = parte.nome;
            Botao(pagina, std::string("Bnt") + parte.nome + "Carretinha" + std::to_string(i),
                  Chamar<O>(of, "MudarTexturaSomCarretinha", [n, material](O&) {
                      if (game::Carrocinha* t = game::Carrocinha::Instance()) t->MudarTexturaSomCarretinha(n, material);
                  }));
        }
        of.*(parte.botao) = Botao(
                                painel, std::string("BntCor") + parte.nome + "Carretinha",
                                [p = engine::Ref<GameObject>(pagina)] {
                                    if (p) p->setActive(!p->activeSelf());
                                },
                                false)
                                .gameObject();
    }

    // Makes a slider with its limits set before the handler is attached, and returns a reference
    // so that the workshop or a colour picker can hold it.
    auto slider = [&](const std::string& nome, float minimo, float maximo, const char* handler,
                      std::function<void(O&, float)> acao) {
        auto& s = Filho(painel, "Slider" + nome).addComponent<engine::Slider>();
        s.minValue = minimo;
        s.maxValue = maximo;
        s.onValueChanged.push_back(Chamar<O, float>(of, handler, std::move(acao)));
        return engine::Ref<engine::Slider>(s);
    };
    // The handler drops the value, as TamanhoAroCarretinha takes no argument; the workshop holds
    // the slider itself in aroTamanhoCarro.
    of.aroTamanhoCarro =
        slider("AroCarretinha", 0, 1, "TamanhoAroCarretinha", [](O& x, float) { x.TamanhoAroCarretinha(); });
    auto metalico =
        slider("MetalicoRodaCarretinha", 0, 1, "MudarMetalicRoda", [](O& x, float v) { x.MudarMetalicRoda(v); });
    auto brilho = slider("BrilhoRodaCarretinha", 0, 1, "MudarSmoothnes", [](O& x, float v) { x.MudarSmoothnes(v); });
    PainelCor(painel, "CorRodaCarretinha", true, metalico, brilho, m.idCarretinha);
    // The LED panel gets null sliders: the metallic and gloss ones belong to the wheel paint.
    PainelCor(painel, "CorLedCarretinha", false, nullptr, nullptr, m.idCarretinha);

    // The workshop is its panel's component: the panel shows while it is open.
    auto abrir = Chamar<O>(of, "EntrarOficina", [](O& o) {
        // The panel is activated first because the component sits on it, so the calls that follow
        // run on an active object.
        o.gameObject().setActive(true);
        o.EntrarOficina();
        o.VerificarLed();
        o.AtivarModificadoresSom();
    });
    // The entrance is an object the controller already holds, so it is given an image and a button
    // here instead of being created. Its sprite is found by the object's own name under "botoes/".
    if (gc && gc->bntEntrarOficinaCarretinha) {
        GameObject& entrar = *gc->bntEntrarOficinaCarretinha;
        entrar.addComponent<engine::Image>().sprite = engine::makeSprite("botoes/" + entrar.name());
        entrar.addComponent<engine::Button>().onClick.push_back(abrir);
    }
    Botao(painel, "BntSairOficinaCarretinha", Chamar<O>(of, "SairOficina", [](O& o) {
              // The reverse of opening: the workshop is left while its panel is still active, and
              // then the panel is hidden.
              o.SairOficina();
              o.gameObject().setActive(false);
          }));
}

}  // namespace

void ConstruirCarretinha(GameObject& raiz, const ConteudoJogo& conteudo) {
    // Read once and possibly null, which both builders that take it allow for. The controller and
    // its references have to be set before this call for the camera and the entrance to be wired.
    game::GameController* gc = game::GameController::instance();
    GameObject& o = Filho(raiz, "Carretinhas");
    ConstruirTrailer(o, conteudo);
    ConstruirBotoesEngate(o, conteudo.mundo.carretinha, gc);
    ConstruirOficina(o, conteudo, gc);
}

}  // namespace scenes
