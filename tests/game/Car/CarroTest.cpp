/*
 * Starts cars in the menu, as the own car in a simulated room and as a copy on another phone, and
 * checks what they show, load and send. A menu car applies its phone's store and sends nothing.
 * The own car publishes its configuration as buffered calls that come back to it and reach the
 * copies, which is how a late joiner gets the owner's state. The car singleton and the store
 * belong to one phone's world, so tests enter that world's scope before using them, and run frames
 * before reading loaded or received results.
 */
#include "game/Car/Carro.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "game/Tags.h"
#include "support/Sala.h"
#include "support/TelefoneConteudo.h"
#include "support/Telefone.h"
#include "vehicle/VehicleSceneManager.h"

namespace {

using engine::Color;
using game::Carro;
using garagem_test::Sala;
using garagem_test::Telefone;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Material 0 of the body is the paint and material 1 the glass. The reference points into the
// car's own renderer, so it must not outlive the car.
const engine::Material& pintura(Carro& c, std::size_t material = 0) {
    return c.carro.skinnedMeshRendererCarro[0]->materials[material];
}

// Customises car 3 under skin 0 on that phone, so that every domain has a stored value.
void personalizar(Telefone& telefone) {
    engine::World::Scope scope(telefone.mundo());
    telefone.criarCarroMenu(3);  // the store needs a car singleton for the skin
    auto& s = telefone.save();
    s.SetCor(3, s.CoresPeca.carro, Color{0, 0, 1, 1});
    s.SetMetalic(3, s.CoresPeca.carro, 0.8f);
    s.SetCor(3, s.CoresPeca.vidro, Color{0, 0, 0, 1});
    s.SetAlfaVidro(3, 0.5f);
    s.SetPeca(3, s.Peca.interior, 1);
    s.SetPeca(3, s.Peca.forroPortaFrente, 2);
    s.SetPeca(3, s.Peca.tracao, 3);
    s.SetPecaBoll(3, s.Peca.engate, true);
    s.SetPecaBoll(3, s.Peca.bandeiraFl, true);
    s.SetPecaFloat(3, s.Peca.suspensaoFrente, 0.25f);
    s.SetPecaFloat(3, s.Peca.cambagemTras, -3);
    // The helper car has to be gone before the test creates its own, as it holds the singleton.
    // The frame lets the destruction complete.
    telefone.mundo().destroy(Carro::Instance()->gameObject());
    telefone.frames();
}

struct CarroTest : ::testing::Test {
    Telefone telefone;
    // Declared after the phone, whose world it needs; it is also destroyed first, while that world
    // still exists.
    engine::World::Scope scope{telefone.mundo()};

    game::SaveController& save() { return telefone.save(); }
    // The :: is required: without it the name would find this member, which hides the free
    // function and takes no argument.
    void personalizar() { ::personalizar(telefone); }
};

TEST_F(CarroTest, TheMenuCarAppliesItsSavedConfigurationAndSendsNothing) {
    personalizar();
    Carro& carro = telefone.criarCarroMenu(3);
    telefone.segundos(0.5);

    EXPECT_FALSE(telefone.log().contains("not sent")) << "the menu car tries to send nothing";
    EXPECT_EQ(pintura(carro).getColor("_CorVeiculo"), (Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(pintura(carro).getFloat("_Metalico"), 0.8f);
    EXPECT_EQ(pintura(carro, 1).color(), (Color{0, 0, 0, 0.5f})) << "glass takes the stored strength as alpha";
    ASSERT_NE(pintura(carro).getTexture("_Textura"), nullptr);
    EXPECT_EQ(pintura(carro).getTexture("_Textura")->reference, "texturas/interior/sedan1");
    EXPECT_FLOAT_EQ(pintura(carro).getFloat("_ControleSujoCarros"), 0.7f);
    // The linings are children of one object, one per index. The stored lining 2 must be on and
    // the default 0 off, and the object must hang under the door so that it moves with it.
    EXPECT_TRUE(carro.portas.forrosL->transform().child(2).gameObject().activeSelf());
    EXPECT_FALSE(carro.portas.forrosL->transform().child(0).gameObject().activeSelf());
    EXPECT_EQ(carro.portas.forrosL->transform().parent(), &carro.portas.portaL->transform());
    EXPECT_EQ(carro.carro.controladorVeiculo->driveType, vehicle::DriveType::AllWheel);
    EXPECT_FLOAT_EQ(carro.carro.controladorVeiculo->frontSuspensionDistance(), 0.25f);
    EXPECT_FLOAT_EQ(carro.carro.controladorVeiculo->rearCamber(), -3);
    EXPECT_TRUE(carro.carro.engateTransform->activeSelf());
    EXPECT_TRUE(carro.portas.bandeiraFl->activeSelf());
    EXPECT_FALSE(carro.portas.bandeiraFr->activeSelf());
    EXPECT_FALSE(carro.carro.retrovisor->activeSelf());
    EXPECT_EQ(pintura(carro).getTexture("_RetrovisorTextura"), save().retrovisorFake);
}

TEST(CarroSala, TheOwnCarPublishesItsConfigurationInInitOrder) {
    Sala sala(2);
    // Runs before the room car exists. The helper is a menu car and sends nothing, so the buffer
    // starts with the calls of the car created next.
    personalizar(sala.telefone(0));
    Carro& carro = sala.criarCarro(sala.telefone(0), 3);
    sala.frames(3);
    const std::vector<std::string> chamadas = sala.chamadasNoBuffer();
    // Stops the test here when calls are missing, because begin() + 16 would otherwise run past
    // the end of the vector.
    ASSERT_GE(chamadas.size(), 16u);
    // The order is part of the contract, since the room replays the buffer in it. The wheel call's
    // paint and size calls are compared apart: they are sent when the mesh has loaded, after Init
    // has finished.
    EXPECT_THAT(std::vector<std::string>(chamadas.begin(), chamadas.begin() + 16),
                ElementsAre("ColocarTexturaCarroNetwork", "NeonCarroNetwork", "ColocarDecalqueCarroNetwork",
                            "InstalarBandeiraFlNetwork", "InstalarBandeiraFrNetwork", "NumBandeiraNetwork",
                            "MudarCorCarroNetwork", "MudarCorVidroNetwork", "MudarRodaCarroNetwork",
                            "MudarRoncoNetwork", "MudarCorFarolAplicarNetwork", "MudarSomPortaMalaNetwork",
                            "MudarForroPortaFrenteNetwork", "MudarForroPortaTrasNetwork", "MudarTracaoNetwork",
                            "EngateCarroNetwork"));
    // Then what the returning wheel call sends on once its mesh has loaded.
    EXPECT_THAT(std::vector<std::string>(chamadas.begin() + 16, chamadas.end()),
                ElementsAre("MudarCorRodaNetwork", "MudarTamanhoRodaNetwork"));
    for (const auto& b : sala.room()->buffer) EXPECT_EQ(b.viewId, carro.netView->viewId());
    EXPECT_EQ(pintura(carro).getColor("_CorVeiculo"), (Color{0, 0, 1, 1})) << "the call came back to the owner";
    Carro* copia = sala.copia(sala.telefone(1), carro);
    ASSERT_NE(copia, nullptr);
    EXPECT_EQ(pintura(*copia).getColor("_CorVeiculo"), (Color{0, 0, 1, 1})) << "and reached the other phone";
}

TEST(CarroSala, TheTowTruckSkipsWheelsSoundLiningsNeonAndEngineNote) {
    Sala sala(1);
    sala.criarCarro(sala.telefone(0), 200);
    sala.frames(2);
    // Compared with the sixteen calls above, seven are absent: neon, wheels, engine note, sound
    // box, both linings and also the tow hitch. Without a wheel change there are no paint and size
    // calls at the end either.
    EXPECT_THAT(sala.chamadasNoBuffer(),
                ElementsAre("ColocarTexturaCarroNetwork", "ColocarDecalqueCarroNetwork", "InstalarBandeiraFlNetwork",
                            "InstalarBandeiraFrNetwork", "NumBandeiraNetwork", "MudarCorCarroNetwork",
                            "MudarCorVidroNetwork", "MudarCorFarolAplicarNetwork", "MudarTracaoNetwork"));
}

TEST(CarroSala, AnotherPlayersCopySendsNothingAndTakesItsTuningFromThisPhone) {
    Sala sala(2);
    // Phone 1 stores blue paint and a front suspension of 0.25 for the same model. The copy must
    // ignore the first, since paint belongs to the owner, and use the second.
    personalizar(sala.telefone(1));
    // This phone's own car is the singleton whose skin the store reads under.
    sala.criarCarro(sala.telefone(1), 200);
    Carro& dono = sala.criarCarro(sala.telefone(0), 3);
    sala.segundos(0.5);
    Carro& copia = *sala.copia(sala.telefone(1), dono);
    const std::size_t buffered = sala.room()->buffer.size();
    {
        engine::World::Scope scope(sala.telefone(1).mundo());
        // Public operations that would publish a change on the own car. On a copy they must
        // neither send nor change the paint, although this phone's store has a blue that
        // MudarCorCarro could have applied.
        copia.MudarCorCarro();
        copia.ColocarDecalqueCarro(1);
        copia.MudarTracao(3);
        copia.NeonCarro(true);
    }
    sala.segundos(0.5);
    EXPECT_EQ(sala.room()->buffer.size(), buffered) << "a copy's public operations send nothing";
    EXPECT_EQ(pintura(copia).getColor("_CorVeiculo"), (Color{1, 0, 0, 1})) << "the owner's colour, not this phone's";
    EXPECT_FALSE(copia.player.posPlayerMotoristaFora->activeSelf());
    EXPECT_FALSE(copia.player.posPlayerMotoristaDentro->activeSelf());
    EXPECT_TRUE(dono.player.posPlayerMotoristaFora->activeSelf());
    EXPECT_FLOAT_EQ(copia.carro.controladorVeiculo->frontSuspensionDistance(), 0.25f)
        << "suspension and camber come from this phone's store";
    EXPECT_FLOAT_EQ(dono.carro.controladorVeiculo->frontSuspensionDistance(), 0.4f);
}

TEST(CarroSala, EachModeTagsItselfAndOnlyMenuAndOwnCarsTakeTheSingleton) {
    Sala sala(2);
    Carro& deles = sala.criarCarro(sala.telefone(1), 3);
    sala.frames(2);
    Telefone& eu = sala.telefone(0);
    engine::World::Scope scope(eu.mundo());
    Carro& outro = *sala.copia(eu, deles);
    EXPECT_EQ(Carro::Instance(), nullptr);
    EXPECT_EQ(outro.carro.lado01->tag(), game::tags::kCarroDosOutros);
    EXPECT_EQ(outro.carro.colisorCarro[0]->gameObject().tag(), game::tags::kColisorCarroOther);
    // Asking for it explicitly must not help either: a copy is refused as the singleton, even
    // while the place is empty.
    outro.SetInstance(&outro);
    EXPECT_EQ(Carro::Instance(), nullptr);

    Carro& proprio = sala.criarCarro(eu, 3);
    EXPECT_EQ(Carro::Instance(), &proprio);
    EXPECT_EQ(proprio.carro.lado02->tag(), game::tags::kMeuCarro);
    EXPECT_EQ(proprio.carro.colisorCarro[0]->gameObject().tag(), game::tags::kColisorCarro);

    // Removed through the network, as a room car is. After the next frame the singleton must read
    // null instead of pointing at the destroyed car.
    eu.rede().destroy(proprio.gameObject());
    sala.frames();
    EXPECT_EQ(Carro::Instance(), nullptr) << "the singleton never dangles";
}

TEST(CarroSala, TheHandOverTakesControlAndMakesTheCarThatRanItTheSingleton) {
    Sala sala(1);
    sala.criarCarro(sala.telefone(0), 3);
    sala.frames(2);
    // A late joiner: the other player's car comes first in its vehicle list.
    Telefone& tarde = sala.entrar();
    Carro& proprio = sala.criarCarro(tarde, 3);
    engine::World::Scope scope(tarde.mundo());
    auto veiculos = vehicle::VehicleSceneManager::of(tarde.mundo()).allVehicles();
    ASSERT_EQ(veiculos.size(), 2u);
    // Confirms the setup: the first vehicle in the list is the other player's. A hand-over that
    // took the first one would pick the wrong car, and the checks below would notice.
    ASSERT_NE(veiculos.front(), proprio.carro.controladorVeiculo.get());

    // The car can still be controlled at 0.25 s and no longer at 0.35 s, so the hand-over has to
    // fall between the two.
    sala.segundos(0.25);
    EXPECT_TRUE(proprio.carro.controladorVeiculo->canControl);
    sala.segundos(0.1);
    EXPECT_FALSE(proprio.carro.controladorVeiculo->canControl);
    EXPECT_EQ(Carro::Instance(), &proprio);
}

TEST(CarroSala, AnotherCarTouchingTheOwnCarLocksItsDoorsUntilItLeaves) {
    Sala sala(2);
    Carro& proprio = sala.criarCarro(sala.telefone(0), 3);
    Carro& deles = sala.criarCarro(sala.telefone(1), 3);
    sala.frames(3);
    Carro& outro = *sala.copia(sala.telefone(0), deles);
    // The copy goes where its owner puts the car.
    deles.gameObject().transform().setPosition({50, 0, 0});
    sala.frames(8);
    EXPECT_FALSE(proprio.travarPortaCarro);

    deles.gameObject().transform().setPosition({1.5f, 0, 0});
    sala.frames(8);
    EXPECT_TRUE(proprio.travarPortaCarro);
    EXPECT_FALSE(outro.travarPortaCarro) << "only the own car watches its doors";

    // The cars still touch when the phone leaves, so no movement ends the contact; the removal
    // itself has to release the lock. The copy `outro` goes with its owner and must not be used
    // after this.
    sala.sair(1);
    EXPECT_FALSE(proprio.travarPortaCarro) << "a car that leaves the room releases the lock";
}

TEST_F(CarroTest, ReInitOnTheMenuCarShowsTheNewSkinsOwnConfiguration) {
    Carro& carro = telefone.criarCarroMenu(3);
    telefone.segundos(0.5);
    auto& s = save();
    // Selects skin 2 before the glass colour is stored, so that the colour is saved under that
    // skin. The stored skin then makes Init() show it.
    carro.carroSkin.numSkin = 2;
    s.SetCor(3, s.CoresPeca.vidro, Color{0, 1, 0, 1});
    s.SetSkinCarro(3, 2);

    carro.Init();
    telefone.segundos(0.5);
    EXPECT_EQ(pintura(carro).getColor("_CorVeiculo"), Color::white()) << "a skin shows unpainted";
    ASSERT_NE(pintura(carro).getTexture("_Skin"), nullptr);
    EXPECT_EQ(pintura(carro).getTexture("_Skin")->reference, "texturas/skins/sedan2");
    EXPECT_TRUE(carro.carroSkin.skin2Item->activeSelf());
    EXPECT_TRUE(carro.carroSkin.policiaAtiva);
    EXPECT_EQ(pintura(carro, 1).color().g, 1) << "skin 2's own glass colour";

    // The stored skin alone is changed here, not the car's field, so Init() has to take the skin
    // from the store. Back on skin 0 it must also drop the skin texture and release its handle.
    s.SetSkinCarro(3, 0);
    carro.Init();
    telefone.segundos(0.5);
    EXPECT_EQ(pintura(carro).getColor("_CorVeiculo"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(pintura(carro).getTexture("_Skin"), nullptr);
    EXPECT_FALSE(carro.carroSkin.skin2Item->activeSelf());
    EXPECT_FALSE(carro.OperationHandleSkin.isValid());
    EXPECT_TRUE(telefone.log().contains("DESCARREGOU A TEXTURA DA SKIN QUANDO TIROU A SKIN DO CARRO"));
}

TEST_F(CarroTest, LoadedTexturesFollowTheHandleRule) {
    Carro& carro = telefone.criarCarroMenu(3);
    telefone.segundos(0.5);
    // A copy of the handle, so the test can still ask about this particular load after the car has
    // replaced its own.
    platform::AssetHandle primeiro = carro.OperationHandleObjectTextureCarro;
    ASSERT_TRUE(primeiro.isValid());
    ASSERT_TRUE(carro.OperationHandleObjectForroCarro.isValid());
    EXPECT_EQ(telefone.assets().liveHandles(), 3) << "interior, lining and wheel mesh";

    // The old handle is released once the new texture has loaded, so the count stays at 3: one
    // released, one added.
    carro.ColocarTexturaCarro(1);
    telefone.segundos(0.5);
    EXPECT_FALSE(primeiro.isValid()) << "a new success releases the previous handle";
    EXPECT_EQ(carro.OperationHandleObjectTextureCarro.reference(), "texturas/interior/sedan1");
    EXPECT_EQ(telefone.assets().liveHandles(), 3);

    // Texture 0 was released by the change above and must be loaded again, so it can be made to
    // fail. The car may let go of texture 1 only after a success.
    telefone.assets().failReference("texturas/interior/sedan0");
    carro.ColocarTexturaCarro(0);
    telefone.segundos(0.5);
    EXPECT_TRUE(telefone.log().contains("SPRITE NAO CARREGADA"));
    EXPECT_EQ(carro.OperationHandleObjectTextureCarro.reference(), "texturas/interior/sedan1")
        << "a failed load keeps the previous asset";
    EXPECT_EQ(pintura(carro).getTexture("_Textura")->reference, "texturas/interior/sedan1");

    carro.ColocarDecalqueCarro(1);
    telefone.segundos(0.5);
    EXPECT_TRUE(carro.OperationHandleObjectDecalquesCarros.isValid());
    EXPECT_FLOAT_EQ(pintura(carro).getFloat("_DecalquesOn"), 1);
    carro.ColocarDecalqueCarro(0);
    telefone.segundos(0.5);
    EXPECT_FALSE(carro.OperationHandleObjectDecalquesCarros.isValid()) << "removing the decal releases it";
    EXPECT_EQ(pintura(carro).getTexture("_Decalque"), nullptr);

    carro.LimparOperationHadlesDaMemoria();
    // The second call must find nothing left to release. Without clearing the handles after the
    // first one, every handle would be released twice and counted as an error.
    carro.LimparOperationHadlesDaMemoria();
    EXPECT_EQ(telefone.assets().liveHandles(), 0);
    EXPECT_EQ(telefone.assets().releaseErrors(), 0) << "each handle is released exactly once";
    // A deliberate second release. It shows that the error counter works, which gives the zero
    // checked just before its meaning.
    primeiro.release();
    EXPECT_EQ(telefone.assets().releaseErrors(), 1) << "releasing a handle twice is caught";
}

TEST_F(CarroTest, ALoadThatCompletesAfterTheCarIsGoneIsReleased) {
    Carro& carro = telefone.criarCarroMenu(3);
    telefone.segundos(0.5);
    // The load is started and the car destroyed before a frame can complete it. The frames
    // afterwards let it finish with no car to receive it, and the zero covers both that handle and
    // the ones the car already held.
    carro.ColocarTexturaCarroAplicar();
    telefone.mundo().destroy(carro.gameObject());
    telefone.frames(3);
    EXPECT_EQ(telefone.assets().liveHandles(), 0);
}

TEST_F(CarroTest, IndicesOutsideTheCarsListsKeepTheCurrentState) {
    Carro& carro = telefone.criarCarroMenu(3);
    telefone.segundos(0.5);
    // 2 is the first index past the interior and decal lists, which end at 1, but it is a valid
    // front lining. The checks below read the interior and the decal.
    for (int indice : {-1, 2, 1000}) {
        carro.ColocarTexturaCarro(indice);
        carro.ColocarDecalqueCarro(indice);
        carro.MudarForroPortaFrente(indice);
        telefone.segundos(0.3);
        EXPECT_EQ(pintura(carro).getTexture("_Textura")->reference, "texturas/interior/sedan0") << indice;
        EXPECT_FALSE(carro.OperationHandleObjectDecalquesCarros.isValid()) << indice;
    }
}

TEST_F(CarroTest, TheMirrorOptionShowsTheRealisticMirror) {
    Carro& carro = telefone.criarCarroMenu(3);
    telefone.frames();
    carro.Retrovisor(true);
    EXPECT_TRUE(carro.carro.retrovisor->activeSelf());
    EXPECT_EQ(pintura(carro).getTexture("_RetrovisorTextura"), save().retrovisorRealista);
    carro.Retrovisor(false);
    EXPECT_FALSE(carro.carro.retrovisor->activeSelf());
    EXPECT_EQ(pintura(carro).getTexture("_RetrovisorTextura"), save().retrovisorFake);
}

TEST_F(CarroTest, OnlyModels35_37And39TakeTheSpecialShaderSwitch) {
    Carro& carro = telefone.criarCarroMenu(3);
    telefone.frames();
    EXPECT_FALSE(pintura(carro).hasFloat("_LigarCarro"));
    // Changes the model number on the running car 3, because the switch looks at the number when
    // it is called. Before this the material had no such value at all, not even 0.
    carro.carro.idCarro = 37;
    carro.LigarDesligarShaderCarro(true);
    EXPECT_FLOAT_EQ(pintura(carro).getFloat("_LigarCarro"), 1);
}

}  // namespace

namespace {

TEST(CarroPersonagem, TheOwnCarDrivesTheOwnCharactersAnimator) {
    garagem_test::SalaConteudo sala(1);
    auto& telefone = sala.telefone(0);
    game::PersonagemController& personagem = sala.criarPersonagem(telefone, 0);
    Carro& carro = sala.criarCarro(telefone, 2);
    sala.frames(3);
    engine::World::Scope scope(telefone.mundo());
    ASSERT_TRUE(personagem.personagem.playerAnimator);
    // The car refers to the character's own animator, not to one of its own. A flag set through
    // the car is therefore visible on the character.
    EXPECT_EQ(carro.player.playerAnimator, personagem.personagem.playerAnimator);
    carro.EsconderCabeca();
    EXPECT_TRUE(personagem.personagem.playerAnimator->getBool("semCabecaCarro"));
}

}  // namespace

namespace {

TEST(CarroSalaTarde, ALateJoinersCopyEndsInTheOwnersStateNotInItsOwnStore) {
    Sala sala(1);
    Carro& dono = sala.criarCarro(sala.telefone(0), 3);
    sala.frames(3);
    {
        engine::World::Scope scope(sala.telefone(0).mundo());
        // Set before the call, which sends the colour along with the switch. The copy shows it
        // with alpha 1.
        dono.neonCarro.vectorCorNeon = {0, 1, 0};
        dono.NeonCarro(true);
        dono.MudarTracao(3);
    }
    sala.frames(3);
    // The new phone has stored nothing for this model, so its own start would give no neon and the
    // model's traction 1. The values checked below can only come from the owner's buffered calls.
    Telefone& tarde = sala.entrar();
    sala.frames(3);
    Carro* copia = sala.copia(tarde, dono);
    ASSERT_NE(copia, nullptr);
    EXPECT_TRUE(copia->neonCarro.neonCarroLigado) << "the copy's start must not undo the owner's calls";
    EXPECT_TRUE(copia->neonCarro.neon->enabled());
    EXPECT_EQ(copia->neonCarro.neon->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(copia->carro.numTracao, 3);
    EXPECT_EQ(copia->carro.controladorVeiculo->driveType, vehicle::DriveType::AllWheel);
}

}  // namespace
