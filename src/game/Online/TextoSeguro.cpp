/*
 * Walks the text one UTF-8 sequence at a time and rebuilds it with replacements. Sequencia
 * measures and decodes, Controle classifies, and Neutralizar picks the output and counts
 * characters towards the cap. Trimming and the neutrality test are built on Neutralizar, so its
 * rules live in one place.
 */
#include "game/Online/TextoSeguro.h"

namespace game::texto {

namespace {

constexpr std::string_view kSubstituto = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at `i` and its code point; 0 when the bytes there are not one.
std::size_t Sequencia(std::string_view t, std::size_t i, char32_t& ponto) {
    const auto lead = static_cast<unsigned char>(t[i]);
    if (lead < 0x80) {
        ponto = lead;
        return 1;
    }
    std::size_t extra = 0;
    char32_t menor = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, ponto = lead & 0x1F, menor = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, ponto = lead & 0x0F, menor = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, ponto = lead & 0x07, menor = 0x10000;
    } else {
        return 0;
    }
    // The lead byte counts too: with two bytes left, a three-byte lead gives 2 <= 2 and is
    // refused.
    if (t.size() - i <= extra) return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(t[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        ponto = (ponto << 6) | (next & 0x3F);
    }
    // Overlong forms are refused: C0 BC decodes to 0x3C, the "<", but lies below the 0x80 minimum
    // for two bytes. Surrogates and values above 0x10FFFF are refused as well.
    if (ponto < menor || ponto > 0x10FFFF || (ponto >= 0xD800 && ponto <= 0xDFFF)) return 0;
    return extra + 1;
}

bool Controle(char32_t p) {
    return p < 0x20 || p == 0x7F || (p >= 0x80 && p <= 0x9F) || p == 0x2028 || p == 0x2029;
}

}  // namespace

std::string Neutralizar(std::string_view texto, std::size_t max) {
    std::string saida;
    saida.reserve(texto.size());
    std::size_t caracteres = 0;
    for (std::size_t i = 0; i < texto.size() && caracteres < max; ++caracteres) {
        char32_t ponto = 0;
        const std::size_t n = Sequencia(texto, i, ponto);
        if (n == 0) {
            saida += kSubstituto;
            // Skips a single byte, so that a valid sequence right after the bad one is still
            // found.
            ++i;
        } else {
            if (Controle(ponto))
                saida += ' ';
            else if (ponto == '<')
                saida += kMenorQueNeutro;
            else
                saida.append(texto.substr(i, n));
            i += n;
        }
    }
    return saida;
}

namespace {
std::string Aparar(const std::string& t) {
    const std::size_t inicio = t.find_first_not_of(' ');
    if (inicio == std::string::npos) return {};
    return t.substr(inicio, t.find_last_not_of(' ') - inicio + 1);
}
}  // namespace

// The first pass is capped at the byte count, which the character count cannot exceed, so it cuts
// nothing. The last trim removes blanks that the cut at max left at the end.
std::string NeutralizarAparado(std::string_view texto, std::size_t max) {
    // Trimmed before the cap, so blanks in front do not eat the length.
    return Aparar(Neutralizar(Aparar(Neutralizar(texto, texto.size())), max));
}

bool Neutro(std::string_view texto, std::size_t max) { return Neutralizar(texto, max) == texto; }

std::size_t Caracteres(std::string_view utf8) {
    std::size_t n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace game::texto
