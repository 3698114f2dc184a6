/*
 * Reads the playable characters and NPCs from JSON into a catalogue and answers lookups on it.
 * CarregarPersonagens walks the list, LerPersonagem turns each entry into a model, and Referencia
 * checks each mesh or texture name against the assets of the already loaded Catalogo, which must
 * therefore come first. Errors are reported with the path of the offending field. Because loading
 * demands a full set of distinct identifiers, the name lists built afterwards can be indexed by
 * position.
 */
#include "scenes/CatalogoPersonagens.h"

#include <algorithm>
#include <set>

#include "scenes/LeitorJson.h"

namespace scenes {

namespace {

constexpr const char* kArquivo = "personagens.json";
constexpr std::size_t kNomeMaximo = 64;
constexpr std::size_t kReferenciaMaxima = 200;
constexpr std::size_t kSkins = 5;
constexpr std::size_t kRoupas = 11;
// The menu offers exactly these characters; the last two are the NPCs.
constexpr std::array kIdentificadores = {0, 1, 2, 3, 4, 5, 6, 100, 101};

// Returns the text unchanged once it is known to name an asset of the wanted kind. The search is
// linear and stops at the first asset with that name, so only that one's kind counts.
std::string Referencia(const ArquivoJson& arquivo, const Json& valor, const std::string& campo,
                       const Catalogo& catalogo, TipoAsset tipo) {
    std::string referencia = arquivo.Texto(valor, campo, kReferenciaMaxima);
    const auto achado = std::find_if(catalogo.assets.begin(), catalogo.assets.end(),
                                     [&](const AssetCatalogado& a) { return a.referencia == referencia; });
    // Erro must not return here: the next check dereferences achado, which would be the end
    // iterator.
    if (achado == catalogo.assets.end()) arquivo.Erro(campo, "\"" + referencia + "\" is not in assets.json");
    if (achado->tipo != tipo)
        arquivo.Erro(campo, "\"" + referencia + "\" must be a " + (tipo == TipoAsset::Malha ? "mesh" : "texture"));
    return referencia;
}

ModeloPersonagem LerPersonagem(const ArquivoJson& arquivo, const ObjetoJson& o, const Catalogo& catalogo) {
    ModeloPersonagem p;
    p.idPlayer = o.Inteiro("idPlayer", 0, 101);
    // The range check above still lets 7 to 99 through. An idPlayer of 50, for example, passes it
    // and is rejected here.
    if (std::find(kIdentificadores.begin(), kIdentificadores.end(), p.idPlayer) == kIdentificadores.end())
        o.Erro("idPlayer", "must be 0 to 6, 100 or 101");
    p.nome = o.Nome("nome", kNomeMaximo);
    p.npc = o.Logico("npc");
    // npc is redundant with the identifier but chooses the template folder, so the two have to
    // agree: 100 with false fails, and so does 3 with true.
    if (p.npc != (p.idPlayer >= 100)) o.Erro("npc", "must be true exactly for idPlayer 100 and 101");

    const Json& malhas = o.Lista("meshSkins", kSkins, 16);
    for (std::size_t i = 0; i < malhas.size(); ++i)
        p.meshSkins.push_back(
            Referencia(arquivo, malhas[i], CaminhoIndice(o.Caminho("meshSkins"), i), catalogo, TipoAsset::Malha));

    // Exactly five lists, one per slot of the fixed array, which is what makes skins[s] valid in
    // the loop below. meshSkins may hold more, up to 16.
    const Json& skins = o.Lista("texturaSkin", kSkins, kSkins);
    for (std::size_t s = 0; s < kSkins; ++s) {
        const std::string caminho = CaminhoIndice(o.Caminho("texturaSkin"), s);
        const Json& roupas = arquivo.Lista(skins[s], caminho, kRoupas, 64);
        for (std::size_t c = 0; c < roupas.size(); ++c)
            p.texturaSkin[s].push_back(
                Referencia(arquivo, roupas[c], CaminhoIndice(caminho, c), catalogo, TipoAsset::Textura));
    }
    return p;
}

}  // namespace

// The pointer leads into the personagens vector, so it lasts only until that vector is changed or
// destroyed. An unknown identifier gives nullptr.
const ModeloPersonagem* CatalogoPersonagens::personagem(int idPlayer) const {
    const auto achado = std::find_if(personagens.begin(), personagens.end(),
                                     [idPlayer](const ModeloPersonagem& p) { return p.idPlayer == idPlayer; });
    return achado == personagens.end() ? nullptr : &*achado;
}

std::vector<std::string> CatalogoPersonagens::nomePlayers() const {
    std::vector<std::string> nomes;
    // A missing character is skipped, not left blank, so position equals identifier only while 0
    // to 6 are all present. Without 2, character 3 would land at index 2.
    for (int id = 0; id <= 6; ++id)
        if (const ModeloPersonagem* p = personagem(id)) nomes.push_back(p->nome);
    return nomes;
}

std::vector<std::string> CatalogoPersonagens::nomeNPC() const {
    std::vector<std::string> nomes;
    for (int id : {100, 101})
        if (const ModeloPersonagem* p = personagem(id)) nomes.push_back(p->nome);
    return nomes;
}

std::string CaminhoTemplate(const ModeloPersonagem& modelo) {
    return (modelo.npc ? "NPC/" : "Player/") + modelo.nome;
}

CatalogoPersonagens CarregarPersonagens(const std::filesystem::path& pasta, const Catalogo& catalogo) {
    const ArquivoJson arquivo(pasta / kArquivo);
    const ObjetoJson raiz(arquivo, arquivo.raiz(), {}, {"personagens"});
    // Minimum and maximum are both nine. With the identifier check and the duplicate check below,
    // that forces every allowed identifier to appear exactly once.
    const Json& lista = raiz.Lista("personagens", kIdentificadores.size(), kIdentificadores.size());

    CatalogoPersonagens catalogoPersonagens;
    std::set<int> ids;
    std::set<std::string> nomes;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const ObjetoJson objeto(arquivo, lista[i], CaminhoIndice("personagens", i),
                                {"idPlayer", "nome", "npc", "meshSkins", "texturaSkin"});
        ModeloPersonagem p = LerPersonagem(arquivo, objeto, catalogo);
        if (!ids.insert(p.idPlayer).second) objeto.Erro("idPlayer", std::to_string(p.idPlayer) + " appears twice");
        if (!nomes.insert(p.nome).second) objeto.Erro("nome", "\"" + p.nome + "\" appears twice");
        // The move comes last because the checks above still read p.nome.
        catalogoPersonagens.personagens.push_back(std::move(p));
    }
    return catalogoPersonagens;
}

}  // namespace scenes
