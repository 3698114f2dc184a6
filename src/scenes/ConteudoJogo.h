#pragma once
// Everything the menu and the map scene are built from: the car catalogue, the
// characters, the localisation table, the menu's settings and the workshop.

#include <filesystem>

#include "game/Ads/ConfiguracaoAnuncios.h"
#include "platform/Localisation.h"
#include "scenes/Catalogo.h"
#include "scenes/CatalogoPersonagens.h"
#include "scenes/ConfiguracaoMenu.h"
#include "scenes/ConteudoOficina.h"

namespace scenes {

struct ConteudoJogo {
    Catalogo catalogo;
    CatalogoPersonagens personagens;
    platform::LocalisationTable idiomas;
    ConfiguracaoMenu menu;
    ConteudoOficina oficina;
    game::ConfiguracaoAnuncios anuncios;
};

// Loads and validates every file of the content folder; throws ErroConteudo.
ConteudoJogo CarregarConteudo(const std::filesystem::path& pasta);

}  // namespace scenes
