/*
 * Gathers the content folder into one struct, calling one loader for each part.
 */
#include "scenes/ConteudoJogo.h"

#include "scenes/ConfiguracaoAnunciosJson.h"
#include "scenes/Localizacao.h"

namespace scenes {

ConteudoJogo CarregarConteudo(const std::filesystem::path& pasta) {
    ConteudoJogo conteudo;
    conteudo.catalogo = CarregarCatalogo(pasta);
    // Needs the catalogue, so this must stay after the line that loads it.
    conteudo.personagens = CarregarPersonagens(pasta, conteudo.catalogo);
    conteudo.idiomas = CarregarLocalizacao(pasta);
    conteudo.menu = CarregarConfiguracaoMenu(pasta);
    conteudo.oficina = CarregarConteudoOficina(pasta);
    conteudo.anuncios = CarregarConfiguracaoAnuncios(pasta);
    conteudo.mundo = CarregarConteudoMundo(pasta);
    // Only the path is put together here; the file is not opened or checked.
    conteudo.musica = pasta / "musicas" / "batida.wav";
    return conteudo;
}

}  // namespace scenes
