// The main menu on a phone made from the game's content: the saved choices it
// starts from, the two category numberings, the car that Jogar stores, the skin
// buttons and the character choice.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "game/Menu/MenuController.h"
#include "support/TelefoneConteudo.h"

namespace {

using game::Carro;
using game::MenuController;
using garagem_test::TelefoneConteudo;

// The menu is not opened in the constructor, because several tests must write saved values before
// the start reads them. A test then drives the controller through noMenu and reads the outcome
// from the store, the car on the stand and the scene's objects.
class Menu : public ::testing::Test {
protected:
    // The controller is looked up on each call, within the scope that f also runs in, so a
    // reopened menu is reached without a stale reference.
    template <class F>
    void noMenu(F f) {
        engine::World::Scope scope(telefone.mundo());
        f(*MenuController::Instance());
    }
    MenuController& menu() {
        engine::World::Scope scope(telefone.mundo());
        return *MenuController::Instance();
    }
    // Follows carroScript, so the result changes when another car is spawned. A test that needs
    // the earlier car has to keep its own reference.
    Carro& carroNoPalco() { return *menu().carroScript; }
    // Takes the parents into account: an active object under a hidden page or holder counts as not
    // visible.
    bool visivel(std::string_view nome) { return telefone.objetoDoMenu(nome).activeInHierarchy(); }
    std::string sprite(const game::BotaoMenu& botao) { return botao->image()->sprite->name; }
    std::vector<std::string> skinsVisiveis() {
        std::vector<std::string> nomes;
        for (int i = 0; i < 6; ++i)
            if (visivel("Skin" + std::to_string(i))) nomes.push_back("Skin" + std::to_string(i));
        return nomes;
    }
    // The order matters: the category sets the holder, the selection only notes the identifier,
    // and SpawnCarro puts that car on the stand. The argument pagina is a page number, not a
    // holder number, so 5 means premium here.
    void mostrarCarro(int pagina, int idCarro) {
        noMenu([&](MenuController& m) {
            m.CategoriaCarro(pagina);
            m.SelecionarVeiculo(idCarro);
            m.SpawnCarro();
        });
    }

    TelefoneConteudo telefone;
};

// One start of the menu: what the store holds beforehand and what must be shown afterwards. An
// empty optional leaves its key unwritten, which differs from a stored 0.
struct Salvo {
    const char* caso;
    std::optional<int> carro, player;
    int carroMostrado, playerMarcado;
    const char* modelo;
};

class EscolhasSalvas : public Menu, public ::testing::WithParamInterface<Salvo> {};

TEST_P(EscolhasSalvas, AreRangeCheckedBeforeTheyAreShown) {
    const Salvo& s = GetParam();
    if (s.carro) telefone.store().setInt("carro", *s.carro);
    if (s.player) telefone.store().setInt("Player", *s.player);
    telefone.abrirMenu();

    EXPECT_EQ(carroNoPalco().carro.idCarro, s.carroMostrado);
    // Identifier 200 is the only one in these cases that must report itself as a truck.
    EXPECT_EQ(carroNoPalco().ehCaminhao(), s.carroMostrado == 200);
    EXPECT_TRUE(carroNoPalco().modoMenu());
    // The value shown is also written back, so a refused 3 or -5 leaves 0 in the store.
    EXPECT_EQ(telefone.store().getInt("carro", -1), s.carroMostrado);
    EXPECT_TRUE(visivel(s.modelo));
    // Counting over all nine models catches a second one left visible beside the expected one.
    int mostrados = 0;
    for (const char* modelo : {"LeoMenu", "LeticiaMenu", "EnzoMenu", "PatriciaMenu", "WilsonMenu", "SarahMenu",
                               "CleitonMenu", "EdilsomMenu", "ZeMenu"})
        mostrados += visivel(modelo);
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(menu().personagem.playerSelecionado, s.playerMarcado);
    EXPECT_EQ(telefone.save().GetPlayerEscolhido(), s.playerMarcado) << "a character that falls back is stored back";
}

// Valid identifiers have gaps, so a simple upper limit is not enough. Player 7 falls back to 0
// although 100 and 101 are kept, and car 3 falls back although 12 and 200 are kept. The two
// choices are checked separately: the bad car 3 does not disturb player 101.
INSTANTIATE_TEST_SUITE_P(
    Menu, EscolhasSalvas,
    ::testing::Values(Salvo{"FreshInstall", std::nullopt, std::nullopt, 0, 0, "LeoMenu"},
                      Salvo{"TowTruck", 200, 3, 200, 3, "PatriciaMenu"},
                      Salvo{"CatalogueCar", 12, 100, 12, 100, "EdilsomMenu"},
                      Salvo{"IdentifierWithoutACar", 3, 101, 0, 101, "ZeMenu"},
                      Salvo{"Negative", -5, -1, 0, 0, "LeoMenu"},
                      Salvo{"PastTheTable", 1000, 7, 0, 0, "LeoMenu"}),
    [](const auto& info) { return std::string(info.param.caso); });

TEST_F(Menu, ASavedSkinTheCarLacksFallsBackToSkinZero) {
    telefone.store().setInt("carro", 17);
    // Car 17 has three skins, numbered 0 to 2, so 5 is out of range for it.
    telefone.store().setInt("skinCarro17", 5);
    telefone.abrirMenu();
    EXPECT_EQ(telefone.store().getInt("skinCarro17", -1), 0);
    EXPECT_EQ(carroNoPalco().carroSkin.numSkin, 0);
}

TEST_F(Menu, TheStartLeavesDebugLinesOffAndShowsTheVersion) {
    telefone.abrirMenu();
    EXPECT_FALSE(telefone.log().debugEnabled());
    EXPECT_EQ(menu().appVersion->text, "1.0");
    EXPECT_FALSE(menu().qtdPlayersOn->activeSelf());
}

TEST_F(Menu, ThePlayerCountShowsFromTheStartAfterItWasAskedFor) {
    telefone.abrirMenu();
    noMenu([](MenuController& m) { m.MostrarQtdPlayer(); });
    // The request changes nothing on the open menu; it takes effect at the next start, which the
    // second abrirMenu provides.
    EXPECT_FALSE(menu().qtdPlayersOn->activeSelf());
    telefone.abrirMenu();
    EXPECT_TRUE(menu().qtdPlayersOn->activeSelf());
}

TEST_F(Menu, CategoryPagesAndCategoryHoldersAreNumberedDifferently) {
    telefone.abrirMenu();
    // As a page number 2 means sedan; the same 2 passed to EscolherCategoria below means premium.
    noMenu([](MenuController& m) { m.CategoriaCarro(2); });
    EXPECT_TRUE(visivel("PaginaSedan"));
    EXPECT_FALSE(visivel("PaginaInicial"));
    EXPECT_EQ(menu().categoriaEscolhida, menu().sedan);
    EXPECT_TRUE(menu().sedan->activeSelf());

    // Puts car 12 under the premium holder, so that the holder chosen next has a car in it.
    mostrarCarro(5, 12);
    noMenu([](MenuController& m) { m.EscolherCategoria(2); });
    EXPECT_EQ(menu().categoriaEscolhida, menu().premium);
    EXPECT_TRUE(menu().premium->activeSelf());
    EXPECT_FALSE(menu().sedan->activeSelf());
    EXPECT_EQ(menu().numCategoriaEscolhida, 2);
}

TEST_F(Menu, EscolherCategoriaSelectsTheCarThatJogarStores) {
    telefone.abrirMenu();
    mostrarCarro(5, 12);
    noMenu([](MenuController& m) {
        // Page 2 switches to the sedan holder and 10 is only noted. Holder 2 then returns to
        // premium, where car 12 stands, and its identifier must replace the noted 10 before Jogar
        // stores it.
        m.CategoriaCarro(2);
        m.SelecionarVeiculo(10);  // looked at, not put on the stand
        m.EscolherCategoria(2);
        m.Jogar();
    });
    EXPECT_EQ(carroNoPalco().carro.idCarro, 12);
    EXPECT_TRUE(carroNoPalco().gameObject().activeInHierarchy());
    EXPECT_EQ(telefone.store().getInt("carro", -1), 12);
    {
        engine::World::Scope scope(telefone.mundo());
        // The returning car must be the singleton again, not merely visible.
        EXPECT_EQ(Carro::Instance(), &carroNoPalco());
    }
}

TEST_F(Menu, APreviewCarReplacedBeforeItsHandOverLeavesTheSingletonToTheNewCar) {
    telefone.abrirMenu();
    noMenu([](MenuController& m) { m.MostrarSkin(1); });  // car 0's hand-over is due in 0.3 s
    // Leaves 0.1 s of the first car's wait, so its hand-over falls due after the new car has taken
    // its place.
    telefone.segundos(0.2);
    mostrarCarro(3, 17);
    Carro& segundo = carroNoPalco();
    ASSERT_EQ(segundo.carro.idCarro, 17);
    // The singleton is checked after each frame, because a late hand-over could take it for a
    // moment and a single check at the end might miss that.
    for (int frame = 0; frame < 30; ++frame) {
        telefone.frames();
        engine::World::Scope scope(telefone.mundo());
        ASSERT_EQ(Carro::Instance(), &segundo) << "frame " << frame;
        // Saves a wheel size while the new car is on the stand. The key holds car and skin, so
        // TamanhoRoda17_0 is right, and TamanhoRoda17_1 would mean that skin 1 of the first car
        // had leaked into the new one.
        if (frame == 10) segundo.MudarTamanhoRoda(3);
    }
    EXPECT_EQ(telefone.store().getInt("TamanhoRoda17_0", -1), 3) << "under the new car's own skin";
    EXPECT_FALSE(telefone.store().has("TamanhoRoda17_1"));
}

TEST_F(Menu, EarlierPreviewCarsStayHiddenInTheirHolders) {
    telefone.abrirMenu();
    // This reference stays usable because a replaced car is hidden and not destroyed.
    Carro& primeiro = carroNoPalco();
    mostrarCarro(3, 17);
    mostrarCarro(3, 25);
    EXPECT_FALSE(primeiro.gameObject().activeInHierarchy());
    // Cars 17 and 25 share the pickup holder. The older one is child 0 and must be off by its own
    // flag, since the holder itself is active for car 25.
    ASSERT_EQ(menu().pickup->transform().childCount(), 2u);
    EXPECT_FALSE(menu().pickup->transform().child(0).gameObject().activeSelf());
    EXPECT_EQ(carroNoPalco().carro.idCarro, 25);
    EXPECT_TRUE(carroNoPalco().gameObject().activeInHierarchy());
}

struct Skins {
    int pagina, idCarro;
    std::vector<std::string> botoes;
};

// Runs the same check for cars with different numbers of skins: a car with n textures shows the
// buttons 0 to n-1.
class BotoesSkin : public Menu, public ::testing::WithParamInterface<Skins> {};

TEST_P(BotoesSkin, FollowTheNumberOfSkinTextures) {
    telefone.abrirMenu();
    mostrarCarro(GetParam().pagina, GetParam().idCarro);
    EXPECT_EQ(skinsVisiveis(), GetParam().botoes);
    EXPECT_TRUE(visivel("BntEditarCarro"));
    // Leaving for the first page must hide the skin and edit buttons, even though a car was on
    // show.
    noMenu([](MenuController& m) { m.PaginaInicial(); });
    EXPECT_THAT(skinsVisiveis(), ::testing::IsEmpty());
    EXPECT_FALSE(visivel("BntEditarCarro"));
}

// The counts run from six down to three. Cars 39 and 12 share page 5 but differ in count, so the
// number must come from the car and not from its category.
INSTANTIATE_TEST_SUITE_P(Menu, BotoesSkin,
                         ::testing::Values(Skins{6, 5, {"Skin0", "Skin1", "Skin2", "Skin3", "Skin4", "Skin5"}},
                                           Skins{5, 39, {"Skin0", "Skin1", "Skin2", "Skin3", "Skin4", "Skin5"}},
                                           Skins{5, 12, {"Skin0", "Skin1", "Skin2", "Skin3", "Skin4"}},
                                           Skins{4, 1, {"Skin0", "Skin1", "Skin2", "Skin3"}},
                                           Skins{3, 17, {"Skin0", "Skin1", "Skin2"}}));

TEST_F(Menu, SkinButtonsTakeTheSpecialThumbnailsOfTheirCar) {
    telefone.abrirMenu();
    EXPECT_EQ(menu().texturaBntSkin.bntSkin2->sprite->name, "botoes/Skin2") << "car 0 has no thumbnail";
    mostrarCarro(4, 1);
    EXPECT_EQ(menu().texturaBntSkin.bntSkin2->sprite->name, "skins/palioPolicia_1");
    mostrarCarro(5, 39);
    EXPECT_EQ(menu().texturaBntSkin.bntSkin2->sprite->name, "skins/RamPrf_39");
    // The truck is reached through the saved choice, so the store is written before the menu is
    // opened again.
    telefone.store().setInt("carro", 200);
    telefone.abrirMenu();
    EXPECT_EQ(menu().texturaBntSkin.bntSkin2->sprite->name, "skins/guincho");
}

TEST_F(Menu, EverySpecialThumbnailShowsOnItsButtonForItsCar) {
    // One row per special thumbnail: the button number, the car and the sprite name without its
    // "skins/" prefix.
    struct Miniatura {
        int botao, idCarro;
        const char* sprite;
    };
    const Miniatura tabela[] = {
        {2, 1, "palioPolicia_1"},         {2, 2, "saveiroquadradaGas_2"},       {2, 3, "golPolicia_3"},
        {2, 6, "sw4Policia_6"},           {2, 11, "kombiOvo_11"},               {2, 18, "camaroPolicia_18"},
        {2, 21, "saveiroG4Policia_21"},   {2, 22, "unoFirma_22"},               {2, 23, "amarokPolicia_23"},
        {2, 29, "corollaPolicia_29"},     {2, 30, "jettaPolicia_30"},           {2, 33, "santanaTaxi_33"},
        {2, 34, "S10_2017Policia_34"},    {2, 39, "RamPrf_39"},                 {2, 200, "guincho"},
        {3, 2, "saveiroquadradaReiSucata_2"}, {3, 11, "kombiCorreio_11"},       {3, 22, "unoEmissoraTV_22"},
        {3, 200, "reboquePRF_200"},       {4, 11, "kombiEscolar_11"},           {5, 11, "kombiAmbulancia_11"},
    };
    telefone.abrirMenu();
    // One car takes on each identifier in turn, which avoids spawning every car of the table. Its
    // skin list is widened so that buttons 2 to 5 all have a texture behind them.
    Carro& carro = carroNoPalco();
    // The stand car poses as each identifier with six skins, first in the SUV holder.
    carro.carroSkin.skinsTextura.resize(6);
    // The car has to sit under the SUV holder, because EscolherCategoria(1) below takes its car
    // from there.
    carro.transform().setParent(&menu().suv->transform(), false);
    // Indexed by button number. Entries 0 and 1 stay null because the table starts at button 2.
    const engine::Ref<engine::Image>* imagens[] = {nullptr,
                                                   nullptr,
                                                   &menu().texturaBntSkin.bntSkin2,
                                                   &menu().texturaBntSkin.bntSkin3,
                                                   &menu().texturaBntSkin.bntSkin4,
                                                   &menu().texturaBntSkin.bntSkin5};
    auto mostrarComo = [&](int idCarro) {
        // A marker sprite is set first, so a thumbnail left by the previous car cannot pass for
        // the new one.
        for (int b = 2; b <= 5; ++b) (*imagens[b])->sprite = engine::makeSprite("antes");
        carro.carro.idCarro = idCarro;
        // Choosing the category again makes the menu refresh the buttons for the identifier just
        // set.
        noMenu([](MenuController& m) { m.EscolherCategoria(1); });
    };
    for (const Miniatura& m : tabela) {
        SCOPED_TRACE(testing::Message() << "button " << m.botao << " car " << m.idCarro);
        mostrarComo(m.idCarro);
        EXPECT_EQ((*imagens[m.botao])->sprite->name, std::string("skins/") + m.sprite);
    }
    // Cars without a special thumbnail must leave all four images untouched, so the marker is
    // still there.
    for (int idCarro : {0, 5, 12, 17}) {
        mostrarComo(idCarro);
        for (int b = 2; b <= 5; ++b) EXPECT_EQ((*imagens[b])->sprite->name, "antes") << "car " << idCarro;
    }
}

TEST_F(Menu, EachSkinShowsItsOwnSavedCustomisation) {
    telefone.abrirMenu();
    const engine::Color azul{0, 0, 1, 1};
    {
        engine::World::Scope scope(telefone.mundo());
        Carro& carro = carroNoPalco();
        // SetCor is given no skin number, so the car is switched to skin 2 for the write and back
        // to 0 afterwards. Blue is then saved under skin 2 while skin 0 is on show.
        carro.carroSkin.numSkin = 2;
        telefone.save().SetCor(0, telefone.save().CoresPeca.carro, azul);
        carro.carroSkin.numSkin = 0;
    }
    noMenu([](MenuController& m) { m.MostrarSkin(2); });
    EXPECT_EQ(carroNoPalco().carro.corCarro, azul);
    EXPECT_EQ(telefone.store().getInt("skinCarro0", -1), 2);
    noMenu([](MenuController& m) { m.MostrarCarroOriginal(); });
    // Back on skin 0 the colour is red again, so the blue saved for skin 2 has not spread to it.
    EXPECT_EQ(carroNoPalco().carro.corCarro, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(telefone.store().getInt("skinCarro0", -1), 0);
    // Skin 9 is outside 0 to 4 and must be refused without changing the stored number.
    noMenu([](MenuController& m) { m.MostrarSkin(9); });
    EXPECT_EQ(telefone.store().getInt("skinCarro0", -1), 0) << "car 0 has five skins";
}

TEST_F(Menu, ChoosingACharacterStoresItAndMakesItsModelTheSingleton) {
    telefone.abrirMenu();
    noMenu([](MenuController& m) { m.SelecionarPlayer(100); });
    EXPECT_EQ(telefone.store().getInt("Player", -1), 100);
    EXPECT_TRUE(visivel("EdilsomMenu"));
    EXPECT_FALSE(visivel("LeoMenu"));
    EXPECT_EQ(sprite(menu().personagem.bntEdilsom), "personagens/imgEdilsomSelecionado");
    EXPECT_EQ(sprite(menu().personagem.bntLeo), "personagens/imgLeo");
    {
        engine::World::Scope scope(telefone.mundo());
        EXPECT_EQ(game::PersonagemController::instance()->idPlayer, 100);
    }
    // There is no character 7, so the call must leave both the store and the visible model as they
    // were.
    noMenu([](MenuController& m) { m.SelecionarPlayer(7); });
    EXPECT_EQ(telefone.store().getInt("Player", -1), 100);
    EXPECT_TRUE(visivel("EdilsomMenu"));
}

TEST_F(Menu, EachCharacterOfTheTableHasItsButtonSpritesAndModel) {
    using P = game::PersonagemSelecao;
    // Holds pointers to members, so one loop can check the button, both sprites and the model of a
    // character by applying a row to p.
    struct Linha {
        int idPlayer;
        game::BotaoMenu P::*botao;
        game::SpritePtr P::*normal;
        game::SpritePtr P::*selecionado;
        game::ObjetoMenu P::*modelo;
    };
    const Linha tabela[] = {
        {0, &P::bntLeo, &P::imgLeo, &P::imgLeoSelecionado, &P::leoMenu},
        {1, &P::bntLeticia, &P::imgLeticia, &P::imgLeticiaSelecionado, &P::leticiaMenu},
        {2, &P::bntEnzo, &P::imgEnzo, &P::imgEnzoSelecionado, &P::enzoMenu},
        {3, &P::bntPaty, &P::imgPaty, &P::imgPatySelecionado, &P::patriciaMenu},
        {4, &P::bntWilson, &P::imgWilson, &P::imgWilsonSelecionado, &P::wilsonMenu},
        {5, &P::bntSarah, &P::imgSarah, &P::imgSarahSelecionado, &P::sarahMenu},
        {6, &P::bntCleiton, &P::imgCleiton, &P::imgCleitonSelecionado, &P::cleitonMenu},
        {100, &P::bntEdilsom, &P::imgEdilsom, &P::imgEdilsomSelecionado, &P::edilsomMenu},
        {101, &P::bntZe, &P::imgZe, &P::imgZeSelecionado, &P::zeMenu},
    };
    telefone.abrirMenu();
    const P& p = menu().personagem;
    for (const Linha& escolhido : tabela) {
        SCOPED_TRACE(escolhido.idPlayer);
        const int id = escolhido.idPlayer;
        noMenu([id](MenuController& m) { m.SelecionarPlayer(id); });
        EXPECT_EQ(telefone.save().GetPlayerEscolhido(), id);
        // Each choice is checked against all nine rows, which also proves that the character
        // chosen before has lost its selected sprite and its model.
        for (const Linha& l : tabela) {
            // Rows are compared by address, so exactly one row counts as the chosen one.
            const bool este = &l == &escolhido;
            EXPECT_EQ((p.*l.botao)->image()->sprite, este ? p.*l.selecionado : p.*l.normal)
                << "button of " << l.idPlayer;
            EXPECT_EQ((p.*l.modelo)->activeSelf(), este) << "model of " << l.idPlayer;
        }
        engine::World::Scope scope(telefone.mundo());
        EXPECT_EQ(game::PersonagemController::instance()->idPlayer, id);
    }
}

TEST_F(Menu, CataloguePagesAndCategoryHoldersFollowTheirTwoNumberings) {
    telefone.abrirMenu();
    MenuController& m = menu();
    const game::SpawnCarroMenu& s = m.spawnCarroMenu;
    // Page numbers: 1 SUV, 2 sedan, 3 pickup, 4 hatch, 5 premium, 6 van.
    const std::pair<const game::ObjetoMenu*, const game::ObjetoMenu*> paginas[] = {
        {&s.SUV, &m.suv},       {&s.Sedan, &m.sedan},     {&s.Pickup, &m.pickup},
        {&s.Hatch, &m.hatch},   {&s.Premium, &m.premium}, {&s.Van, &m.van},
    };
    // Holder numbers: 1 SUV, 2 premium, 3 sedan, 4 pickup, 5 hatch, 6 van.
    const game::ObjetoMenu* holders[] = {&m.suv, &m.premium, &m.sedan, &m.pickup, &m.hatch, &m.van};
    // Both numberings start at 1, hence the c - 1. For c = 2 the page call must give sedan and the
    // holder call premium.
    for (int c = 1; c <= 6; ++c) {
        SCOPED_TRACE(c);
        noMenu([c](MenuController& menu) { menu.CategoriaCarro(c); });
        EXPECT_TRUE((*paginas[c - 1].first)->activeSelf());
        EXPECT_EQ(m.categoriaEscolhida, *paginas[c - 1].second);
        // Only the holder of the open page may be active; the other five must be off.
        for (int outra = 1; outra <= 6; ++outra)
            EXPECT_EQ((*paginas[outra - 1].second)->activeSelf(), outra == c) << "holder of page " << outra;
        // No car is spawned in this test, so holders without a car are chosen too, and the choice
        // must still be recorded.
        noMenu([c](MenuController& menu) { menu.EscolherCategoria(c); });
        EXPECT_EQ(m.categoriaEscolhida, *holders[c - 1]);
        EXPECT_EQ(m.numCategoriaEscolhida, c);
    }
}

TEST_F(Menu, TheEngineNoteIsMutedHalfASecondAfterTheStart) {
    telefone.abrirMenu();
    noMenu([](MenuController& m) { m.DesmutarRoncoCarro(); });
    // This first check shows that the note was on after the call; without it, the check half a
    // second later could pass on an object that was never active.
    EXPECT_TRUE(carroNoPalco().ronco.roncos->activeSelf());
    telefone.segundos(0.5);
    EXPECT_FALSE(carroNoPalco().ronco.roncos->activeSelf());
}

}  // namespace
