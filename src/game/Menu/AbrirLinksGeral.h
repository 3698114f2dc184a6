#pragma once
// Opens the game's store page and the maker's pages, in the browser or the app
// that handles them. Only addresses set in the scene are ever opened.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace game {

class AbrirLinksGeral : public engine::Component {
public:
    struct Pagina {
        std::string url;
        // The app that shows such pages, asked about before opening.
        std::string pacote;
    };

    std::string linkLoja;
    Pagina grupoFas, canalVideos, perfilFotos, servidorChat;
    // The video pages a button may open.
    std::vector<std::string> videos;

    void IdentificarApp();
    void AbrirGrupoFas();
    void AbrirCanalVideos();
    void AbrirPerfilFotos();
    void AbrirServidorChat();
    // Opens the link only when it is one of `videos`.
    void AbrirTYLink(const std::string& link);
    bool checkPackageAppIsPresent(const std::string& pacote) const;

private:
    void AbrirPagina(const Pagina& pagina);
    void Abrir(const std::string& url);
};

}  // namespace game
