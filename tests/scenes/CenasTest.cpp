// Scenes loaded by name: what goes, what stays, the progress on the way; and the
// menu scene's controls reaching the menu as the content lays them out.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Menu/MenuController.h"
#include "support/TelefoneConteudo.h"

namespace {

using engine::GameObject;
using engine::World;

// Loads a scene by name over a populated world, stepping it frame by frame. The weak-style
// references taken beforehand tell afterwards which objects lived through the load.
TEST(CarregarCena, ReplacesTheLoadedObjectsKeepingOnlyThoseMarkedToStay) {
    World mundo;
    World::Scope scope(mundo);
    int construidas = 0;
    mundo.scenes().registerScene("B", [&](World& w) {
        ++construidas;
        w.scenes().create("DaCenaB");
    });
    GameObject& fica = mundo.scenes().create("Fica");
    // The child itself is not marked to stay. It must survive because its parent does, which the
    // child count and the object count check after the load.
    mundo.scenes().create("Filho", &fica);
    GameObject& vai = mundo.scenes().create("Vai");
    mundo.scenes().keepAcrossLoads(fica);
    // Taken before the load, because the plain reference `vai` must not be used once its object is
    // gone. A Ref can still be asked and tests false then.
    engine::Ref<GameObject> refFica(fica), refVai(vai);
    mundo.scenes().setSceneLoadFrames(4);

    // An unknown name is refused at once with false and a log line. The load of B that follows
    // still starts and finishes normally.
    EXPECT_FALSE(mundo.scenes().loadScene("Nenhuma"));
    EXPECT_TRUE(mundo.log().contains("no scene named \"Nenhuma\""));
    ASSERT_TRUE(mundo.scenes().loadScene("B"));
    std::vector<float> progresso;
    while (mundo.scenes().sceneLoading()) {
        mundo.tick();
        // Read after the tick, so the value of the tick that ends the load is recorded too. That
        // is why the list closes with 1.0.
        progresso.push_back(mundo.scenes().sceneLoadProgress());
    }
    // The four load frames share the first 0.9 of the progress: 0.9 / 4 = 0.225 a frame. The value
    // then holds at 0.9 for a fifth tick and reaches 1.0 on the sixth.
    EXPECT_THAT(progresso, ::testing::ElementsAre(::testing::FloatEq(0.225f), ::testing::FloatEq(0.45f),
                                                  ::testing::FloatEq(0.675f), ::testing::FloatEq(0.9f),
                                                  ::testing::FloatEq(0.9f), 1.0f));
    EXPECT_EQ(construidas, 1);
    EXPECT_EQ(mundo.scenes().activeScene(), "B");
    EXPECT_TRUE(refFica);
    EXPECT_EQ(refFica->transform().childCount(), 1u);
    EXPECT_FALSE(refVai);
    // Three objects: Fica, its child Filho, and DaCenaB made by the builder of scene B.
    ASSERT_EQ(mundo.scenes().objectCount(), 3u);
    EXPECT_EQ(mundo.scenes().findObjectsOfType<engine::Component>().size(), 0u);
}

TEST(CenaMenu, ItsButtonsBrowseTheCatalogueAndPutTheChosenCarOnTheStand) {
    garagem_test::TelefoneConteudo telefone;
    telefone.abrirMenu();
    // The order of taps matters: the category button opens its page, the car button on that page
    // brings up the spawn button, and only then can the car be placed.
    telefone.tocar("BntPickup");
    EXPECT_TRUE(telefone.objetoDoMenu("PaginaPickup").activeInHierarchy());
    telefone.tocar("Bnt_picapinha");
    EXPECT_TRUE(telefone.objetoDoMenu("BntSpawnCarro").activeInHierarchy());
    telefone.tocar("BntSpawnCarro");
    // Instance() takes no world as argument, so the phone's world is put in scope before the menu
    // is looked up.
    engine::World::Scope scope(telefone.mundo());
    game::MenuController& menu = *game::MenuController::Instance();
    ASSERT_EQ(menu.pickup->transform().childCount(), 1u);
    EXPECT_EQ(menu.carroScript->carro.idCarro, 17);
    // The default of -1 tells a missing key from a stored value, so this fails if the choice
    // reached the menu but was never saved.
    EXPECT_EQ(telefone.store().getInt("carro", -1), 17);

    telefone.tocar("Skin2");
    EXPECT_EQ(menu.carroScript->carroSkin.numSkin, 2);
    telefone.tocar("BntGaragemPremium");
    EXPECT_TRUE(menu.premium->activeSelf());
    telefone.tocar("BntZe");
    // 101 is the identifier that the character content gives to Ze, the same one that leads to the
    // template NPC/Ze.
    EXPECT_EQ(telefone.store().getInt("Player", -1), 101);
    telefone.tocar("BntLanguage");
    telefone.tocar("Bandeira_ms");
    EXPECT_EQ(telefone.store().getInt("idioma", -1), 12);
    EXPECT_FALSE(telefone.objetoDoMenu("PainelEscolherIdioma").activeSelf());
}

TEST(CenaMenu, EveryReferenceOfTheMenuControllerIsSet) {
    garagem_test::TelefoneConteudo telefone;
    telefone.abrirMenu();
    engine::World::Scope scope(telefone.mundo());
    const game::MenuController& m = *game::MenuController::Instance();
    // The list holds pointers to the menu's own fields, so the references themselves are tested
    // and not copies. A new reference on the menu must be added here by hand to be covered.
    for (const game::ObjetoMenu* o :
         {&m.qtdPlayersOn, &m.bntEditarCarro, &m.bntSpawnCarro, &m.suv, &m.premium, &m.sedan, &m.pickup, &m.hatch,
          &m.van, &m.carroInicial, &m.spawnCarroMenu.paginaInicial, &m.spawnCarroMenu.SUV, &m.spawnCarroMenu.Van,
          &m.bntsSkins.skin0, &m.bntsSkins.skin5, &m.personagem.painelPersonagens, &m.personagem.leoMenu,
          &m.personagem.zeMenu})
        EXPECT_TRUE(*o);
    EXPECT_TRUE(m.appVersion);
    EXPECT_TRUE(m.texturaBntSkin.bntSkin5);
    EXPECT_TRUE(m.texturaBntSkin.kombiAmbulancia_11);
    EXPECT_TRUE(m.personagem.bntEdilsom);
    EXPECT_EQ(m.nomeCaminhao, std::vector<std::string>{"guincho"});
    EXPECT_EQ(m.nomeCarros.at(12), "foguetinho");
    // The list of car names has gaps: entry 3 exists but is empty. at() throws when the list is
    // too short, so a truncated list fails the test instead of being read past its end.
    EXPECT_EQ(m.nomeCarros.at(3), "");
}

}  // namespace
