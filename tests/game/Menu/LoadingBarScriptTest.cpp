// The loading screen: its progress figures, the release of the car's and the
// character's assets before the scene changes, and the cache-clearing sequence.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "game/Menu/CameraPrint.h"
#include "game/Menu/LoadingBarScript.h"
#include "game/Menu/MenuController.h"
#include "platform/Application.h"
#include "platform/AssetCaches.h"
#include "support/TelefoneConteudo.h"

namespace {

using game::LoadingBarScript;
using garagem_test::TelefoneConteudo;

// Opens the menu and lets it run before taking its LoadingBarScript. The tests then call that
// component and advance frames or seconds by hand, so the order of the steps can be checked
// between calls.
class Carregamento : public ::testing::Test {
protected:
    Carregamento() {
        telefone.abrirMenu();
        // These frames give the asset loads time to run; the release test requires handles that
        // are already valid.
        telefone.frames(30);
        loading = telefone.objetoDoMenu("LoadingBarScript").getComponent<LoadingBarScript>();
    }
    template <class F>
    void noMundo(F f) {
        engine::World::Scope scope(telefone.mundo());
        f();
    }

    TelefoneConteudo telefone;
    LoadingBarScript* loading = nullptr;
};

struct Figura {
    float carregado;
    float barra;
    const char* texto;
};

TEST_F(Carregamento, ShowsTheLoadersProgressOverItsReadyMark) {
    // The figure is the loaded fraction divided by 0.9 and held between 0 and 1. So 0.45 gives 0.5
    // and "50%", 0.3 gives a third and "33%", while 1 would give 1.11 and is held at "100%".
    for (const Figura& f : {Figura{0, 0, "0%"}, Figura{0.45f, 0.5f, "50%"}, Figura{0.3f, 1.0f / 3, "33%"},
                            Figura{0.9f, 1, "100%"}, Figura{1, 1, "100%"}, Figura{-0.2f, 0, "0%"}}) {
        SCOPED_TRACE(f.carregado);
        loading->MostrarProgresso(f.carregado);
        EXPECT_FLOAT_EQ(loading->loadingBar->fillAmount, f.barra);
        EXPECT_EQ(loading->loadingText->text, f.texto);
    }
}

TEST_F(Carregamento, ReleasesEveryLoadedAssetBeforeTheSceneChanges) {
    game::PersonagemController* personagem = nullptr;
    game::Carro* carro = nullptr;
    noMundo([&] {
        personagem = game::PersonagemController::instance();
        carro = game::Carro::Instance();
    });
    ASSERT_TRUE(personagem->OperationHandleMeshPlayer.isValid());
    ASSERT_TRUE(carro->OperationHandleObjectTextureCarro.isValid());
    ASSERT_GT(telefone.assets().liveHandles(), 0);

    noMundo([&] { loading->MudarCena(); });
    // No frame has run since MudarCena, so the releases must happen inside that call. The menu's
    // objects still exist here, which is why personagem can be read on the next line.
    EXPECT_EQ(telefone.assets().liveHandles(), 0);
    EXPECT_FALSE(personagem->OperationHandleTexturePlayer.isValid());
    EXPECT_TRUE(loading->panelLoading->activeSelf());

    std::vector<std::string> textos;
    // This raw pointer belongs to the menu scene, so it may be read only while the load is still
    // in progress.
    engine::Text* texto = loading->loadingText.get();
    for (int i = 0; i < 30 && telefone.mundo().scenes().sceneLoading(); ++i) {
        telefone.frames();
        // The load is checked again because the frame just run may have finished it and replaced
        // the scene that owns texto.
        if (telefone.mundo().scenes().sceneLoading()) textos.push_back(texto->text);
    }
    // A superset match allows other percentages to appear between these two.
    EXPECT_THAT(textos, ::testing::IsSupersetOf({"50%", "100%"}));
    EXPECT_EQ(telefone.mundo().scenes().activeScene(), "MapaNovo");
    telefone.frames();
    noMundo([] {
        // The change of scene must clear the menu's singleton as well as provide the driving
        // scene's one.
        EXPECT_EQ(game::MenuController::Instance(), nullptr);
        EXPECT_NE(game::CameraPrint::Instance(), nullptr);
    });
    // Counted again after the menu scene is gone: its teardown must neither leave a handle alive
    // nor cause a release error.
    EXPECT_EQ(telefone.assets().liveHandles(), 0);
    EXPECT_EQ(telefone.assets().releaseErrors(), 0);
}

TEST_F(Carregamento, ClearingTheCacheEmptiesTheStoreAndQuitsTwelveSecondsLater) {
    // One saved entry is needed, otherwise the store would be empty from the start and the later
    // check would prove nothing.
    telefone.store().setInt("corCarro0_0", 1);
    auto& caches = *telefone.mundo().service<platform::AssetCaches>();
    auto& app = *telefone.mundo().service<platform::Application>();
    noMundo([&] { loading->LimparCacheJogo(); });
    EXPECT_EQ(loading->texto1->text, "Aguarde um momento.");
    EXPECT_EQ(caches.downloadCacheClears(), 1);

    // The checks at 2.9 s and 3.1 s bracket the first three-second step. The later waits of 3 s
    // land at 6.1, 9.1 and 12.1 s, each just past its own step.
    telefone.segundos(2.9);
    EXPECT_TRUE(caches.dependencyCachesCleared().empty());
    telefone.segundos(0.2);
    EXPECT_EQ(loading->texto1->text, "Ainda estamos limpando o cache");
    EXPECT_THAT(caches.dependencyCachesCleared(), ::testing::ElementsAre(loading->menu));
    telefone.segundos(3);
    EXPECT_EQ(loading->texto1->text, "Quase finalizando");
    EXPECT_EQ(caches.resourceLocationClears(), 1);
    // Saved data survives the asset cache steps and is erased only in the step before the quit.
    EXPECT_FALSE(telefone.store().entries().empty());
    telefone.segundos(3);
    EXPECT_EQ(loading->texto1->text, "Ultimos ajustes.");
    EXPECT_TRUE(telefone.store().entries().empty());
    EXPECT_FALSE(app.quitRequested());
    telefone.segundos(3);
    EXPECT_EQ(loading->texto1->text, "LIMPOU O CACHE.");
    EXPECT_TRUE(app.quitRequested());
}

}  // namespace
