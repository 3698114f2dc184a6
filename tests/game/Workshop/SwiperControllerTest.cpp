// The snapping carousel: its items spread from 0 to 1, the bar let go glides to the
// item of its band, the arrows step one item and stop at the ends, a carousel of
// fewer than two items stands still; the workshop's wheel list is one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OficinaFixture.h"
#include "engine/GameObject.h"
#include "engine/Scrollbar.h"
#include "engine/World.h"
#include "game/Workshop/SwiperController.h"

namespace {

using game::SwiperController;

struct Carrossel {
    explicit Carrossel(int itens) {
        engine::World::Scope scope(mundo);
        barra = &mundo.scenes().create("Barra").addComponent<engine::Scrollbar>();
        conteudo = &mundo.scenes().create("Conteudo");
        for (int i = 0; i < itens; ++i) mundo.scenes().create("Item" + std::to_string(i), conteudo);
        swiper = &conteudo->addComponent<SwiperController>();
        swiper->scrollBar = *barra;
        mundo.tick();
    }

    void frames(int n = 1) { mundo.runFrames(n); }
    // A finger drags the bar to `valor` and lifts.
    void soltarEm(float valor) {
        barra->press();
        barra->setValue(valor);
        frames();
        barra->release();
    }

    engine::World mundo;
    engine::Scrollbar* barra = nullptr;
    engine::GameObject* conteudo = nullptr;
    SwiperController* swiper = nullptr;
};

// Long enough for a 15 % glide to close any gap on the bar.
constexpr int kAssentar = 120;

TEST(SwiperController, FiveItemsSitAtQuartersAndTheBarGlidesToTheItemOfItsBand) {
    struct Caso {
        float solto;
        int item;
    };
    // Each band reaches half a step either side of its item; a bar left on the edge
    // between two goes to the upper one.
    const Caso casos[] = {{0.6f, 2}, {0.1f, 0}, {0.9f, 4}, {0.37f, 1}, {0.125f, 1}, {1.0f, 4}, {0.0f, 0}};
    for (const Caso& c : casos) {
        Carrossel k(5);
        EXPECT_EQ(k.swiper->pos, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
        k.soltarEm(c.solto);
        EXPECT_FLOAT_EQ(k.barra->value(), c.solto) << "it follows the finger while held";
        k.frames();
        const float alvo = k.swiper->pos[static_cast<std::size_t>(c.item)];
        EXPECT_FLOAT_EQ(k.barra->value(), c.solto + (alvo - c.solto) * SwiperController::kDeslizar) << c.solto;
        k.frames(kAssentar);
        EXPECT_NEAR(k.barra->value(), alvo, 1e-4) << c.solto;
        EXPECT_EQ(k.swiper->posisi, c.item) << c.solto;
    }
}

TEST(SwiperController, ArrowsStepOneItemAndStopAtTheEnds) {
    Carrossel k(4);
    const float terco = 1.0f / 3;
    for (int i = 0; i < 5; ++i) k.swiper->Next();
    EXPECT_EQ(k.swiper->posisi, 3);
    k.frames(kAssentar);
    EXPECT_NEAR(k.barra->value(), 1, 1e-4);

    k.swiper->Prev();
    k.frames(kAssentar);
    EXPECT_EQ(k.swiper->posisi, 2);
    EXPECT_NEAR(k.barra->value(), 2 * terco, 1e-4);

    for (int i = 0; i < 5; ++i) k.swiper->Prev();
    k.frames(kAssentar);
    EXPECT_EQ(k.swiper->posisi, 0);
    EXPECT_NEAR(k.barra->value(), 0, 1e-4);
}

TEST(SwiperController, FewerThanTwoItemsStandStill) {
    for (int itens : {0, 1}) {
        Carrossel k(itens);
        k.soltarEm(0.3f);
        k.frames(kAssentar);
        EXPECT_FLOAT_EQ(k.barra->value(), 0.3f) << itens << " items";
        k.swiper->Next();
        k.swiper->Prev();
        k.frames(kAssentar);
        EXPECT_EQ(k.swiper->posisi, 0) << itens << " items";
        EXPECT_FLOAT_EQ(k.barra->value(), 0.3f) << itens << " items";
        EXPECT_EQ(k.swiper->pos, itens == 1 ? std::vector<float>{0} : std::vector<float>{}) << itens << " items";
    }
}

TEST(SwiperController, ItemsTakenAwayLeaveTheArrowsOnTheItemsThatAreLeft) {
    Carrossel k(5);
    for (int i = 0; i < 4; ++i) k.swiper->Next();
    k.frames(kAssentar);
    {
        engine::World::Scope scope(k.mundo);
        for (int i = 4; i >= 2; --i) k.mundo.scenes().destroy(k.conteudo->transform().child(i).gameObject());
    }
    k.frames();
    k.swiper->Prev();
    k.frames(kAssentar);
    EXPECT_EQ(k.swiper->posisi, 0);
    EXPECT_NEAR(k.barra->value(), 0, 1e-4);
}

class RodasNaOficina : public garagem_test::OficinaNoMenu {};

TEST_F(RodasNaOficina, TheWheelListsArrowsBringTheNextWheelToTheFront) {
    mostrarCarro(0);
    entrar();
    telefone.tocar("BntCategoriaRodas");
    const std::size_t rodas = oficina().contetRodas->transform().childCount();
    ASSERT_GT(rodas, 2u);
    telefone.tocar("BntRodasProxima");
    telefone.tocar("BntRodasProxima");
    telefone.frames(kAssentar);
    EXPECT_NEAR(componente<engine::Scrollbar>("BarraRodas").value(), 2.0f / static_cast<float>(rodas - 1), 1e-4);
    telefone.tocar("BntRodasAnterior");
    telefone.frames(kAssentar);
    EXPECT_NEAR(componente<engine::Scrollbar>("BarraRodas").value(), 1.0f / static_cast<float>(rodas - 1), 1e-4);
}

}  // namespace
