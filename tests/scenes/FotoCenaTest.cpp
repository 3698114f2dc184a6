// Photo mode from the screen, for the on-foot and the driving interface: the print
// button hides the interface and itself, and the logo that is all that shows then
// brings it back.

#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "game/Menu/CameraPrint.h"
#include "support/NaTela.h"
#include "support/SalaOnline.h"

namespace {

using garagem_test::SalaOnline;
using garagem_test::TelefoneConteudo;

engine::GameObject* Botao(SalaOnline& sala, TelefoneConteudo& t, const std::string& interface, const char* nome) {
    engine::GameObject* i = sala.objetoDoMapa(t, interface);
    engine::Transform* b = i ? i->transform().find(nome) : nullptr;
    return b ? &b->gameObject() : nullptr;
}

// False when it is no button.
bool Tocar(engine::World& mundo, engine::GameObject& o) {
    engine::World::Scope scope(mundo);
    auto* b = o.getComponent<engine::Button>();
    if (b) b->click();
    return b != nullptr;
}

TEST(FotoCena, ThePrintButtonHidesTheInterfaceAndTheLogoBringsItBack) {
    for (const char* interface : {"InterfacePlayer", "InterfaceCarro"}) {
        SCOPED_TRACE(interface);
        SalaOnline sala(1);
        TelefoneConteudo& t = sala.entrar({"Foto", 0, 1, "azul"});
        engine::GameObject* print = Botao(sala, t, interface, "BntPrint");
        engine::GameObject* logo = Botao(sala, t, interface, "BntLogo");
        ASSERT_TRUE(print && logo);
        ASSERT_TRUE(print->activeInHierarchy());
        ASSERT_TRUE(Tocar(t.mundo(), *print));
        sala.frames(2);
        EXPECT_FALSE(print->activeInHierarchy());
        ASSERT_TRUE(logo->activeInHierarchy());
        ASSERT_TRUE(Tocar(t.mundo(), *logo)) << "the logo is no button";
        sala.frames(2);
        EXPECT_TRUE(print->activeInHierarchy()) << "photo mode has no way out";
        EXPECT_FALSE(logo->activeInHierarchy());
    }
}

}  // namespace
