/*
 * Turns a colour into Base64 text and back. CodificarCor lays out a tag byte and four floats and
 * encodes them; DecodificarCor undoes the Base64, checks the length and then the tag, and reads
 * the floats in the same order. Both sides share the tag and the float width, so a change to
 * either makes stored colours unreadable.
 */
#include "game/Persistence/CorTexto.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace game {
namespace {

constexpr std::uint8_t kTagListaFloat = 0;
constexpr std::size_t kBytesFloat = 4;

constexpr std::string_view kAlfabeto =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and emits four 6-bit indices. The 17 bytes of a colour make (17 +
// 2) / 3 * 4 = 24 characters; the last group has two bytes, so it ends in one "=".
std::string Base64(const std::vector<std::uint8_t>& bytes) {
    std::string texto;
    texto.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t resto = bytes.size() - i;
        std::uint32_t grupo = std::uint32_t(bytes[i]) << 16;
        if (resto > 1) grupo |= std::uint32_t(bytes[i + 1]) << 8;
        if (resto > 2) grupo |= bytes[i + 2];
        texto += kAlfabeto[(grupo >> 18) & 63];
        texto += kAlfabeto[(grupo >> 12) & 63];
        texto += resto > 1 ? kAlfabeto[(grupo >> 6) & 63] : '=';
        texto += resto > 2 ? kAlfabeto[grupo & 63] : '=';
    }
    return texto;
}

int ValorBase64(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    // "=" lands here too, which is how padding before the end gets refused.
    return -1;
}

// Strict: whole groups of four, "=" only as the last one or two characters,
// and the bits the padding drops must be zero (the one text an encoder makes).
std::optional<std::vector<std::uint8_t>> DeBase64(std::string_view texto) {
    if (texto.size() % 4 != 0) return std::nullopt;
    std::size_t enchimento = 0;
    while (enchimento < texto.size() && texto[texto.size() - 1 - enchimento] == '=') ++enchimento;
    if (enchimento > 2) return std::nullopt;

    std::vector<std::uint8_t> bytes;
    bytes.reserve(texto.size() / 4 * 3);
    for (std::size_t i = 0; i < texto.size(); i += 4) {
        const bool ultimo = i + 4 == texto.size();
        const std::size_t validos = ultimo ? 4 - enchimento : 4;
        std::uint32_t grupo = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            int valor = 0;
            if (j < validos) {
                valor = ValorBase64(texto[i + j]);
                if (valor < 0) return std::nullopt;
            }
            // Padding places shift in zeros, so the real bits stay aligned to the top of the 24.
            grupo = (grupo << 6) | std::uint32_t(valor);
        }
        const std::size_t quantos = validos - 1;
        // The mask covers the bits below the bytes kept. "AQ==" gives 0x010000, whose low 16 bits
        // are zero, and yields the byte 1; "AB==" gives 0x001000 and is refused.
        if (quantos < 3 && (grupo & ((1u << (8 * (3 - quantos))) - 1)) != 0) return std::nullopt;
        for (std::size_t j = 0; j < quantos; ++j) bytes.push_back(std::uint8_t(grupo >> (16 - 8 * j)));
    }
    return bytes;
}

// Shifts fix the byte order whatever the processor uses: 1.0f, bits 0x3F800000, is written as 00
// 00 80 3F.
void EscreverFloat(std::vector<std::uint8_t>& bytes, float valor) {
    const auto bits = std::bit_cast<std::uint32_t>(valor);
    for (std::size_t i = 0; i < kBytesFloat; ++i) bytes.push_back(std::uint8_t(bits >> (8 * i)));
}

float LerFloat(const std::uint8_t* bytes) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < kBytesFloat; ++i) bits |= std::uint32_t(bytes[i]) << (8 * i);
    return std::bit_cast<float>(bits);
}

}  // namespace

std::string CodificarCor(engine::Color c) {
    std::vector<std::uint8_t> bytes{kTagListaFloat};
    for (float componente : {c.r, c.g, c.b, c.a}) EscreverFloat(bytes, componente);
    return Base64(bytes);
}

CorLida DecodificarCor(std::string_view texto) {
    const auto bytes = DeBase64(texto);
    // Empty text decodes to no bytes at all, so emptiness is tested before size() - 1, which would
    // wrap around.
    if (!bytes || bytes->empty() || (bytes->size() - 1) % kBytesFloat != 0) {
        return {engine::Color::clear(), CorTextoErro::Corrompido};
    }
    if ((*bytes)[0] != kTagListaFloat) return {engine::Color::clear(), CorTextoErro::NaoEListaFloat};

    const std::size_t floats = (bytes->size() - 1) / kBytesFloat;
    // A short list is not reported as an error, so the caller cannot tell it from a stored
    // (0,0,0,0).
    if (floats < 4) return {engine::Color::clear(), CorTextoErro::Nenhum};
    const std::uint8_t* f = bytes->data() + 1;
    return {{LerFloat(f), LerFloat(f + 4), LerFloat(f + 8), LerFloat(f + 12)}, CorTextoErro::Nenhum};
}

}  // namespace game
