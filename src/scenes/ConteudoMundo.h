#pragma once
// The map's world as content: the weather's assets, the trigger zones with the
// component and flags of each, the GPS destinations, the spinning props, the ball
// and the trailer.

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

// The trailer: where it stands, its store identifier, how many wheel models its
// holders carry, and for each sound box (1 on; 0 is none) the parts it lets paint.
struct CarretinhaMundo {
    std::string nome;
    int idCarretinha = 0;
    engine::Vector3 posicao;
    int rodas = 1;
    std::vector<std::vector<std::string>> sons;
    float tpsDistance = 6;
    float minFovDoPlayer = 60;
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
    CarretinhaMundo carretinha;
};

// The paint flags a trailer sound box takes.
const std::vector<std::string>& FlagsDaCaixa();

// The flags each zone component takes.
const std::vector<std::string>& FlagsDaZona(const std::string& componente);

// Loads mundo.json; throws ErroConteudo naming the file and the field.
ConteudoMundo CarregarConteudoMundo(const std::filesystem::path& pasta);

}  // namespace scenes
