#pragma once
// The content catalogue: car models and the shared lists, as loaded from content/.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace scenes {

enum class CategoriaCarro { Suv, Sedan, Pickup, Hatch, Premium, Van, Caminhao };

// One car model's numbers: what the editor would set on its template.
struct ModeloCarro {
    int idCarro = 0;
    std::string nome;                 // template "Carros/" + nome, or "Caminhao/" + nome
    CategoriaCarro categoria = CategoriaCarro::Sedan;
    bool caminhao = false;            // the tow truck (identifier 200)
    int qtdPortas = 2;                // 2 or 4
    int qtdVidros = 2;                // 2 or 4
    int rodaPadrao = 0;               // default wheel model, index into Catalogo::rodas
    int qtdRodasCarro = 0;            // wheel models offered to this car
    int tamanhoPneu = 4;              // default tyre size, 0 to 12
    int roncoInicial = 0;             // default engine note, index into Catalogo::roncos
    int numTracao = 2;                // 1 front, 2 rear, 3 all wheels
    float posRodaFrenteInit = 0;      // neutral front wheel offset
    float posRodaTrasInit = 0;        // neutral rear wheel offset
    bool engate = false;              // has a tow-hook part
    bool tetoSolar = false;
    bool lona = false;
    bool capota = false;
    bool aerofolio = false;
    bool portaMalaAbafaSom = false;
    bool temDecalque = false;
    bool policia = false;             // skins 2 and 3 are police skins
    bool ambulancia = false;          // skin 5 is an ambulance skin
    bool blockInstalarSomPortaMala = false;
    float controlesujeira = 0;
    float consumo = 0.1f;             // litres of fuel per kilometre driven
    std::vector<std::string> skinsTextura;            // by skin number; entry 0 is never loaded (empty text)
    std::vector<int> skinItems;                       // skins (2 to 6) that have an extra object
    std::vector<std::string> texturaCarroReference;   // interior textures
    std::vector<std::string> texturaForroReference;   // door-lining textures, same index as the interior
    std::vector<std::string> texturaDecalqueReference;// decals; entry 0 means none (empty text)
    int qtdForrosVariantes = 1;                       // lining variants under each door holder
    std::vector<std::string> posSons;                 // sound-box mounting points, each named after its box;
                                                      // entry 0 is the empty box
};

// A sound-system box template ("CaixaSom/" + nome) and which of its parts take a texture.
struct ModeloCaixaSom {
    std::string nome;
    bool semSom = false;  // the empty box: no sound system, nothing to paint
    bool corCaixa = false;
    bool corCorneta = false;
    bool corTwister = false;
    bool TexturaFundoAltoFalante = false;
};

enum class TipoAsset { Textura, Malha };

struct AssetCatalogado {
    std::string referencia;
    TipoAsset tipo = TipoAsset::Textura;
};

struct Catalogo {
    std::vector<ModeloCarro> carros;
    std::vector<std::string> roncos;               // engine-note names ("Roncos/" + name)
    std::vector<std::string> rodas;                // wheel-model mesh references
    std::vector<std::string> texturasCaixaSom;     // box, horn and tweeter textures
    std::vector<std::string> texturasAltoFalante;  // speaker-cone textures
    std::vector<ModeloCaixaSom> caixasSom;         // every box a mounting point names
    std::vector<AssetCatalogado> assets;           // every reference the asset loader knows

    const ModeloCarro* carro(int idCarro) const;
    const ModeloCaixaSom* caixaSom(const std::string& nome) const;
};

// A content file that cannot be read or does not validate.
class ErroConteudo : public std::runtime_error {
public:
    ErroConteudo(std::string arquivo, std::string campo, const std::string& motivo);
    const std::string& arquivo() const { return arquivo_; }
    const std::string& campo() const { return campo_; }

private:
    std::string arquivo_;
    std::string campo_;
};

// Loads and validates the catalogue from a content folder; throws ErroConteudo.
Catalogo CarregarCatalogo(const std::filesystem::path& pasta);

}  // namespace scenes
