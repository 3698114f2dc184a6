/*
 * Groups the engine references that MenuController holds as members into four plain structs, one
 * each for the catalogue, the characters, the skin buttons and the skin thumbnails. They carry no
 * logic of their own, so checking a reference before use is left to the code that reads it.
 */
#pragma once
// The main menu's scene references as plain records: the catalogue pages, the
// character buttons and stand models, the skin buttons and their thumbnails.

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/UI.h"

namespace game {

using ObjetoMenu = engine::Ref<engine::GameObject>;
using BotaoMenu = engine::Ref<engine::Button>;
using engine::SpritePtr;

struct SpawnCarroMenu {
    ObjetoMenu paginaInicial;
    ObjetoMenu SUV, Sedan, Pickup, Hatch, Premium, Van;
    std::int32_t idCarroSelecionado = 0;
};

// MenuController's EntradaPersonagem reaches these fields through pointers to members: one button,
// two sprites and one model for each character. Changing a field's type therefore breaks its table
// entry.
struct PersonagemSelecao {
    SpritePtr imgLeo, imgLeoSelecionado, imgLeticia, imgLeticiaSelecionado, imgEnzo, imgEnzoSelecionado, imgPaty,
        imgPatySelecionado, imgWilson, imgWilsonSelecionado, imgSarah, imgSarahSelecionado, imgCleiton,
        imgCleitonSelecionado, imgEdilsom, imgEdilsomSelecionado, imgZe, imgZeSelecionado;
    BotaoMenu bntLeo, bntLeticia, bntEnzo, bntPaty, bntWilson, bntSarah, bntCleiton, bntEdilsom, bntZe;
    ObjetoMenu leoMenu, leticiaMenu, enzoMenu, patriciaMenu, wilsonMenu, sarahMenu, cleitonMenu, edilsomMenu, zeMenu;
    ObjetoMenu painelPersonagens;
    std::int32_t playerSelecionado = 0;
};

struct BntsSkins {
    ObjetoMenu skin0, skin1, skin2, skin3, skin4, skin5;
    BotaoMenu bntSkin0, bntSkin1, bntSkin2, bntSkin3, bntSkin4, bntSkin5;
};

// Only skin buttons 2 to 5 have an image here, although BntsSkins holds buttons 0 to 5.
struct TexturaBntSkin {
    engine::Ref<engine::Image> bntSkin2, bntSkin3, bntSkin4, bntSkin5;
    SpritePtr palioPolicia_1, saveiroquadradaGas_2, golPolicia_3, sw4Policia_6, kombiOvo_11, camaroPolicia_18,
        saveiroG4Policia_21, unoFirma_22, amarokPolicia_23, corollaPolicia_29, jettaPolicia_30, santanaTaxi_33,
        S10_2017Policia_34, RamPrf_39, guincho;
    SpritePtr saveiroquadradaReiSucata_2, kombiCorreio_11, unoEmissoraTV_22, reboquePRF_200;
    SpritePtr kombiEscolar_11;
    SpritePtr kombiAmbulancia_11;
};

}  // namespace game
