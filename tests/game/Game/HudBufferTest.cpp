// A player who presses every control of the game screen over and over, for as
// long as it likes, keeps a share of the room's buffer bounded by the state it
// owns: its later presses still reach everybody, and a phone that joins afterwards
// sees its car and character as its own phone does.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/Replicacao/Retrato.h"
#include "engine/AnimationEvents.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "game/Game/GameController.h"
#include "game/Persistence/SaveController.h"
#include "net/RoomService.h"
#include "support/SalaOnline.h"

namespace {

using game::Carro;
using game::GameController;
using game::PersonagemController;
using garagem_test::SalaOnline;
using garagem_test::TelefoneConteudo;

// Presses of every control; an unoptimised or sanitized build makes fewer.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr int kToques = 100000;
#else
constexpr int kToques = 10000;
#endif
// The rides: each visits every place once, and greyed buttons get their time back twice a place.
constexpr int kVoltas = 4;
// Rounds of presses between two frames of the room.
constexpr int kRodadasPorFrame = 40;
// The longest cooldown (the ramp's 8.5 s) and a little more.
constexpr double kEsperaCinza = 9;
constexpr int kFramesParaAndar = 1200;
constexpr int kFramesParaAssentar = 20;
// Behind a car, where a rider is offered to stand on it.
constexpr float kAtras = 2.6f;
constexpr float kAfastar = 12;
// The bound on the presser's share is what it held after every control was pressed once
// or twice at every place, plus this: each toggle pair (a door, the hood, the sunroof, a
// seat) may be odd at the end where it was even then, and keeps one call for it; every
// other call replaces the sender's latest of its kind. A call is well under 256 bytes.
constexpr std::size_t kFolgaEntradas = 16;
constexpr std::size_t kFolgaBytes = kFolgaEntradas * 256;

// Controls that take the phone off the game screen or act on another player: pressing
// them ends what this test is about, not the HUD's state.
const std::set<std::string> kForaDoJogo = {"BntSairDaSala", "BntRemoverPlayer", "BntVoltarMenu", "BntVoltarMenuBan"};

constexpr std::string_view kHudDoJogo = "GameController/";

// One control on screen, found by type: a tap on a button, a slide to another value,
// a flip of a toggle.
struct Controle {
    std::string nome;
    engine::Button* botao = nullptr;
    engine::Slider* slider = nullptr;
    engine::Toggle* toggle = nullptr;

    const engine::Component& componente() const {
        return botao ? static_cast<const engine::Component&>(*botao)
                     : slider ? static_cast<const engine::Component&>(*slider) : *toggle;
    }
    bool naTela() const { return componente().isActiveAndEnabled(); }
    void tocar(int vez) const {
        if (botao) return botao->click();
        if (toggle) return toggle->setIsOn(!toggle->isOn());
        const float passo = static_cast<float>(vez % 5) / 4;
        slider->setValue(slider->minValue + (slider->maxValue - slider->minValue) * passo);
    }
};

std::string Caminho(const engine::GameObject& o) {
    std::string nome = o.name();
    for (const engine::Transform* t = o.transform().parent(); t; t = t->parent())
        nome = t->gameObject().name() + "/" + nome;
    return nome;
}

class Apertador {
public:
    Apertador(SalaOnline& sala, TelefoneConteudo& telefone, TelefoneConteudo& outro)
        : sala_(sala), t_(telefone), outro_(outro) {}

    // Every control on screen now, but the ways in and out of seats, which `rodadas` leaves to the rides.
    std::vector<Controle> naTela() {
        engine::World::Scope scope(t_.mundo());
        const GameController& gc = hud();
        const std::set<const engine::GameObject*> caminhos = {
            gc.auxCarro.bntEntrarCarro ? &gc.auxCarro.bntEntrarCarro->gameObject() : nullptr,
            gc.auxCarro.bntEntrarCarroCarona ? &gc.auxCarro.bntEntrarCarroCarona->gameObject() : nullptr,
            gc.serCarona.get(), gc.sairCarona.get(), gc.botaoSairCarro.get(), gc.botaoSairCarona.get()};
        std::vector<Controle> achados;
        auto juntar = [&](auto* c, auto Controle::*campo) {
            const engine::GameObject& o = c->gameObject();
            if (caminhos.count(&o) || kForaDoJogo.count(o.name())) return;
            Controle novo{Caminho(o)};
            novo.*campo = c;
            achados.push_back(novo);
        };
        auto& cenas = t_.mundo().scenes();
        for (auto* b : cenas.findObjectsOfType<engine::Button>()) juntar(b, &Controle::botao);
        for (auto* s : cenas.findObjectsOfType<engine::Slider>()) juntar(s, &Controle::slider);
        for (auto* x : cenas.findObjectsOfType<engine::Toggle>()) juntar(x, &Controle::toggle);
        return achados;
    }

    // Presses everything on screen, round after round, and frames the room between batches
    // of rounds; what a press brings on screen (a panel's sliders) joins at the next batch.
    // Halfway and at the end the greyed buttons get their time back.
    void rodadas(int n) {
        for (int metade = 0; metade < 2; ++metade) {
            for (int feitas = 0; feitas < n / 2; feitas += kRodadasPorFrame) {
                std::vector<Controle> controles = naTela();
                std::vector<int*> contas;
                for (const Controle& c : controles) contas.push_back(&toques_[c.nome]);
                {
                    engine::World::Scope scope(t_.mundo());
                    for (int r = feitas; r < std::min(n / 2, feitas + kRodadasPorFrame); ++r)
                        for (std::size_t i = 0; i < controles.size(); ++i) {
                            const Controle& c = controles[i];
                            if (!c.naTela()) continue;
                            const bool podia = c.botao && c.botao->interactable;
                            c.tocar((*contas[i])++);
                            if (podia && !c.botao->interactable) cooldowns_.insert(c.nome);
                        }
                }
                sala_.frames();
            }
            esperarCinzas();
        }
    }

    // Time passes until every greyed button of the screen is back.
    void esperarCinzas() {
        auto cinza = [&] {
            for (const Controle& c : naTela())
                if (cooldowns_.count(c.nome) && !c.botao->interactable) return true;
            return false;
        };
        for (int f = 0; f < static_cast<int>(kEsperaCinza * 60) && cinza(); ++f) sala_.frames();
    }

    // `n` rounds at the wheel and at the ramp; the walking HUD is on screen at the spawn
    // point, in the other's seat and standing on its car (glasses and jump at two of them),
    // half as many at each.
    bool volta(int n) {
        const int aPe = (n + 1) / 2;
        rodadas(aPe);
        if (!dirigir(n) || !deCarona(aPe) || !emPe(aPe)) return false;
        return !carro().ehCaminhao() || rampa(n);
    }

    // Back at the wheel for one more tap of the front passenger's door; `conferir` looks at
    // what it did before the driver gets out.
    bool ultimoToque(const std::function<void()>& conferir) {
        return dirigir(0, [&] {
            if (!tocar("BntPortaFR")) return;
            sala_.frames(3);
            conferir();
        });
    }

    const std::map<std::string, int>& toques() const { return toques_; }
    std::string falha;

private:
    GameController& hud() {
        engine::World::Scope scope(t_.mundo());
        return *GameController::instance();
    }
    Carro& carro() { return *sala_.carroProprio(t_); }
    PersonagemController& personagem() { return *sala_.personagemProprio(t_); }
    Carro& carroDoOutro() {
        const std::int32_t id = sala_.carroProprio(outro_)->netView->viewId();
        return *t_.rede().findView(id)->gameObject().getComponent<Carro>();
    }
    static bool Mostrado(const game::ObjetoHud& o) { return o && o->activeInHierarchy(); }
    static engine::Vector3 Onde(const game::Objeto& o) { return o ? o->transform().position() : engine::Vector3{}; }

    bool erro(const std::string& oQue) {
        falha = oQue;
        return false;
    }
    void ir(const engine::Vector3& para) {
        {
            engine::World::Scope scope(t_.mundo());
            personagem().transform().setPosition(para);
        }
        sala_.frames(3);
    }
    void clip(const char* evento) {
        {
            engine::World::Scope scope(t_.mundo());
            // The test plays the clip: the character's own stays still.
            if (auto* a = personagem().personagem.playerAnimator.get()) a->clips.clear();
            engine::fireAnimationEvent(personagem().gameObject(), evento);
        }
        sala_.frames();
    }
    bool ate(const std::function<bool()>& pronto) {
        for (int f = 0; f < kFramesParaAndar && !pronto(); ++f) sala_.frames();
        return pronto();
    }
    bool tocarCaminho(const game::ObjetoHud& o) {
        if (!ate([&] { return Mostrado(o); })) return false;
        engine::World::Scope scope(t_.mundo());
        auto* b = o->getComponent<engine::Button>();
        if (!b || !b->interactable) return false;
        b->click();
        return true;
    }
    bool tocar(const std::string& nome) {
        for (const Controle& c : naTela())
            if (c.botao && c.botao->gameObject().name() == nome && c.botao->interactable) {
                engine::World::Scope scope(t_.mundo());
                c.tocar(toques_[c.nome]++);
                return true;
            }
        return false;
    }
    bool ateOPonto(const game::ObjetoHud& ponto) {
        return ate([&] {
            return ponto && engine::Vector3::distance(personagem().transform().position(), Onde(ponto)) < 1e-3f;
        });
    }

    // Into the own car by its driver's door, everything at the wheel, and out again.
    bool dirigir(int n, const std::function<void()>& noVolante = {}) {
        GameController& gc = hud();
        ir(Onde(carro().player.posPlayerMotoristaFora));
        rodadas(2);
        if (!tocarCaminho(gc.auxCarro.bntEntrarCarro->gameObject())) return erro("no drive button at its car");
        clip("AbrirPortaL");
        clip("SETENTER");
        if (!ateOPonto(gc.posPlayerDentro)) return erro("never reached the driver's seat");
        clip("Entrar");
        clip("FecharPortaL");
        if (!gc.dentroCarro) return erro("not at the wheel after getting in");
        rodadas(n);
        if (noVolante) noVolante();
        // An open driver's door keeps the driver in: shut it, as a player would.
        if (carro().portas.portaFL) tocar("BntPortaFL");
        sala_.frames(2);
        if (!tocarCaminho(gc.botaoSairCarro)) return erro("never offered to get out");
        clip("AbrirPortaL");
        clip("SETEXIT");
        if (!ateOPonto(gc.posPlayer)) return erro("never got back to its car's door");
        clip("FecharPortaL");
        clip("Sair");
        return gc.dentroCarro ? erro("still at the wheel") : true;
    }

    // In the other phone's rear-left seat, everything there, and out.
    bool deCarona(int n) {
        GameController& gc = hud();
        ir(Onde(carroDoOutro().player.posPlayerCaronaFora2));
        if (!tocarCaminho(gc.auxCarro.bntEntrarCarroCarona->gameObject())) return erro("no ride button at the door");
        clip("AbrirPortaCaronaL");
        clip("SETENTERCARONA");
        if (!ateOPonto(gc.carona.posPlayerCaronaDentro2)) return erro("never reached the rear-left seat");
        clip("EntrarCarona");
        clip("FecharPortaCaronaL");
        if (!gc.dentroCarroCarona) return erro("not in the seat after getting in");
        rodadas(n);
        if (!tocarCaminho(gc.botaoSairCarona)) return erro("never offered to leave the seat");
        clip("AbrirPortaCaronaL");
        clip("SETEXITCARONA");
        if (!ateOPonto(gc.carona.posPlayerCaronaFora2)) return erro("never got back to the rear-left door");
        clip("FecharPortaCaronaL");
        clip("SairCarona");
        return gc.dentroCarroCarona ? erro("still in the seat") : true;
    }

    // Standing on the other phone's car, everything there, and off.
    bool emPe(int n) {
        GameController& gc = hud();
        const engine::Transform& t = carroDoOutro().transform();
        ir(t.position() - t.rotation().rotate({0, 0, 1}) * kAtras);
        if (!tocarCaminho(gc.serCarona)) return erro("never offered a ride on the car");
        sala_.frames(kFramesParaAssentar);
        rodadas(n);
        if (!tocarCaminho(gc.sairCarona)) return erro("no button to stop riding");
        sala_.frames(kFramesParaAssentar);
        return true;
    }

    // At the truck's ramp control, on foot.
    bool rampa(int n) {
        engine::Transform* controle = carro().transform().find("UsarReboqueCaminhao");
        if (!controle) return erro("the truck has no ramp control");
        engine::Vector3 em = controle->position();
        em.y = carro().transform().position().y;
        ir(em);
        sala_.frames(kFramesParaAssentar);
        if (!Mostrado(hud().auxCaminhao.bntUsarReboque)) return erro("no ramp button at the ramp");
        rodadas(n);
        ir(Onde(carro().player.posPlayerMotoristaFora) + engine::Vector3{0, 0, -kAfastar});
        return true;
    }

    SalaOnline& sala_;
    TelefoneConteudo& t_;
    TelefoneConteudo& outro_;
    std::map<std::string, int> toques_;
    std::set<std::string> cooldowns_;
};

std::string PrimeiraDiferenca(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    for (std::string la, lb; std::getline(x, la) && std::getline(y, lb);)
        if (la != lb) return "\"" + la + "\", not \"" + lb + "\"";
    return a == b ? "" : "one is longer";
}

// A Retrato without what only the owner's phone shows of its own car and character:
// the HUD's music source hung under the car, the wheel camera and the driver's
// points it keeps on, and no name tag over its own head.
std::string ComoOsOutrosVeem(const std::string& retrato) {
    const std::set<std::string> soNoDono = {"CameraRoda", "PosPlayerMotoristaFora", "PosPlayerMotoristaDentro"};
    std::istringstream linhas(retrato);
    std::string saida;
    for (std::string l; std::getline(linhas, l);) {
        const std::size_t inicio = l.find_first_not_of(' ');
        const std::string nome = inicio == std::string::npos ? l : l.substr(inicio);
        if (nome == "Musica") continue;
        if (soNoDono.count(nome)) l += " hidden";
        if (const auto tag = l.find(" name tag "); tag != std::string::npos) l.erase(tag);
        saida += l + "\n";
    }
    return saida;
}

struct Caso {
    const char* nome;
    int idCarro;
};

class HudBuffer : public ::testing::TestWithParam<Caso> {};

TEST_P(HudBuffer, PressingEveryControlKeepsThePressersShareToItsStateAndEveryPhoneInStep) {
    SalaOnline sala;
    TelefoneConteudo& apertador = sala.entrar({"apertador", GetParam().idCarro, 1});
    TelefoneConteudo& outro = sala.entrar({"outro", 0, 2});
    {
        // Both cars came in on the spawn point: the other one moves clear of the presser's doors.
        engine::World::Scope scope(outro.mundo());
        Carro& c = *sala.carroProprio(outro);
        c.transform().setPosition(c.transform().position() + engine::Vector3{kAfastar, 0, 0});
    }
    sala.segundos(1);

    {
        // The stored car has neon, a sound system with LEDs and, where its model has one, the
        // police skin: the HUD's reload button takes them in, and the panel offers their buttons.
        engine::World::Scope scope(apertador.mundo());
        game::SaveController& save = *game::SaveController::Instance();
        const int id = GetParam().idCarro;
        save.SetPecaBoll(id, save.Peca.neon, true);
        save.SetPecaBoll(id, save.Peca.ledSom, true);
        save.SetPeca(id, save.Peca.somPortaMala, 1);
        if (sala.carroProprio(apertador)->carroSkin.policia) save.SetSkinCarro(id, 2);
    }
    Apertador a(sala, apertador, outro);
    const std::int32_t ator = apertador.rede().localActor();
    auto parte = [&] { return sala.servico().salas().room(sala.nomeSala())->buffer.share(ator); };

    // Once or twice each, at every place: what the share holds for the state the presser owns.
    ASSERT_TRUE(a.volta(2)) << a.falha;
    ASSERT_TRUE(a.volta(2)) << a.falha;
    sala.frames(5);
    const net::RoomBuffer::Share base = parte();

    for (int v = 0; v < kVoltas; ++v) ASSERT_TRUE(a.volta(kToques / kVoltas)) << a.falha;
    sala.frames(10);

    // The last press still reaches the other phone, and the presser's own.
    const std::int32_t idCarro = sala.carroProprio(apertador)->netView->viewId();
    auto portaFR = [&](TelefoneConteudo& t) {
        return t.rede().findView(idCarro)->gameObject().getComponent<Carro>()->portas.portaFR;
    };
    const bool antes = portaFR(apertador);
    bool conferido = false;
    ASSERT_TRUE(a.ultimoToque([&] {
        conferido = true;
        EXPECT_NE(portaFR(apertador), antes) << "the presser's last tap did not come back";
        EXPECT_EQ(portaFR(outro), portaFR(apertador));
    })) << a.falha;
    EXPECT_TRUE(conferido) << "no front passenger's door to tap";
    sala.frames(10);

    const net::RoomBuffer::Share fim = parte();
    EXPECT_LE(fim.entries, base.entries + kFolgaEntradas);
    EXPECT_LE(fim.bytes, base.bytes + kFolgaBytes);
    // The game controller's HUD (driving, walking, the car's functions) never hides its own
    // controls for long; the screen's other panels may hide each other (the screenshot mode does).
    for (const auto& [nome, n] : a.toques())
        if (nome.starts_with(kHudDoJogo)) {
            EXPECT_GE(n, kToques) << nome << " was not on screen for all its presses";
        }

    // The late joiner takes the room's buffer; the other phone saw every press live.
    TelefoneConteudo& tarde = sala.entrar({"tarde", 1, 3});
    sala.segundos(1);
    const Carro& meu = *sala.carroProprio(apertador);
    const PersonagemController& eu = *sala.personagemProprio(apertador);
    auto retratos = [&](TelefoneConteudo& t) -> std::pair<std::string, std::string> {
        net::NetworkView* carro = t.rede().findView(meu.netView->viewId());
        net::NetworkView* personagem = t.rede().findView(eu.viewId());
        if (!carro || !personagem) return {};
        return {garagem_test::Retrato(*carro->gameObject().getComponent<Carro>()),
                garagem_test::Retrato(*personagem->gameObject().getComponent<PersonagemController>())};
    };
    const auto [carroAoVivo, personagemAoVivo] = retratos(outro);
    const auto [carroTarde, personagemTarde] = retratos(tarde);
    ASSERT_FALSE(carroAoVivo.empty() || carroTarde.empty()) << "a phone does not show the presser";
    EXPECT_EQ(PrimeiraDiferenca(carroTarde, carroAoVivo), "");
    EXPECT_EQ(PrimeiraDiferenca(personagemTarde, personagemAoVivo), "");
    EXPECT_EQ(PrimeiraDiferenca(carroTarde, ComoOsOutrosVeem(garagem_test::Retrato(meu))), "");
    EXPECT_EQ(PrimeiraDiferenca(ComoOsOutrosVeem(personagemTarde), ComoOsOutrosVeem(garagem_test::Retrato(eu))), "");
}

// A four-door car with sunroof, spoiler and police skin, and the tow truck with its ramp.
INSTANTIATE_TEST_SUITE_P(Carros, HudBuffer, ::testing::Values(Caso{"tubarao", 23}, Caso{"guincho", 200}),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
