#include "scenes/Catalogo.h"

#include "scenes/LeitorJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <limits>
#include <set>
#include <span>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace scenes {
namespace {

using Json = nlohmann::json;

constexpr const char* kArquivoCarros = "carros.json";
constexpr const char* kArquivoCatalogo = "catalogo.json";
constexpr const char* kArquivoAssets = "assets.json";

// Content files are small; a cap keeps a wrong path from reading a huge file.

constexpr int kIdMaximo = 999;
constexpr int kIdGuincho = 200;
constexpr std::size_t kNomeMaximo = 64;
constexpr std::size_t kReferenciaMaxima = 200;
constexpr std::size_t kSemLimite = std::numeric_limits<std::size_t>::max();

constexpr auto kCamposArquivoCarros = std::to_array<std::string_view>({"carros"});
constexpr auto kCamposCarro = std::to_array<std::string_view>({
    "idCarro", "nome", "categoria", "caminhao", "qtdPortas", "qtdVidros", "rodaPadrao",
    "qtdRodasCarro", "tamanhoPneu", "roncoInicial", "numTracao", "posRodaFrenteInit",
    "posRodaTrasInit", "engate", "tetoSolar", "lona", "capota", "aerofolio",
    "portaMalaAbafaSom", "temDecalque", "policia", "ambulancia", "blockInstalarSomPortaMala",
    "controlesujeira", "skinsTextura", "skinItems", "texturaCarroReference",
    "texturaForroReference", "texturaDecalqueReference", "qtdForrosVariantes", "posSons"});
constexpr auto kCamposCatalogo = std::to_array<std::string_view>({
    "roncos", "rodas", "texturasCaixaSom", "texturasAltoFalante", "caixasSom"});
constexpr auto kCamposCaixaSom = std::to_array<std::string_view>({
    "nome", "semSom", "corCaixa", "corCorneta", "corTwister", "TexturaFundoAltoFalante"});
constexpr auto kCamposArquivoAssets = std::to_array<std::string_view>({"assets"});
constexpr auto kCamposAsset = std::to_array<std::string_view>({"referencia", "tipo"});

constexpr std::array<std::pair<std::string_view, CategoriaCarro>, 7> kCategorias = {{
    {"suv", CategoriaCarro::Suv},
    {"sedan", CategoriaCarro::Sedan},
    {"pickup", CategoriaCarro::Pickup},
    {"hatch", CategoriaCarro::Hatch},
    {"premium", CategoriaCarro::Premium},
    {"van", CategoriaCarro::Van},
    {"caminhao", CategoriaCarro::Caminhao},
}};

constexpr std::array<std::pair<std::string_view, TipoAsset>, 2> kTipos = {{
    {"textura", TipoAsset::Textura},
    {"malha", TipoAsset::Malha},
}};

std::string Mensagem(const std::string& arquivo, const std::string& campo, const std::string& motivo) {
    if (campo.empty()) return arquivo + ": " + motivo;
    return arquivo + ": field \"" + campo + "\": " + motivo;
}

std::string Juntar(const std::string& caminho, std::string_view chave) {
    if (caminho.empty()) return std::string(chave);
    return caminho + "." + std::string(chave);
}

std::string Indice(const std::string& caminho, std::size_t i) {
    return caminho + "[" + std::to_string(i) + "]";
}

std::string Numero(double valor) {
    std::ostringstream texto;
    texto << valor;
    return texto.str();
}

std::string Opcoes(std::span<const std::pair<std::string_view, CategoriaCarro>> opcoes) {
    std::string texto;
    for (const auto& [nome, valor] : opcoes) {
        if (!texto.empty()) texto += ", ";
        texto += nome;
    }
    return texto;
}

const char* NomeTipo(TipoAsset tipo) {
    return tipo == TipoAsset::Textura ? "texture" : "mesh";
}

// Names end up in template paths ("Carros/" + nome) and object names.
bool NomeSimples(const std::string& nome) {
    if (nome.empty() || nome.size() > kNomeMaximo) return false;
    return std::all_of(nome.begin(), nome.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Relative, slash-separated segments without dots: a reference cannot leave the asset root.
bool ReferenciaValida(const std::string& referencia) {
    if (referencia.empty() || referencia.size() > kReferenciaMaxima) return false;
    bool segmentoVazio = true;
    for (unsigned char c : referencia) {
        if (c == '/') {
            if (segmentoVazio) return false;
            segmentoVazio = true;
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                   c == '-') {
            segmentoVazio = false;
        } else {
            return false;
        }
    }
    return !segmentoVazio;
}

// One content file: every error it raises names the file.
class Leitor {
public:
    explicit Leitor(std::string arquivo) : arquivo_(std::move(arquivo)) {}

    [[noreturn]] void Erro(const std::string& campo, const std::string& motivo) const {
        throw ErroConteudo(arquivo_, campo, motivo);
    }

    int Inteiro(const Json& valor, const std::string& campo, int minimo, int maximo,
                const std::string& nota = {}) const {
        if (!valor.is_number_integer()) Erro(campo, "must be a whole number");
        // Non-negative numbers arrive unsigned and may not fit a signed 64-bit value.
        const std::int64_t numero = valor.is_number_unsigned()
            ? static_cast<std::int64_t>(std::min<std::uint64_t>(valor.get<std::uint64_t>(),
                                                                std::numeric_limits<std::int64_t>::max()))
            : valor.get<std::int64_t>();
        if (numero < minimo || numero > maximo) {
            Erro(campo, "must be " + std::to_string(minimo) + " to " + std::to_string(maximo) + nota);
        }
        return static_cast<int>(numero);
    }

    float Real(const Json& valor, const std::string& campo, double minimo, double maximo) const {
        if (!valor.is_number()) Erro(campo, "must be a number");
        const double numero = valor.get<double>();
        if (!(numero >= minimo && numero <= maximo)) {
            Erro(campo, "must be " + Numero(minimo) + " to " + Numero(maximo));
        }
        return static_cast<float>(numero);
    }

    bool Logico(const Json& valor, const std::string& campo) const {
        if (!valor.is_boolean()) Erro(campo, "must be true or false");
        return valor.get<bool>();
    }

    std::string Texto(const Json& valor, const std::string& campo) const {
        if (!valor.is_string()) Erro(campo, "must be a text");
        return valor.get<std::string>();
    }

    std::string Nome(const Json& valor, const std::string& campo) const {
        std::string nome = Texto(valor, campo);
        if (!NomeSimples(nome)) {
            Erro(campo, "must be 1 to " + std::to_string(kNomeMaximo) + " letters, digits or _");
        }
        return nome;
    }

    const Json& Lista(const Json& valor, const std::string& campo, std::size_t minimo, std::size_t maximo) const {
        if (!valor.is_array()) Erro(campo, "must be a list");
        if (valor.size() < minimo || valor.size() > maximo) {
            if (maximo != kSemLimite) {
                Erro(campo, "must have " + std::to_string(minimo) + " to " + std::to_string(maximo) + " entries");
            }
            Erro(campo, minimo == 1 ? std::string("must not be empty")
                                    : "must have at least " + std::to_string(minimo) + " entries");
        }
        return valor;
    }

private:
    std::string arquivo_;
};

// A JSON object whose fields are all known in advance: any other key is a typo.
class Objeto {
public:
    Objeto(const Leitor& leitor, const Json& valor, std::string caminho, std::span<const std::string_view> campos)
        : leitor_(leitor), valor_(valor), caminho_(std::move(caminho)) {
        if (!valor_.is_object()) leitor_.Erro(caminho_, "must be an object");
        for (const auto& [chave, _] : valor_.items()) {
            if (std::find(campos.begin(), campos.end(), chave) == campos.end()) {
                leitor_.Erro(Juntar(caminho_, chave), "unknown field");
            }
        }
    }

    std::string Caminho(std::string_view nome) const { return Juntar(caminho_, nome); }

    [[noreturn]] void Erro(std::string_view nome, const std::string& motivo) const {
        leitor_.Erro(Caminho(nome), motivo);
    }

    const Json& Campo(std::string_view nome) const {
        const auto achado = valor_.find(nome);
        if (achado == valor_.end()) Erro(nome, "missing");
        return *achado;
    }

    int Inteiro(std::string_view nome, int minimo, int maximo, const std::string& nota = {}) const {
        return leitor_.Inteiro(Campo(nome), Caminho(nome), minimo, maximo, nota);
    }

    int DoisOuQuatro(std::string_view nome) const {
        const Json& valor = Campo(nome);
        if (!valor.is_number_integer() || (valor != 2 && valor != 4)) Erro(nome, "must be 2 or 4");
        return valor.get<int>();
    }

    float Real(std::string_view nome, double minimo, double maximo) const {
        return leitor_.Real(Campo(nome), Caminho(nome), minimo, maximo);
    }

    bool Logico(std::string_view nome) const { return leitor_.Logico(Campo(nome), Caminho(nome)); }
    std::string Nome(std::string_view nome) const { return leitor_.Nome(Campo(nome), Caminho(nome)); }
    std::string Texto(std::string_view nome) const { return leitor_.Texto(Campo(nome), Caminho(nome)); }

    const Json& Lista(std::string_view nome, std::size_t minimo, std::size_t maximo = kSemLimite) const {
        return leitor_.Lista(Campo(nome), Caminho(nome), minimo, maximo);
    }

private:
    const Leitor& leitor_;
    const Json& valor_;
    std::string caminho_;
};

class Assets {
public:
    explicit Assets(const std::vector<AssetCatalogado>& assets) {
        for (const AssetCatalogado& asset : assets) tipos_.emplace(asset.referencia, asset.tipo);
    }

    void Exigir(const Leitor& leitor, const std::string& campo, const std::string& referencia, TipoAsset tipo) const {
        const auto achado = tipos_.find(referencia);
        if (achado == tipos_.end()) {
            leitor.Erro(campo, "\"" + referencia + "\" is not in " + kArquivoAssets);
        }
        if (achado->second != tipo) {
            leitor.Erro(campo, "\"" + referencia + "\" is a " + NomeTipo(achado->second) + " in " + kArquivoAssets +
                                   ", not a " + NomeTipo(tipo));
        }
    }

private:
    std::unordered_map<std::string, TipoAsset> tipos_;
};

Json LerJson(const std::filesystem::path& caminho) { return ArquivoJson(caminho).raiz(); }

// Non-empty names or references, each written once.
std::vector<std::string> LerUnicos(const Leitor& leitor, const Json& lista, const std::string& campo, bool nomes) {
    std::vector<std::string> valores;
    std::set<std::string> vistos;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const std::string caminho = Indice(campo, i);
        std::string valor = nomes ? leitor.Nome(lista[i], caminho) : leitor.Texto(lista[i], caminho);
        if (!vistos.insert(valor).second) leitor.Erro(caminho, "\"" + valor + "\" appears twice");
        valores.push_back(std::move(valor));
    }
    return valores;
}

// Texture references; with `primeiraVazia` entry 0 stands for "none" and is empty text.
std::vector<std::string> LerTexturas(const Leitor& leitor, const Json& lista, const std::string& campo,
                                     const Assets& assets, bool primeiraVazia) {
    std::vector<std::string> referencias;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const std::string caminho = Indice(campo, i);
        std::string referencia = leitor.Texto(lista[i], caminho);
        if (i == 0 && primeiraVazia) {
            if (!referencia.empty()) leitor.Erro(caminho, "must be empty text");
        } else {
            assets.Exigir(leitor, caminho, referencia, TipoAsset::Textura);
        }
        referencias.push_back(std::move(referencia));
    }
    return referencias;
}

std::vector<AssetCatalogado> LerAssets(const std::filesystem::path& pasta) {
    const Leitor leitor((pasta / kArquivoAssets).string());
    const Json documento = LerJson(pasta / kArquivoAssets);
    const Objeto raiz(leitor, documento, {}, kCamposArquivoAssets);
    const Json& lista = raiz.Lista("assets", 1);

    std::vector<AssetCatalogado> assets;
    std::set<std::string> vistos;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const Objeto item(leitor, lista[i], Indice("assets", i), kCamposAsset);
        AssetCatalogado asset;
        asset.referencia = item.Texto("referencia");
        if (!ReferenciaValida(asset.referencia)) {
            item.Erro("referencia", "must be /-separated segments of letters, digits, _ or -");
        }
        if (!vistos.insert(asset.referencia).second) {
            item.Erro("referencia", "\"" + asset.referencia + "\" appears twice");
        }
        const std::string tipo = item.Texto("tipo");
        const auto achado = std::find_if(kTipos.begin(), kTipos.end(), [&](const auto& t) { return t.first == tipo; });
        if (achado == kTipos.end()) item.Erro("tipo", "must be textura or malha");
        asset.tipo = achado->second;
        assets.push_back(std::move(asset));
    }
    return assets;
}

void LerListas(const std::filesystem::path& pasta, const Assets& assets, Catalogo& catalogo) {
    const Leitor leitor((pasta / kArquivoCatalogo).string());
    const Json documento = LerJson(pasta / kArquivoCatalogo);
    const Objeto raiz(leitor, documento, {}, kCamposCatalogo);

    catalogo.roncos = LerUnicos(leitor, raiz.Lista("roncos", 1), "roncos", true);

    const auto referencias = [&](std::string_view nome, TipoAsset tipo) {
        std::vector<std::string> lista = LerUnicos(leitor, raiz.Lista(nome, 1), std::string(nome), false);
        for (std::size_t i = 0; i < lista.size(); ++i) {
            assets.Exigir(leitor, Indice(std::string(nome), i), lista[i], tipo);
        }
        return lista;
    };
    catalogo.rodas = referencias("rodas", TipoAsset::Malha);
    catalogo.texturasCaixaSom = referencias("texturasCaixaSom", TipoAsset::Textura);
    catalogo.texturasAltoFalante = referencias("texturasAltoFalante", TipoAsset::Textura);

    const Json& caixas = raiz.Lista("caixasSom", 1);
    std::set<std::string> nomes;
    for (std::size_t i = 0; i < caixas.size(); ++i) {
        const Objeto item(leitor, caixas[i], Indice("caixasSom", i), kCamposCaixaSom);
        ModeloCaixaSom caixa;
        caixa.nome = item.Nome("nome");
        if (!nomes.insert(caixa.nome).second) item.Erro("nome", "\"" + caixa.nome + "\" appears twice");
        caixa.semSom = item.Logico("semSom");
        caixa.corCaixa = item.Logico("corCaixa");
        caixa.corCorneta = item.Logico("corCorneta");
        caixa.corTwister = item.Logico("corTwister");
        caixa.TexturaFundoAltoFalante = item.Logico("TexturaFundoAltoFalante");
        if (caixa.semSom && (caixa.corCaixa || caixa.corCorneta || caixa.corTwister || caixa.TexturaFundoAltoFalante)) {
            item.Erro("semSom", "the empty box has no part to paint");
        }
        catalogo.caixasSom.push_back(std::move(caixa));
    }
}

int Limite(std::size_t tamanho) {
    return static_cast<int>(std::min<std::size_t>(tamanho, std::numeric_limits<int>::max()));
}

ModeloCarro LerCarro(const Leitor& leitor, const Objeto& o, const Catalogo& catalogo, const Assets& assets) {
    ModeloCarro c;
    c.idCarro = o.Inteiro("idCarro", 0, kIdMaximo);
    c.nome = o.Nome("nome");

    const std::string categoria = o.Texto("categoria");
    const auto achada =
        std::find_if(kCategorias.begin(), kCategorias.end(), [&](const auto& k) { return k.first == categoria; });
    if (achada == kCategorias.end()) o.Erro("categoria", "must be one of " + Opcoes(kCategorias));
    c.categoria = achada->second;

    c.caminhao = o.Logico("caminhao");
    if (c.caminhao != (c.categoria == CategoriaCarro::Caminhao)) {
        o.Erro("caminhao", "must be true exactly when categoria is caminhao");
    }
    if (c.caminhao != (c.idCarro == kIdGuincho)) {
        o.Erro("caminhao", "must be true exactly for idCarro " + std::to_string(kIdGuincho));
    }

    c.qtdPortas = o.DoisOuQuatro("qtdPortas");
    c.qtdVidros = o.DoisOuQuatro("qtdVidros");
    c.qtdRodasCarro = o.Inteiro("qtdRodasCarro", 1, Limite(catalogo.rodas.size()),
                                std::string(" (the rodas in ") + kArquivoCatalogo + ")");
    c.rodaPadrao = o.Inteiro("rodaPadrao", 0, c.qtdRodasCarro - 1, " (below qtdRodasCarro)");
    c.tamanhoPneu = o.Inteiro("tamanhoPneu", 0, 12);
    c.roncoInicial = o.Inteiro("roncoInicial", 0, Limite(catalogo.roncos.size()) - 1,
                               std::string(" (an index into roncos in ") + kArquivoCatalogo + ")");
    c.numTracao = o.Inteiro("numTracao", 1, 3);
    c.posRodaFrenteInit = o.Real("posRodaFrenteInit", -1, 1);
    c.posRodaTrasInit = o.Real("posRodaTrasInit", -1, 1);
    c.engate = o.Logico("engate");
    c.tetoSolar = o.Logico("tetoSolar");
    c.lona = o.Logico("lona");
    c.capota = o.Logico("capota");
    c.aerofolio = o.Logico("aerofolio");
    c.portaMalaAbafaSom = o.Logico("portaMalaAbafaSom");
    c.temDecalque = o.Logico("temDecalque");
    c.policia = o.Logico("policia");
    c.ambulancia = o.Logico("ambulancia");
    c.blockInstalarSomPortaMala = o.Logico("blockInstalarSomPortaMala");
    c.controlesujeira = o.Real("controlesujeira", 0, 1);

    c.skinsTextura = LerTexturas(leitor, o.Lista("skinsTextura", 3, 7), o.Caminho("skinsTextura"), assets, true);
    const int ultimaSkin = Limite(c.skinsTextura.size()) - 1;
    if (c.policia && ultimaSkin < 3) o.Erro("policia", "needs skins 2 and 3 in skinsTextura");
    if (c.ambulancia && ultimaSkin < 5) o.Erro("ambulancia", "needs skin 5 in skinsTextura");

    const Json& itens = o.Lista("skinItems", 0, 5);
    for (std::size_t i = 0; i < itens.size(); ++i) {
        const std::string caminho = Indice(o.Caminho("skinItems"), i);
        const int skin = leitor.Inteiro(itens[i], caminho, 2, std::min(6, ultimaSkin), " (a skin of this model)");
        if (std::find(c.skinItems.begin(), c.skinItems.end(), skin) != c.skinItems.end()) {
            leitor.Erro(caminho, std::to_string(skin) + " appears twice");
        }
        c.skinItems.push_back(skin);
    }

    c.texturaCarroReference =
        LerTexturas(leitor, o.Lista("texturaCarroReference", 2, 4), o.Caminho("texturaCarroReference"), assets, false);
    const Json& forros = o.Lista("texturaForroReference", 2, 4);
    if (forros.size() != c.texturaCarroReference.size()) {
        o.Erro("texturaForroReference", "must have as many entries as texturaCarroReference (" +
                                            std::to_string(c.texturaCarroReference.size()) + ")");
    }
    c.texturaForroReference = LerTexturas(leitor, forros, o.Caminho("texturaForroReference"), assets, false);

    c.texturaDecalqueReference = LerTexturas(leitor, o.Lista("texturaDecalqueReference", 1, 5),
                                             o.Caminho("texturaDecalqueReference"), assets, true);
    if (c.temDecalque != (c.texturaDecalqueReference.size() > 1)) {
        o.Erro("temDecalque", "must be true exactly when texturaDecalqueReference has a decal after entry 0");
    }

    c.qtdForrosVariantes = o.Inteiro("qtdForrosVariantes", 1, 4);
    c.posSons = LerUnicos(leitor, o.Lista("posSons", 4, 19), o.Caminho("posSons"), true);
    // Mounting point s holds the box of its name: the first the empty box, the others real ones.
    for (std::size_t i = 0; i < c.posSons.size(); ++i) {
        const std::string caminho = Indice(o.Caminho("posSons"), i);
        const ModeloCaixaSom* caixa = catalogo.caixaSom(c.posSons[i]);
        if (!caixa) {
            leitor.Erro(caminho, "\"" + c.posSons[i] + "\" is not a box of caixasSom in " + kArquivoCatalogo);
        }
        if (caixa->semSom != (i == 0)) {
            leitor.Erro(caminho, i == 0 ? "must name a box with semSom (entry 0 is the empty box)"
                                        : "names the empty box; only entry 0 may");
        }
    }
    return c;
}

void LerCarros(const std::filesystem::path& pasta, const Assets& assets, Catalogo& catalogo) {
    const Leitor leitor((pasta / kArquivoCarros).string());
    const Json documento = LerJson(pasta / kArquivoCarros);
    const Objeto raiz(leitor, documento, {}, kCamposArquivoCarros);
    const Json& lista = raiz.Lista("carros", 1);

    std::set<int> ids;
    std::set<std::string> nomes;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const Objeto objeto(leitor, lista[i], Indice("carros", i), kCamposCarro);
        ModeloCarro carro = LerCarro(leitor, objeto, catalogo, assets);
        if (!ids.insert(carro.idCarro).second) {
            objeto.Erro("idCarro", std::to_string(carro.idCarro) + " appears twice");
        }
        if (!nomes.insert(carro.nome).second) objeto.Erro("nome", "\"" + carro.nome + "\" appears twice");
        catalogo.carros.push_back(std::move(carro));
    }
}

}  // namespace

ErroConteudo::ErroConteudo(std::string arquivo, std::string campo, const std::string& motivo)
    : std::runtime_error(Mensagem(arquivo, campo, motivo)), arquivo_(std::move(arquivo)), campo_(std::move(campo)) {}

const ModeloCarro* Catalogo::carro(int idCarro) const {
    const auto achado =
        std::find_if(carros.begin(), carros.end(), [idCarro](const ModeloCarro& c) { return c.idCarro == idCarro; });
    return achado == carros.end() ? nullptr : &*achado;
}

const ModeloCaixaSom* Catalogo::caixaSom(const std::string& nome) const {
    const auto achada = std::find_if(caixasSom.begin(), caixasSom.end(),
                                     [&nome](const ModeloCaixaSom& c) { return c.nome == nome; });
    return achada == caixasSom.end() ? nullptr : &*achada;
}

Catalogo CarregarCatalogo(const std::filesystem::path& pasta) {
    Catalogo catalogo;
    catalogo.assets = LerAssets(pasta);
    const Assets assets(catalogo.assets);
    LerListas(pasta, assets, catalogo);
    LerCarros(pasta, assets, catalogo);
    return catalogo;
}

}  // namespace scenes
