#pragma once
// A colour as the save store keeps it: the Base64 text of a tagged float list.
//
// Bytes: a 0 tag (float list), then red, green, blue and alpha as 32-bit IEEE
// floats, little-endian; 17 bytes, 24 characters of standard Base64 with "=".

#include <string>
#include <string_view>

#include "engine/Math.h"

namespace game {

enum class CorTextoErro { Nenhum, Corrompido, NaoEListaFloat };

struct CorLida {
    engine::Color cor;
    CorTextoErro erro = CorTextoErro::Nenhum;
};

std::string CodificarCor(engine::Color c);

// Never throws. Not Base64, or a byte count that is not a tag plus whole
// floats: Corrompido; another tag: NaoEListaFloat; both read as (0,0,0,0).
// Fewer than four floats also read as (0,0,0,0); floats past the fourth are
// ignored.
CorLida DecodificarCor(std::string_view texto);

}  // namespace game
