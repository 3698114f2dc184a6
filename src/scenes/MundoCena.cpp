/*
 * Builds the world's objects from the content and wires them to the game through event listeners
 * and button bindings. ConstruirMundo lays out ground, weather, pump panel, zones, GPS, props and
 * ball in that order; ConstruirLojaDeRoupaNoMapa then looks for the finished zones and ties the
 * store to them. Listeners hold engine references or look singletons up when they run, and test
 * them first, because they outlive the builder that made them. The game controller must exist
 * before ConstruirMundo runs, since the HUD, pump and banner bindings are attached to it during
 * the build and are skipped without it.
 */
#include "scenes/MundoCena.h"

#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/Particles.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "game/Character/LojaDeRoupa.h"
#include "game/Game/GameController.h"
#include "game/Tags.h"
#include "game/Trailer/Carrocinha.h"
#include "game/World/AudioListnerController.h"
#include "game/World/AguaController.h"
#include "game/World/Bola.h"
#include "game/World/ClimaController.h"
#include "game/World/EventoTurboTemporario.h"
#include "game/World/EventosCenaCarro.h"
#include "game/World/EventosCenaPersonagem.h"
#include "game/World/EventosCenas.h"
#include "game/World/FixedButton.h"
#include "game/World/MapaGPS.h"
#include "game/World/PostoDeGasolina.h"
#include "game/World/UpdatePosCursor.h"
#include "game/World/rotObj.h"
#include "scenes/Chao.h"
#include "scenes/ConteudoMundo.h"
#include "scenes/LojaDeRoupaCena.h"
#include "scenes/ObjetosCena.h"

namespace scenes {

namespace {

using engine::GameObject;

constexpr const char* kPortaoAberto = "Aberto";
// The name under which the delayed stop is scheduled and cancelled; both calls must use the same
// one, or an old stop would survive a new burst.
constexpr const char* kPararEfeito = "PararEfeito";
constexpr double kSegundosEfeitoEasterEgg = 3;

engine::TexturePtr Textura(const std::string& referencia) {
    return std::make_shared<engine::Texture>(engine::Texture{referencia});
}

// Fills the weather controller's fields with new child objects, materials and textures. The night
// event, the rain and the wet object start inactive, which matches a clear, dry day.
void ConstruirClima(GameObject& raiz, const ConteudoMundo& mundo) {
    GameObject& o = Filho(raiz, "Clima");
    auto& c = o.addComponent<game::ClimaController>();
    c.objEventoNoite = Filho(o, "EventoNoite", false);
    c.matHalloewn = std::make_shared<engine::Material>("Halloween");
    c.levelLightmapData = Filho(o, "LevelLightmapData").addComponent<engine::LightingScenarios>();
    for (const char* camera : {"FiltroCameraCarro", "FiltroCameraPersonagem"})
        c.Cameras.push_back(Filho(o, camera).addComponent<engine::ColorGrading>());
    for (const std::string& filtro : mundo.filtros) c.Filters.push_back(Textura(filtro));
    game::ReflectionProbes& p = c.reflectionProbes;
    // The three tables run in parallel: index i picks one probe and its morning and night
    // textures. They have three slots while the loop counts the content's probes, so the content
    // must not list more than three.
    engine::Ref<engine::ReflectionProbe>* probes[] = {&p.reflectionProbe0, &p.reflectionProbe1, &p.reflectionProbe2};
    engine::TexturePtr* manha[] = {&p.reflectionProbe0_Manha, &p.reflectionProbe1_Manha, &p.reflectionProbe2_Manha};
    engine::TexturePtr* noite[] = {&p.reflectionProbe0_Noite, &p.reflectionProbe1_Noite, &p.reflectionProbe2_Noite};
    for (std::size_t i = 0; i < mundo.probes.size(); ++i) {
        *probes[i] = Filho(o, "ReflectionProbe" + std::to_string(i)).addComponent<engine::ReflectionProbe>();
        *manha[i] = Textura(mundo.probes[i].manha);
        *noite[i] = Textura(mundo.probes[i].noite);
    }
    c.aguaPraia = {std::make_shared<engine::Material>("AguaPraia"), mundo.aguaDia, mundo.aguaNoite};
    // Sound, particles and constraint sit on the rain object itself, so switching that one object
    // covers them together.
    GameObject& chuva = Filho(o, "Chuva", false);
    c.chuva = chuva;
    c.somChuva = chuva.addComponent<engine::AudioSource>();
    c.somChuva->loop = true;
    c.chuvaParticula = chuva.addComponent<engine::ParticleSystem>();
    c.positionConstraint = chuva.addComponent<engine::PositionConstraint>();
    c.molhado = Filho(o, "Molhado", false);
    c.matMolhado = std::make_shared<engine::Material>("RuaMolhada");
    c.matCeu = std::make_shared<engine::Material>("Ceu");
    c.bntDiaNoite = Botao(o, "BntDiaNoite", Chamar<game::ClimaController>(c, "DiaNoite", [](auto& x) { x.DiaNoite(); }));
    c.bntChuva = Botao(o, "BntChuva", Chamar<game::ClimaController>(c, "Chuva", [](auto& x) { x.Chuva(); }));
    Botao(o, "BntFiltro", Chamar<game::ClimaController>(c, "MudarFiltro", [](auto& x) { x.MudarFiltro(); }));
    // Beside the weather's own buttons: back to a clear, dry day.
    Botao(o, "BntInicializarGame", Chamar<game::ClimaController>(c, "MapaNovoCenaPrincipal", [](auto& x) { x.MapaNovoCenaPrincipal(); }))
        .onClick.push_back(Chamar<game::ClimaController>(c, "InicializarGame", [](auto& x) { x.InicializarGame(); }));
}

// The panel carries its own component and starts hidden. The pump's enter button, owned by the
// game controller, is what shows it.
void ConstruirPosto(GameObject& raiz) {
    GameObject& painel = Filho(raiz, "PainelPosto", false);
    auto& posto = painel.addComponent<game::PostoDeGasolina>();
    posto.gasolinaUI = Filho(painel, "GasolinaPosto").addComponent<engine::Image>();
    posto.dinheiro = Texto(painel, "Dinheiro");
    posto.qtdLitro = Texto(painel, "QtdLitro");
    // Each button captures its digit by value, so BntDigito7 calls Botoes(7) long after the loop
    // has ended.
    for (int d = 0; d <= 9; ++d)
        posto.botoes.push_back(
            Botao(painel, "BntDigito" + std::to_string(d),
                  Chamar<game::PostoDeGasolina>(posto, "Botoes", [d](auto& x) { x.Botoes(d); })));
    Botao(painel, "BntComprar", Chamar<game::PostoDeGasolina>(posto, "Comprar", [](auto& x) { x.Comprar(); }));
    // The station's own exit runs first, while the panel is still active, and the panel is hidden
    // afterwards.
    Botao(painel, "BntSairPosto", Chamar<game::PostoDeGasolina>(posto, "Sair", [](auto& p) {
              p.Sair();
              p.gameObject().setActive(false);
          }));
    Botao(painel, "BntCorrigir", Chamar<game::PostoDeGasolina>(posto, "Corrigir", [](auto& x) { x.Corrigir(); }));
    Botao(painel, "BntAbastecer", Chamar<game::PostoDeGasolina>(posto, "Abastecer", [](auto& x) { x.Abastecer(); }));
    // The car's enter button at the pumps opens the panel, with no banner over it (the
    // station's zone keeps the banner away until the car drives off).
    game::GameController* gc = game::GameController::instance();
    // Looked up once, during the build: the controller needs its postoEntrar by now, or the panel
    // gets no opener.
    auto* entrar = gc && gc->postoEntrar ? gc->postoEntrar->getComponent<engine::Button>() : nullptr;
    if (entrar)
        entrar->onClick.push_back(Chamar<game::GameController>(
            *gc, "EntrarSairPostoCombustivel", [p = engine::Ref<GameObject>(painel)](auto& g) {
                // The panel is shown before the controller is told, so the station component is on
                // an active object when the controller handles the entry.
                if (p) p->setActive(true);
                g.EntrarSairPostoCombustivel(1);
            }));
}

// Shows or hides a HUD object of the game controller while the own car is in a zone.
void MostrarNoHud(engine::SceneEvent& evento, game::ObjetoHud game::GameController::*objeto, bool mostrar) {
    // The listener keeps a member pointer, not the HUD object, and reads the field at each event.
    // The object may therefore be assigned to the controller after the zone is built.
    evento.addListener([objeto, mostrar] {
        game::GameController* gc = game::GameController::instance();
        if (gc && gc->*objeto) (gc->*objeto)->setActive(mostrar);
    });
}

// The trailer's LED corner: standing in it lights the trailer's LEDs; leaving puts
// out only what the corner lit, so LEDs switched on in the workshop stay on.
void CantoLedCarretinha(game::EventosCenaPersonagem& canto) {
    const engine::Ref<game::EventosCenaPersonagem> zona(canto);
    // Enter and exit are separate closures, so they share this flag through a pointer. With the
    // LEDs off, entering lights them and sets it, and leaving puts them out. With the LEDs already
    // on, entering returns early, the flag stays false and leaving changes nothing.
    auto acendeu = std::make_shared<bool>(false);
    canto.PersonagemEnterEvent.addListener([zona, acendeu] {
        if (!zona) return;
        Ouvido(zona->world(), "LedSomCarretinha");
        game::Carrocinha* trailer = game::Carrocinha::Instance();
        if (!trailer || trailer->ledSomCarroLigado) return;
        trailer->LedSomCarretinha(true);
        *acendeu = true;
    });
    canto.PersonagemExitEvent.addListener([zona, acendeu] {
        if (!zona) return;
        Ouvido(zona->world(), "LedSomCarretinha");
        game::Carrocinha* trailer = game::Carrocinha::Instance();
        if (!*acendeu || !trailer) return;
        *acendeu = false;
        trailer->LedSomCarretinha(false);
    });
}

// The construction gate opens while an interactive car stands in its zone.
void PortaoConstrucao(GameObject& zona, game::EventosCenas& e) {
    // The gate is a child of its zone and moves with it. Both listeners only set the animator's
    // bool; the movement itself is left to the animator.
    const engine::Ref<engine::Animator> portao(Filho(zona, "Portao").addComponent<engine::Animator>());
    e.EnterEvent.addListener([portao] {
        if (!portao) return;
        Ouvido(portao->world(), "AbrirPortaoConstrucao");
        portao->setBool(kPortaoAberto, true);
    });
    e.ExitEvent.addListener([portao] {
        if (!portao) return;
        Ouvido(portao->world(), "FecharPortaoConstrucao");
        portao->setBool(kPortaoAberto, false);
    });
}

// A found easter egg bursts its effect where it lies; the effect stands beside the
// zone, since one zone switches itself off as it is found.
void EfeitoEasterEgg(GameObject& pai, const ZonaMundo& z, game::EventoTurboTemporario& e) {
    GameObject& o = Filho(pai, "Efeito" + z.nome);
    // The effect has the zone's parent and the zone's local position, so the two coincide without
    // one being the other's child.
    o.transform().setLocalPosition(z.posicao);
    const engine::Ref<engine::ParticleSystem> efeito(o.addComponent<engine::ParticleSystem>());
    e.CarEnterEvent.addListener([efeito] {
        if (!efeito) return;
        Ouvido(efeito->world(), "EfeitoEasterEgg");
        efeito->play();
        // Drops a stop still pending from an earlier burst. Triggered at 0 s and again at 2 s, the
        // effect stops at 5 s; without the cancel, the first timer would cut the second burst at 3
        // s.
        efeito->cancelInvoke(kPararEfeito);
        efeito->invoke(kPararEfeito, kSegundosEfeitoEasterEgg, [efeito] {
            if (efeito) efeito->stop();
        });
    });
}

// Gives an empty reference both when no child has that name and when the child has no button, so
// callers test just the result.
engine::Ref<engine::Button> BotaoFilho(const engine::Transform& pai, std::string_view nome) {
    const engine::Transform* filho = pai.find(nome);
    return filho ? filho->gameObject().getComponent<engine::Button>() : nullptr;
}

// Matches the whole name, case included. A flag spelt differently in the content raises no error
// here and simply reads as absent.
bool Tem(const ZonaMundo& z, const std::string& flag) {
    for (const std::string& f : z.flags)
        if (f == flag) return true;
    return false;
}

// Makes the zone's trigger box, then picks the component by its name in the content. An unknown
// name leaves a bare trigger with no game component.
void ConstruirZona(GameObject& pai, const ZonaMundo& z, const ConteudoMundo& mundo) {
    GameObject& o = Filho(pai, z.nome);
    o.transform().setLocalPosition(z.posicao);
    auto& gatilho = o.addComponent<engine::Collider>();
    gatilho.isTrigger = true;
    gatilho.size = z.tamanho;
    if (z.componente == "EventosCenas") {
        auto& e = o.addComponent<game::EventosCenas>();
        e.oficinaCarroEposto = Tem(z, "oficinaCarroEposto");
        e.oficinaCarretinha = Tem(z, "oficinaCarretinha");
        e.portaoConstrucao = Tem(z, "portaoConstrucao");
        e.destinoGPS = Tem(z, "destinoGPS");
        // The flags are tested independently, so one zone can carry several of these roles at
        // once.
        if (e.oficinaCarroEposto) {
            MostrarNoHud(e.EnterEvent, &game::GameController::bntEntrarOficina, true);
            MostrarNoHud(e.ExitEvent, &game::GameController::bntEntrarOficina, false);
        }
        if (e.oficinaCarretinha) {
            MostrarNoHud(e.EnterEvent, &game::GameController::bntEntrarOficinaCarretinha, true);
            MostrarNoHud(e.ExitEvent, &game::GameController::bntEntrarOficinaCarretinha, false);
        }
        if (e.portaoConstrucao) PortaoConstrucao(o, e);
        if (e.destinoGPS)
            e.EnterEvent.addListener([] {
                // The GPS is built after the zones, so it is looked up when the car arrives and
                // not while the zone is being made.
                if (game::MapaGPS* gps = game::MapaGPS::instance()) gps->LimparGPS();
            });
    } else if (z.componente == "EventosCenaCarro") {
        auto& e = o.addComponent<game::EventosCenaCarro>();
        e.oficinaCarroEposto = Tem(z, "oficinaCarroEposto");
        // Unlike the workshop buttons above, the station's enter button is wired whatever the
        // zone's flags say.
        MostrarNoHud(e.CarEnterEvent, &game::GameController::bntEntrarPosto, true);
        MostrarNoHud(e.CarExitEvent, &game::GameController::bntEntrarPosto, false);
        // The pumps, where the own car offers the station's enter button.
        GameObject& bombas = Filho(o, "Bombas");
        // The tag goes on a child with a trigger of its own, the same size as the zone, so the
        // zone object itself stays untagged.
        bombas.setTag(game::tags::kPostoCombustivel);
        auto& gatilhoBombas = bombas.addComponent<engine::Collider>();
        gatilhoBombas.isTrigger = true;
        gatilhoBombas.size = z.tamanho;
    } else if (z.componente == "EventosCenaPersonagem") {
        auto& e = o.addComponent<game::EventosCenaPersonagem>();
        e.ligarLedCarretinha = Tem(z, "ligarLedCarretinha");
        e.lojaDeRoupa = Tem(z, "lojaDeRoupa");
        // The trailer id comes from the world's content, not from the zone, so the character zones
        // share one value.
        e.idCarretinha = mundo.carretinha.idCarretinha;
        if (e.ligarLedCarretinha) CantoLedCarretinha(e);
    } else if (z.componente == "AguaController") {
        auto& a = o.addComponent<game::AguaController>();
        a.lavaJato = Tem(z, "lavaJato");
        if (a.lavaJato) a.objLavaJato = Filho(o, "EfeitoLavaJato", false);
    } else if (z.componente == "EventoTurboTemporario") {
        auto& e = o.addComponent<game::EventoTurboTemporario>();
        using Z = game::EventoTurboTemporario;
        // Pairs the flag names used in the content with the members they set. A new car needs a
        // row here, or its flag in the content has no effect.
        const std::pair<const char*, bool Z::*> flags[] = {
            {"eggDoisCarros", &Z::eggDoisCarros}, {"SaveiroCros", &Z::SaveiroCros}, {"GolQuadrado", &Z::GolQuadrado},
            {"SaveiroG4", &Z::SaveiroG4},         {"Amarok", &Z::Amarok},           {"Golf", &Z::Golf},
            {"L200", &Z::L200},                   {"SaveiroQuadrada", &Z::SaveiroQuadrada}};
        for (const auto& [nome, campo] : flags) e.*campo = Tem(z, nome);
        e.numEasterEgg = z.numEasterEgg;
        // Takes the zone's parent, not the zone, because the effect has to outlast a zone that
        // switches itself off.
        EfeitoEasterEgg(pai, z, e);
    }
}

void ConstruirGps(GameObject& raiz, const ConteudoMundo& mundo) {
    GameObject& o = Filho(raiz, "MapaGPS");
    auto& gps = o.addComponent<game::MapaGPS>();
    gps.navigator = Filho(o, "Navegador").addComponent<platform::RoadNavigator>();
    gps.map = Filho(o, "Minimapa").addComponent<platform::Minimap>();
    gps.targetIcon = Filho(o, "IconeDestino").addComponent<engine::Image>();
    GameObject& destinos = Filho(o, "Destinos");
    // The index ties three things together: the place in gps.targets, the button's name and the
    // argument of SetDestino. The third destination is targets[2], chosen by BntDestino2 through
    // SetDestino(2), so targets must keep the content's order.
    for (std::size_t i = 0; i < mundo.destinos.size(); ++i) {
        GameObject& d = Filho(destinos, mundo.destinos[i].nome);
        d.transform().setLocalPosition(mundo.destinos[i].posicao);
        Filho(d, "Destaque", false);
        gps.targets.push_back(d);
        const auto destino = static_cast<std::int32_t>(i);
        Botao(o, "BntDestino" + std::to_string(i),
              Chamar<game::MapaGPS>(gps, "SetDestino", [destino](auto& x) { x.SetDestino(destino); }));
    }
    Botao(o, "BntLimparGPS", Chamar<game::MapaGPS>(gps, "LimparGPS", [](auto& x) { x.LimparGPS(); }));
    engine::Button& abrir = Botao(o, "BntAbrirMapa", Chamar<game::MapaGPS>(gps, "AbrirMapa", [](auto& x) { x.AbrirMapa(); }));
    engine::Button& fechar = Botao(o, "BntFecharMapa", Chamar<game::MapaGPS>(gps, "FecharMapa", [](auto& x) { x.FecharMapa(); }));
    // The open map fills the screen: the banner goes while it is open.
    if (game::GameController* gc = game::GameController::instance()) {
        // Added behind the map's own handler on the same button. Without a controller the map
        // still opens and closes, and just the banner calls are left out.
        abrir.onClick.push_back(Chamar<game::GameController>(*gc, "EsconderBanner", [](auto& g) { g.EsconderBanner(); }));
        fechar.onClick.push_back(Chamar<game::GameController>(*gc, "MostrarBanner", [](auto& g) { g.MostrarBanner(); }));
    }
    auto& cursor = Filho(o, "Cursor").addComponent<game::UpdatePosCursor>();
    cursor.cursorTransform = Filho(cursor.gameObject(), "Seta");
}

}  // namespace

// Zones come before the GPS, which their listeners look up late, and the store must be added after
// this returns because it searches for zones that already exist.
void ConstruirMundo(GameObject& raiz, const ConteudoMundo& mundo) {
    GameObject& o = Filho(raiz, "Mundo");
    ConstruirChao(o);
    // These parts go on objects that the controller already holds. A field still empty at this
    // point is skipped, and nothing in this function comes back to it.
    if (game::GameController* gc = game::GameController::instance()) {
        if (gc->playerComponentes.audioListner)
            gc->playerComponentes.audioListner->addComponent<game::AudioListnerController>();
        // The walking HUD's jump is held, not tapped: the character reads it while a finger is on it.
        if (engine::GameObject* pulo = gc->playerComponentes.bntJump.get()) {
            auto& fixo = pulo->addComponent<game::FixedButton>();
            // The component reads a held finger, so it is fed by pointer down and pointer up
            // instead of onClick.
            if (auto* botao = pulo->getComponent<engine::Button>()) {
                botao->onPointerDown.push_back(Chamar<game::FixedButton>(fixo, "OnPointerDown", [](auto& f) { f.OnPointerDown(); }));
                botao->onPointerUp.push_back(Chamar<game::FixedButton>(fixo, "OnPointerUp", [](auto& f) { f.OnPointerUp(); }));
            }
        }
    }
    ConstruirClima(o, mundo);
    ConstruirPosto(o);
    GameObject& zonas = Filho(o, "Zonas");
    for (const ZonaMundo& z : mundo.zonas) ConstruirZona(zonas, z, mundo);
    ConstruirGps(o, mundo);
    for (const PontoMundo& p : mundo.props) {
        GameObject& prop = Filho(o, p.nome);
        prop.transform().setLocalPosition(p.posicao);
        // The prop is both the owner of the component and the transform it works on.
        prop.addComponent<game::rotObj>().personagemtransform = prop;
    }
    GameObject& bola = Filho(o, mundo.bola.nome);
    bola.transform().setLocalPosition(mundo.bola.posicao);
    auto& chute = bola.addComponent<engine::Collider>();
    // The ball's sphere is a trigger, so it reports contact without blocking; the rigidbody is
    // handed to the ball's component along with the force from the content.
    chute.isTrigger = true;
    chute.shape = engine::Collider::Shape::Sphere;
    auto& b = bola.addComponent<game::Bola>();
    b.rb = bola.addComponent<engine::Rigidbody>();
    b.forca = mundo.forcaBola;
}

// Reuses the store builder and finds its buttons by name, so the names here must match those given
// in ConstruirLojaDeRoupa. A mismatch raises no error: the references come back empty and the
// listeners do nothing.
game::LojaDeRoupa& ConstruirLojaDeRoupaNoMapa(GameObject& canvas, const CatalogoPersonagens& personagens) {
    game::LojaDeRoupa& loja = ConstruirLojaDeRoupa(canvas, personagens);
    const engine::Ref<engine::Button> abrir = BotaoFilho(canvas.transform(), "BntLojaRoupa");
    // The back button hangs under the screen and not directly under the canvas, so the screen has
    // to be found first.
    const engine::Transform* tela = loja.transform().find("TelaLojaRoupa");
    const engine::Ref<engine::Button> voltar = tela ? BotaoFilho(*tela, "BntVoltarLojaRoupa") : nullptr;
    if (abrir) abrir->gameObject().setActive(false);
    // Wires the zones present in the world at this moment. A store zone created later would not
    // open the store.
    for (game::EventosCenaPersonagem* zona : canvas.world().scenes().findObjectsOfType<game::EventosCenaPersonagem>()) {
        if (!zona->lojaDeRoupa) continue;
        zona->PersonagemEnterEvent.addListener([abrir] {
            if (!abrir) return;
            // The opener is made active first and then clicked, so the zone opens the store
            // through the same handlers as a press by hand. On exit the order is reversed: the
            // back click closes the store, then the opener is hidden.
            abrir->gameObject().setActive(true);
            abrir->click();
        });
        // The back button answers only while the store is open.
        zona->PersonagemExitEvent.addListener([abrir, voltar] {
            if (!abrir) return;
            if (voltar) voltar->click();
            abrir->gameObject().setActive(false);
        });
    }
    return loja;
}

}  // namespace scenes
