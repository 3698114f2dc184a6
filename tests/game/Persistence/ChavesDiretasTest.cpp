// The keys that components other than the save store write themselves, each
// through the operation that writes it on a device, under its exact text.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <variant>

#include "engine/UI.h"
#include "game/Game/GameController.h"
#include "game/Menu/MenuController.h"
#include "game/Menu/SetLanguages.h"
#include "game/Online/Connexion.h"
#include "scenes/CenaMapaNovo.h"
#include "support/TelefoneConteudo.h"

namespace {

using garagem_test::TelefoneConteudo;

// The lobby's login screen, opened from the menu.
game::Connexion& Login(TelefoneConteudo& t) {
    // The lobby is looked up only after a frame has run, so that the tap has taken effect. Callers
    // get a reference, so a missing lobby throws and fails the test instead of being dereferenced.
    t.tocar("BntJogar");
    t.frames();
    game::Connexion* c = game::Connexion::instance(t.mundo());
    if (!c) throw std::runtime_error("no lobby after BntJogar");
    return *c;
}

TEST(ChavesDiretas, EachIsWrittenUnderItsTextInItsForm) {
    enum class Cena { Menu, Mapa };
    struct Caso {
        const char* chave;
        Cena cena;
        std::function<void(TelefoneConteudo&)> operacao;
        // The alternative held here also picks the getter: an int is read with getInt, a string
        // with getText.
        std::variant<int, std::string> esperado;
    };
    // The stored value need not be the argument: EntrarLobby(3) stores "Server3", and
    // AbastecerPorAds, which takes none, stores "gasolina".
    const Caso casos[] = {
        {"MostrarQtdPlayers", Cena::Menu,
         [](TelefoneConteudo&) { game::MenuController::Instance()->MostrarQtdPlayer(); }, 1},
        {"idioma", Cena::Menu,
         [](TelefoneConteudo& t) { t.mundo().scenes().findObjectOfType<game::SetLanguages>()->SetLanguage(12); },
         12},
        {"CorDoNome", Cena::Menu, [](TelefoneConteudo& t) { Login(t).CorNome("azul"); }, std::string("azul")},
        {"nomePlayer", Cena::Menu,
         [](TelefoneConteudo& t) {
             game::Connexion& c = Login(t);
             c.PlayerNameInput->text = "Rafaela";
             c.OnLoginButtonClicked();
         },
         std::string("Rafaela")},
        {"Servidor", Cena::Menu, [](TelefoneConteudo& t) { Login(t).EntrarLobby(3); }, std::string("Server3")},
        {"numPlayerMusica", Cena::Mapa, [](TelefoneConteudo&) { game::GameController::instance()->SetSomCarro(2); },
         2},
        {"tipoAds", Cena::Mapa, [](TelefoneConteudo&) { game::GameController::instance()->AbastecerPorAds(); },
         std::string("gasolina")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.chave);
        // A new phone for each row keeps one operation's keys out of the next row's store.
        TelefoneConteudo telefone;
        if (caso.cena == Cena::Menu) {
            telefone.abrirMenu();
        } else {
            telefone.mundo().scenes().loadScene(scenes::kCenaMapaNovo);
            telefone.terminarCarregamento();
        }
        // Opening the scene may already have written this key. Removing it first proves that the
        // value found afterwards comes from the operation.
        telefone.store().remove(caso.chave);
        {
            // Several operations reach their controller through a static instance that takes no
            // world, so the phone's world is made current around the call.
            engine::World::Scope scope(telefone.mundo());
            caso.operacao(telefone);
        }
        if (const int* inteiro = std::get_if<int>(&caso.esperado))
            EXPECT_EQ(telefone.store().getInt(caso.chave), *inteiro);
        else
            EXPECT_EQ(telefone.store().getText(caso.chave), std::get<std::string>(caso.esperado));
    }
}

}  // namespace
