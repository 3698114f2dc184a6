// Random histories of everything a room shares between phones: drivers,
// passengers and standing riders, doors and the other parts, seats claimed
// alone or two at a time, the tow truck's ramp and carries, the trailer,
// clothes, removals, leaves, lost links and rejoins, with the frames between
// steps varied. Once time has settled, a phone joins; every copy on every
// phone, the newcomer's included, must show what its owner's own object shows.
// A failing seed prints the shortest history that still fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "Retrato.h"
#include "engine/AnimationEvents.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "game/Game/GameController.h"
#include "game/Trailer/Carrocinha.h"
#include "game/Trailer/EngatarCarretaSom.h"
#include "net/NetworkView.h"
#include "support/SalaOnline.h"
#include "vehicle/VehicleController.h"

namespace {

using engine::Vector3;
using game::Carro;
using game::GameController;
using game::PersonagemController;
using garagem_test::Escolha;
using garagem_test::Onde;
using garagem_test::SalaOnline;
using garagem_test::TelefoneConteudo;
using I = std::int32_t;

// The car id of the player on the tow truck. The test gives it to player 1; later, a first join
// into a room without a truck takes it half the time, besides what the draw from the whole
// catalogue gives.
constexpr int kGuincho = 200;
// Players have fixed slots, 0 to 5. The newcomer of conferir comes on top of them, so rooms are
// created for seven.
constexpr int kMaxJogadores = 6;
// The ramp's sequence takes 8.5 s; its button is greyed as long.
constexpr int kFramesRampa = 9 * 60;
// A copy trails its owner by 1.5 send intervals; standing still it catches up.
constexpr float kTolerancia = 0.5f;
// A player walks up to a car: the test puts its character there and lets the
// copies catch up (3 send intervals), as they would along a walk.
constexpr int kChegar = 15;
// Behind a car, where its standing ride is offered.
constexpr float kAtrasDoCarro = 2.6f;

// A kind is drawn by sortear, played by executar and named by Texto, so a new one needs a place in
// all three. In executar a kind without a case does nothing and raises no error.
enum class Tipo {
    Entrar,
    Sair,
    Cair,
    Voltar,
    Remover,
    Mover,
    Porta,
    Parte,
    Roupa,
    Dirigir,
    Desembarcar,
    Carona,
    SairCarona,
    Disputa,
    EmPe,
    DescerEmPe,
    PortaCarona,
    Rampa,
    Cacamba,
    Levar,
    NovoCarro,
    Carretinha,
};

// One step of a history, with everything it needs: replayed with steps left
// out, a step whose player or seat is not there does nothing.
struct Passo {
    Tipo tipo;
    int quem = 0;
    // Two kinds use this otherwise: Entrar keeps the character here, and Roupa a flag, 1 for a
    // skin and 0 for clothes.
    int outro = 0;  // the other player: the car's owner, the rival, the removed one
    // For PortaCarona this is 1 to open and 0 to close.
    int n = 0;      // seat, door, part, clothes, car model
    // For a part, 0 to 1 in tenths. For a Disputa it is the number of the car's owner, as `outro`
    // is taken by the rival there: 2 means player 2's car.
    float valor = 0;
    int ritmo = 0;   // frames between a sequence's events
    int espera = 0;  // frames after the step
};

// The text printed for a failing history, so it has to name every field that shapes the step.
// There is no default case: a kind left out would print only its wait.
std::string Texto(const Passo& p) {
    std::ostringstream o;
    const std::string j = "player " + std::to_string(p.quem);
    const std::string outro = "player " + std::to_string(p.outro);
    switch (p.tipo) {
    case Tipo::Entrar: o << j << " joins with car " << p.n << " and character " << p.outro; break;
    case Tipo::Sair: o << j << " leaves with the leave button"; break;
    case Tipo::Cair: o << j << "'s link drops"; break;
    case Tipo::Voltar: o << j << " comes back"; break;
    case Tipo::Remover: o << "the master removes " << outro; break;
    case Tipo::Mover: o << j << " moves its car to the other end of its lane"; break;
    case Tipo::Porta: o << j << " flips door " << p.n << " from the HUD"; break;
    case Tipo::Parte: o << j << " works part " << p.n << " (" << p.valor << ")"; break;
    case Tipo::Roupa: o << j << (p.outro ? " puts on skin " : " puts on clothes ") << p.n; break;
    case Tipo::Dirigir: o << j << " gets in at the wheel"; break;
    case Tipo::Desembarcar: o << j << " gets out of the driver's seat"; break;
    case Tipo::Carona: o << j << " takes seat " << p.n << " of " << outro << "'s car"; break;
    case Tipo::SairCarona: o << j << " gets out of its passenger seat"; break;
    case Tipo::Disputa:
        o << j << " and " << outro << " claim seat " << p.n << " of player " << p.valor << "'s car at once";
        break;
    case Tipo::EmPe: o << j << " rides standing on " << outro << "'s car"; break;
    case Tipo::DescerEmPe: o << j << " stops riding standing"; break;
    case Tipo::PortaCarona: o << j << (p.n ? " opens" : " closes") << " its passenger door"; break;
    case Tipo::Rampa: o << j << " presses the ramp button"; break;
    case Tipo::Cacamba: o << j << " drives its car onto " << outro << "'s truck bed"; break;
    case Tipo::Levar: o << j << " drives its truck to the other end of its lane"; break;
    case Tipo::NovoCarro: o << j << " spawns its car again"; break;
    case Tipo::Carretinha: o << j << " hooks up the trailer, tows it and lets it go"; break;
    }
    o << "; then " << p.espera << " frames";
    if (p.ritmo) o << " (" << p.ritmo << " between events)";
    return o.str();
}

std::string Texto(const std::vector<Passo>& passos) {
    std::string s;
    for (std::size_t i = 0; i < passos.size(); ++i) s += "  " + std::to_string(i + 1) + ". " + Texto(passos[i]) + "\n";
    return s;
}

// Fora stands both for a slot never used and for a player who left with the button; an empty
// escolha.nome tells the first from the second. After Caido and Removido the old phone is still in
// the room's list until the player comes back.
enum class Situacao { Fora, NaSala, Caido, Removido };

struct Jogador {
    Escolha escolha;
    Situacao situacao = Situacao::Fora;
    // Not owned: the phone belongs to the SalaOnline. Null before the first join and after a leave
    // with the button.
    TelefoneConteudo* telefone = nullptr;
    bool longe = false;  // the car at the far end of its lane
};

// Returns the address of the car's own field, so a caller has two things to check: null for a seat
// number outside 1 to 3, and an empty handle on a car that lacks the point.
const game::Objeto* PontoFora(const Carro& c, int banco) {
    switch (banco) {
    case 1: return &c.player.posPlayerCaronaFora1;
    case 2: return &c.player.posPlayerCaronaFora2;
    case 3: return &c.player.posPlayerCaronaFora3;
    default: return nullptr;
    }
}

// An empty handle counts as not shown, so callers need no check of their own before asking.
bool Mostrado(const game::ObjetoHud& o) { return o && o->activeInHierarchy(); }
bool Mostrado(const game::BotaoHud& b) { return b && b->gameObject().activeInHierarchy(); }

// What only the owner's phone shows of its own car and character: the driver's
// points and wheel camera, the front-left door's collider (the driver hides it
// on its own phone as it walks out), the HUD's music object, the own name tag,
// and what the own truck's bed sensor sees; and other players' objects hung in
// the tree (a rider, a carried car), which are compared on their own.
std::string SemOQueEhDoDono(const std::string& retrato, const std::vector<std::string>& deOutros) {
    // The text is a tree drawn by indentation. Cutting an object drops its line, its renderer
    // lines and all that is indented deeper. With a cut at indent 4, a line at 6 goes too, and the
    // next object at 4 ends the cut.
    std::istringstream in(retrato);
    std::ostringstream out;
    std::size_t cortandoAbaixoDe = std::string::npos;
    for (std::string linha; std::getline(in, linha);) {
        // A blank line has no first character, so its level is set to its length and its name
        // comes out empty rather than reading past the end.
        const std::size_t nivel = std::min(linha.find_first_not_of(' '), linha.size());
        const std::string nome = linha.substr(nivel, linha.find(' ', nivel) - nivel);
        // A renderer's line follows its object's at a fixed indent.
        const bool renderer = nome.starts_with("renderer:");
        if (cortandoAbaixoDe != std::string::npos) {
            if (renderer || nivel > cortandoAbaixoDe) continue;
            // The line that ends a cut is not kept yet: it goes on to the checks below, since it
            // may start a cut of its own.
            cortandoAbaixoDe = std::string::npos;
        }
        if (!renderer &&
            (nome == "CameraRoda" || nome == "PosPlayerMotoristaFora" || nome == "PosPlayerMotoristaDentro" ||
             nome == "ColPortaL" || nome == "Musica" || std::find(deOutros.begin(), deOutros.end(), nome) != deOutros.end())) {
            cortandoAbaixoDe = nivel;
            continue;
        }
        // Each marker cuts its line from there to the end, and only on lines that begin with note,
        // sync or hangs. A line "hangs X at (1, 2, 3)" keeps "hangs X". The object's own position
        // is checked apart, with a tolerance, in compararCopia.
        for (const char* corte : {" truck ", " name tag ", " at ("})
            if (auto i = linha.find(corte);
                i != std::string::npos && (nome == "note" || nome == "sync" || nome == "hangs"))
                linha.erase(i);
        out << linha << "\n";
    }
    return out.str();
}

// The names of networked objects hung anywhere under `objeto`.
void Pendurados(const engine::Transform& t, std::vector<std::string>& nomes) {
    // The search goes on below a networked object it has found, so something hung on a carried car
    // is named as well. The starting object itself is not.
    for (const engine::Transform* filho : t.children()) {
        if (const auto* v = filho->gameObject().getComponent<net::NetworkView>(); v && v->networked())
            nomes.push_back(filho->gameObject().name());
        Pendurados(*filho, nomes);
    }
}

// The first line where a copy's text differs from its owner's.
std::string PrimeiraDiferenca(const std::string& copia, const std::string& dono) {
    // Stops at the end of the shorter text; if all lines up to there agree but the texts do not,
    // the last line reports the length. The copy's line comes first in the message, the owner's
    // second.
    std::istringstream a(copia), b(dono);
    for (std::string la, lb; std::getline(a, la) && std::getline(b, lb);)
        if (la != lb) return "\"" + la + "\", not \"" + lb + "\"";
    return copia == dono ? "" : "a different number of lines";
}

// One room and its six slots. A step goes in through aplicar and conferir ends the run. The
// helpers behind executar check again whether a step can be played, so a history stays playable
// when Encurtar takes steps out of it.
class Historia {
public:
    Historia() : jogadores_(kMaxJogadores) {}

    int framesDesdeRampa() const { return frame_ - ultimaRampa_; }

    void aplicar(const Passo& p) {
        executar(p);
        frames(p.espera);
    }

    // Time to finish every sequence, then a newcomer; the first copy that shows
    // something else than its owner, or nothing.
    std::string conferir() {
        // 540 frames let a ramp pressed by the very last step finish, with 60 to spare. Comparing
        // earlier would catch copies in the middle of a movement.
        frames(kFramesRampa + 60);
        novato_ = &sala_.entrar(escolha("novato", 0, 0));
        // The newcomer's replay runs the ramp's sequence once more.
        frames(kFramesRampa + 60);
        std::vector<TelefoneConteudo*> vistas;
        std::vector<int> donos;
        // Checked for all players before any comparison, so a lost car or character is reported as
        // such and not as a wrong count on some phone.
        for (int j = 0; j < kMaxJogadores; ++j)
            if (naSala(j) && (!sala_.carroProprio(tel(j)) || !sala_.personagemProprio(tel(j)))) return perdeu(tel(j));
        for (int j = 0; j < kMaxJogadores; ++j)
            if (naSala(j)) {
                vistas.push_back(jogadores_[static_cast<std::size_t>(j)].telefone);
                donos.push_back(j);
            }
        // The newcomer looks at the others but is not in `donos`: its own car and character are
        // counted below, yet no phone's copies of them are compared.
        vistas.push_back(novato_);
        for (TelefoneConteudo* vista : vistas) {
            std::size_t carros = 0, personagens = 0;
            for (const Carro* c : sala_.carros(*vista)) carros += c->netView && c->netView->networked();
            for (const PersonagemController* p : sala_.personagens(*vista))
                personagens += p->netView && p->netView->networked();
            // Each phone must show one car and one character for everybody in the room, itself and
            // the newcomer included: three players and the newcomer make four of each. A leftover
            // from a player who left shows up here as one too many.
            if (carros != vistas.size() || personagens != vistas.size())
                return vista->mundo().name() + " shows " + std::to_string(carros) + " cars and " +
                       std::to_string(personagens) + " characters for " + std::to_string(vistas.size()) + " players";
            for (int j : donos) {
                TelefoneConteudo& dono = *jogadores_[static_cast<std::size_t>(j)].telefone;
                // The owner's own objects are the reference, so a phone is not compared with
                // itself.
                if (&dono == vista) continue;
                const Carro* carro = sala_.carroProprio(dono);
                const PersonagemController* personagem = sala_.personagemProprio(dono);
                if (!carro || !personagem) return perdeu(dono);
                if (std::string d = compararCopia<Carro>(*vista, dono, *carro); !d.empty()) return d;
                if (std::string d = compararCopia<PersonagemController>(*vista, dono, *personagem); !d.empty())
                    return d;
            }
        }
        return {};
    }

    // A step that fits the room as it stands now, or none when the pick fits
    // nothing.
    std::optional<Passo> sortear(std::mt19937& sorte) {
        // The limit must be above zero. All draws go through `sorte`, so adding or reordering one
        // changes the history that a seed gives from there on.
        auto n = [&](int limite) { return static_cast<int>(sorte() % static_cast<std::uint32_t>(limite)); };
        std::vector<int> presentes, aPe, fora;
        // On foot, in the room and out of the room. The last covers players who left, dropped or
        // were removed as well as slots never used.
        for (int j = 0; j < kMaxJogadores; ++j) {
            if (naSala(j)) presentes.push_back(j);
            if (naSala(j) && livre(j)) aPe.push_back(j);
            if (!naSala(j)) fora.push_back(j);
        }
        // The list must not be empty; callers check that first.
        auto algum = [&](const std::vector<int>& v) {
            return v[static_cast<std::size_t>(n(static_cast<int>(v.size())))];
        };
        // None when j is the only one present. With -1, which mestre gives when there is no
        // master, nobody is left out.
        auto outroQue = [&](int j) -> std::optional<int> {
            std::vector<int> v;
            for (int k : presentes)
                if (k != j) v.push_back(k);
            if (v.empty()) return std::nullopt;
            return algum(v);
        };
        Passo p{Tipo::Porta};
        const int ritmos[] = {0, 1, 3};
        p.ritmo = ritmos[n(3)];
        // Four of the seven waits are 0 or 1 frame, so that steps often fall into the middle of
        // what the one before set off.
        const int esperas[] = {0, 0, 1, 1, 2, 5, 20};
        p.espera = esperas[n(7)];
        const int guincho = donoDoGuincho();
        const bool carregando = guincho >= 0 && carga(guincho) != nullptr;
        const int tipo = n(100);
        // An empty room can only be joined. When all six are in, a roll under 6 is not a join and
        // goes on to the branches below, where it becomes a leave.
        if (presentes.empty() || (tipo < 6 && !fora.empty())) {
            if (fora.empty()) return std::nullopt;
            p.quem = algum(fora);
            // A name is given at the first join and kept, so a slot without one still needs a car
            // and a character. The others come back with what they had.
            if (jogadores_[static_cast<std::size_t>(p.quem)].escolha.nome.empty()) {
                p.tipo = Tipo::Entrar;
                const auto& carros = garagem_test::ConteudoReal()->catalogo.carros;
                const auto& modelo = carros[static_cast<std::size_t>(n(static_cast<int>(carros.size())))];
                p.n = guincho < 0 && n(2) == 0 ? kGuincho : modelo.idCarro;
                p.outro = n(5);
            } else {
                p.tipo = Tipo::Voltar;
            }
            return p;
        }
        p.quem = algum(presentes);
        const bool temGuincho = caminhao(p.quem);
        // Teardown paths come more often while the truck carries a car.
        const int teardown = carregando ? 16 : 6;
        // With 6 the three groups take 6 to 7, 8 to 9 and 10 to 11; with 16 they take 6 to 10, 11
        // to 15 and 16 to 21. The door steps that follow end at 25 either way, so they shrink from
        // 14 rolls in 100 to 4. Half the leaves and drops during a carry are turned on the truck's
        // owner.
        if (tipo < 6 + teardown / 3) {
            p.tipo = Tipo::Sair;
            if (carregando && n(2) == 0) p.quem = guincho;
        } else if (tipo < 6 + 2 * teardown / 3) {
            p.tipo = Tipo::Cair;
            if (carregando && n(2) == 0) p.quem = guincho;
        } else if (tipo < 6 + teardown) {
            p.tipo = n(2) == 0 ? Tipo::Remover : Tipo::NovoCarro;
            if (p.tipo == Tipo::Remover) {
                // The master does the removing whoever `quem` is, so the target is drawn from the
                // others. `quem` still has to be in the room, or executar drops the step.
                const auto alvo = outroQue(mestre());
                if (!alvo) return std::nullopt;
                p.outro = *alvo;
            } else if (carregando && n(2) == 0) {
                p.quem = guincho;
            }
        } else if (tipo < 26) {
            p.tipo = Tipo::Porta;
            p.n = 1 + n(4);
        } else if (tipo < 36) {
            p.tipo = Tipo::Parte;
            p.n = n(10);
            p.valor = static_cast<float>(n(11)) / 10.0f;
        } else if (tipo < 40) {
            p.tipo = Tipo::Roupa;
            p.outro = n(2);
            // Skins run from 0 to 4, clothes from 0 to 10.
            p.n = n(p.outro ? 5 : 11);
        } else if (tipo < 44) {
            p.tipo = Tipo::Mover;
        } else if (tipo < 50) {
            p.tipo = dirigindo(p.quem) ? Tipo::Desembarcar : Tipo::Dirigir;
        } else if (tipo < 64) {
            // What the roll means depends on where the player is: one already seated works its
            // door or, twice as often, gets out, and one who is not seated goes for a seat.
            const bool sentado = sentadoCarona(p.quem);
            const auto dono = outroQue(p.quem);
            if (sentado) {
                p.tipo = n(3) == 0 ? Tipo::PortaCarona : Tipo::SairCarona;
                p.n = n(2);
            } else if (!dono) {
                return std::nullopt;
            } else if (n(4) == 0) {
                // Two on foot at the seat of a third.
                std::vector<int> rivais;
                for (int k : aPe)
                    if (k != p.quem && k != *dono) rivais.push_back(k);
                // Both claimants have to be on foot, and neither may be the owner of the car, so
                // this needs at least three players in the room.
                if (rivais.empty() || !livre(p.quem)) return std::nullopt;
                p.tipo = Tipo::Disputa;
                p.outro = algum(rivais);
                p.valor = static_cast<float>(*dono);
                p.n = 1 + n(3);
            } else {
                p.tipo = Tipo::Carona;
                p.outro = *dono;
                p.n = 1 + n(3);
            }
        } else if (tipo < 72) {
            const auto dono = outroQue(p.quem);
            if (emPe(p.quem)) {
                p.tipo = Tipo::DescerEmPe;
            } else if (dono) {
                p.tipo = Tipo::EmPe;
                p.outro = *dono;
            } else {
                return std::nullopt;
            }
        } else if (tipo < 90) {
            if (guincho < 0) return std::nullopt;
            // Four in ten press the ramp button and four bring a car to the bed. When the player
            // drawn has the truck itself, that second share goes to driving the truck instead.
            const int escolha = n(10);
            if (escolha < 4) {
                p.tipo = Tipo::Rampa;
                p.quem = guincho;
                // Now and then the whole sequence before the next step.
                if (n(2) == 0) p.espera = kFramesRampa;
            } else if (escolha < 8 && !temGuincho) {
                p.tipo = Tipo::Cacamba;
                p.outro = guincho;
            } else {
                p.tipo = Tipo::Levar;
                p.quem = guincho;
            }
        } else {
            p.tipo = Tipo::Carretinha;
        }
        return p;
    }

private:
    // All waiting in this class comes through here, so frame_ keeps count and the time since the
    // last ramp press can be measured.
    void frames(int n) {
        sala_.frames(n);
        frame_ += n;
    }

    bool naSala(int j) const {
        return j >= 0 && j < kMaxJogadores && jogadores_[static_cast<std::size_t>(j)].situacao == Situacao::NaSala;
    }
    TelefoneConteudo& tel(int j) { return *jogadores_[static_cast<std::size_t>(j)].telefone; }
    // Throws instead of giving back some index, and whoever runs the history turns the exception
    // into its failure text.
    std::size_t indice(const TelefoneConteudo& t) {
        for (std::size_t i = 0; i < sala_.tamanho(); ++i)
            if (&sala_.telefone(i) == &t) return i;
        throw std::logic_error("a phone the room lost track of");
    }
    static std::string perdeu(TelefoneConteudo& t) { return t.mundo().name() + " lost its own character or car"; }

    // Phone j's game controller, own character and own car, which a player in the
    // room always has.
    template <class F>
    decltype(auto) como(int j, F f) {
        // Opens the phone's world for the length of the call. A missing controller, character or
        // car throws, which ends the history as a failure rather than a crash. The phone must
        // exist, so callers make sure of naSala first. The result passes through as f gives it, a
        // reference included.
        engine::World::Scope scope(tel(j).mundo());
        GameController* gc = GameController::instance();
        PersonagemController* p = sala_.personagemProprio(tel(j));
        Carro* c = sala_.carroProprio(tel(j));
        if (!gc || !p || !c) throw std::runtime_error(perdeu(tel(j)));
        return f(*gc, *p, *c);
    }
    Carro* copiaDoCarro(int vista, int dono) {
        // View ids are the same on all phones, so the owner's id finds the copy. Null when the
        // owner has no car or this phone has no copy of it.
        const Carro* proprio = sala_.carroProprio(tel(dono));
        net::NetworkView* v = proprio ? tel(vista).rede().findView(proprio->netView->viewId()) : nullptr;
        return v ? v->gameObject().getComponent<Carro>() : nullptr;
    }

    int mestre() {
        for (int j = 0; j < kMaxJogadores; ++j)
            if (naSala(j) && tel(j).rede().isMasterClient()) return j;
        return -1;
    }
    // The lowest-numbered player with a truck, or -1. If two have one, the steps for the truck go
    // to the first.
    int donoDoGuincho() {
        for (int j = 0; j < kMaxJogadores; ++j)
            if (naSala(j) && caminhao(j)) return j;
        return -1;
    }
    bool caminhao(int j) {
        return como(j, [](GameController&, PersonagemController&, Carro& c) { return c.ehCaminhao(); });
    }
    Carro* carga(int guincho) {
        return como(guincho, [](GameController&, PersonagemController&, Carro& c) {
            return c.caminhao.carroEmCimaReboque.get();
        });
    }

    bool dirigindo(int j) {
        return como(j, [](GameController& gc, PersonagemController&, Carro&) { return gc.dentroCarro; });
    }
    bool sentadoCarona(int j) {
        return como(j, [](GameController& gc, PersonagemController&, Carro&) { return gc.dentroCarroCarona; });
    }
    // A standing ride is read from the HUD: while it lasts, the button to end it is shown.
    bool emPe(int j) {
        return como(j, [](GameController& gc, PersonagemController&, Carro&) { return Mostrado(gc.sairCarona); });
    }
    // The gate for steps that start on foot. It also asks that the character hang under nothing,
    // so one that is still attached to a car is not sent off to another.
    bool livre(int j) {
        return como(j, [](GameController& gc, PersonagemController& p, Carro&) {
            return !gc.dentroCarro && !gc.dentroCarroCarona && !Mostrado(gc.sairCarona) && p.valorCharacter == 0 &&
                   !p.transform().parent();
        });
    }

    // Lanes lie 16 m apart along x and are 24 m long: player 2's car stands at x = -62, at z = 50
    // or, at the far end, z = 74. The spacing keeps parked cars away from each other.
    Vector3 casa(int j) const {
        return {-30.0f - 16.0f * static_cast<float>(j), 0,
                jogadores_[static_cast<std::size_t>(j)].longe ? 74.0f : 50.0f};
    }
    // The owner puts its car at its place in its lane, standing.
    void estacionar(int j) {
        como(j, [&](GameController&, PersonagemController&, Carro& c) {
            // A car on the truck's bed or hung under something is placed by what carries it, so it
            // is left alone. Any other is also stopped, or it would roll on from its place with
            // the speed it had.
            if (c.emCimaReboque || c.transform().parent()) return;
            c.transform().setPosition(casa(j));
            c.transform().setRotation({});
            if (auto* corpo = c.gameObject().getComponent<engine::Rigidbody>()) corpo->velocity = {};
        });
    }
    void colocarPersonagem(int j, Vector3 onde) {
        como(j, [&](GameController&, PersonagemController& p, Carro&) { p.transform().setPosition(onde); });
    }

    void evento(int j, const char* nome) {
        // The test plays the clip: the character's own stays still.
        como(j, [&](GameController&, PersonagemController& p, Carro&) {
            // With its clips gone the animator cannot fire the same events itself, so each comes
            // once, in the order and at the pace of the step.
            if (auto* a = p.personagem.playerAnimator.get()) a->clips.clear();
            engine::fireAnimationEvent(p.gameObject(), nome);
        });
    }
    // The walk into or out of a seat, at the controller's pace.
    void andar(const std::vector<int>& quem) {
        // Ends as soon as nobody in `quem` is entering or leaving a seat. The limit of 600 frames
        // keeps a walk that never ends from hanging the run; conferir then judges what it left
        // behind.
        for (int f = 0; f < 600; ++f) {
            bool algum = false;
            for (int j : quem)
                algum = algum || como(j, [](GameController& gc, PersonagemController&, Carro&) {
                            return gc.entrando || gc.saindo || gc.entrandoCarona || gc.saindoCarona;
                        });
            if (!algum) return;
            frames(1);
        }
    }

    // Room for everybody, whoever creates the room.
    static Escolha escolha(std::string nome, int carro, int personagem) {
        Escolha e{std::move(nome), carro, personagem};
        e.maxPlayers = kMaxJogadores + 1;
        return e;
    }
    int presentes() const {
        int n = 0;
        for (int j = 0; j < kMaxJogadores; ++j) n += naSala(j);
        return n;
    }

    // The car goes to the near end of its lane, whatever the player did before leaving, and the
    // character 5 m beside it: for player 0 the car at x = -30 and the character at x = -25.
    void entrar(int j, Escolha escolha) {
        Jogador& jogador = jogadores_[static_cast<std::size_t>(j)];
        jogador.escolha = std::move(escolha);
        jogador.telefone = &sala_.entrar(jogador.escolha);
        jogador.situacao = Situacao::NaSala;
        jogador.longe = false;
        estacionar(j);
        colocarPersonagem(j, casa(j) + Vector3{5, 0, 0});
    }

    void executar(const Passo& p) {
        Jogador& j = jogadores_[static_cast<std::size_t>(p.quem)];
        // Only a slot never used can join; afterwards its player returns through Voltar. In a
        // shortened history that lacks the join, the later steps of that player do nothing.
        if (p.tipo == Tipo::Entrar) {
            if (j.situacao == Situacao::Fora && j.escolha.nome.empty())
                entrar(p.quem, escolha("jogador" + std::to_string(p.quem), p.n, p.outro));
            return;
        }
        if (p.tipo == Tipo::Voltar) {
            if (j.escolha.nome.empty() || j.situacao == Situacao::NaSala) return;
            // A phone out of the room goes; the player comes back on a fresh one.
            if (j.telefone) sala_.sair(indice(*j.telefone));
            entrar(p.quem, j.escolha);
            return;
        }
        if (!naSala(p.quem)) return;
        // The room lives on: its last player stays.
        const bool ultimo = presentes() == 1;
        if (ultimo && (p.tipo == Tipo::Sair || p.tipo == Tipo::Cair || p.tipo == Tipo::Remover)) return;
        switch (p.tipo) {
        case Tipo::Sair:
            sala_.sair(indice(*j.telefone));
            j.telefone = nullptr;
            j.situacao = Situacao::Fora;
            return;
        case Tipo::Cair:
            sala_.cair(indice(*j.telefone));
            j.situacao = Situacao::Caido;
            return;
        case Tipo::Remover: return remover(p);
        case Tipo::Mover:
            // The truck moves through Levar instead, which first makes sure that the ramp is at
            // rest.
            if (caminhao(p.quem)) return;
            j.longe = !j.longe;
            return estacionar(p.quem);
        case Tipo::Porta:
            return como(p.quem, [&](GameController&, PersonagemController&, Carro& c) { c.AbrirFecharPortas(p.n); });
        case Tipo::Parte: return parte(p);
        case Tipo::Roupa:
            return como(p.quem, [&](GameController&, PersonagemController& pc, Carro&) {
                p.outro ? pc.TrocarSkinPersonagem(p.n) : pc.TrocarRoupaPersonagem(p.n);
            });
        case Tipo::Dirigir: return dirigir(p);
        case Tipo::Desembarcar: return desembarcar(p);
        case Tipo::Carona: return carona({p.quem}, p.outro, p.n, p.ritmo);
        case Tipo::Disputa: return carona({p.quem, p.outro}, static_cast<int>(p.valor), p.n, p.ritmo);
        case Tipo::SairCarona: return sairCarona(p);
        case Tipo::PortaCarona:
            // The clip's event for either side: only the seat's own door moves.
            evento(p.quem, p.n ? "AbrirPortaCaronaR" : "FecharPortaCaronaR");
            return evento(p.quem, p.n ? "AbrirPortaCaronaL" : "FecharPortaCaronaL");
        case Tipo::EmPe: return andarEmPe(p);
        case Tipo::DescerEmPe:
            return como(p.quem, [](GameController& gc, PersonagemController&, Carro&) {
                if (Mostrado(gc.sairCarona)) gc.DeixarDeSerCarona();
            });
        case Tipo::Rampa:
            // A press too soon after the last one is ignored, as the greyed button would do. Two
            // presses in a row thus count as one.
            if (framesDesdeRampa() < kFramesRampa) return;
            if (!caminhao(p.quem)) return;
            ultimaRampa_ = frame_;
            return como(p.quem, [](GameController&, PersonagemController&, Carro& c) { c.UsarReboque(); });
        case Tipo::Cacamba: return cacamba(p);
        case Tipo::Levar:
            if (framesDesdeRampa() < kFramesRampa) return;
            // The truck drives only with its bed up and its ramp at rest.
            if (!como(p.quem, [](GameController&, PersonagemController&, Carro& c) {
                    return c.ehCaminhao() && !c.caminhao.abrirReboque;
                }))
                return;
            j.longe = !j.longe;
            return estacionar(p.quem);
        case Tipo::NovoCarro:
            // A new car comes with a scene of its own: on foot, away from any car.
            if (!livre(p.quem)) return;
            como(p.quem,
                 [&](GameController&, PersonagemController&, Carro&) { sala_.controlador(tel(p.quem))->Spawn(); });
            // The new car has to be there before it can be parked; estacionar looks the car up
            // afresh and does not use the one from before the spawn.
            frames(3);
            return estacionar(p.quem);
        case Tipo::Carretinha: return carretinha(p);
        default: return;
        }
    }

    void remover(const Passo& p) {
        const int m = mestre();
        // The master may have changed since the step was drawn, above all in a shortened history,
        // so it is looked up again. It cannot remove itself.
        if (m < 0 || m == p.outro || !naSala(p.outro)) return;
        const net::PlayerInfo alvo{tel(p.outro).rede().localActor(),
                                   jogadores_[static_cast<std::size_t>(p.outro)].escolha.nome};
        como(m, [&](GameController& gc, PersonagemController&, Carro&) {
            // The entry is taken from the list on the master's own phone, matched by actor number,
            // as if picked in its panel.
            for (const net::PlayerInfo& info : tel(m).rede().room()->players)
                if (info.actor == alvo.actor) gc.playerSelecionado = info;
            gc.AbrirPainel();
            gc.RemoverPlayer();
        });
        // The removal gets three frames to reach the phones before the player counts as out of the
        // room.
        frames(3);
        jogadores_[static_cast<std::size_t>(p.outro)].situacao = Situacao::Removido;
    }

    void parte(const Passo& p) {
        // One value from 0 to 1 serves every part. For the windows 0.7 gives window 3 at 0.7, and
        // 1 gives window 4 fully at 1. For the light bar it gives 0 to 3, and for the paint 0.3
        // gives the colour (0.3, 0.7, 0.5).
        como(p.quem, [&](GameController&, PersonagemController&, Carro& c) {
            switch (p.n) {
            case 0: return c.AbrirCapoCarro();
            case 1: return c.AbrirTetoSolar();
            case 2: return c.AbrirPortaMala(p.valor);
            case 3: return c.RegularVidros(1 + static_cast<I>(p.valor * 3), p.valor);
            case 4: return c.AbrirFecharLona();
            case 5: return c.AbrirCapota();
            case 6: return c.AbrirAerofolio();
            case 7: return c.LigarGiroFlex(static_cast<I>(p.valor * 3));
            case 8: return c.NeonCarro(p.valor > 0.5f);
            default:
                c.carro.corCarro = {p.valor, 1 - p.valor, 0.5f, 1};
                c.carro.vectorCorCarro = c.carro.corCarro.rgb();
                return c.MudarCorCarro();
            }
        });
    }

    void dirigir(const Passo& p) {
        if (!livre(p.quem)) return;
        // The character is put at the driver's door first, since the button to get in depends on
        // where it stands.
        const Vector3 porta = como(p.quem, [](GameController&, PersonagemController&, Carro& c) {
            return c.player.posPlayerMotoristaFora ? c.player.posPlayerMotoristaFora->transform().position()
                                                   : Vector3{};
        });
        colocarPersonagem(p.quem, porta);
        frames(kChegar);
        // Asked of the phone's own HUD: a player who is not offered the button, or sees it greyed,
        // cannot get in, so the step ends with the character standing at the door.
        const bool pode = como(p.quem, [](GameController& gc, PersonagemController&, Carro&) {
            return Mostrado(gc.auxCarro.bntEntrarCarro) && gc.auxCarro.bntEntrarCarro->interactable;
        });
        if (!pode) return;
        como(p.quem, [](GameController& gc, PersonagemController&, Carro&) { gc.EntrarCarro(); });
        // Before the walk the door opens and the walk is set off; after it the driver sits down
        // and the door closes. Each event waits `ritmo` frames, so at 0 the first follows the
        // press in the same frame.
        for (const char* e : {"AbrirPortaL", "SETENTER"}) {
            frames(p.ritmo);
            evento(p.quem, e);
        }
        andar({p.quem});
        for (const char* e : {"Entrar", "FecharPortaL"}) {
            frames(p.ritmo);
            evento(p.quem, e);
        }
    }

    void desembarcar(const Passo& p) {
        // The way out needs both the seat and its button, so a step drawn for a driver who has
        // since got out does nothing.
        const bool pode = como(p.quem, [](GameController& gc, PersonagemController&, Carro&) {
            return gc.dentroCarro && Mostrado(gc.botaoSairCarro);
        });
        if (!pode) return;
        como(p.quem, [](GameController& gc, PersonagemController&, Carro&) { gc.SairCarro(); });
        for (const char* e : {"AbrirPortaL", "SETEXIT"}) {
            frames(p.ritmo);
            evento(p.quem, e);
        }
        andar({p.quem});
        // The reverse of getting in: the door closes before the last event ends the exit.
        for (const char* e : {"FecharPortaL", "Sair"}) {
            frames(p.ritmo);
            evento(p.quem, e);
        }
    }

    // Each of `quem` (one, or two at once) walks up to seat n of `dono`'s car as
    // its own phone shows it and, if the seat offers its button, takes it; one
    // whose claim the room turned down stops where its clip stops.
    void carona(const std::vector<int>& quem, int dono, int banco, int ritmo) {
        if (!naSala(dono)) return;
        std::vector<int> indo;
        for (int j : quem) {
            // One claimant who cannot go drops the whole step, so a Disputa is either played by
            // two or not at all.
            if (!naSala(j) || j == dono || !livre(j)) return;
            Carro* c = copiaDoCarro(j, dono);
            const game::Objeto* ponto = c ? PontoFora(*c, banco) : nullptr;
            if (!ponto || !*ponto || !(*ponto)->activeInHierarchy()) return;
            colocarPersonagem(j, (*ponto)->transform().position());
        }
        // The characters wait here so that each phone's HUD can notice the seat before it is asked
        // about it.
        frames(kChegar);
        const I idCarro =
            como(dono, [](GameController&, PersonagemController&, Carro& c) { return c.netView->viewId(); });
        // The HUD must offer this seat of this very car, as the nearest one could be another. If
        // any claimant lacks the offer nobody claims, though the characters stay where they were
        // put.
        for (int j : quem)
            if (como(j, [&](GameController& gc, PersonagemController&, Carro&) {
                    return Mostrado(gc.auxCarro.bntEntrarCarroCarona) && gc.carona.numCarona == banco &&
                           gc.idNetworkViewCarro == idCarro;
                }))
                indo.push_back(j);
        if (indo.size() != quem.size()) return;
        // No frame runs between the presses, so with two claimants neither phone has heard of the
        // other's claim when it makes its own.
        for (int j : indo) como(j, [](GameController& gc, PersonagemController&, Carro&) { gc.EntrarCarroCarona(); });
        const char* animacao = banco == 2 ? "EntrarCarroCaronaEsquerda" : "EntrarCarroCaronaDireita";
        // Those still getting in: in the room and with the entry animation on. It is asked again
        // before each event, since a claim can be turned down at any frame in between, and the
        // loser then gets no further events.
        auto seguem = [&] {
            std::vector<int> v;
            for (int j : indo)
                if (naSala(j) && como(j, [&](GameController& gc, PersonagemController&, Carro&) {
                        return gc.playerComponentes.AnimPlayer && gc.playerComponentes.AnimPlayer->getBool(animacao);
                    }))
                    v.push_back(j);
            return v;
        };
        // Seat 2 is on the left side; seats 1 and 3 use the right one's events.
        const char* abrir = banco == 2 ? "AbrirPortaCaronaL" : "AbrirPortaCaronaR";
        const char* fechar = banco == 2 ? "FecharPortaCaronaL" : "FecharPortaCaronaR";
        for (const char* e : {abrir, "SETENTERCARONA"}) {
            frames(ritmo);
            for (int j : seguem()) evento(j, e);
        }
        andar(seguem());
        for (const char* e : {"EntrarCarona", fechar}) {
            frames(ritmo);
            for (int j : seguem()) evento(j, e);
        }
    }

    void sairCarona(const Passo& p) {
        // The seat number is read before the exit starts, as it decides the door's side for all
        // that follows. 0 stands for a player who cannot get out now.
        const int banco = como(p.quem, [](GameController& gc, PersonagemController&, Carro&) {
            return gc.dentroCarroCarona && Mostrado(gc.botaoSairCarona) ? gc.carona.numCarona : 0;
        });
        if (banco == 0) return;
        como(p.quem, [](GameController& gc, PersonagemController&, Carro&) { gc.SairCarroCarona(); });
        const char* abrir = banco == 2 ? "AbrirPortaCaronaL" : "AbrirPortaCaronaR";
        const char* fechar = banco == 2 ? "FecharPortaCaronaL" : "FecharPortaCaronaR";
        for (const char* e : {abrir, "SETEXITCARONA"}) {
            frames(p.ritmo);
            evento(p.quem, e);
        }
        andar({p.quem});
        for (const char* e : {fechar, "SairCarona"}) {
            frames(p.ritmo);
            evento(p.quem, e);
        }
    }

    void andarEmPe(const Passo& p) {
        if (!naSala(p.outro) || p.outro == p.quem || !livre(p.quem)) return;
        Carro* c = copiaDoCarro(p.quem, p.outro);
        if (!c) return;
        const engine::Transform& t = c->transform();
        // The point lies behind the car along its own heading, as this phone shows it. A car
        // parked at z = 50 without rotation puts the character at z = 47.4.
        colocarPersonagem(p.quem, t.position() - t.rotation().rotate({0, 0, 1}) * kAtrasDoCarro);
        frames(kChegar);
        // The offer may come some frames late, so it is looked for in five frames running and
        // taken as soon as it shows. Without one the step ends here.
        for (int f = 0; f < 5; ++f) {
            frames(1);
            if (como(p.quem,
                     [](GameController& gc, PersonagemController&, Carro&) { return Mostrado(gc.serCarona); })) {
                como(p.quem, [](GameController& gc, PersonagemController&, Carro&) { gc.SerCarona(); });
                return;
            }
        }
    }

    // The car's owner drives it onto the lowered bed as its own phone shows the
    // truck.
    void cacamba(const Passo& p) {
        if (!naSala(p.outro) || p.outro == p.quem || framesDesdeRampa() < kFramesRampa) return;
        Carro* guincho = copiaDoCarro(p.quem, p.outro);
        // The bed must be down, and the ramp at rest by the check above, for a car to get on.
        if (!guincho || !guincho->ehCaminhao() || !guincho->caminhao.abrirReboque) return;
        // A point 2.5 m behind the truck's origin in the truck's own space, so it fits wherever
        // the truck stands and however it is turned.
        const Vector3 cama = guincho->transform().transformPoint({0, 0, -2.5f});
        const engine::Quaternion giro = guincho->transform().rotation();
        como(p.quem, [&](GameController&, PersonagemController&, Carro& c) {
            // A truck does not go on a truck, and a car already carried is not moved again.
            if (c.ehCaminhao() || c.emCimaReboque || c.transform().parent()) return;
            c.transform().setPosition(cama);
            c.transform().setRotation(giro);
            if (auto* corpo = c.gameObject().getComponent<engine::Rigidbody>()) corpo->velocity = {};
        });
        // A second for the truck's phone to hear of the car's new place and take it on.
        frames(60);
    }

    void carretinha(const Passo& p) {
        if (!livre(p.quem)) return;
        TelefoneConteudo& t = tel(p.quem);
        // The lambda names Carro& as its result; without that it would return a copy of the car.
        // The reference is used for the whole step.
        Carro& carro = como(p.quem, [](GameController&, PersonagemController&, Carro& c) -> Carro& { return c; });
        auto* reboque = t.mundo().singleton<game::Carrocinha>().get();
        auto* botoes = t.mundo().singleton<game::EngatarCarretaSom>().get();
        vehicle::VehicleController* motor = carro.carro.controladorVeiculo.get();
        // The step needs the trailer, its buttons, the engine and a hitch point. Without one of
        // them, or with the car carried, it does nothing.
        if (!reboque || !botoes || !motor || !carro.carro.engateTransform || carro.emCimaReboque ||
            carro.transform().parent())
            return;
        // A truck stands still while its ramp moves: nobody drives it to a trailer then.
        if (carro.ehCaminhao() && (carro.caminhao.abrirReboque || framesDesdeRampa() < kFramesRampa)) return;
        // Presses a button only while it is shown, as a finger could. One that is missing or
        // hidden is passed over, and the rest of the step runs on.
        auto tocar = [&](engine::GameObject* botao) {
            engine::World::Scope scope(t.mundo());
            if (auto* b = botao && botao->activeInHierarchy() ? botao->getComponent<engine::Button>() : nullptr)
                b->click();
        };
        como(p.quem, [](GameController&, PersonagemController&, Carro& c) { c.EngateCarro(1); });
        frames(3);
        {
            engine::World::Scope scope(t.mundo());
            engine::Transform& pose = carro.transform();
            // The rotation comes first, because the offset from car to hitch depends on it. The
            // car is then moved by that offset so that the hitch meets the trailer: with the hitch
            // 2 m behind the car and the trailer at z = 10, the car goes to z = 12.
            pose.setRotation(reboque->transform().rotation());
            pose.setPosition(reboque->transform().position() -
                             (carro.carro.engateTransform->transform().position() - pose.position()));
        }
        frames(3);
        tocar(botoes->btnEngatar.get());
        frames(2);
        // Kept to be put back after the tow, so that the parked car holds as it did before.
        const float freio = motor->brake, freioDeMao = motor->handbrake;
        motor->brake = motor->handbrake = 0;
        motor->startEngine();
        motor->canControl = true;
        for (int f = 0; f < 60; ++f) {
            // Set anew in each frame, so the full throttle holds for the whole tow even if
            // something else writes to it between frames.
            motor->throttle = 1;
            frames(1);
        }
        motor->throttle = 0;
        // The trailer is let go only once the car stands, or after 600 frames at the latest.
        for (int f = 0; f < 600 && motor->speed > 0; ++f) {
            motor->brake = 1;
            frames(1);
        }
        motor->brake = freio;
        motor->handbrake = freioDeMao;
        motor->canControl = false;
        tocar(botoes->bntDesengatar.get());
        frames(2);
        // The tow has carried the car out of its lane; it goes back so that later steps find it
        // where casa says.
        estacionar(p.quem);
    }

    // A copy against its owner's own object: the same text, the same parent, and
    // where its owner has it.
    template <class T>
    std::string compararCopia(TelefoneConteudo& vista, TelefoneConteudo& dono, const T& proprio) {
        // Both objects carry the same view id, which is how the copy is found on the other phone.
        const I id = proprio.netView->viewId();
        net::NetworkView* v = vista.rede().findView(id);
        const T* copia = v ? v->gameObject().template getComponent<T>() : nullptr;
        const std::string quem = vista.mundo().name() + "'s copy of " + dono.mundo().name() + "'s " +
                                 (std::is_same_v<T, Carro> ? "car" : "character") + " " + std::to_string(id);
        if (!copia) return quem + " is missing";
        std::vector<std::string> deOutros;
        // Names are gathered from both sides, since a rider may hang on one and not on the other.
        // That is no difference of this car: the rider's own comparison looks at its parent.
        Pendurados(copia->transform(), deOutros);
        Pendurados(proprio.transform(), deOutros);
        if (std::string d = PrimeiraDiferenca(SemOQueEhDoDono(garagem_test::Retrato(*copia), deOutros),
                                              SemOQueEhDoDono(garagem_test::Retrato(proprio), deOutros));
            !d.empty())
            return quem + " shows " + d;
        if (Onde(copia->transform().parent()) != Onde(proprio.transform().parent()))
            return quem + " hangs under " + Onde(copia->transform().parent()) + ", not " +
                   Onde(proprio.transform().parent());
        const float longe = Vector3::distance(copia->transform().position(), proprio.transform().position());
        // Position is compared loosely because a copy is moved by what it receives over the
        // network; the text and the parent must match exactly.
        if (longe > kTolerancia) return quem + " stands " + std::to_string(longe) + " m from where its owner has it";
        return {};
    }

    SalaOnline sala_;
    std::vector<Jogador> jogadores_;
    TelefoneConteudo* novato_ = nullptr;
    int frame_ = 0;
    // Lets the ramp be used from the first frame on: 0 - (-540) is 540, which is already the full
    // wait.
    int ultimaRampa_ = -kFramesRampa;
};

// A whole history in a fresh room, and what its check found.
std::string Rodar(const std::vector<Passo>& passos) {
    // An exception from a step or from the check counts as a finding like any other. An empty
    // result means that the history passed.
    try {
        Historia h;
        for (const Passo& p : passos) h.aplicar(p);
        return h.conferir();
    } catch (const std::exception& e) {
        return e.what();
    }
}

// A failure with the phones' names and the numbers left out: what a shorter
// history must still show to count as the same fault.
std::string Assinatura(const std::string& falha) {
    // "jogador2 stands 0.73 m" becomes "jogador stands . m", so the same failure on another
    // player's phone or at another distance still matches. The newcomer's name stays, which keeps
    // a failure seen only by a late joiner apart from one on a player's phone.
    std::string t;
    for (std::size_t i = 0; i < falha.size(); ++i) {
        if (falha.compare(i, 7, "jogador") == 0) {
            t += "jogador";
            i += 6;
        } else if (!std::isdigit(static_cast<unsigned char>(falha[i]))) {
            t += falha[i];
        }
    }
    return t;
}

// Steps left out while the history still fails the same way: halves first, then
// one at a time.
std::vector<Passo> Encurtar(std::vector<Passo> passos, const std::string& falha) {
    // For 20 steps the blocks are 10, 5, 2 and 1 long. A history of one step gives a block of 0
    // and comes back as it is.
    for (std::size_t pedaco = passos.size() / 2; pedaco >= 1; pedaco /= 2) {
        for (std::size_t i = 0; i + pedaco <= passos.size();) {
            std::vector<Passo> menor = passos;
            menor.erase(menor.begin() + static_cast<std::ptrdiff_t>(i),
                        menor.begin() + static_cast<std::ptrdiff_t>(i + pedaco));
            // Each try replays the whole shortened history in a fresh room. When it still fails
            // alike, i stays, as the next block has moved into the gap; otherwise the block is
            // kept and i steps over it.
            if (Assinatura(Rodar(menor)) == Assinatura(falha))
                passos = std::move(menor);
            else
                i += pedaco;
        }
    }
    return passos;
}

// Fewer seeds, and fewer shortened, under the sanitizers, which run about ten
// times slower.
#ifdef __SANITIZE_ADDRESS__
constexpr std::uint32_t kSementes = 8;
// How many failing seeds get shortened in one run; those after that are reported with their number
// alone.
constexpr int kEncurtadas = 1;
#else
constexpr std::uint32_t kSementes = 40;
constexpr int kEncurtadas = 3;
#endif

// HISTORIAS_SEMENTES="3,17" re-runs those seeds only.
std::vector<std::uint32_t> Sementes() {
    // Items are split at commas and empty ones skipped, so "3,,17" gives 3 and 17. An item that
    // does not begin with a number makes stoul throw, which fails the test.
    std::vector<std::uint32_t> s;
    if (const char* lista = std::getenv("HISTORIAS_SEMENTES")) {
        std::istringstream in(lista);
        for (std::string item; std::getline(in, item, ',');)
            if (!item.empty()) s.push_back(static_cast<std::uint32_t>(std::stoul(item)));
        return s;
    }
    for (std::uint32_t i = 1; i <= kSementes; ++i) s.push_back(i);
    return s;
}

// Shortening re-runs a history dozens of times: only the first failing seeds
// are shortened, the others can be re-run by their number.
TEST(Historias, EveryCopyOnEveryPhoneALateJoinersTooShowsWhatItsOwnerShowsAfterAnyHistory) {
    int encurtadas = 0;
    for (std::uint32_t semente : Sementes()) {
        std::mt19937 sorte(semente);
        // 20 to 60 steps, the three joins at the start included.
        const int tamanho = 20 + static_cast<int>(sorte() % 41);
        std::vector<Passo> passos;
        std::string falha;
        try {
            Historia h;
            // Three players to start with, one of them on the tow truck.
            for (int j = 0; j < 3; ++j) {
                Passo p{Tipo::Entrar, j};
                p.n = j == 1 ? kGuincho : std::vector<int>{0, 5, 8, 21, 25}[sorte() % 5];
                p.outro = static_cast<int>(sorte() % 5);
                p.espera = 2;
                // Recorded before it is played, here and in the loop below, so that a step that
                // throws is part of the history that gets replayed.
                passos.push_back(p);
                h.aplicar(p);
            }
            // A draw that fits nothing adds no step and lets no frame pass; the loop draws again
            // until the history has its length.
            while (static_cast<int>(passos.size()) < tamanho)
                if (const auto p = h.sortear(sorte)) {
                    passos.push_back(*p);
                    h.aplicar(*p);
                }
            falha = h.conferir();
        } catch (const std::exception& e) {
            falha = e.what();
        }
        if (falha.empty()) continue;
        // Counted here, so the first kEncurtadas failing seeds go on to be shortened. The rest
        // still fail the test, with the setting that replays them.
        if (encurtadas++ >= kEncurtadas) {
            ADD_FAILURE() << "seed " << semente << ": " << falha << " (HISTORIAS_SEMENTES=" << semente
                          << " prints its shortest history)";
            continue;
        }
        // Shortening judges each try against this failure, so the recorded steps must bring it
        // back first. If they end otherwise, the whole history is printed along with what the
        // replay gave.
        const std::string deNovo = Rodar(passos);
        if (Assinatura(deNovo) != Assinatura(falha)) {
            ADD_FAILURE() << "seed " << semente << ": " << falha << "\n(a replay of the same " << passos.size()
                          << " steps ends otherwise: " << (deNovo.empty() ? "it passes" : deNovo) << ")\n"
                          << Texto(passos);
            continue;
        }
        const std::vector<Passo> curta = Encurtar(passos, falha);
        ADD_FAILURE() << "seed " << semente << ": " << falha << "\nshortest failing history (" << curta.size() << " of "
                      << passos.size() << " steps), which ends with: " << Rodar(curta) << "\n"
                      << Texto(curta);
    }
}

}  // namespace
