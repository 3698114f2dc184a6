// The menu's links: each button opens its configured address, and nothing else
// is ever opened.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "game/Menu/AbrirLinksGeral.h"
#include "platform/Application.h"
#include "support/TelefoneConteudo.h"

namespace {

using game::AbrirLinksGeral;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test works on a fresh phone whose menu is already open. It either taps buttons or calls
// AbrirLinksGeral directly, then reads the addresses recorded by the Application service. The
// negative tests expect that record to be empty, so one stray opening fails them.
class Links : public ::testing::Test {
protected:
    Links() {
        scenes::OpcoesMenu opcoes = garagem_test::OpcoesTeste();
        // The installed list is set before the phone is built from opcoes. The matching package
        // comes second, so a lookup that stops at the first entry would fail.
        opcoes.aplicativo.installedPackages = {"com.exemplo.teclado", config().canalVideos.pacote};
        telefone = std::make_unique<garagem_test::TelefoneConteudo>("telefone", opcoes);
        telefone->abrirMenu();
        links = telefone->objetoDoMenu("AbrirLinksGeral").getComponent<AbrirLinksGeral>();
    }
    static const scenes::ConfiguracaoMenu& config() { return garagem_test::ConteudoReal()->menu; }
    const std::vector<std::string>& abertos() {
        return telefone->mundo().service<platform::Application>()->openedURLs();
    }
    // Direct calls on the component run inside a World scope, which lasts until f returns.
    void comMundo(const std::function<void()>& f) {
        engine::World::Scope scope(telefone->mundo());
        f();
    }

    std::unique_ptr<garagem_test::TelefoneConteudo> telefone;
    AbrirLinksGeral* links = nullptr;
};

TEST_F(Links, EachButtonOpensItsConfiguredAddress) {
    for (const char* botao : {"BntLoja", "BntGrupoFas", "BntCanalVideos", "BntPerfilFotos", "BntServidorChat",
                              "BntVideo0"})
        telefone->tocar(botao);
    const auto& c = config();
    // ElementsAre checks order and count, so a button that opens nothing, or opens twice, fails
    // here.
    EXPECT_THAT(abertos(), ElementsAre(c.linkLoja, c.grupoFas.url, c.canalVideos.url, c.perfilFotos.url,
                                       c.servidorChat.url, c.videos.at(0)));
}

TEST_F(Links, AVideoLinkOpensOnlyWhenItIsConfigured) {
    comMundo([&] {
        // The last entry is an ordinary https address with a query, so having the right scheme is
        // not enough to be opened.
        for (const char* link : {"https://outro.example/video", "javascript:alert(1)", "intent://x#Intent;end",
                                 "", "https://videos.zuno.example/zunojogos/tutorial-garagem?x=1"})
            links->AbrirTYLink(link);
    });
    EXPECT_THAT(abertos(), IsEmpty());
}

TEST_F(Links, AnAddressSetInTheSceneThatIsNotPlainHttpsIsNotOpened) {
    comMundo([&] {
        // The scene's own fields are overwritten before their handlers run: a plain http scheme,
        // then a space inside an https address, then a file scheme.
        links->linkLoja = "http://loja.example/app";
        links->IdentificarApp();
        links->grupoFas.url = "https://grupo.example/a b";
        links->AbrirGrupoFas();
        links->perfilFotos.url = "file:///sdcard/x";
        links->AbrirPerfilFotos();
    });
    EXPECT_THAT(abertos(), IsEmpty());
}

TEST_F(Links, TheInstalledPackageListIsWalkedForTheAppsName) {
    comMundo([&] {
        EXPECT_TRUE(links->checkPackageAppIsPresent(config().canalVideos.pacote));
        EXPECT_FALSE(links->checkPackageAppIsPresent(config().grupoFas.pacote));
        // An empty name must not match, as it would in a substring search.
        EXPECT_FALSE(links->checkPackageAppIsPresent(""));
    });
}

}  // namespace
