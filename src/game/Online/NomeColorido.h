#pragma once
// The room nickname: the name the player typed inside the opening tag of one of
// eight colours and the closing tag. It colours the name wherever it is shown.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct TagCor {
    const char* palavra;
    const char* tag;
};

class NomeColorido {
public:
    static constexpr const char* kFinalNome = "</color>";
    static constexpr const char* kCorPadrao = "laranja";
    // A nickname of another form shows this many characters at most.
    static constexpr std::size_t kMaxMostrado = 64;
    static constexpr std::array<TagCor, 8> kCores = {{
        {"azul", "<color=#0700FF>"},
        {"roxo", "<color=#5E00CA>"},
        {"verde", "<color=#00FF10>"},
        {"vermelho", "<color=#FF1500>"},
        {"rosa", "<color=#FF00D4>"},
        {"amarelo", "<color=#FEFF00>"},
        {"branco", "<color=#FFFFFF>"},
        {"laranja", "<color=#FFA000>"},
    }};

    // The colour of that word, or none.
    static const TagCor* Cor(std::string_view palavra);
    // The nickname as it travels: `inicioNome` + name + `kFinalNome`.
    static std::string Montar(std::string_view inicioNome, std::string_view nome);
    // The name inside a nickname of that form with a neutral name, or none.
    static std::optional<std::string> Nome(std::string_view nickname);
    // A nickname of that form as it is; any other text neutralized, so it shows plain.
    static std::string ParaMostrar(std::string_view nickname);
};

}  // namespace game
