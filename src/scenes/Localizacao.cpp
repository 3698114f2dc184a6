/*
 * Builds the table in two passes over one file: first the language codes, then the texts. The
 * order matters because the finished code list serves as the set of fields allowed in each text
 * row and as the list of fields read from it. A row therefore needs exactly those languages, with
 * no extra and none missing.
 */
#include "scenes/Localizacao.h"

#include <algorithm>
#include <set>

#include "scenes/LeitorJson.h"

namespace scenes {

namespace {

constexpr const char* kArquivo = "localizacao.json";
constexpr std::size_t kIdiomasMaximos = 64;
constexpr std::size_t kCodigoMaximo = 16;
constexpr std::size_t kChaveMaxima = 64;
constexpr std::size_t kTextoMaximo = 1024;

bool Codigo(const std::string& texto) {
    return std::all_of(texto.begin(), texto.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

}  // namespace

platform::LocalisationTable CarregarLocalizacao(const std::filesystem::path& pasta) {
    const ArquivoJson arquivo(pasta / kArquivo);
    const ObjetoJson raiz(arquivo, arquivo.raiz(), {}, {"idiomas", "textos"});
    platform::LocalisationTable tabela;

    const Json& idiomas = raiz.Lista("idiomas", 1, kIdiomasMaximos);
    // Codes seen so far. A repeat would give the table two columns with the same name.
    std::set<std::string> vistos;
    for (std::size_t i = 0; i < idiomas.size(); ++i) {
        const std::string campo = CaminhoIndice("idiomas", i);
        std::string codigo = arquivo.Texto(idiomas[i], campo, kCodigoMaximo);
        if (!Codigo(codigo)) arquivo.Erro(campo, "must be letters, digits, - or _");
        if (!vistos.insert(codigo).second) arquivo.Erro(campo, "\"" + codigo + "\" appears twice");
        tabela.languages.push_back(std::move(codigo));
    }

    const Json& textos = raiz.Campo("textos");
    if (!textos.is_object() || textos.empty()) raiz.Erro("textos", "must be an object with at least one key");
    for (const auto& [chave, linha] : textos.items()) {
        const std::string caminho = raiz.Caminho("textos") + "." + chave;
        if (chave.size() > kChaveMaxima || !Codigo(chave)) arquivo.Erro(caminho, "is not a valid key");
        // With the languages "pt" and "en", a third code in the row fails here as an unknown
        // field, and a missing "en" fails in the loop below.
        const ObjetoJson celulas(arquivo, linha, caminho, tabela.languages);
        auto& porIdioma = tabela.texts[chave];
        for (const std::string& codigo : tabela.languages) porIdioma[codigo] = celulas.Texto(codigo, kTextoMaximo);
    }
    return tabela;
}

}  // namespace scenes
