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
    if (!cor) o.Erro(campo, "must be RRGGBB or RRGGBBAA hexadecimal digits");
    return *cor;
}

PontoMundo Ponto(const ArquivoJson& arquivo, const Json& valor, const std::string& caminho) {
    const ObjetoJson o(arquivo, valor, caminho, {"nome", "posicao"});
    return {o.Nome("nome", kNomeMaximo), Vetor(o, "posicao", -kLimiteMapa)};
}

std::vector<PontoMundo> Pontos(const ObjetoJson& raiz, std::string_view campo) {
    const Json& lista = raiz.Lista(campo, 0, kItensMaximo);
    std::vector<PontoMundo> pontos;
    std::set<std::string> nomes;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const std::string caminho = CaminhoIndice(raiz.Caminho(campo), i);
        pontos.push_back(Ponto(raiz.arquivo(), lista[i], caminho));
        if (!nomes.insert(pontos.back().nome).second) raiz.arquivo().Erro(caminho + ".nome", "repeats a name");
    }
    return pontos;
}

}  // namespace

const std::vector<std::string>& FlagsDaZona(const std::string& componente) {
    static const std::map<std::string, std::vector<std::string>> flags = {
        {"EventosCenas", {"oficinaCarroEposto", "oficinaCarretinha", "portaoConstrucao", "destinoGPS"}},
        {"EventosCenaCarro", {"oficinaCarroEposto"}},
        {"EventosCenaPersonagem", {"ligarLedCarretinha", "lojaDeRoupa"}},
        {"AguaController", {"lavaJato"}},
        {"EventoTurboTemporario",
         {"eggDoisCarros", "SaveiroCros", "GolQuadrado", "SaveiroG4", "Amarok", "Golf", "L200", "SaveiroQuadrada"}},
    };
    static const std::vector<std::string> nenhuma;
    const auto achado = flags.find(componente);
    return achado == flags.end() ? nenhuma : achado->second;
}

ConteudoMundo CarregarConteudoMundo(const std::filesystem::path& pasta) {
    const ArquivoJson arquivo(pasta / kArquivo);
    const ObjetoJson raiz(arquivo, arquivo.raiz(), {},
                          {"probes", "filtros", "aguaDia", "aguaNoite", "zonas", "destinos", "props", "bola",
                           "forcaBola"});
    ConteudoMundo c;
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
        if (aceitas.empty()) o.Erro("componente", "is not a zone component");
        const Json& flags = o.Lista("flags", 0, aceitas.size());
        for (std::size_t f = 0; f < flags.size(); ++f) {
            const std::string campo = CaminhoIndice(o.Caminho("flags"), f);
            std::string flag = arquivo.Nome(flags[f], campo, kNomeMaximo);
            if (std::find(aceitas.begin(), aceitas.end(), flag) == aceitas.end())
                arquivo.Erro(campo, "is not a flag of " + z.componente);
            if (std::find(z.flags.begin(), z.flags.end(), flag) != z.flags.end()) arquivo.Erro(campo, "repeats a flag");
            z.flags.push_back(std::move(flag));
        }
        z.numEasterEgg = o.Inteiro("numEasterEgg", 0, 2);
        z.posicao = Vetor(o, "posicao", -kLimiteMapa);
        z.tamanho = Vetor(o, "tamanho", 0.01);
        c.zonas.push_back(std::move(z));
    }
    c.destinos = Pontos(raiz, "destinos");
    c.props = Pontos(raiz, "props");
    c.bola = Ponto(arquivo, raiz.Campo("bola"), "bola");
    c.forcaBola = raiz.Real("forcaBola", 0, 100000);
    return c;
}

}  // namespace scenes
