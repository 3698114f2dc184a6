/*
 * Loads the game's content from three JSON files and checks it, so that later code can index and
 * look things up without checking again. CarregarCatalogo reads the assets first, then the shared
 * lists, then the cars, and each step checks its references against what the earlier ones loaded.
 * A broken rule is reported through Erro with the file and field at fault. The readers use values
 * right after such a check, for instance an iterator just compared with end(), so they depend on
 * Erro not returning.
 */
#include "scenes/Catalogo.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <set>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "scenes/LeitorJson.h"

namespace scenes {
namespace {

// The names are used both to open the files and inside error messages that send the reader to
// another file.
constexpr const char* kArquivoCarros = "carros.json";
constexpr const char* kArquivoCatalogo = "catalogo.json";
constexpr const char* kArquivoAssets = "assets.json";

// Highest idCarro accepted; the lowest is 0.
constexpr int kIdMaximo = 999;
// The one idCarro that must be a truck; LerCarro refuses this id for any other model and refuses a
// truck with any other id.
constexpr int kIdGuincho = 200;
// Upper limits on text length: the first for names and keywords, the second for asset references.
constexpr std::size_t kNomeMaximo = 64;
constexpr std::size_t kReferenciaMaxima = 200;

// The field lists below are handed to ObjetoJson along with the object being read. A field added
// to one of the readers belongs in the matching list too.
constexpr auto kCamposArquivoCarros = std::to_array<std::string_view>({"carros"});
// Holds the same fields that LerCarro reads.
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

// Maps the text in the file to the enum; the match is exact, so "SUV" is not found. The order here
// is also the order in which Opcoes lists the choices.
constexpr std::array<std::pair<std::string_view, CategoriaCarro>, 7> kCategorias = {{
    {"suv", CategoriaCarro::Suv},
    {"sedan", CategoriaCarro::Sedan},
    {"pickup", CategoriaCarro::Pickup},
    {"hatch", CategoriaCarro::Hatch},
    {"premium", CategoriaCarro::Premium},
    {"van", CategoriaCarro::Van},
    {"caminhao", CategoriaCarro::Caminhao},
}};

// The error text in LerAssets spells these two names out, so a new kind has to be added there and
// in NomeTipo as well.
constexpr std::array<std::pair<std::string_view, TipoAsset>, 2> kTipos = {{
    {"textura", TipoAsset::Textura},
    {"malha", TipoAsset::Malha},
}};

// An empty field name means the problem concerns the file as a whole. Otherwise file
// "carros.json", field "nome" and reason "x" give: carros.json: field "nome": x.
std::string Mensagem(const std::string& arquivo, const std::string& campo, const std::string& motivo) {
    if (campo.empty()) return arquivo + ": " + motivo;
    return arquivo + ": field \"" + campo + "\": " + motivo;
}

// Joins the names with commas for an error message, starting "suv, sedan, pickup". The separator
// goes in before each name but the first, so none is left hanging at the end.
std::string Opcoes(std::span<const std::pair<std::string_view, CategoriaCarro>> opcoes) {
    std::string texto;
    for (const auto& [nome, valor] : opcoes) {
        if (!texto.empty()) texto += ", ";
        texto += nome;
    }
    return texto;
}

// Words for error messages. Whatever is not a texture is called a mesh, which holds as long as
// there are just two kinds.
const char* NomeTipo(TipoAsset tipo) {
    return tipo == TipoAsset::Textura ? "texture" : "mesh";
}

// Relative, slash-separated segments without dots: a reference cannot leave the asset root.
bool ReferenciaValida(const std::string& referencia) {
    if (referencia.empty() || referencia.size() > kReferenciaMaxima) return false;
    // True while the current segment has no character yet. Starting with true refuses a leading
    // slash, and setting it again after each slash refuses "a//b" at the second one.
    bool segmentoVazio = true;
    for (unsigned char c : referencia) {
        if (c == '/') {
            if (segmentoVazio) return false;
            segmentoVazio = true;
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                   c == '-') {
            segmentoVazio = false;
        } else {
            // Any other byte ends the check, including dots, backslashes, spaces and the bytes of
            // accented letters.
            return false;
        }
    }
    // Still true here if the text ended in a slash, so "rodas/" is refused and "rodas/aro"
    // accepted.
    return !segmentoVazio;
}

int DoisOuQuatro(const ObjetoJson& o, std::string_view nome) {
    const Json& valor = o.Campo(nome);
    // The type is tested first, so text or a number written as 4.0 is refused before the value is
    // compared.
    if (!valor.is_number_integer() || (valor != 2 && valor != 4)) o.Erro(nome, "must be 2 or 4");
    return valor.get<int>();
}

// Lookup from reference to kind, built once from the loaded asset list and then used to check the
// references in the other two files. It keeps its own copies of the texts, so it does not depend
// on the list it was built from.
class Assets {
public:
    explicit Assets(const std::vector<AssetCatalogado>& assets) {
        // emplace would keep the first of two equal references, but LerAssets has already refused
        // duplicates.
        for (const AssetCatalogado& asset : assets) tipos_.emplace(asset.referencia, asset.tipo);
    }

    // Demands that a reference is listed and is of the wanted kind. The two failures get different
    // messages, because a listed asset of the wrong kind is a different mistake from one that is
    // not listed.
    void Exigir(const ArquivoJson& arquivo, const std::string& campo, const std::string& referencia,
                TipoAsset tipo) const {
        const auto achado = tipos_.find(referencia);
        if (achado == tipos_.end()) {
            arquivo.Erro(campo, "\"" + referencia + "\" is not in " + kArquivoAssets);
        }
        // Reached only when the reference was found, as Erro above does not come back; achado
        // would otherwise be end().
        if (achado->second != tipo) {
            arquivo.Erro(campo, "\"" + referencia + "\" is a " + NomeTipo(achado->second) + " in " + kArquivoAssets +
                                    ", not a " + NomeTipo(tipo));
        }
    }

private:
    std::unordered_map<std::string, TipoAsset> tipos_;
};

// Non-empty names or references, each written once.
std::vector<std::string> LerUnicos(const ArquivoJson& arquivo, const Json& lista, const std::string& campo,
                                   bool nomes) {
    // Keeps the order of the file, because other fields refer to entries by position, such as
    // roncoInicial into roncos.
    std::vector<std::string> valores;
    std::set<std::string> vistos;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const std::string caminho = CaminhoIndice(campo, i);
        // The flag picks the reader and its length limit together: names up to 64, references up
        // to 200.
        std::string valor = nomes ? arquivo.Nome(lista[i], caminho, kNomeMaximo)
                                  : arquivo.Texto(lista[i], caminho, kReferenciaMaxima);
        // insert reports false when the value was already seen, so the error points at the second
        // occurrence and not the first.
        if (!vistos.insert(valor).second) arquivo.Erro(caminho, "\"" + valor + "\" appears twice");
        valores.push_back(std::move(valor));
    }
    return valores;
}

// Texture references; with `primeiraVazia` entry 0 stands for "none" and is empty text.
std::vector<std::string> LerTexturas(const ArquivoJson& arquivo, const Json& lista, const std::string& campo,
                                     const Assets& assets, bool primeiraVazia) {
    std::vector<std::string> referencias;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const std::string caminho = CaminhoIndice(campo, i);
        // The last argument lets empty text through the reader, so that entry 0 can be judged by
        // the rule below.
        std::string referencia = arquivo.Texto(lista[i], caminho, kReferenciaMaxima, true);
        if (i == 0 && primeiraVazia) {
            if (!referencia.empty()) arquivo.Erro(caminho, "must be empty text");
        } else {
            // An empty entry that has no right to be empty fails here, since LerAssets never
            // admits an empty reference. Repeated textures are allowed, unlike in LerUnicos.
            assets.Exigir(arquivo, caminho, referencia, TipoAsset::Textura);
        }
        referencias.push_back(std::move(referencia));
    }
    return referencias;
}

std::vector<AssetCatalogado> LerAssets(const std::filesystem::path& pasta) {
    const ArquivoJson arquivo(pasta / kArquivoAssets);
    const ObjetoJson raiz(arquivo, arquivo.raiz(), {}, kCamposArquivoAssets);
    // At least one asset is required, with no upper limit.
    const Json& lista = raiz.Lista("assets", 1, kSemLimite);

    std::vector<AssetCatalogado> assets;
    std::set<std::string> vistos;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const ObjetoJson item(arquivo, lista[i], CaminhoIndice("assets", i), kCamposAsset);
        AssetCatalogado asset;
        asset.referencia = item.Texto("referencia", kReferenciaMaxima);
        // The shape is checked here only. Other files' references must match an entry of this list
        // exactly, so they meet the same rule through Exigir.
        if (!ReferenciaValida(asset.referencia)) {
            item.Erro("referencia", "must be /-separated segments of letters, digits, _ or -");
        }
        if (!vistos.insert(asset.referencia).second) {
            item.Erro("referencia", "\"" + asset.referencia + "\" appears twice");
        }
        const std::string tipo = item.Texto("tipo", kNomeMaximo);
        // Compares with the names in kTipos; the iterator is used below only because the error for
        // an unknown name does not return.
        const auto achado = std::find_if(kTipos.begin(), kTipos.end(), [&](const auto& t) { return t.first == tipo; });
        if (achado == kTipos.end()) item.Erro("tipo", "must be textura or malha");
        asset.tipo = achado->second;
        assets.push_back(std::move(asset));
    }
    return assets;
}

// Must run before LerCarros, whose limits and box lookups come from the lists filled here.
void LerListas(const std::filesystem::path& pasta, const Assets& assets, Catalogo& catalogo) {
    const ArquivoJson arquivo(pasta / kArquivoCatalogo);
    const ObjetoJson raiz(arquivo, arquivo.raiz(), {}, kCamposCatalogo);

    catalogo.roncos = LerUnicos(arquivo, raiz.Lista("roncos", 1, kSemLimite), "roncos", true);

    // Reads a list of unique references and then requires each to be an asset of the given kind.
    // Duplicates are reported before unknown references, since the whole list is read first.
    const auto referencias = [&](std::string_view nome, TipoAsset tipo) {
        std::vector<std::string> lista = LerUnicos(arquivo, raiz.Lista(nome, 1, kSemLimite), std::string(nome), false);
        for (std::size_t i = 0; i < lista.size(); ++i) {
            assets.Exigir(arquivo, CaminhoIndice(std::string(nome), i), lista[i], tipo);
        }
        return lista;
    };
    catalogo.rodas = referencias("rodas", TipoAsset::Malha);
    catalogo.texturasCaixaSom = referencias("texturasCaixaSom", TipoAsset::Textura);
    catalogo.texturasAltoFalante = referencias("texturasAltoFalante", TipoAsset::Textura);

    const Json& caixas = raiz.Lista("caixasSom", 1, kSemLimite);
    // Box names must be unique because caixaSom finds a box by name and would return only the
    // first.
    std::set<std::string> nomes;
    for (std::size_t i = 0; i < caixas.size(); ++i) {
        const ObjetoJson item(arquivo, caixas[i], CaminhoIndice("caixasSom", i), kCamposCaixaSom);
        ModeloCaixaSom caixa;
        caixa.nome = item.Nome("nome", kNomeMaximo);
        if (!nomes.insert(caixa.nome).second) item.Erro("nome", "\"" + caixa.nome + "\" appears twice");
        caixa.semSom = item.Logico("semSom");
        caixa.corCaixa = item.Logico("corCaixa");
        caixa.corCorneta = item.Logico("corCorneta");
        caixa.corTwister = item.Logico("corTwister");
        caixa.TexturaFundoAltoFalante = item.Logico("TexturaFundoAltoFalante");
        // A box without sound has no parts, so all four paint flags have to be false.
        if (caixa.semSom && (caixa.corCaixa || caixa.corCorneta || caixa.corTwister || caixa.TexturaFundoAltoFalante)) {
            item.Erro("semSom", "the empty box has no part to paint");
        }
        // The box is moved away here, so the checks that use its name and flags have to come
        // before.
        catalogo.caixasSom.push_back(std::move(caixa));
    }
}

// Caps a list size at the largest int, since the range checks take int. Without the cap a huge
// size could turn negative in the conversion.
int Limite(std::size_t tamanho) {
    return static_cast<int>(std::min<std::size_t>(tamanho, std::numeric_limits<int>::max()));
}

// Reads and checks one model by itself; LerCarros compares models with one another. Some fields
// set the range of later ones, so the order matters: qtdRodasCarro comes before rodaPadrao, and
// skinsTextura before the siren flags and skinItems.
ModeloCarro LerCarro(const ArquivoJson& arquivo, const ObjetoJson& o, const Catalogo& catalogo, const Assets& assets) {
    ModeloCarro c;
    c.idCarro = o.Inteiro("idCarro", 0, kIdMaximo);
    c.nome = o.Nome("nome", kNomeMaximo);

    const std::string categoria = o.Texto("categoria", kNomeMaximo);
    const auto achada =
        std::find_if(kCategorias.begin(), kCategorias.end(), [&](const auto& k) { return k.first == categoria; });
    if (achada == kCategorias.end()) o.Erro("categoria", "must be one of " + Opcoes(kCategorias));
    c.categoria = achada->second;

    c.caminhao = o.Logico("caminhao");
    // With the next check this ties three facts together: categoria, the caminhao flag and the id
    // agree or the model is refused. Id 200 with categoria "suv" and caminhao false passes here
    // but fails below.
    if (c.caminhao != (c.categoria == CategoriaCarro::Caminhao)) {
        o.Erro("caminhao", "must be true exactly when categoria is caminhao");
    }
    if (c.caminhao != (c.idCarro == kIdGuincho)) {
        o.Erro("caminhao", "must be true exactly for idCarro " + std::to_string(kIdGuincho));
    }

    c.qtdPortas = DoisOuQuatro(o, "qtdPortas");
    c.qtdVidros = DoisOuQuatro(o, "qtdVidros");
    // A model may use the first qtdRodasCarro wheels of the catalogue. With 12 listed, the value
    // may be 1 to 12; if it is 5, rodaPadrao may be 0 to 4.
    c.qtdRodasCarro = o.Inteiro("qtdRodasCarro", 1, Limite(catalogo.rodas.size()),
                                std::string(" (the rodas in ") + kArquivoCatalogo + ")");
    c.rodaPadrao = o.Inteiro("rodaPadrao", 0, c.qtdRodasCarro - 1, " (below qtdRodasCarro)");
    c.tamanhoPneu = o.Inteiro("tamanhoPneu", 0, 12);
    // An index counted from 0: with 3 sounds listed the range is 0 to 2. LerListas requires at
    // least one sound, so the range is never empty.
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

    // The position in this list is the skin's number, and entry 0 stands for no skin texture.
    c.skinsTextura = LerTexturas(arquivo, o.Lista("skinsTextura", 3, 7), o.Caminho("skinsTextura"), assets, true);
    // With 3 to 7 entries this is 2 to 6. Four entries give 3, which is enough for a police model
    // but not for an ambulance, which needs 5.
    const int ultimaSkin = Limite(c.skinsTextura.size()) - 1;
    if (c.policia && ultimaSkin < 3) o.Erro("policia", "needs skins 2 and 3 in skinsTextura");
    if (c.ambulancia && ultimaSkin < 5) o.Erro("ambulancia", "needs skin 5 in skinsTextura");

    const Json& itens = o.Lista("skinItems", 0, 5);
    for (std::size_t i = 0; i < itens.size(); ++i) {
        const std::string caminho = CaminhoIndice(o.Caminho("skinItems"), i);
        // Skin items start at skin 2 and may not go past the model's last skin. ConstruirSkins has
        // places for 2 to 6, hence the cap. With four entries in skinsTextura, only 2 and 3 are
        // accepted.
        const int skin = arquivo.Inteiro(itens[i], caminho, 2, std::min(6, ultimaSkin), " (a skin of this model)");
        if (std::find(c.skinItems.begin(), c.skinItems.end(), skin) != c.skinItems.end()) {
            arquivo.Erro(caminho, std::to_string(skin) + " appears twice");
        }
        c.skinItems.push_back(skin);
    }

    c.texturaCarroReference =
        LerTexturas(arquivo, o.Lista("texturaCarroReference", 2, 4), o.Caminho("texturaCarroReference"), assets, false);
    const Json& forros = o.Lista("texturaForroReference", 2, 4);
    // Body and lining textures have to be equal in number; the count is compared before the
    // individual references are checked.
    if (forros.size() != c.texturaCarroReference.size()) {
        o.Erro("texturaForroReference", "must have as many entries as texturaCarroReference (" +
                                            std::to_string(c.texturaCarroReference.size()) + ")");
    }
    c.texturaForroReference = LerTexturas(arquivo, forros, o.Caminho("texturaForroReference"), assets, false);

    c.texturaDecalqueReference = LerTexturas(arquivo, o.Lista("texturaDecalqueReference", 1, 5),
                                             o.Caminho("texturaDecalqueReference"), assets, true);
    // Entry 0 means no decal, so a list with one entry must go with temDecalque false and a longer
    // one with true.
    if (c.temDecalque != (c.texturaDecalqueReference.size() > 1)) {
        o.Erro("temDecalque", "must be true exactly when texturaDecalqueReference has a decal after entry 0");
    }

    c.qtdForrosVariantes = o.Inteiro("qtdForrosVariantes", 1, 4);
    // The names become the names of the mounting-point objects in ConstruirExtras, in the same
    // order, which is one reason they may not repeat.
    c.posSons = LerUnicos(arquivo, o.Lista("posSons", 4, 19), o.Caminho("posSons"), true);
    // Mounting point s holds the box of its name: the first the empty box, the others real ones.
    for (std::size_t i = 0; i < c.posSons.size(); ++i) {
        const std::string caminho = CaminhoIndice(o.Caminho("posSons"), i);
        // Points into catalogo.caixasSom, which LerListas has already filled and which does not
        // change while cars are read.
        const ModeloCaixaSom* caixa = catalogo.caixaSom(c.posSons[i]);
        if (!caixa) {
            arquivo.Erro(caminho, "\"" + c.posSons[i] + "\" is not a box of caixasSom in " + kArquivoCatalogo);
        }
        // Compares two yes-or-no facts: the box is the empty one, and this is entry 0. They must
        // agree, so a real box at entry 0 fails as much as the empty box at entry 3.
        if (caixa->semSom != (i == 0)) {
            arquivo.Erro(caminho, i == 0 ? "must name a box with semSom (entry 0 is the empty box)"
                                        : "names the empty box; only entry 0 may");
        }
    }
    return c;
}

// Needs roncos, rodas and caixasSom already in the catalogue, as LerCarro takes its limits and box
// names from them.
void LerCarros(const std::filesystem::path& pasta, const Assets& assets, Catalogo& catalogo) {
    const ArquivoJson arquivo(pasta / kArquivoCarros);
    const ObjetoJson raiz(arquivo, arquivo.raiz(), {}, kCamposArquivoCarros);
    const Json& lista = raiz.Lista("carros", 1, kSemLimite);

    std::set<int> ids;
    std::set<std::string> nomes;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const ObjetoJson objeto(arquivo, lista[i], CaminhoIndice("carros", i), kCamposCarro);
        ModeloCarro carro = LerCarro(arquivo, objeto, catalogo, assets);
        // Ids must be unique because Catalogo::carro returns the first match.
        if (!ids.insert(carro.idCarro).second) {
            objeto.Erro("idCarro", std::to_string(carro.idCarro) + " appears twice");
        }
        // Names must be unique as well: CaminhoTemplate builds the template path from the name, so
        // two cars of the same name would share a path.
        if (!nomes.insert(carro.nome).second) objeto.Erro("nome", "\"" + carro.nome + "\" appears twice");
        catalogo.carros.push_back(std::move(carro));
    }
}

}  // namespace

// The base class is initialised before the members, so Mensagem still reads the full texts before
// they are moved into arquivo_ and campo_.
ErroConteudo::ErroConteudo(std::string arquivo, std::string campo, const std::string& motivo)
    : std::runtime_error(Mensagem(arquivo, campo, motivo)), arquivo_(std::move(arquivo)), campo_(std::move(campo)) {}

// Searches in list order and returns null for an unknown id. The pointer leads into the carros
// list, so it holds only while the catalogue lives and that list is not changed.
const ModeloCarro* Catalogo::carro(int idCarro) const {
    const auto achado =
        std::find_if(carros.begin(), carros.end(), [idCarro](const ModeloCarro& c) { return c.idCarro == idCarro; });
    return achado == carros.end() ? nullptr : &*achado;
}

// Matches the exact name. The same lifetime rule as for carro applies to the pointer, and LerCarro
// relies on the null result to report an unknown box.
const ModeloCaixaSom* Catalogo::caixaSom(const std::string& nome) const {
    const auto achada = std::find_if(caixasSom.begin(), caixasSom.end(),
                                     [&nome](const ModeloCaixaSom& c) { return c.nome == nome; });
    return achada == caixasSom.end() ? nullptr : &*achada;
}

// The order is fixed: the lists need the asset index, and the cars need both the index and the
// lists. The catalogue is local until the end, so when a check throws the caller gets no
// half-filled one.
Catalogo CarregarCatalogo(const std::filesystem::path& pasta) {
    Catalogo catalogo;
    catalogo.assets = LerAssets(pasta);
    const Assets assets(catalogo.assets);
    LerListas(pasta, assets, catalogo);
    LerCarros(pasta, assets, catalogo);
    return catalogo;
}

}  // namespace scenes
