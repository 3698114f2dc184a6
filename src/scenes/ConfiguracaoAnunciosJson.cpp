/*
 * Turns anuncios.json into a ConfiguracaoAnuncios: one platform switch and two groups of
 * identifiers, each read through an object reader that is given the names of its fields.
 */
#include "scenes/ConfiguracaoAnunciosJson.h"

#include "scenes/LeitorJson.h"

namespace scenes {

namespace {

constexpr const char* kArquivo = "anuncios.json";
// Upper limit on the length of every identifier in both groups.
constexpr std::size_t kIdMaximo = 128;

}  // namespace

game::ConfiguracaoAnuncios CarregarConfiguracaoAnuncios(const std::filesystem::path& pasta) {
    const ArquivoJson arquivo(pasta / kArquivo);
    const ObjetoJson raiz(arquivo, arquivo.raiz(), {}, {"ios", "primario", "secundario"});
    game::ConfiguracaoAnuncios c;
    c.ios = raiz.Logico("ios");
    const ObjetoJson p =
        raiz.Objeto("primario", {"banner", "intersticial", "intersticialPremiado", "premiado", "abrirApp"});
    // The values fill the structure by position, so this order must follow that of its fields;
    // swapping two would still compile, as all are text.
    c.primario = {p.Texto("banner", kIdMaximo), p.Texto("intersticial", kIdMaximo),
                  p.Texto("intersticialPremiado", kIdMaximo), p.Texto("premiado", kIdMaximo),
                  p.Texto("abrirApp", kIdMaximo)};
    const ObjetoJson s = raiz.Objeto("secundario", {"jogoAndroid", "jogoIOS", "intersticialAndroid", "intersticialIOS",
                                                    "premiadoAndroid", "premiadoIOS", "bannerAndroid", "bannerIOS"});
    // Here too position decides, with the Android value before the iOS one in each pair.
    c.secundario = {s.Texto("jogoAndroid", kIdMaximo),         s.Texto("jogoIOS", kIdMaximo),
                    s.Texto("intersticialAndroid", kIdMaximo), s.Texto("intersticialIOS", kIdMaximo),
                    s.Texto("premiadoAndroid", kIdMaximo),     s.Texto("premiadoIOS", kIdMaximo),
                    s.Texto("bannerAndroid", kIdMaximo),       s.Texto("bannerIOS", kIdMaximo)};
    return c;
}

}  // namespace scenes
