#pragma once
// Reads anuncios.json: the build's ad unit and game identifiers.

#include <filesystem>

#include "game/Ads/ConfiguracaoAnuncios.h"

namespace scenes {

// Throws ErroConteudo naming the file and the field.
game::ConfiguracaoAnuncios CarregarConfiguracaoAnuncios(const std::filesystem::path& pasta);

}  // namespace scenes
