/*
 * Reads oficina.json into a ConteudoOficina and refuses the file at the first entry that breaks a
 * rule. The name lists returned by the three public functions are the vocabulary: the loader
 * matches each pager, paint target and slider operation against them, so a new name must be added
 * there before the content can use it. The loader takes the two page numbers first, then
 * categories, panels, sliders and presets. Small helpers read and check single fields, and a
 * list's names are checked for repeats once the list has been read whole.
 */
#include "scenes/ConteudoOficina.h"

#include <algorithm>
#include <set>

#include "engine/ColorModel.h"
#include "scenes/LeitorJson.h"

namespace scenes {

namespace {

constexpr const char* kArquivo = "oficina.json";
constexpr std::size_t kNomeMaximo = 64;
constexpr std::size_t kItensMaximo = 64;
// Slider numbers are written in hundredths, so the file holds integers only.
constexpr int kCentesimos = 100;
// In hundredths, so a slider number in the file may run from -1000.00 to 1000.00.
constexpr int kLimiteCentesimos = 100000;

// Letters are tested by ASCII range, so the result does not depend on the locale and accented
// letters are refused: "Roda_2" passes, "Vidro-1" does not.
std::string Nome(const ObjetoJson& o) {
    std::string nome = o.Texto("nome", kNomeMaximo);
    const bool simples = std::all_of(nome.begin(), nome.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!simples) o.Erro("nome", "must be letters, digits or _");
    return nome;
}

// The match is exact and case matters: among the pagers "CorCaixa" is accepted and "corCaixa" is
// refused.
std::string Um(const ObjetoJson& o, std::string_view campo, const std::vector<std::string>& nomes) {
    std::string valor = o.Texto(campo, kNomeMaximo);
    if (std::find(nomes.begin(), nomes.end(), valor) == nomes.end()) o.Erro(campo, "is not one of the known names");
    return valor;
}

// The cast comes before the division, which keeps the fraction: 250 gives 2.5, where dividing the
// integers would give 2.
float Centesimos(const ObjetoJson& o, std::string_view campo) {
    return static_cast<float>(o.Inteiro(campo, -kLimiteCentesimos, kLimiteCentesimos)) / kCentesimos;
}

// The error points at the later of two equal names: for a, b, a it names index 2, since the first
// a was inserted without complaint.
void NomesUnicos(const ArquivoJson& arquivo, const std::string& lista, const std::vector<std::string>& nomes) {
    std::set<std::string> vistos;
    for (std::size_t i = 0; i < nomes.size(); ++i)
        if (!vistos.insert(nomes[i]).second) arquivo.Erro(CaminhoIndice(lista, i) + ".nome", "repeats a name");
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference. The
// two lists below work the same way.
const std::vector<std::string>& PaginadoresOficina() {
    static const std::vector<std::string> nomes = {
        "rodas",      "tamanhoRodas", "sons",        "forroPortaFrente", "forroPortaTras",
        "CorCaixa",   "CorCorneta",   "CorTwister",  "AltoFalante",      "sonsRonco",
        "interna",    "decalques",    "bandeiras"};
    return nomes;
}

const std::vector<std::string>& AlvosOficina() {
    static const std::vector<std::string> nomes = {"corCarro",      "corRoda",     "corVidro",
                                                   "corNeon",       "corLedSom",   "corFarolCarro",
                                                   "corDecalque",   "corRodaCarretinha", "corLedSomCarretinha"};
    return nomes;
}

const std::vector<std::string>& OperacoesSliderOficina() {
    static const std::vector<std::string> nomes = {
        "TamanhoAroCarro",  "TalaRodaCarro",     "PosicaoRodaCarroFrente", "PosicaoRodaCarroTras",
        "SetFrontSuspension", "SetRearSuspension", "SetFrontCambers",       "SetRearCambers",
        "MudarMetalicRoda", "MudarSmoothnes",    "MudarMetalicCorCarro",   "MudarSmoothnesCorCarro",
        "AbrirPortaMala",   "RegularDistanciaCamera", "AlfaVidro",          "RotacaoRonco"};
    return nomes;
}

ConteudoOficina CarregarConteudoOficina(const std::filesystem::path& pasta) {
    const ArquivoJson arquivo(pasta / kArquivo);
    const ObjetoJson raiz(arquivo, arquivo.raiz(), {},
                          {"categorias", "paineis", "sliders", "presets", "bandeiras", "larguraPagina"});
    ConteudoOficina c;
    c.bandeiras = raiz.Inteiro("bandeiras", 1, 64);
    c.larguraPagina = raiz.Inteiro("larguraPagina", 1, 10000);

    // At least one category and one panel are required, while sliders and presets may be empty
    // lists.
    const Json& categorias = raiz.Lista("categorias", 1, kItensMaximo);
    std::vector<std::string> nomes;
    for (std::size_t i = 0; i < categorias.size(); ++i) {
        const ObjetoJson o(arquivo, categorias[i], CaminhoIndice("categorias", i), {"nome", "paginador", "vertical"});
        // A braced list is evaluated from left to right, so with several bad fields in one entry
        // the name is the first reported.
        c.categorias.push_back({Nome(o), Um(o, "paginador", PaginadoresOficina()), o.Logico("vertical")});
        nomes.push_back(c.categorias.back().nome);
    }
    NomesUnicos(arquivo, "categorias", nomes);

    const Json& paineis = raiz.Lista("paineis", 1, kItensMaximo);
    // Cleared for each list, so a name has to be unique within its own list but may appear again
    // in another one.
    nomes.clear();
    for (std::size_t i = 0; i < paineis.size(); ++i) {
        const ObjetoJson o(arquivo, paineis[i], CaminhoIndice("paineis", i), {"nome", "alvo"});
        c.paineis.push_back({Nome(o), Um(o, "alvo", AlvosOficina())});
        nomes.push_back(c.paineis.back().nome);
    }
    NomesUnicos(arquivo, "paineis", nomes);

    const Json& sliders = raiz.Lista("sliders", 0, kItensMaximo);
    nomes.clear();
    for (std::size_t i = 0; i < sliders.size(); ++i) {
        const ObjetoJson o(arquivo, sliders[i], CaminhoIndice("sliders", i),
                           {"nome", "operacao", "minimo", "maximo", "inicial"});
        SliderOficina s{Nome(o), Um(o, "operacao", OperacoesSliderOficina()), Centesimos(o, "minimo"),
                        Centesimos(o, "maximo"), Centesimos(o, "inicial")};
        // Equal ends are refused too, so a slider has a range to move in. The start value may sit
        // on either end: 5, 60 and 5 load as 0.05, 0.6 and 0.05.
        if (s.maximo <= s.minimo) o.Erro("maximo", "must be above minimo");
        if (s.inicial < s.minimo || s.inicial > s.maximo) o.Erro("inicial", "must lie from minimo to maximo");
        c.sliders.push_back(s);
        nomes.push_back(s.nome);
    }
    NomesUnicos(arquivo, "sliders", nomes);

    const Json& presets = raiz.Lista("presets", 0, kItensMaximo);
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const std::string campo = CaminhoIndice("presets", i);
        // A preset is a bare string with no fields of its own, so it is read through the file with
        // its indexed path. Repeated colours are let through, unlike repeated names.
        const auto cor = engine::ParseHex(arquivo.Texto(presets[i], campo, 9));
        if (!cor) arquivo.Erro(campo, "must be RRGGBB or RRGGBBAA hexadecimal digits");
        c.presets.push_back(*cor);
    }
    return c;
}

}  // namespace scenes
