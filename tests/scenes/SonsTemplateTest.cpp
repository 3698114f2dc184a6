// The content's sound-system boxes and engine notes as templates, and every
// asset reference of the content as the asset loader resolves it.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/AudioSource.h"
#include "engine/EngineSound.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Car/ComponenteSom.h"
#include "platform/AssetLoader.h"
#include "platform/MemoryKeyValueStore.h"
#include "scenes/Catalogo.h"
#include "scenes/Dispositivo.h"

namespace scenes {
namespace {

// Loads the content's catalogue and prepares a fresh world from it for each test, then checks what
// the world builds or loads against the catalogue's own data. SetUp runs before the test body, so
// templates can be found by path prefix plus name and assets() has a loader to return. The scope
// refers to mundo, so it is declared after it and goes away before it. A reference made to fail or
// an object instantiated in one test does not reach the next.
struct TelefoneReal : ::testing::Test {
    Catalogo catalogo = CarregarCatalogo(GARAGEM_CONTENT_DIR);
    engine::World mundo{"real"};
    engine::World::Scope scope{mundo};

    void SetUp() override {
        PrepararDispositivo(mundo, catalogo, std::make_unique<platform::MemoryKeyValueStore>());
    }
    platform::AssetLoader& assets() { return *mundo.service<platform::AssetLoader>(); }
};

// The first loop starts from the names the cars use, the second from the catalogue's boxes, so a
// car naming a box without a template fails even if caixasSom does not list that box.
TEST_F(TelefoneReal, EveryMountingPointsBoxIsATemplateWithThePartsItPaints) {
    for (const ModeloCarro& carro : catalogo.carros)
        for (const std::string& nome : carro.posSons)
            EXPECT_TRUE(mundo.scenes().hasTemplate(game::Carro::kCaminhoCaixaSom + nome)) << carro.nome << " " << nome;
    for (const ModeloCaixaSom& caixa : catalogo.caixasSom) {
        SCOPED_TRACE(caixa.nome);
        engine::GameObject* objeto = mundo.scenes().instantiate(game::Carro::kCaminhoCaixaSom + caixa.nome);
        ASSERT_NE(objeto, nullptr);
        const auto* som = objeto->getComponent<game::ComponenteSom>();
        ASSERT_NE(som, nullptr);
        // Both lists must keep the same order, since the flags are compared by position.
        EXPECT_EQ((std::vector<bool>{som->semSom, som->corCaixa, som->corCorneta, som->corTwister,
                                     som->TexturaFundoAltoFalante}),
                  (std::vector<bool>{caixa.semSom, caixa.corCaixa, caixa.corCorneta, caixa.corTwister,
                                     caixa.TexturaFundoAltoFalante}));
        // Comparing null with the flag checks both directions: a silent box must lack the part,
        // and any other box must have it. With semSom false, a null mesh gives true against false
        // and fails.
        EXPECT_EQ(som->skinnedMesh == nullptr, caixa.semSom);
        EXPECT_EQ(som->meshRenderer == nullptr, caixa.semSom);
        EXPECT_EQ(som->pointLight == nullptr, caixa.semSom);
        if (som->pointLight) {
            EXPECT_FALSE(som->pointLight->enabled()) << "the LEDs start off";
        }
        // The collider is optional, so only its state is checked, not its presence.
        if (som->colisorSom) {
            EXPECT_FALSE(som->colisorSom->activeSelf()) << "the collider comes on later";
        }
    }
}

TEST_F(TelefoneReal, EveryEngineNoteIsATemplateWhoseFirstChildIsItsTurbo) {
    for (const std::string& nome : catalogo.roncos) {
        SCOPED_TRACE(nome);
        engine::GameObject* nota = mundo.scenes().instantiate(game::Carro::kCaminhoRoncos + nome);
        ASSERT_NE(nota, nullptr);
        ASSERT_NE(nota->getComponent<engine::EngineSound>(), nullptr);
        // This has to stop the test, because child(0) below needs a child to exist.
        ASSERT_GE(nota->transform().childCount(), 1u);
        const engine::GameObject& turbo = nota->transform().child(0).gameObject();
        EXPECT_FALSE(turbo.activeSelf());
        EXPECT_NE(turbo.getComponent<engine::AudioSource>(), nullptr);
        // Comparing the whole map also catches a missing or additional kind. Two sources of the
        // same kind would share one entry, holding the state of the later one.
        std::map<engine::RevolutionSource::Kind, bool> fontes;
        for (auto* f : nota->getComponents<engine::RevolutionSource>()) fontes[f->kind()] = f->enabled();
        EXPECT_EQ(fontes, (std::map<engine::RevolutionSource::Kind, bool>{
                              {engine::RevolutionSource::Kind::Vehicle, true},
                              {engine::RevolutionSource::Kind::Slider, false}}));
    }
}

TEST_F(TelefoneReal, EveryAssetTheContentNamesLoadsAndAFailingOneIsReportedAsFailed) {
    // Keyed by reference, so an asset shared by several cars is requested once and the number of
    // results can be compared with the map's size.
    std::map<std::string, platform::AssetKind> referencias;
    for (const std::string& roda : catalogo.rodas) referencias[roda] = platform::AssetKind::Mesh;
    for (const auto* lista : {&catalogo.texturasCaixaSom, &catalogo.texturasAltoFalante})
        for (const std::string& r : *lista) referencias[r] = platform::AssetKind::Texture;
    for (const ModeloCarro& carro : catalogo.carros)
        for (const auto* lista : {&carro.skinsTextura, &carro.texturaCarroReference, &carro.texturaForroReference,
                                  &carro.texturaDecalqueReference})
            for (const std::string& r : *lista)
                if (!r.empty()) referencias[r] = platform::AssetKind::Texture;
    // Needs at least one wheel in the catalogue. The failure is set up before the first load is
    // requested.
    const std::string quebrada = catalogo.rodas.front();
    assets().failReference(quebrada);

    std::map<std::string, platform::LoadStatus> resultados;
    for (const auto& [referencia, tipo] : referencias) {
        // The callback may run after this loop step has ended, so it keeps its own copy of the
        // reference. It releases each valid handle, which the count of live handles at the end
        // depends on.
        auto guardar = [&resultados, referencia](platform::AssetHandle h) {
            resultados[referencia] = h.status();
            if (h.isValid()) h.release();
        };
        if (tipo == platform::AssetKind::Mesh)
            assets().loadMesh(referencia, guardar);
        else
            assets().loadTexture(referencia, guardar);
    }
    mundo.runFrames(2);
    // A callback that never ran leaves its reference out of the results, so the sizes would
    // differ.
    ASSERT_EQ(resultados.size(), referencias.size());
    for (const auto& [referencia, status] : resultados)
        EXPECT_EQ(status, referencia == quebrada ? platform::LoadStatus::Failed : platform::LoadStatus::Succeeded)
            << referencia;
    EXPECT_EQ(assets().liveHandles(), 0);
}

}  // namespace
}  // namespace scenes
