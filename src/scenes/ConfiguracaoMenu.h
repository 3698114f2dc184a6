#pragma once
// The menu's build settings as content: the web host of the news files, this
// game's store identifier, and the only addresses the menu's links may open.

#include <filesystem>
#include <string>
#include <vector>

namespace scenes {

struct PaginaExterna {
    std::string url;
    std::string pacote;  // the app that shows such pages
};

struct ConfiguracaoMenu {
    std::string hostNoticias;
    std::string identificadorLoja;
    std::string linkLoja;
    PaginaExterna grupoFas, canalVideos, perfilFotos, servidorChat;
    std::vector<std::string> videos;
};

// Loads menu.json: every address is https with no blanks; the host has no path.
// Throws ErroConteudo.
ConfiguracaoMenu CarregarConfiguracaoMenu(const std::filesystem::path& pasta);

}  // namespace scenes
