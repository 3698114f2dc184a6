/*
 * Reads mundo.json into a ConteudoMundo: probes, filters, water colours, zones, named points, the
 * ball and the trailer. CarregarConteudoMundo walks the root object and hands the repeated shapes
 * to helpers, which carry the path of each value along so that an error can name the exact entry.
 * The two public flag tables state which flags a sound box or a zone component accepts, and the
 * loader checks the file against them. Values are checked as they are read, so reading stops at
 * the first bad one.
 */
#include "scenes/ConteudoMundo.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/ColorModel.h"
#include "scenes/LeitorJson.h"

namespace scenes {

namespace {

constexpr const char* kArquivo = "mundo.json";
constexpr std::size_t kNomeMaximo = 64;
constexpr std::size_t kReferenciaMaxima = 200;
constexpr std::size_t kItensMaximo = 256;
constexpr std::size_t kFiltros = 8;
// The map is a few kilometres across.
constexpr double kLimiteMapa = 100000;

// Needs exactly three numbers, each from minimo up to kLimiteMapa. Positions pass the negative
// limit as their minimum, while sizes pass a small positive one.
engine::Vector3 Vetor(const ObjetoJson& o, std::string_view campo, double minimo) {
    const Json& lista = o.Lista(campo, 3, 3);
    const std::string caminho = o.Caminho(campo);
    const ArquivoJson& a = o.arquivo();
    return {a.Real(lista[0], CaminhoIndice(caminho, 0), minimo, kLimiteMapa),
            a.Real(lista[1], CaminhoIndice(caminho, 1), minimo, kLimiteMapa),
            a.Real(lista[2], CaminhoIndice(caminho, 2), minimo, kLimiteMapa)};
}

engine::Color Cor(const ObjetoJson& o, std::string_view campo) {
    const auto cor = engine::ParseHex(o.Texto(campo, 9));
    // The dereference below relies on Erro not returning.
    if (!cor) o.Erro(campo, "must be RRGGBB or RRGGBBAA hexadecimal digits");
    return *cor;
}

PontoMundo Ponto(const ArquivoJson& arquivo, const Json& valor, const std::string& caminho) {
    const ObjetoJson o(arquivo, valor, caminho, {"nome", "posicao"});
    return {o.Nome("nome", kNomeMaximo), Vetor(o, "posicao", -kLimiteMapa)};
}

// Names must be unique within one list only: a destination and a prop may share one, since each
// call starts with an empty set.
std::vector<PontoMundo> Pontos(const ObjetoJson& raiz, std::string_view campo) {
    const Json& lista = raiz.Lista(campo, 0, kItensMaximo);
    std::vector<PontoMundo> pontos;
    std::set<std::string> nomes;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const std::string caminho = CaminhoIndice(raiz.Caminho(campo), i);
        pontos.push_back(Ponto(raiz.arquivo(), lista[i], caminho));
        // The insertion reports false when the name is already in the set.
        if (!nomes.insert(pontos.back().nome).second) raiz.arquivo().Erro(caminho + ".nome", "repeats a name");
    }
    return pontos;
}

// A list of names each taken from those accepted, none twice.
std::vector<std::string> Flags(const ArquivoJson& arquivo, const Json& lista, const std::string& caminho,
                               const std::vector<std::string>& aceitas, const std::string& de) {
    std::vector<std::string> lidas;
    for (std::size_t f = 0; f < lista.size(); ++f) {
        const std::string campo = CaminhoIndice(caminho, f);
        std::string flag = arquivo.Nome(lista[f], campo, kNomeMaximo);
        if (std::find(aceitas.begin(), aceitas.end(), flag) == aceitas.end())
            arquivo.Erro(campo, "is not a flag of " + de);
        // With "corCaixa" listed twice, the first passes and the second is refused here, because
        // lidas already holds it. Accepted flags keep the file's order.
        if (std::find(lidas.begin(), lidas.end(), flag) != lidas.end()) arquivo.Erro(campo, "repeats a flag");
        lidas.push_back(std::move(flag));
    }
    return lidas;
}

constexpr int kRodasMaximo = 64;
constexpr std::size_t kCaixasMaximo = 32;

// Reads the trailer, including one list of flags for each sound box.
CarretinhaMundo Carretinha(const ObjetoJson& raiz) {
    const ObjetoJson o = raiz.Objeto("carretinha", {"nome", "idCarretinha", "posicao", "rodas", "sons", "tpsDistance",
                                                    "minFovDoPlayer"});
    CarretinhaMundo c;
    c.nome = o.Nome("nome", kNomeMaximo);
    c.idCarretinha = o.Inteiro("idCarretinha", 0, 9999);
    c.posicao = Vetor(o, "posicao", -kLimiteMapa);
    c.rodas = o.Inteiro("rodas", 1, kRodasMaximo);
    // Box 1 lends its LED strip to "no sound system": there is always one.
    const Json& sons = o.Lista("sons", 1, kCaixasMaximo);
    for (std::size_t i = 0; i < sons.size(); ++i) {
        const std::string caminho = CaminhoIndice(o.Caminho("sons"), i);
        // A box may have no flags, and at most as many as there are known ones, which is 4; more
        // could only be repeats.
        c.sons.push_back(Flags(raiz.arquivo(), raiz.arquivo().Lista(sons[i], caminho, 0, FlagsDaCaixa().size()),
                               caminho, FlagsDaCaixa(), "a sound box"));
    }
    c.tpsDistance = o.Real("tpsDistance", 1, 100);
    c.minFovDoPlayer = o.Real("minFovDoPlayer", 1, 179);
    return c;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& FlagsDaCaixa() {
    static const std::vector<std::string> flags = {"corCaixa", "corCorneta", "corTwister", "TexturaFundoAltoFalante"};
    return flags;
}

// Gives the flags a zone component accepts. An unknown component yields an empty list, which the
// loader takes to mean that it is no zone component, so a component added here needs at least one
// flag.
const std::vector<std::string>& FlagsDaZona(const std::string& componente) {
    static const std::map<std::string, std::vector<std::string>> flags = {
        {"EventosCenas", {"oficinaCarroEposto", "oficinaCarretinha", "portaoConstrucao", "destinoGPS"}},
        {"EventosCenaCarro", {"oficinaCarroEposto"}},
        {"EventosCenaPersonagem", {"ligarLedCarretinha", "lojaDeRoupa"}},
        {"AguaController", {"lavaJato"}},
        {"EventoTurboTemporario",
         {"eggDoisCarros", "SaveiroCros", "GolQuadrado", "SaveiroG4", "Amarok", "Golf", "L200", "SaveiroQuadrada"}},
    };
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::vector<std::string> nenhuma;
    const auto achado = flags.find(componente);
    return achado == flags.end() ? nenhuma : achado->second;
}

ConteudoMundo CarregarConteudoMundo(const std::filesystem::path& pasta) {
    const ArquivoJson arquivo(pasta / kArquivo);
    const ObjetoJson raiz(arquivo, arquivo.raiz(), {},
                          {"probes", "filtros", "aguaDia", "aguaNoite", "zonas", "destinos", "props", "bola",
                           "forcaBola", "carretinha"});
    ConteudoMundo c;
    // Exactly three are required because the entries are written by index, not appended.
    const Json& probes = raiz.Lista("probes", 3, 3);
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const ObjetoJson o(arquivo, probes[i], CaminhoIndice("probes", i), {"manha", "noite"});
        c.probes[i] = {o.Texto("manha", kReferenciaMaxima), o.Texto("noite", kReferenciaMaxima)};
    }
    const Json& filtros = raiz.Lista("filtros", kFiltros, kFiltros);
    for (std::size_t i = 0; i < filtros.size(); ++i)
        c.filtros.push_back(arquivo.Texto(filtros[i], CaminhoIndice("filtros", i), kReferenciaMaxima));
    c.aguaDia = Cor(raiz, "aguaDia");
    c.aguaNoite = Cor(raiz, "aguaNoite");

    const Json& zonas = raiz.Lista("zonas", 0, kItensMaximo);
    std::set<std::string> nomes;
    for (std::size_t i = 0; i < zonas.size(); ++i) {
        const std::string caminho = CaminhoIndice("zonas", i);
        const ObjetoJson o(arquivo, zonas[i], caminho,
                           {"nome", "componente", "flags", "numEasterEgg", "posicao", "tamanho"});
        ZonaMundo z;
        z.nome = o.Nome("nome", kNomeMaximo);
        if (!nomes.insert(z.nome).second) o.Erro("nome", "repeats a name");
        z.componente = o.Nome("componente", kNomeMaximo);
        const std::vector<std::string>& aceitas = FlagsDaZona(z.componente);
        // Checked before the flags are read, as the size of this list is also the limit for
        // theirs: AguaController accepts one flag, so its list may hold none or one.
        if (aceitas.empty()) o.Erro("componente", "is not a zone component");
        z.flags = Flags(arquivo, o.Lista("flags", 0, aceitas.size()), o.Caminho("flags"), aceitas, z.componente);
        z.numEasterEgg = o.Inteiro("numEasterEgg", 0, 2);
        z.posicao = Vetor(o, "posicao", -kLimiteMapa);
        // The minimum of 0.01 keeps every side positive, so no zone is flat or inverted.
        z.tamanho = Vetor(o, "tamanho", 0.01);
        c.zonas.push_back(std::move(z));
    }
    c.destinos = Pontos(raiz, "destinos");
    c.props = Pontos(raiz, "props");
    c.bola = Ponto(arquivo, raiz.Campo("bola"), "bola");
    c.forcaBola = raiz.Real("forcaBola", 0, 100000);
    c.carretinha = Carretinha(raiz);
    return c;
}

}  // namespace scenes
