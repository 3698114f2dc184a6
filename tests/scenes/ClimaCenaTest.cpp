// The weather's buttons on the game screen of a room made by night: the day/night
// button is dead once the room's mood is applied, and the button beside the rain
// brings back a clear, dry day on this phone.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "game/World/ClimaController.h"
#include "scenes/CenaMapaNovo.h"
#include "support/NaTela.h"
#include "support/SalaOnline.h"

namespace {

using game::ClimaController;
using garagem_test::SalaOnline;
using garagem_test::TelefoneConteudo;
using garagem_test::TocarNaTela;

TEST(ClimaCena, TheButtonBesideTheRainBringsBackAClearDryDayInARoomMadeByNight) {
    SalaOnline sala;
    TelefoneConteudo& t = sala.ateOLobby({"jogador1"});
    {
        engine::World::Scope scope(t.mundo());
        t.objetoDoMenu("NomeSala").getComponent<engine::InputField>()->text = sala.nomeSala();
        t.tocar("BntNoite");
        t.tocar("BntCriarSala");
    }
    for (int f = 0; f < 600 && !(t.mundo().scenes().activeScene() == scenes::kCenaMapaNovo && sala.carroProprio(t));
         ++f)
        sala.frames();
    sala.frames(3);
    auto* clima = t.mundo().scenes().findObjectOfType<ClimaController>();
    ASSERT_NE(clima, nullptr) << "never got into the map";
    ASSERT_EQ(clima->levelLightmapData->loaded(), ClimaController::kCenarioNoite);
    EXPECT_FALSE(TocarNaTela(t.mundo(), "BntDiaNoite")) << "the room's mood can be changed";

    ASSERT_TRUE(TocarNaTela(t.mundo(), "BntInicializarGame"));
    EXPECT_EQ(clima->levelLightmapData->loaded(), ClimaController::kCenarioDia);
    EXPECT_TRUE(clima->diaNoite);
    EXPECT_EQ(clima->matCeu->getFloat(ClimaController::kClima), 0);
    EXPECT_EQ(clima->matCeu->getFloat(ClimaController::kNublado), 0);
    EXPECT_EQ(clima->matMolhado->getFloat(ClimaController::kChuva), 0);
    EXPECT_EQ(clima->matHalloewn->getFloat(ClimaController::kHalloweenNoite), 0);
    EXPECT_EQ(t.mundo().scenes().activeScene(), scenes::kCenaMapaNovo);
}

}  // namespace
