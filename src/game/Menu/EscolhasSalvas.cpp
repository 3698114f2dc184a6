/*
 * Checks stored identifiers before they are used to index tables or load templates. The pure
 * checks map an invalid value to 0, and the two Ler functions apply them to the store, log a
 * replacement and write it back.
 */
#include "game/Menu/EscolhasSalvas.h"

#include <string>

#include "engine/World.h"
#include "game/Persistence/SaveController.h"

namespace game {

bool CarroExiste(std::int32_t idCarro, const std::vector<std::string>& nomeCarros,
                 const std::vector<std::string>& nomeCaminhao) {
    // Handled first because 200 refers to the truck list and is not an index into nomeCarros.
    if (idCarro == kIdGuincho) return !nomeCaminhao.empty() && !nomeCaminhao.front().empty();
    // The sign is tested before the cast, since -1 would turn into a huge size_t. With three
    // names, 2 passes and 3 fails; an empty name counts as a missing template.
    return idCarro >= 0 && static_cast<std::size_t>(idCarro) < nomeCarros.size() &&
           !nomeCarros[static_cast<std::size_t>(idCarro)].empty();
}

std::int32_t CarroValido(std::int32_t idCarro, const std::vector<std::string>& nomeCarros,
                         const std::vector<std::string>& nomeCaminhao) {
    // The 0 is not checked itself: with an empty car list it still comes back, so code that loads
    // a template has to ask CarroExiste again.
    return CarroExiste(idCarro, nomeCarros, nomeCaminhao) ? idCarro : 0;
}

std::int32_t PersonagemValido(std::int32_t idPlayer) {
    if ((idPlayer >= 0 && idPlayer <= 6) || idPlayer == kIdNpc0 || idPlayer == kIdNpc1) return idPlayer;
    return 0;
}

std::int32_t SkinValida(std::int32_t skin, std::size_t qtdSkins) {
    // With three skins, 2 stays and 3 becomes 0. Skin 0 comes back even when the count is 0.
    return skin >= 0 && static_cast<std::size_t>(skin) < qtdSkins ? skin : 0;
}

namespace {

void Substituida(SaveController& save, const char* oque, std::int32_t salvo, std::int32_t valido) {
    save.world().log().info(std::string("stored ") + oque + " " + std::to_string(salvo) + " does not exist: " +
                            std::to_string(valido) + " instead");
}

}  // namespace

std::int32_t LerCarroEscolhido(SaveController& save, const std::vector<std::string>& nomeCarros,
                               const std::vector<std::string>& nomeCaminhao) {
    const std::int32_t salvo = save.GetCarroEscolhido();
    const std::int32_t valido = CarroValido(salvo, nomeCarros, nomeCaminhao);
    // The store is written only when the value changed, so a valid choice costs no write.
    if (valido != salvo) {
        Substituida(save, "car", salvo, valido);
        save.SetCarroEscolhido(valido);
    }
    return valido;
}

std::int32_t LerPlayerEscolhido(SaveController& save) {
    const std::int32_t salvo = save.GetPlayerEscolhido();
    const std::int32_t valido = PersonagemValido(salvo);
    if (valido != salvo) {
        Substituida(save, "character", salvo, valido);
        save.SetPlayerEscolhido(valido);
    }
    return valido;
}

}  // namespace game
