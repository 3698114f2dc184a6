/*
 * Reads menu.json into a ConfiguracaoMenu and checks each address and application identifier as it
 * is read. Small helpers each read one kind of value, and a bad one is reported through Erro with
 * the path of its field.
 */
#include "scenes/ConfiguracaoMenu.h"

#include <algorithm>

#include "platform/WebText.h"
#include "scenes/LeitorJson.h"

namespace scenes {

namespace {

constexpr const char* kArquivo = "menu.json";
constexpr std::size_t kEnderecoMaximo = 512;
constexpr std::size_t kPacoteMaximo = 128;

bool Https(const std::string& url) {
    return url.rfind("https://", 0) == 0 && url.size() > 8 &&
           std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

std::string Endereco(const ArquivoJson& arquivo, const Json& valor, const std::string& campo) {
    std::string url = arquivo.Texto(valor, campo, kEnderecoMaximo);
    if (!Https(url)) arquivo.Erro(campo, "must be an https address without blanks");
    return url;
}

// Compares against explicit ASCII ranges, so the result does not depend on the locale.
std::string Pacote(const ObjetoJson& o, std::string_view campo) {
    std::string pacote = o.Texto(campo, kPacoteMaximo);
    const bool simples = std::all_of(pacote.begin(), pacote.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    });
    if (!simples) o.Erro(campo, "must be letters, digits, . or _");
    return pacote;
}

// The address is read from the raw field with its full path, so an error names the page as well as
// "url".
PaginaExterna Pagina(const ObjetoJson& paginas, std::string_view nome) {
    const ObjetoJson o = paginas.Objeto(nome, {"url", "pacote"});
    return {Endereco(o.arquivo(), o.Campo("url"), o.Caminho("url")), Pacote(o, "pacote")};
}

}  // namespace

ConfiguracaoMenu CarregarConfiguracaoMenu(const std::filesystem::path& pasta) {
    const ArquivoJson arquivo(pasta / kArquivo);
    const ObjetoJson raiz(arquivo, arquivo.raiz(), {},
                          {"hostNoticias", "identificadorLoja", "linkLoja", "paginas", "videos"});
    ConfiguracaoMenu c;
    c.hostNoticias = raiz.Texto("hostNoticias", kEnderecoMaximo);
    // Both tests are needed: the first demands the scheme and no blanks, the second that the rest
    // is acceptable as a host.
    if (!Https(c.hostNoticias) || !platform::WebText::validHost(c.hostNoticias))
        raiz.Erro("hostNoticias", "must be https:// and a host name, with no path");
    c.identificadorLoja = Pacote(raiz, "identificadorLoja");
    c.linkLoja = Endereco(arquivo, raiz.Campo("linkLoja"), raiz.Caminho("linkLoja"));
    const ObjetoJson paginas = raiz.Objeto("paginas", {"grupoFas", "canalVideos", "perfilFotos", "servidorChat"});
    c.grupoFas = Pagina(paginas, "grupoFas");
    c.canalVideos = Pagina(paginas, "canalVideos");
    c.perfilFotos = Pagina(paginas, "perfilFotos");
    c.servidorChat = Pagina(paginas, "servidorChat");
    // The list may be empty but holds at most 32 addresses.
    const Json& videos = raiz.Lista("videos", 0, 32);
    for (std::size_t i = 0; i < videos.size(); ++i)
        c.videos.push_back(Endereco(arquivo, videos[i], CaminhoIndice("videos", i)));
    return c;
}

}  // namespace scenes
