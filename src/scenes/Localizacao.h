#pragma once
// The localisation table as content: the language codes (its columns) and every
// text by key in each of them.

#include <filesystem>

#include "platform/Localisation.h"

namespace scenes {

// Loads localizacao.json; every key needs a text in every language. Throws ErroConteudo.
platform::LocalisationTable CarregarLocalizacao(const std::filesystem::path& pasta);

}  // namespace scenes
