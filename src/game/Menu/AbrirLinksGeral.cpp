/*
 * Sends the menu's link buttons to the platform's URL opener. Store, page and video links all end
 * in Abrir, which checks the form of the address before handing it on; a refused one is only
 * logged.
 */
#include "game/Menu/AbrirLinksGeral.h"

#include <algorithm>

#include "engine/World.h"
#include "platform/Application.h"

namespace game {

namespace {

bool EnderecoSeguro(const std::string& url) {
    return url.rfind("https://", 0) == 0 && url.size() > 8 &&
           std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; });
}

}  // namespace

void AbrirLinksGeral::Abrir(const std::string& url) {
    auto* app = world().service<platform::Application>();
    if (!app) return;
    if (!EnderecoSeguro(url)) {
        world().log().info("AbrirLinksGeral: not opening \"" + url + "\"");
        return;
    }
    app->openURL(url);
}

bool AbrirLinksGeral::checkPackageAppIsPresent(const std::string& pacote) const {
    const auto* app = world().service<platform::Application>();
    if (!app || pacote.empty()) return false;
    const auto& pacotes = app->installedPackages();
    return std::find(pacotes.begin(), pacotes.end(), pacote) != pacotes.end();
}

void AbrirLinksGeral::AbrirPagina(const Pagina& pagina) {
    // The device opens the address in the app when it is there, else in the browser.
    const bool instalado = checkPackageAppIsPresent(pagina.pacote);
    // The result of the package check only goes to the log; the address is opened either way.
    world().log().info("AbrirLinksGeral: " + pagina.pacote + (instalado ? " installed" : " not installed"));
    Abrir(pagina.url);
}

void AbrirLinksGeral::IdentificarApp() { Abrir(linkLoja); }
void AbrirLinksGeral::AbrirGrupoFas() { AbrirPagina(grupoFas); }
void AbrirLinksGeral::AbrirCanalVideos() { AbrirPagina(canalVideos); }
void AbrirLinksGeral::AbrirPerfilFotos() { AbrirPagina(perfilFotos); }
void AbrirLinksGeral::AbrirServidorChat() { AbrirPagina(servidorChat); }

void AbrirLinksGeral::AbrirTYLink(const std::string& link) {
    // The whole string must match, so a configured video with an extra parameter is refused.
    if (std::find(videos.begin(), videos.end(), link) == videos.end()) {
        world().log().info("AbrirLinksGeral: \"" + link + "\" is not a configured video");
        return;
    }
    Abrir(link);
}

}  // namespace game
