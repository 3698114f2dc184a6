#pragma once
// The map's world as content: the weather's assets, the trigger zones with the
// component and flags of each, the GPS destinations, the spinning props and the ball.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace scenes {

struct ZonaMundo {
    std::string nome;
    // "EventosCenas", "EventosCenaCarro", "EventosCenaPersonagem", "AguaController"
    // or "EventoTurboTemporario".
    std::string componente;
    // The component's bool fields to set.
    std::vector<std::string> flags;
    int numEasterEgg = 0;
    engine::Vector3 posicao;
    engine::Vector3 tamanho{1, 1, 1};
};

struct PontoMundo {
    std::string nome;
    engine::Vector3 posicao;
};

struct ProbeMundo {
    std::string manha, noite;
};

struct ConteudoMundo {
    std::array<ProbeMundo, 3> probes;
    // The colour filters, 0 to 7.
    std::vector<std::string> filtros;
    engine::Color aguaDia, aguaNoite;
    std::vector<ZonaMundo> zonas;
    std::vector<PontoMundo> destinos;
    std::vector<PontoMundo> props;
    PontoMundo bola;
    float forcaBola = 0;
};

// The flags each zone component takes.
const std::vector<std::string>& FlagsDaZona(const std::string& componente);

// Loads mundo.json; throws ErroConteudo naming the file and the field.
ConteudoMundo CarregarConteudoMundo(const std::filesystem::path& pasta);

}  // namespace scenes
