// The item pagers of the workshop: each opens on the item in use, its last page
// is its category's last item (none past it, none left out), the page buttons
// and arrows follow the page, the asset categories lock paging for a while, and
// drags settle on the nearest page or, when fast, one page on.

#include <gtest/gtest.h>

#include <functional>

#include "engine/DragScrollView.h"
#include "OficinaFixture.h"

namespace {

using game::Carro;
using game::ScrollSnapRect;
using garagem_test::OficinaNoMenu;
using garagem_test::Procurar;

// A pager's category with its last item, a way to read the item from the car, and whether a page
// change locks the arrows.
struct Categoria {
    const char* nome;
    // The last item the data of car 0 has in this category.
    int ultimo;
    // Asks the car and not the pager, so a test can tell a page that was merely shown from one
    // that was applied.
    std::function<int(const Carro&)> emUso;
    bool trava;
};

class Paginas : public OficinaNoMenu, public ::testing::WithParamInterface<Categoria> {
public:
    void SetUp() override {
        // The base version goes first because it opens the menu, which the two calls below need.
        OficinaNoMenu::SetUp();
        mostrarCarro(0);
        entrar();
    }
    bool visivel(const char* nome) {
        // Searched inside the pager of the current category, so that an object of the same name
        // elsewhere in the menu is not picked up.
        return Procurar(telefone.objetoDoMenu(std::string("Paginador") + GetParam().nome), nome)->activeSelf();
    }
};

TEST_P(Paginas, FirstMiddleAndLastPageHoldItems) {
    const Categoria& cat = GetParam();
    ScrollSnapRect& pager = abrirCategoria(cat.nome);
    // Despite its name the field is compared with the last index, not a count: 9 for Rodas means
    // pages 0 to 9, ten in all.
    EXPECT_EQ(pager.qtdItens, cat.ultimo) << cat.nome;
    EXPECT_EQ(pager.paginaAtual(), cat.emUso(carro())) << cat.nome << " opens on the item in use";

    // For Rodas this gives pages 0, 4 and 9. With a last item of 1 it gives 0, 0 and 1, so the
    // first page is simply asked for twice.
    for (int p : {0, cat.ultimo / 2, cat.ultimo}) {
        {
            engine::World::Scope scope(telefone.mundo());
            pager.LerpToPage(p);
        }
        // Long enough for the slide and the lock to end, so the arrows below depend on the page
        // alone.
        telefone.segundos(1.2);
        EXPECT_EQ(pager.paginaAtual(), p) << cat.nome;
        EXPECT_EQ(cat.emUso(carro()), p) << cat.nome << " applies page " << p;
        EXPECT_EQ(pager.prevButton->interactable, p > 0) << cat.nome << " page " << p;
        EXPECT_EQ(visivel("FalsoCima"), p > 0) << cat.nome << " page " << p;
        EXPECT_EQ(pager.nextButton->interactable, p < cat.ultimo) << cat.nome << " page " << p;
        EXPECT_EQ(visivel("FalsoBaixo"), p < cat.ultimo) << cat.nome << " page " << p;
    }
    // Nothing lies past the last item, whatever the container holds.
    {
        engine::World::Scope scope(telefone.mundo());
        pager.NextScreen();
        // For Rodas this asks for page 14 and must stay on 9. NextScreen is tried first from the
        // last page, where it has nowhere to go.
        pager.LerpToPage(cat.ultimo + 5);
    }
    telefone.segundos(1.2);
    EXPECT_EQ(pager.paginaAtual(), cat.ultimo) << cat.nome;
    EXPECT_EQ(cat.emUso(carro()), cat.ultimo) << cat.nome;
}

TEST_P(Paginas, LockOnlyTheCategoriesThatLoadAnAsset) {
    const Categoria& cat = GetParam();
    ScrollSnapRect& pager = abrirCategoria(cat.nome);
    {
        engine::World::Scope scope(telefone.mundo());
        // No time passes between this call and the first checks, which is what lets them see the
        // lock.
        pager.LerpToPage(1);
    }
    // Where the last item is 1, page 1 is already the end, so the next arrow stays off even
    // without a lock. Page 1 has a page before it in any category, so the previous arrow needs no
    // such condition.
    const bool haProxima = 1 < cat.ultimo;
    EXPECT_EQ(pager.nextButton->interactable, !cat.trava && haProxima) << cat.nome;
    EXPECT_EQ(pager.prevButton->interactable, !cat.trava) << cat.nome;
    telefone.segundos(pager.tempo + 0.1);
    EXPECT_EQ(pager.nextButton->interactable, haProxima) << cat.nome;
    EXPECT_TRUE(pager.prevButton->interactable) << cat.nome;
}

INSTANTIATE_TEST_SUITE_P(
    ScrollSnapRect, Paginas,
    ::testing::Values(
        Categoria{"Rodas", 9, [](const Carro& c) { return c.rodas.rodaSelecionada; }, false},
        Categoria{"TamanhoRodas", 12, [](const Carro& c) { return c.rodas.tamanhoPneu; }, false},
        Categoria{"Som", 18, [](const Carro& c) { return c.sonsCarro.somSelecionado; }, true},
        Categoria{"ForroPortaFrente", 1, [](const Carro& c) { return c.portas.forroFrenteSelecionado; }, false},
        Categoria{"ForroPortaTras", 1, [](const Carro& c) { return c.portas.forroTrasSelecionado; }, false},
        Categoria{"CorCaixa", 7, [](const Carro& c) { return c.sonsCarro.numTexturaCorCaixa; }, true},
        Categoria{"CorCorneta", 7, [](const Carro& c) { return c.sonsCarro.numTexturaCorCorneta; }, true},
        Categoria{"CorTwister", 7, [](const Carro& c) { return c.sonsCarro.numTexturaCorTwister; }, true},
        Categoria{"AltoFalante", 3, [](const Carro& c) { return c.sonsCarro.numTexturaAltoFalante; }, true},
        Categoria{"Ronco", 9, [](const Carro& c) { return c.ronco.roncoSelecionado; }, true},
        Categoria{"Interior", 2, [](const Carro& c) { return c.texturaCarro.numTexturaCarro; }, true},
        Categoria{"Decalque", 3, [](const Carro& c) { return c.texturaCarro.numDecalqueCarro; }, true},
        Categoria{"Bandeiras", 3, [](const Carro& c) { return c.portas.numBandeira; }, true}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(OficinaNoMenu, APagerOpensOnTheStoredItemOfTheCarShown) {
    // Written before the car is shown, so that the car is made with wheel 6 and the pager has to
    // find it.
    telefone.store().setInt("roda_carro1_0", 6);
    mostrarCarro(1);
    entrar();
    ScrollSnapRect& pager = abrirCategoria("Rodas");
    EXPECT_EQ(pager.qtdItens, 7);
    EXPECT_EQ(pager.paginaAtual(), 6);
    auto& vista = *pager.gameObject().getComponent<engine::DragScrollView>();
    // The content moves left as pages go up, so page 6 sits six viewport widths to the negative
    // side.
    EXPECT_FLOAT_EQ(vista.contentX, -6 * vista.viewportWidth);

    // Shown again after the car changed elsewhere, it reads the item again.
    telefone.tocar("BntVoltarOficina");
    {
        engine::World::Scope scope(telefone.mundo());
        carro().MudarRodaCarro(2);
    }
    entrar();
    // Opening another category first puts the wheel pager away, so that the next line shows it
    // anew and makes it read the car again.
    telefone.tocar("BntCategoriaRonco");
    abrirCategoria("Rodas");
    EXPECT_EQ(pager.paginaAtual(), 2);
}

// The start page, the full movement, its duration and the page it must end on.
struct Arraste {
    const char* caso;
    const char* categoria;
    int desde;
    float dx, dy;
    double segundos;
    int pagina;
};

class Arrastes : public OficinaNoMenu, public ::testing::WithParamInterface<Arraste> {};

TEST_P(Arrastes, SettleOnTheRightPage) {
    const Arraste& a = GetParam();
    mostrarCarro(0);
    entrar();
    ScrollSnapRect& pager = abrirCategoria(a.categoria);
    auto& vista = *pager.gameObject().getComponent<engine::DragScrollView>();
    {
        engine::World::Scope scope(telefone.mundo());
        pager.SetPage(a.desde);
    }
    {
        engine::World::Scope scope(telefone.mundo());
        vista.beginDrag(500, 500);
        // Half of the movement comes before the wait and the rest with the release, so the drag
        // has a middle position while time runs.
        vista.drag(500 + a.dx / 2, 500 + a.dy / 2);
    }
    telefone.segundos(a.segundos);
    {
        engine::World::Scope scope(telefone.mundo());
        vista.endDrag(500 + a.dx, 500 + a.dy);
    }
    // The page is decided on release, before the slide has reached it; the position is checked
    // after the wait.
    EXPECT_EQ(pager.paginaAtual(), a.pagina) << a.caso;
    telefone.segundos(1.5);
    EXPECT_FALSE(pager.deslizando()) << a.caso;
    // A page is 400 units long, so page 2 rests at 800: -800 in x for a horizontal pager, +800 in
    // y for a vertical one.
    const float alvo = static_cast<float>(a.pagina) * 400;
    EXPECT_FLOAT_EQ(vista.contentX, vista.horizontal ? -alvo : 0) << a.caso;
    EXPECT_FLOAT_EQ(vista.contentY, vista.horizontal ? 0 : alvo) << a.caso;
    EXPECT_EQ(vista.velocity.x, 0);
}

// Slow drags round to the nearest page: 250 / 400 is 0.625 and gives page 1, while exactly half,
// 200 / 400, stays on 0. The 650 move is fast but too long for a swipe, so 1.625 rounds to 2. From
// page 8, 2000 would reach 13 and is held at 9.
INSTANTIATE_TEST_SUITE_P(
    ScrollSnapRect, Arrastes,
    ::testing::Values(Arraste{"fast_swipe_goes_one_page_on", "Rodas", 0, -150, 0, 0.1, 1},
                      Arraste{"fast_swipe_back", "Rodas", 3, 150, 0, 0.1, 2},
                      Arraste{"slow_drag_goes_to_the_nearest", "Rodas", 0, -150, 0, 0.5, 0},
                      Arraste{"slow_drag_past_half_a_page", "Rodas", 0, -250, 0, 0.5, 1},
                      Arraste{"halfway_goes_to_the_lower_page", "Rodas", 0, -200, 0, 0.5, 0},
                      Arraste{"a_swipe_longer_than_allowed_is_a_drag", "Rodas", 0, -650, 0, 0.1, 2},
                      Arraste{"a_short_fast_move_is_no_swipe", "Rodas", 2, -80, 0, 0.1, 2},
                      Arraste{"no_fast_swipe_past_the_last_item", "Rodas", 9, -150, 0, 0.1, 9},
                      Arraste{"no_drag_past_the_last_item", "Rodas", 8, -2000, 0, 0.5, 9},
                      Arraste{"vertical_pager_swipes_up", "CorCaixa", 0, 0, 150, 0.1, 1},
                      Arraste{"vertical_pager_drags", "CorCaixa", 0, 0, 900, 0.5, 2}),
    [](const auto& info) { return std::string(info.param.caso); });

TEST_F(OficinaNoMenu, ThePageDotFollowsTheNearestPage) {
    mostrarCarro(0);
    entrar();
    ScrollSnapRect& pager = abrirCategoria("Rodas");
    {
        engine::World::Scope scope(telefone.mundo());
        pager.LerpToPage(4);
    }
    telefone.segundos(1.5);
    const engine::GameObject& icones = *pager.pageSelectionIcons;
    for (int i = 0; i < static_cast<int>(icones.transform().childCount()); ++i) {
        const auto* img = icones.transform().child(static_cast<std::size_t>(i)).gameObject().getComponent<engine::Image>();
        // The comparison must be true for icon 4 and false for the rest, so a dot left lit on the
        // way from another page also fails.
        EXPECT_EQ(img->sprite == pager.selectedPage, i == 4) << i;
    }
}

}  // namespace
