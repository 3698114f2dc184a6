#pragma once
// The saved choices as the menu and the scenes may use them: a car identifier
// that names a template, or the tow truck; a character of the table; a skin the
// car has. Anything else falls back to 0.

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class SaveController;

inline constexpr std::int32_t kIdGuincho = 200;
inline constexpr std::int32_t kIdNpc0 = 100;
inline constexpr std::int32_t kIdNpc1 = 101;

// 200 with a truck template, or an identifier with a car template.
bool CarroExiste(std::int32_t idCarro, const std::vector<std::string>& nomeCarros,
                 const std::vector<std::string>& nomeCaminhao);

// 200 stays the tow truck while there is a truck template; an identifier with a car
// template stays; any other value is 0.
std::int32_t CarroValido(std::int32_t idCarro, const std::vector<std::string>& nomeCarros,
                         const std::vector<std::string>& nomeCaminhao);

// 0 to 6, 100 and 101 are characters; any other value is 0.
std::int32_t PersonagemValido(std::int32_t idPlayer);

// A skin the car has textures for (skin 0 always), or 0.
std::int32_t SkinValida(std::int32_t skin, std::size_t qtdSkins);

// The chosen car and character as the store holds them, checked as above; a value
// that falls back is stored back, so no later reader meets it again.
std::int32_t LerCarroEscolhido(SaveController& save, const std::vector<std::string>& nomeCarros,
                               const std::vector<std::string>& nomeCaminhao);
std::int32_t LerPlayerEscolhido(SaveController& save);

}  // namespace game
