#pragma once
// The menu scene: the stand with the preview car and characters, the catalogue
// pages, skin and character buttons, news, language panel, links and the loading
// screen, all made from content.

#include "scenes/ConteudoJogo.h"

namespace engine {
class World;
}

namespace scenes {

inline constexpr const char* kCenaMenu = "Menu";

// Name tables indexed by car identifier, as the menu and the scenes use them.
std::vector<std::string> NomeCarros(const Catalogo& catalogo);
std::vector<std::string> NomeCaminhao(const Catalogo& catalogo);

void ConstruirCenaMenu(engine::World& mundo, const ConteudoJogo& conteudo);

}  // namespace scenes
