// What each of a car's three modes switches on and off: the menu's preview car,
// the own car in a room, and another player's copy of it.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "game/Car/Carro.h"
#include "game/Tags.h"
#include "support/Sala.h"
#include "support/Telefone.h"
#include "vehicle/WheelCamera.h"

namespace {

using game::Carro;
using garagem_test::Sala;
using garagem_test::Telefone;

// The wheel camera's object, found under the car whatever its state.
const engine::GameObject* CameraRoda(const engine::GameObject& o) {
    // The object itself is tested before its children, so the search is depth first and returns
    // the first match; null means no wheel camera in this branch.
    if (o.getComponent<vehicle::WheelCamera>()) return &o;
    for (const engine::Transform* filho : o.transform().children())
        if (const engine::GameObject* achado = CameraRoda(filho->gameObject())) return achado;
    return nullptr;
}

TEST(CarroModos, EachModeSwitchesItsPartsComponentsCamerasAndSyncs) {
    // The preview car lives on a phone of its own, outside the room, while the other two cars are
    // the same car seen from two phones.
    Telefone menu;
    Carro& preview = menu.criarCarroMenu(3);
    menu.segundos(0.5);
    Sala sala(2);
    Carro& proprio = sala.criarCarro(sala.telefone(0), 3);
    // The copy exists on the second phone only once the room has run, so this wait must come
    // before the lookup below.
    sala.segundos(0.5);
    Carro& copia = *sala.copia(sala.telefone(1), proprio);

    // Each car travels with the world it lives in, because its state has to be read with that
    // world current.
    struct Modo {
        const char* nome;
        Carro* carro;
        engine::World* mundo;
    };
    // The order is fixed: index 0, 1 and 2 here pick the same index in a row's esperado.
    const Modo modos[] = {{"menu", &preview, &menu.mundo()},
                          {"own car", &proprio, &sala.telefone(0).mundo()},
                          {"copy", &copia, &sala.telefone(1).mundo()}};

    struct Linha {
        const char* oque;
        // Returns text so that on/off states and tag names can share one table.
        std::function<std::string(Carro&)> estado;
        // Menu, own car, copy; none where the mode leaves it as it comes.
        std::optional<std::string> esperado[3];
    };
    auto sim = [](bool b) { return std::string(b ? "on" : "off"); };
    // An empty entry is skipped, not expected to be off: the name tag is checked only in the menu.
    // The sound effects row negates mute, so "on" means audible. In the singleton row both the
    // preview and the own car are "on", although they are different cars alive at once; that holds
    // because each is asked in its own world.
    const Linha linhas[] = {
        {"wheel camera", [&](Carro& c) { return sim(CameraRoda(c.gameObject())->activeSelf()); },
         {"on", "on", "off"}},
        {"network drive sync", [&](Carro& c) { return sim(c.netSyncVeiculo->enabled()); }, {"off", "on", "on"}},
        {"driver's outside seat point",
         [&](Carro& c) { return sim(c.player.posPlayerMotoristaFora->activeSelf()); }, {"off", "on", "off"}},
        {"driver's inside seat point",
         [&](Carro& c) { return sim(c.player.posPlayerMotoristaDentro->activeSelf()); }, {"off", "on", "off"}},
        {"name tag", [&](Carro& c) { return sim(c.CanvasNomePlayer->activeSelf()); }, {"off", {}, {}}},
        {"engine note", [&](Carro& c) { return sim(c.ronco.roncos->activeSelf()); }, {"off", "on", "on"}},
        {"sound effects", [&](Carro& c) { return sim(!c.eventosCarroAnimacao->audioSource->mute); },
         {"off", "on", "on"}},
        {"driver's control after the hand-over",
         [&](Carro& c) { return sim(c.carro.controladorVeiculo->canControl); }, {"off", "off", "off"}},
        {"car singleton", [&](Carro& c) { return sim(Carro::Instance() == &c); }, {"on", "on", "off"}},
        {"owned", [&](Carro& c) { return sim(c.isMine); }, {{}, "on", "off"}},
        {"side tag", [&](Carro& c) { return c.carro.lado01->tag(); },
         {{}, game::tags::kMeuCarro, game::tags::kCarroDosOutros}},
        {"body collider tag", [&](Carro& c) { return c.carro.colisorCarro[0]->gameObject().tag(); },
         {{}, game::tags::kColisorCarro, game::tags::kColisorCarroOther}},
    };
    for (const Linha& linha : linhas) {
        for (int m = 0; m < 3; ++m) {
            if (!linha.esperado[m]) continue;
            // Without this scope, Carro::Instance() would be answered for whichever world happened
            // to be current, and the singleton row would compare the wrong car.
            engine::World::Scope scope(*modos[m].mundo);
            EXPECT_EQ(linha.estado(*modos[m].carro), *linha.esperado[m]) << linha.oque << " of the " << modos[m].nome;
        }
    }
}

}  // namespace
