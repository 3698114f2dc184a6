// The world's zones and props: which tags raise which scene events, water and the
// car wash on the own car only, the easter eggs by car model, the ball, the
// spinning prop, the GPS destinations and the minimap cursor.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/Physics.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Tags.h"
#include "game/World/AguaController.h"
#include "game/World/Bola.h"
#include "game/World/EventoTurboTemporario.h"
#include "game/World/EventosCenaPersonagem.h"
#include "game/World/EventosCenas.h"
#include "game/World/MapaGPS.h"
#include "game/World/UpdatePosCursor.h"
#include "game/World/rotObj.h"
#include "support/Telefone.h"
#include "support/TelefoneConteudo.h"
#include "vehicle/VehicleController.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::Carro;
using garagem_test::SalaConteudo;
using game::tags::kCarretinha;
using game::tags::kCarroInteragir;
using game::tags::kColisorCarro;
using game::tags::kColisorCarroOther;
using game::tags::kPlayer;
using game::tags::kPlayerOther;

// Moves tagged bodies, cars and characters through the world's zones and checks which events,
// effects and state changes follow. Small fixtures carry the work: one gives a zone in a plain
// world, one a two-phone room with water, one a single car whose egg zone is entered by a direct
// handler call, and one a map with three destinations. Where physics is involved, a visitor starts
// far away, is placed inside, and frames run so that the trigger notices. Event counters and
// active flags are then compared with a table.
constexpr int kLeticia = 1;
// Clear of all the zones here, the farthest of which is centred at x = 300 and only 6 wide.
constexpr Vector3 kLonge{500, 0, 0};

// A zone at the origin and an object of some tag that drives in and out of it.
struct Zona {
    // The scope is a member, so the given world stays current for as long as the fixture lives,
    // and a test can add components without opening one. The world is only referenced and must
    // outlive the fixture.
    explicit Zona(engine::World& mundo) : mundo(mundo), escopo(mundo) {
        zona = &mundo.scenes().create("Zona");
        auto& gatilho = zona->addComponent<engine::Collider>();
        gatilho.isTrigger = true;
        gatilho.size = {6, 6, 6};
    }
    GameObject& visitante(const std::string& tag) {
        GameObject& o = mundo.scenes().create("Visitante" + tag);
        o.setTag(tag);
        o.addComponent<engine::Rigidbody>();
        o.addComponent<engine::Collider>();
        // Placed far off from the start; tests run a couple of frames before moving it in, which
        // makes the entry a change the trigger can see.
        o.transform().setPosition(kLonge);
        return o;
    }
    void mover(GameObject& o, Vector3 onde) {
        o.transform().setPosition(onde);
        // Three frames of 1/60 s are 0.05 s, longer than two physics steps of 1/50 s, so a move is
        // noticed before the test reads its counters.
        mundo.runFrames(3);
    }

    engine::World& mundo;
    engine::World::Scope escopo;
    GameObject* zona = nullptr;
};

// Counts an event's raises.
std::function<void()> Contar(int& n) {
    // The counter is captured by reference and has to stay alive while the event can still be
    // raised.
    return [&n] { ++n; };
}

// Flags are judged independently, each against its own tag. A GPS destination raises only the
// enter event, so a workshop that is also a destination counts two entries but one exit.
TEST(EventosCenas, EachFlagAnswersItsOwnTag) {
    struct Caso {
        const char* nome;
        bool oficina, carretinha, portao, gps;
        const char* tag;
        int entradas, saidas;
    };
    const Caso casos[] = {
        {"own car at the workshop", true, false, false, false, kColisorCarro, 1, 1},
        {"other car at the workshop", true, false, false, false, kColisorCarroOther, 0, 0},
        {"character at the workshop", true, false, false, false, kPlayer, 0, 0},
        {"trailer at the trailer workshop", false, true, false, false, kCarretinha, 1, 1},
        {"own car at the trailer workshop", false, true, false, false, kColisorCarro, 0, 0},
        {"interactive car at the gate", false, false, true, false, kCarroInteragir, 1, 1},
        {"own car at the gate", false, false, true, false, kColisorCarro, 0, 0},
        {"own car at a GPS destination: arrival only", false, false, false, true, kColisorCarro, 1, 0},
        {"workshop that is also a destination", true, false, false, true, kColisorCarro, 2, 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        engine::World mundo;
        Zona z(mundo);
        auto& e = z.zona->addComponent<game::EventosCenas>();
        e.oficinaCarroEposto = caso.oficina;
        e.oficinaCarretinha = caso.carretinha;
        e.portaoConstrucao = caso.portao;
        e.destinoGPS = caso.gps;
        int entradas = 0, saidas = 0;
        e.EnterEvent.addListener(Contar(entradas));
        e.ExitEvent.addListener(Contar(saidas));
        GameObject& v = z.visitante(caso.tag);
        mundo.runFrames(2);
        z.mover(v, {});
        EXPECT_EQ(entradas, caso.entradas);
        z.mover(v, kLonge);
        EXPECT_EQ(saidas, caso.saidas);
    }
}

// Only the entry depends on the kind of zone and on the fitted kit. The exit asks for the player's
// own tag alone, so the corner without a kit and the zone of no kind give 0 entries and 1 exit.
TEST(EventosCenaPersonagem, TheLedCornerAsksForTheTrailersKitTheStoreAlwaysOpens) {
    struct Caso {
        const char* nome;
        bool led, loja, kitInstalado;
        const char* tag;
        int entradas, saidas;
    };
    const Caso casos[] = {
        {"LED corner, kit fitted", true, false, true, kPlayer, 1, 1},
        {"LED corner, no kit", true, false, false, kPlayer, 0, 1},
        {"clothing store", false, true, false, kPlayer, 1, 1},
        {"clothing store, another character", false, true, false, kPlayerOther, 0, 0},
        {"a zone of no kind still tells of leaving", false, false, false, kPlayer, 0, 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        garagem_test::Telefone telefone;
        // Saved for trailer 3, the id given to the zone below, and written before the visitor
        // enters. With another id the zone would look up a different trailer's kit.
        telefone.save().SetPecaCarretinhaBoll(3, telefone.save().PecaCarretinha.ledSom, caso.kitInstalado);
        Zona z(telefone.mundo());
        auto& e = z.zona->addComponent<game::EventosCenaPersonagem>();
        e.ligarLedCarretinha = caso.led;
        e.lojaDeRoupa = caso.loja;
        e.idCarretinha = 3;
        int entradas = 0, saidas = 0;
        e.PersonagemEnterEvent.addListener(Contar(entradas));
        e.PersonagemExitEvent.addListener(Contar(saidas));
        GameObject& v = z.visitante(caso.tag);
        telefone.frames(2);
        z.mover(v, {});
        EXPECT_EQ(entradas, caso.entradas);
        z.mover(v, kLonge);
        EXPECT_EQ(saidas, caso.saidas);
    }
}

// Two phones, each with its car; phone 0 has a pond and a car wash.
struct Lagoa {
    // Both phones get a car, but the zones exist only in phone 0's world, so phone 1's car can
    // meet them only through its copy there.
    Lagoa() : sala(2) {
        for (int i = 0; i < 2; ++i) {
            sala.criarPersonagem(sala.telefone(i), kLeticia);
            carros[i] = &sala.criarCarro(sala.telefone(i), 0);
        }
        engine::World::Scope escopo(mundo());
        // Both kinds of zone share this builder. They are 20 wide with centres 200 apart, so a car
        // is never in both at once.
        auto zona = [&](const char* nome, Vector3 onde, bool lavaJato) -> game::AguaController& {
            GameObject& z = mundo().scenes().create(nome);
            z.transform().setPosition(onde);
            auto& gatilho = z.addComponent<engine::Collider>();
            gatilho.isTrigger = true;
            gatilho.size = {20, 6, 20};
            auto& agua = z.addComponent<game::AguaController>();
            agua.lavaJato = lavaJato;
            if (lavaJato) {
                GameObject& efeito = mundo().scenes().create("EfeitoLavaJato", &z);
                // Hidden at first, so that seeing it active means the zone switched it on.
                efeito.setActive(false);
                agua.objLavaJato = efeito;
            }
            return agua;
        };
        lagoa = &zona("Lagoa", {100, 0, 0}, false);
        lavaJato = &zona("LavaJato", {-100, 0, 0}, true);
        // Gives the network time to create each car's copy on the other phone before a test asks
        // for one.
        sala.frames(3);
    }
    engine::World& mundo() { return sala.telefone(0).mundo(); }
    // Finds the car of phone `dono` as it appears on phone `telefone`. The original and its copies
    // share a view id, which is the key used here.
    Carro* copia(int telefone, int dono) {
        return sala.copia<Carro>(sala.telefone(telefone), carros[dono]->netView->viewId());
    }
    void por(Carro& carro, Vector3 onde) { carro.transform().setPosition(onde); }

    SalaConteudo sala;
    Carro* carros[2] = {};
    game::AguaController* lagoa = nullptr;
    game::AguaController* lavaJato = nullptr;
};

// Cleaning has to go on while the car stands in the water, not happen once on entry. Each block of
// 60 frames is one second and must remove more than 20 steps of dirt, a loose bound against about
// 50 physics steps.
TEST(AguaController, WaterCleansTheOwnCarEveryStepAndItsCopiesFollow) {
    Lagoa l;
    l.carros[0]->carro.valorsujeira = 0.5f;
    l.carros[1]->carro.valorsujeira = 0.5f;
    l.por(*l.carros[0], {100, 0, 0});
    // Phone 1's car in phone 0's pond: its copy there is another player's car.
    l.por(*l.copia(0, 1), {100, 0, 3});
    l.sala.frames(60);
    const float limpo = l.carros[0]->carro.valorsujeira;
    EXPECT_LT(limpo, 0.5f - 20 * Carro::kPassoSujeira);
    l.sala.frames(60);
    EXPECT_LT(l.carros[0]->carro.valorsujeira, limpo - 20 * Carro::kPassoSujeira);
    // The level travels once it has moved by the sending threshold: the copy trails by at most that.
    EXPECT_NEAR(l.copia(1, 0)->carro.valorsujeira, l.carros[0]->carro.valorsujeira,
                Carro::kLimiarEnvioSujeira + 3 * Carro::kPassoSujeira);
    // The copy of this car stood in the pond on phone 0, yet its owner's level has not moved.
    EXPECT_EQ(l.carros[1]->carro.valorsujeira, 0.5f);

    // Out of the water the cleaning stops.
    l.por(*l.carros[0], kLonge);
    l.sala.frames(3);
    // Taken after the car has been out for three frames, so that the exit is already handled and
    // the later value can be compared exactly.
    const float fora = l.carros[0]->carro.valorsujeira;
    l.sala.frames(30);
    EXPECT_EQ(l.carros[0]->carro.valorsujeira, fora);
}

TEST(AguaController, TheCarWashShowsItsEffectOnlyWhileTheOwnCarIsIn) {
    Lagoa l;
    GameObject& efeito = *l.lavaJato->objLavaJato;
    // The copy goes in alone first; being another player's car, it must not start the effect.
    l.por(*l.copia(0, 1), {-100, 0, 0});
    l.sala.frames(3);
    EXPECT_FALSE(efeito.activeSelf());
    l.por(*l.carros[0], {-100, 0, 2});
    l.sala.frames(3);
    EXPECT_TRUE(efeito.activeSelf());
    l.por(*l.carros[0], kLonge);
    l.sala.frames(3);
    EXPECT_FALSE(efeito.activeSelf());
}

// One phone's own car of some model, and an easter-egg zone it meets.
struct Ovo {
    // The car is built from one model and then given another id. The zones go by that id, so a
    // rule for car 21 or 23 can be tested on a car built as model 0.
    explicit Ovo(int idModelo, int idCarro) : sala(1) {
        sala.criarPersonagem(dono(), kLeticia);
        carro = &sala.criarCarro(dono(), idModelo);
        sala.frames(3);
        // Written after the start-up frames, so the car has already been set up as the model it
        // was built from.
        carro->carro.idCarro = idCarro;
        engine::World::Scope escopo(dono().mundo());
        GameObject& z = dono().mundo().scenes().create("Ovo");
        ovo = &z.addComponent<game::EventoTurboTemporario>();
        ovo->CarEnterEvent.addListener(Contar(eventos));
        // One collider for each kind of visitor, kept by tag so that a test can choose who enters.
        for (const char* tag : {kColisorCarro, kColisorCarroOther, kPlayer}) {
            GameObject& o = dono().mundo().scenes().create(tag);
            o.setTag(tag);
            colisores[tag] = &o.addComponent<engine::Collider>();
        }
    }
    garagem_test::TelefoneConteudo& dono() { return sala.telefone(0); }
    void entrar(const char* tag) {
        engine::World::Scope escopo(dono().mundo());
        // Calls the handler directly, without physics or a collider on the zone. A tag that was
        // not prepared above makes at() throw.
        ovo->onTriggerEnter(*colisores.at(tag));
    }

    SalaConteudo sala;
    Carro* carro = nullptr;
    game::EventoTurboTemporario* ovo = nullptr;
    int eventos = 0;
    std::map<std::string, engine::Collider*> colisores;
};

// Each row turns on one flag and enters once. SaveiroCros also needs variant 1 or 2,
// SaveiroQuadrada answers a character on foot instead of a car, and eggDoisCarros accepts any id.
TEST(EventoTurboTemporario, EachZoneRewardsItsModelOnly) {
    using Z = game::EventoTurboTemporario;
    struct Caso {
        const char* nome;
        // A pointer to member picks the zone's flag, which lets a single loop set a different bool
        // in each row.
        bool Z::*zona;
        int numEasterEgg;
        int idCarro;
        const char* tag;
        int eventos;
    };
    const Caso casos[] = {
        {"SaveiroCros 1", &Z::SaveiroCros, 1, 0, kColisorCarro, 1},
        {"SaveiroCros 2", &Z::SaveiroCros, 2, 0, kColisorCarro, 1},
        {"SaveiroCros of no variant", &Z::SaveiroCros, 0, 0, kColisorCarro, 0},
        {"SaveiroCros, other model", &Z::SaveiroCros, 1, 21, kColisorCarro, 0},
        {"SaveiroG4", &Z::SaveiroG4, 0, 21, kColisorCarro, 1},
        {"SaveiroG4, another player's car", &Z::SaveiroG4, 0, 21, kColisorCarroOther, 0},
        {"Amarok", &Z::Amarok, 0, 23, kColisorCarro, 1},
        {"Golf", &Z::Golf, 0, 13, kColisorCarro, 1},
        {"Golf, other model", &Z::Golf, 0, 12, kColisorCarro, 0},
        {"L200", &Z::L200, 0, 25, kColisorCarro, 1},
        {"L200 on foot", &Z::L200, 0, 25, kPlayer, 0},
        {"SaveiroQuadrada on foot", &Z::SaveiroQuadrada, 0, 2, kPlayer, 1},
        {"SaveiroQuadrada by car", &Z::SaveiroQuadrada, 0, 2, kColisorCarro, 0},
        {"eggDoisCarros, any model", &Z::eggDoisCarros, 0, 37, kColisorCarro, 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Car 2 is really built as model 2; the other ids are put on a car of model 0.
        Ovo o(caso.idCarro == 2 ? 2 : 0, caso.idCarro);
        o.ovo->*caso.zona = true;
        o.ovo->numEasterEgg = caso.numEasterEgg;
        o.entrar(caso.tag);
        EXPECT_EQ(o.eventos, caso.eventos);
    }
}

TEST(EventoTurboTemporario, SaveiroCrosOneShowsTheSticker) {
    Ovo o(0, 0);
    o.ovo->SaveiroCros = true;
    o.ovo->numEasterEgg = 1;
    ASSERT_TRUE(o.carro->carro.adesivoEasterEgg);
    // Switched off first, so that the final check proves the zone showed it.
    o.carro->carro.adesivoEasterEgg->setActive(false);
    o.entrar(kColisorCarro);
    EXPECT_TRUE(o.carro->carro.adesivoEasterEgg->activeSelf());
}

TEST(EventoTurboTemporario, GolQuadradoTurnsTheNotesTurboOnAndDrivesAllWheelsForCarNineteenOnly) {
    for (int idCarro : {19, 0, 21}) {
        SCOPED_TRACE(idCarro);
        Ovo o(0, idCarro);
        o.ovo->GolQuadrado = true;
        GameObject* nota = o.carro->ronco.roncoObj.get();
        ASSERT_NE(nota, nullptr);
        ASSERT_GT(nota->transform().childCount(), 0u);
        // The turbo is the first child of the engine note's object, which is why the child count
        // is asserted before.
        GameObject& turbo = nota->transform().child(0).gameObject();
        turbo.setActive(false);
        // Remembered because cars 0 and 21 must leave with the drive they came with; only 19 is
        // changed to all wheels.
        const vehicle::DriveType antes = o.carro->carro.controladorVeiculo->driveType;
        o.entrar(kColisorCarro);
        const bool premio = idCarro == 19;
        EXPECT_EQ(o.eventos, premio ? 1 : 0);
        EXPECT_EQ(turbo.activeSelf(), premio);
        EXPECT_EQ(o.carro->carro.controladorVeiculo->driveType, premio ? vehicle::DriveType::AllWheel : antes);
    }
}

// This one goes through physics, since the point is that the zone switches itself off. The car
// passes twice, and the second pass finds an inactive trigger and raises nothing.
TEST(EventoTurboTemporario, EggDoisCarrosFiresOnceAndDisappears) {
    Ovo o(0, 0);
    o.ovo->eggDoisCarros = true;
    engine::World::Scope escopo(o.dono().mundo());
    GameObject& zona = o.ovo->gameObject();
    auto& gatilho = zona.addComponent<engine::Collider>();
    gatilho.isTrigger = true;
    gatilho.size = {6, 6, 6};
    // Away from where the car was made, so the first move is what brings it in.
    zona.transform().setPosition({300, 0, 0});
    o.sala.frames(2);
    for (int vez = 0; vez < 2; ++vez) {
        o.carro->transform().setPosition({300, 0, 0});
        o.sala.frames(3);
        o.carro->transform().setPosition(kLonge);
        o.sala.frames(3);
    }
    EXPECT_EQ(o.eventos, 1);
    EXPECT_FALSE(zona.activeSelf());
}

// The skin is changed on the renderer only: skin 2 is visible while numSkin stays 0. Saved parts
// follow numSkin, so what is written later still belongs to skin 0.
TEST(EventoTurboTemporario, SaveiroQuadradaShowsSkinTwoButLaterWritesKeepTheCarsOwnSkin) {
    Ovo o(2, 2);
    o.ovo->SaveiroQuadrada = true;
    ASSERT_EQ(o.carro->carroSkin.numSkin, 0);
    ASSERT_TRUE(o.carro->sonsCarro.sons);
    // Counted before entering; an equal count after five frames shows that the change stayed on
    // this phone.
    const std::size_t enviadasAntes = o.sala.enviadas(0).size();
    o.entrar(kPlayer);
    o.sala.frames(5);
    EXPECT_FALSE(o.carro->sonsCarro.sons->activeSelf());
    const engine::TexturePtr skin = o.carro->carro.skinnedMeshRendererCarro.at(0)->material(0).getTexture("_Skin");
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->reference, o.carro->carroSkin.skinsTextura.at(2));
    EXPECT_EQ(o.carro->carroSkin.numSkin, 0);
    // Nothing went out to the room.
    EXPECT_EQ(o.sala.enviadas(0).size(), enviadasAntes);

    engine::World::Scope escopo(o.dono().mundo());
    game::SaveController& save = o.dono().save();
    save.SetPeca(2, save.Peca.roda, 7);
    EXPECT_EQ(save.GetPeca(2, save.Peca.roda), 7);
    // The same read under skin 2 does not find the 7, so the value above was stored for skin 0 and
    // not for the skin on display.
    o.carro->carroSkin.numSkin = 2;
    EXPECT_NE(save.GetPeca(2, save.Peca.roda), 7);
}

// The direction comes from the character, not from where it touches the ball. Another player's
// character kicks as well, a car does not.
TEST(Bola, ACharacterKicksItAlongItsForward) {
    struct Caso {
        const char* tag;
        bool chuta;
    };
    const Caso casos[] = {{kPlayer, true}, {kPlayerOther, true}, {kColisorCarro, false}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tag);
        engine::World mundo;
        Zona z(mundo);
        auto& bola = z.zona->addComponent<game::Bola>();
        bola.rb = z.zona->addComponent<engine::Rigidbody>();
        bola.rb->mass = 2;
        bola.forca = 500;
        GameObject& v = z.visitante(caso.tag);
        // A yaw of 90 degrees turns forward from +z to +x, so a kick along the world's z axis
        // would show up in the second check.
        v.transform().setRotation(engine::Quaternion::euler(0, 90, 0));
        mundo.runFrames(2);
        z.mover(v, {});
        // 500 N on 2 kg for one 1/50 s step: 5 m/s along +x.
        EXPECT_NEAR(bola.rb->velocity.x, caso.chuta ? 5 : 0, 1e-4);
        EXPECT_NEAR(bola.rb->velocity.z, 0, 1e-4);
    }
}

// Each step turns by a single frame's time although two frames have passed, so one second gives 30
// x 200 / 60 = 100 degrees, half of the nominal speed.
TEST(rotObj, SpinsAtItsSpeedEverySecondFrame) {
    engine::World mundo;
    engine::World::Scope escopo(mundo);
    GameObject& prop = mundo.scenes().create("Prop");
    auto& r = prop.addComponent<game::rotObj>();
    r.personagemtransform = prop;
    mundo.runFrames(61);
    // 30 steps of one frame's 1/60 s at 200 degrees a second.
    const Vector3 frente = prop.transform().rotation().rotate({0, 0, 1});
    // Recovers the yaw from the turned forward vector. 100 degrees lies within the -180 to 180
    // that atan2 can return, so nothing wraps.
    const float graus = std::atan2(frente.x, frente.z) * 180 / 3.14159265f;
    EXPECT_NEAR(graus, 100, 0.5f);
}

struct Gps {
    // The world is declared before the scope and therefore exists when the scope is opened on it.
    Gps() : escopo(mundo) {
        GameObject& o = mundo.scenes().create("MapaGPS");
        gps = &o.addComponent<game::MapaGPS>();
        gps->navigator = o.addComponent<platform::RoadNavigator>();
        gps->map = o.addComponent<platform::Minimap>();
        gps->targetIcon = mundo.scenes().create("Alvo", &o).addComponent<engine::Image>();
        for (int i = 0; i < 3; ++i) {
            GameObject& destino = mundo.scenes().create("Destino" + std::to_string(i));
            // Destinations lie 10 apart along x at z = 5, so number 2 is at (20, 0, 5), and the
            // navigator's target tells which one was chosen.
            destino.transform().setPosition({10.0f * i, 0, 5});
            // The highlight is the destination's first child and starts hidden; destacado reads it
            // by that position.
            mundo.scenes().create("Destaque", &destino).setActive(false);
            gps->targets.push_back(destino);
        }
        mundo.runFrames(1);
    }
    bool destacado(int i) { return gps->targets[i]->transform().child(0).gameObject().activeSelf(); }

    engine::World mundo;
    engine::World::Scope escopo;
    game::MapaGPS* gps = nullptr;
};

// At most one highlight may be lit: choosing 2 turns off 1. Valid numbers are 0 to 2, and 3 or -1
// must leave both the highlight and the stored number as they were.
TEST(MapaGPS, ANewDestinationClearsTheOldHighlightFirst) {
    Gps g;
    EXPECT_EQ(g.gps->targetIcon->color, engine::Color::clear());
    EXPECT_EQ(game::MapaGPS::instance(), g.gps);

    g.gps->SetDestino(1);
    EXPECT_EQ(g.gps->targetIcon->color, engine::Color::white());
    EXPECT_EQ(g.gps->navigator->target(), (Vector3{10, 0, 5}));
    EXPECT_TRUE(g.destacado(1));
    EXPECT_EQ(g.gps->_destino, 1);

    g.gps->SetDestino(2);
    EXPECT_FALSE(g.destacado(1));
    EXPECT_TRUE(g.destacado(2));
    EXPECT_EQ(g.gps->navigator->target(), (Vector3{20, 0, 5}));

    // A destination that does not exist changes nothing.
    g.gps->SetDestino(3);
    g.gps->SetDestino(-1);
    EXPECT_TRUE(g.destacado(2));
    EXPECT_EQ(g.gps->_destino, 2);

    // Clearing undoes all three signs of a route: the highlight, the navigation and the visible
    // icon.
    g.gps->LimparGPS();
    EXPECT_FALSE(g.destacado(2));
    EXPECT_FALSE(g.gps->navigator->navigating());
    EXPECT_EQ(g.gps->targetIcon->color, engine::Color::clear());
}

TEST(MapaGPS, TheFullMapOpensAndClosesBackToTheMinimap) {
    Gps g;
    g.gps->AbrirMapa();
    EXPECT_TRUE(g.gps->map->fullScreen());
    g.gps->FecharMapa();
    EXPECT_FALSE(g.gps->map->fullScreen());
}

// Car and character stand at different places, so the cursor's position alone shows which of them
// it follows.
TEST(UpdatePosCursor, FollowsTheCarWhileDrivingAndTheCharacterOtherwise) {
    SalaConteudo sala(1);
    game::PersonagemController& personagem = sala.criarPersonagem(sala.telefone(0), kLeticia);
    Carro& carro = sala.criarCarro(sala.telefone(0), 0);
    engine::World& mundo = sala.telefone(0).mundo();
    game::UpdatePosCursor* cursor;
    {
        engine::World::Scope escopo(mundo);
        GameObject& o = mundo.scenes().create("Cursor");
        cursor = &o.addComponent<game::UpdatePosCursor>();
        cursor->cursorTransform = mundo.scenes().create("Seta", &o);
    }
    sala.frames(2);
    carro.transform().setPosition({40, 0, 0});
    carro.transform().setRotation(engine::Quaternion::euler(0, 45, 0));
    personagem.transform().setPosition({-3, 0, 7});
    sala.frames(1);
    EXPECT_EQ(cursor->cursorTransform->transform().position(), (Vector3{-3, 0, 7}));
    // Setting the flag is enough to switch the cursor over on the next frame; the character stays
    // where it was.
    carro.carro.playerDentroCarro = true;
    sala.frames(1);
    EXPECT_EQ(cursor->cursorTransform->transform().position(), (Vector3{40, 0, 0}));
    // The rotation is taken over as well, and the car's 45-degree turn keeps this from passing
    // with an untouched cursor.
    EXPECT_EQ(cursor->cursorTransform->transform().rotation(), carro.transform().rotation());
}

}  // namespace
