#pragma once
// Text that one player types and every other phone draws as rich text. Before it
// travels (and again when it arrives) it is made neutral: well-formed UTF-8, no
// control characters or line breaks, no "<" that could open a tag, a bounded length.

#include <cstddef>
#include <string>
#include <string_view>

namespace game::texto {

// Longest texts, in characters.
inline constexpr std::size_t kMaxNome = 24;
inline constexpr std::size_t kMaxNomeSala = 32;
inline constexpr std::size_t kMaxMensagem = 200;

// Stands in for "<": it reads the same and opens nothing.
inline constexpr std::string_view kMenorQueNeutro = "\xEF\xBC\x9C";

// Bytes that are not UTF-8 become U+FFFD, control characters and line breaks
// become spaces, "<" becomes kMenorQueNeutro, and what passes `max` characters goes.
std::string Neutralizar(std::string_view texto, std::size_t max);
// Neutralized, with the blanks at both ends removed.
std::string NeutralizarAparado(std::string_view texto, std::size_t max);
// True when Neutralizar would leave the text as it is.
bool Neutro(std::string_view texto, std::size_t max);
std::size_t Caracteres(std::string_view utf8);

}  // namespace game::texto
