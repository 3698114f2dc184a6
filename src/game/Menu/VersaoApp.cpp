/*
 * Parses dotted version text into a list of numbers and orders two such lists. Ler trims the text,
 * then cuts it at each dot and refuses the whole text at the first bad part, so a partly read
 * version is not returned.
 */
#include "game/Menu/VersaoApp.h"

#include <algorithm>

namespace game {

namespace {

constexpr std::size_t kPartesMaximas = 8;
// Nine digits reach at most 999999999, which fits in 32 bits; a ten-digit part could overflow.
constexpr std::size_t kDigitosMaximos = 9;

bool Branco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::optional<VersaoApp> VersaoApp::Ler(std::string_view texto) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // The mark goes first because it is not a blank and would stop the trimming below.
    if (texto.substr(0, kBom.size()) == kBom) texto.remove_prefix(kBom.size());
    while (!texto.empty() && Branco(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && Branco(texto.back())) texto.remove_suffix(1);
    if (texto.empty()) return std::nullopt;

    VersaoApp versao;
    std::size_t inicio = 0;
    while (true) {
        const std::size_t ponto = texto.find('.', inicio);
        const std::string_view parte = texto.substr(inicio, ponto == std::string_view::npos ? ponto : ponto - inicio);
        if (parte.empty() || parte.size() > kDigitosMaximos ||
            !std::all_of(parte.begin(), parte.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        std::uint32_t numero = 0;
        for (char c : parte) numero = numero * 10 + static_cast<std::uint32_t>(c - '0');
        versao.partes_.push_back(numero);
        // Tested after the push, so eight parts pass and a ninth is refused.
        if (versao.partes_.size() > kPartesMaximas) return std::nullopt;
        if (ponto == std::string_view::npos) break;
        // After a trailing dot this equals the text's length, which substr accepts; the part is
        // then empty, so "1." is refused.
        inicio = ponto + 1;
    }
    return versao;
}

std::strong_ordering operator<=>(const VersaoApp& a, const VersaoApp& b) {
    const std::size_t n = std::max(a.partes_.size(), b.partes_.size());
    for (std::size_t i = 0; i < n; ++i) {
        // For 2 against 2.0.1 the pairs are 2 and 2, 0 and 0, then 0 and 1, so the shorter one is
        // older.
        const std::uint32_t x = i < a.partes_.size() ? a.partes_[i] : 0;
        const std::uint32_t y = i < b.partes_.size() ? b.partes_[i] : 0;
        if (x != y) return x <=> y;
    }
    return std::strong_ordering::equal;
}

}  // namespace game
