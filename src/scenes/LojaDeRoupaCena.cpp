/*
 * Builds the clothing store under a canvas and hands its objects to the store component through
 * the member pointers held by each entry. An entry gets a hidden panel, and one with a skins list
 * also gets style buttons and clothes panels. Button presses reach the store through Chamar, and
 * the open, back and use buttons also show or hide the screen. The component sits on the root,
 * above that screen, so hiding the screen leaves the component's own object active.
 */
#include "scenes/LojaDeRoupaCena.h"

#include <algorithm>
#include <string>

#include "game/Character/LojaDeRoupa.h"
#include "game/Character/PersonagemController.h"
#include "scenes/CatalogoPersonagens.h"
#include "scenes/ObjetosCena.h"

namespace scenes {

using engine::GameObject;
using game::LojaDeRoupa;
using game::ObjetoLoja;

namespace {

// A store button whose first child is its selection mark, unmarked.
GameObject& BotaoMarcado(GameObject& pai, const std::string& nome, std::function<void()> acao) {
    GameObject& botao = Botao(pai, nome, std::move(acao)).gameObject();
    Filho(botao, "Marca" + nome, false);
    return botao;
}

void ConstruirEstilos(GameObject& painel, LojaDeRoupa& loja, const LojaDeRoupa::Entrada& e, const std::string& nome,
                      const ModeloPersonagem* modelo) {
    using L = LojaDeRoupa;
    for (std::int32_t estilo = 0; estilo < L::kEstilos; ++estilo) {
        // The suffix keeps names apart across characters and styles: clothes 1 of style 2 for a
        // character named X becomes BntRoupaX2_1.
        const std::string sufixo = nome + std::to_string(estilo);
        (loja.*e.skins)
            .push_back(BotaoMarcado(painel, "BntEstilo" + sufixo,
                                    Chamar<L>(loja, "SelecionarEstiloSkin", [estilo](L& l) { l.SelecionarEstiloSkin(estilo); })));
        GameObject& roupas = Filho(painel, "PainelEstilo" + sufixo, false);
        (loja.*e.painelSkins).push_back(roupas);
        // Without a model there are no textures to count, so the style keeps its button and an
        // empty clothes panel.
        if (!modelo) continue;
        // Textures past kRoupasPorSkin get no button, and a style without textures gets none.
        const auto quantas = std::min<std::size_t>(modelo->texturaSkin[static_cast<std::size_t>(estilo)].size(),
                                                   game::PersonagemController::kRoupasPorSkin);
        for (std::size_t i = 0; i < quantas; ++i) {
            const auto roupa = static_cast<std::int32_t>(i);
            (loja.*e.conteudo[static_cast<std::size_t>(estilo)])
                .push_back(BotaoMarcado(roupas, "BntRoupa" + sufixo + "_" + std::to_string(roupa),
                                        Chamar<L>(loja, "SelecionarRoupaPersonagem", [roupa](L& l) { l.SelecionarRoupaPersonagem(roupa); })));
        }
    }
}

}  // namespace

LojaDeRoupa& ConstruirLojaDeRoupa(GameObject& canvas, const CatalogoPersonagens& personagens) {
    using L = LojaDeRoupa;
    GameObject& raiz = Filho(canvas, "LojaDeRoupa");
    auto& loja = raiz.addComponent<L>();
    GameObject& tela = Filho(raiz, "TelaLojaRoupa", false);
    const ObjetoLoja telaRef(tela);
    // Three buttons keep a copy of this lambda after the function returns, so it holds the
    // reference by value and tests it before use.
    auto mostrarTela = [telaRef](bool visivel) {
        if (telaRef) telaRef->setActive(visivel);
    };

    for (const L::Entrada& e : L::Entradas()) {
        const ModeloPersonagem* modelo = personagens.personagem(e.idPlayer);
        // A character id that the catalogue does not know names its panel by number.
        const std::string nome = modelo ? modelo->nome : std::to_string(e.idPlayer);
        GameObject& painel = Filho(tela, "PainelLoja" + nome, false);
        loja.*e.painel = painel;
        if (e.skins) ConstruirEstilos(painel, loja, e, nome, modelo);
    }

    Botao(canvas, "BntLojaRoupa", Chamar<L>(loja, "EntrarLojaRoupa", [mostrarTela](L& l) {
              mostrarTela(true);
              l.EntrarLojaRoupa();
          }));
    Botao(tela, "BntVoltarLojaRoupa", Chamar<L>(loja, "SairLojaRoupa", [mostrarTela](L& l) {
              l.SairLojaRoupa();
              mostrarTela(false);
          }));
    loja.bntUsar = Botao(tela, "BntUsarSkin", Chamar<L>(loja, "UsarSkin", [mostrarTela](L& l) {
                             l.UsarSkin();
                             mostrarTela(false);
                         }), false)
                       .gameObject();
    return loja;
}

}  // namespace scenes
