#include "game/Menu/EscolhasSalvas.h"

namespace game {

bool CarroExiste(std::int32_t idCarro, const std::vector<std::string>& nomeCarros,
                 const std::vector<std::string>& nomeCaminhao) {
    if (idCarro == kIdGuincho) return !nomeCaminhao.empty() && !nomeCaminhao.front().empty();
    return idCarro >= 0 && static_cast<std::size_t>(idCarro) < nomeCarros.size() &&
           !nomeCarros[static_cast<std::size_t>(idCarro)].empty();
}

std::int32_t CarroValido(std::int32_t idCarro, const std::vector<std::string>& nomeCarros,
                         const std::vector<std::string>& nomeCaminhao) {
    return CarroExiste(idCarro, nomeCarros, nomeCaminhao) ? idCarro : 0;
}

std::int32_t PersonagemValido(std::int32_t idPlayer) {
    if ((idPlayer >= 0 && idPlayer <= 6) || idPlayer == kIdNpc0 || idPlayer == kIdNpc1) return idPlayer;
    return 0;
}

std::int32_t SkinValida(std::int32_t skin, std::size_t qtdSkins) {
    return skin >= 0 && static_cast<std::size_t>(skin) < qtdSkins ? skin : 0;
}

}  // namespace game
