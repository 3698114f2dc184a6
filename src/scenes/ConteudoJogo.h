#pragma once
// Everything the menu and the map scene are built from: the car catalogue, the
// characters, the localisation table, the menu's settings, the workshop and the
// map's world.

#include <filesystem>

#include "game/Ads/ConfiguracaoAnuncios.h"
#include "platform/Localisation.h"
#include "scenes/Catalogo.h"
#include "scenes/CatalogoPersonagens.h"
#include "scenes/ConfiguracaoMenu.h"
#include "scenes/ConteudoMundo.h"
#include "scenes/ConteudoOficina.h"

namespace scenes {

struct ConteudoJogo {
    Catalogo catalogo;
    CatalogoPersonagens personagens;
    platform::LocalisationTable idiomas;
    ConfiguracaoMenu menu;
    ConteudoOficina oficina;
    game::ConfiguracaoAnuncios anuncios;
    ConteudoMundo mundo;
    // The shipped music file of the folder in use: the phone's file picker answers with it.
    std::filesystem::path musica;
};

// Loads and validates every file of the content folder; throws ErroConteudo.
ConteudoJogo CarregarConteudo(const std::filesystem::path& pasta);

}  // namespace scenes
