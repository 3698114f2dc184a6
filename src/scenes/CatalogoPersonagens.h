#pragma once
// The characters as content: each one's identifier, template name, whether it is
// one of the two playable non-player characters, and its meshes and clothes.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "scenes/Catalogo.h"

namespace scenes {

struct ModeloPersonagem {
    int idPlayer = 0;
    std::string nome;   // template "Player/" + nome, or "NPC/" + nome
    bool npc = false;   // identifiers 100 and 101
    std::vector<std::string> meshSkins;                   // body mesh of each skin, at least five
    std::array<std::vector<std::string>, 5> texturaSkin;  // clothes of skins 0 to 4, at least eleven each
};

struct CatalogoPersonagens {
    std::vector<ModeloPersonagem> personagens;

    const ModeloPersonagem* personagem(int idPlayer) const;
    // Template names as the game scene indexes them: characters 0 to 6, then the NPCs 100 and 101.
    std::vector<std::string> nomePlayers() const;
    std::vector<std::string> nomeNPC() const;
};

std::string CaminhoTemplate(const ModeloPersonagem& modelo);

// Loads personagens.json from the content folder; every mesh and texture must be in
// the catalogue's assets as that kind. Throws ErroConteudo.
CatalogoPersonagens CarregarPersonagens(const std::filesystem::path& pasta, const Catalogo& catalogo);

}  // namespace scenes
