#pragma once
// The ad unit and game identifiers of the build, handed to the phone as a service.

#include <string>

namespace game {

struct ConfiguracaoAnuncios {
    // The build runs on iOS (otherwise Android).
    bool ios = false;
    struct Primario {
        std::string banner, intersticial, intersticialPremiado, premiado, abrirApp;
    } primario;
    struct Secundario {
        std::string jogoAndroid, jogoIOS;
        std::string intersticialAndroid, intersticialIOS;
        std::string premiadoAndroid, premiadoIOS;
        std::string bannerAndroid, bannerIOS;
    } secundario;
};

}  // namespace game
