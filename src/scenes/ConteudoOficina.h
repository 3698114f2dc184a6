#pragma once
// The workshop as content: its categories (each with an item pager), its paint
// panels (each bound to one paint target), its sliders with their ranges, the
// colour presets and the size of a pager's page.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace scenes {

struct CategoriaOficina {
    std::string nome;
    // The pager's category flag ("rodas", "sons", "CorCaixa", ...).
    std::string paginador;
    bool vertical = false;
};

struct PainelOficina {
    std::string nome;
    // The paint target's flag ("corCarro", "corRoda", ..., "corLedSomCarretinha").
    std::string alvo;
};

struct SliderOficina {
    std::string nome;
    // The workshop operation it drives ("TamanhoAroCarro", "SetFrontSuspension", ...).
    std::string operacao;
    float minimo = 0, maximo = 1, inicial = 0;
};

struct ConteudoOficina {
    std::vector<CategoriaOficina> categorias;
    std::vector<PainelOficina> paineis;
    std::vector<SliderOficina> sliders;
    std::vector<engine::Color> presets;
    // The page flags a flag pager offers.
    int bandeiras = 4;
    int larguraPagina = 400;
};

// The names a category's pager, a panel's target and a slider's operation may take.
const std::vector<std::string>& PaginadoresOficina();
const std::vector<std::string>& AlvosOficina();
const std::vector<std::string>& OperacoesSliderOficina();

// Loads oficina.json; throws ErroConteudo naming the file and the field.
ConteudoOficina CarregarConteudoOficina(const std::filesystem::path& pasta);

}  // namespace scenes
