// The local car at a spawn point: the saved choice, range-checked, upright.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "game/Car/Carro.h"
#include "game/Menu/SpawnController.h"
#include "scenes/CenaMenu.h"
#include "support/TelefoneConteudo.h"

namespace {

// An empty salvo means that no car was ever saved, which differs from a saved 0 although both end
// at car 0.
struct Caso {
    std::optional<int> salvo;
    int criado;
};

class Spawn : public ::testing::TestWithParam<Caso> {};

TEST_P(Spawn, PutsTheSavedCarAtThePointTurnedOnlyAboutTheVertical) {
    garagem_test::TelefoneConteudo telefone;
    if (GetParam().salvo) telefone.store().setInt("carro", *GetParam().salvo);
    engine::World::Scope scope(telefone.mundo());
    engine::GameObject& ponto = telefone.mundo().scenes().create("SpawnPoint");
    ponto.transform().setPosition({10, 2, -4});
    // Tilted about all three axes, so that copying the rotation whole would be noticed.
    ponto.transform().setRotation(engine::Quaternion::euler(20, 90, 10));
    const engine::Quaternion inclinado = ponto.transform().rotation();
    auto& spawn = *telefone.mundo().scenes().build("SpawnController", [&](engine::GameObject& o) {
        auto& s = o.addComponent<game::SpawnController>();
        s.SpawnPoint = ponto;
        s.nomeCarros = scenes::NomeCarros(telefone.catalogo());
        s.nomeCaminhao = scenes::NomeCaminhao(telefone.catalogo());
    }).getComponent<game::SpawnController>();
    // The frames let the controller start and the car it creates come to life before anything is
    // counted.
    telefone.frames(2);

    std::vector<game::Carro*> carros = telefone.mundo().scenes().findObjectsOfType<game::Carro>();
    // Must hold before carros[0] is read, and it also rules out a second car.
    ASSERT_EQ(carros.size(), 1u);
    EXPECT_EQ(carros[0]->carro.idCarro, GetParam().criado);
    EXPECT_EQ(spawn.index_, GetParam().criado);
    const engine::Transform& t = carros[0]->transform();
    EXPECT_EQ(t.position(), (engine::Vector3{10, 2, -4}));
    // Only y and w are taken from the point's rotation. With x and z at zero, nothing but a turn
    // about the vertical is left.
    EXPECT_EQ(t.rotation(), (engine::Quaternion{0, inclinado.y, 0, inclinado.w}));
}

// 12 and 200 are kept as saved, while 3 and -7 are no valid choices and fall back to car 0.
INSTANTIATE_TEST_SUITE_P(Menu, Spawn,
                         ::testing::Values(Caso{std::nullopt, 0}, Caso{12, 12}, Caso{200, 200}, Caso{3, 0},
                                           Caso{-7, 0}));

}  // namespace
