/*
 * Builds and recognizes coloured nicknames. ParaMostrar lets markup through only when Nome accepts
 * the whole text.
 */
#include "game/Online/NomeColorido.h"

#include "game/Online/TextoSeguro.h"

namespace game {

const TagCor* NomeColorido::Cor(std::string_view palavra) {
    for (const TagCor& c : kCores)
        if (palavra == c.palavra) return &c;
    return nullptr;
}

std::string NomeColorido::Montar(std::string_view inicioNome, std::string_view nome) {
    std::string nick(inicioNome);
    nick += nome;
    nick += kFinalNome;
    return nick;
}

std::optional<std::string> NomeColorido::Nome(std::string_view nickname) {
    const std::string_view final = kFinalNome;
    if (!nickname.ends_with(final)) return std::nullopt;
    for (const TagCor& c : kCores) {
        const std::string_view tag = c.tag;
        // The length check keeps the unsigned subtraction below from wrapping.
        // "<color=#0700FF>Ana</color>" has 26 characters; less 15 and 8, the name is 3 long.
        if (!nickname.starts_with(tag) || nickname.size() < tag.size() + final.size()) continue;
        const std::string_view nome = nickname.substr(tag.size(), nickname.size() - tag.size() - final.size());
        // The inner name must be neutral too, or extra markup could hide between valid tags.
        if (!nome.empty() && texto::Neutro(nome, texto::kMaxNome)) return std::string(nome);
    }
    return std::nullopt;
}

std::string NomeColorido::ParaMostrar(std::string_view nickname) {
    if (Nome(nickname)) return std::string(nickname);
    return texto::Neutralizar(nickname, kMaxMostrado);
}

}  // namespace game
