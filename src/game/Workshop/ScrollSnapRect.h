#pragma once
// The item pager: a snap-to-page scroll view over a container whose children are
// the pages, one page per item of a category. It opens on the item in use and,
// for the car categories, applies the item of the page the player settles on.

#include <cstdint>

#include "engine/Component.h"
#include "engine/DragScrollView.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/UI.h"

namespace game {

class Carro;

class ScrollSnapRect : public engine::Component {
public:
    // The index of the last page that holds an item of the category.
    std::int32_t qtdItens = 0;
    std::int32_t itemSelecionado = 0;

    bool carro = false;
    bool rodas = false, tamanhoRodas = false, sons = false, forroPortaFrente = false, forroPortaTras = false,
         CorCaixa = false, CorCorneta = false, CorTwister = false, AltoFalante = false, sonsRonco = false,
         interna = false, decalques = false, bandeiras = false;
    // Trailer categories are only paged here; their page buttons apply the items.
    bool carretinha = false, rodasCarretinha = false, tamanhoRodasCarretinha = false, sonsCarretinha = false,
         CorCaixaCarretinha = false, CorCornetaCarretinha = false, CorTwisterCarretinha = false,
         AltoFalanteCarretinha = false;
    bool personagem = false, personagemMasculino = false;

    // Seconds for which the paging buttons stay locked after a change that loads an asset.
    float tempo = 1.0f;
    bool attInfos = false;
    engine::Ref<engine::GameObject> bntFalsoCima, bntFalsoBaixo;
    engine::Ref<engine::Button> prevButton, nextButton;
    std::int32_t startingPage = 0;
    float fastSwipeThresholdTime = 0.3f;
    std::int32_t fastSwipeThresholdDistance = 100;
    float decelerationRate = 10;
    engine::SpritePtr unselectedPage, selectedPage;
    engine::Ref<engine::GameObject> pageSelectionIcons;

    void NextScreen() { LerpToPage(paginaAtual_ + 1); }
    void PreviousScreen() { LerpToPage(paginaAtual_ - 1); }
    // Jumps to the page and applies nothing.
    void SetPage(std::int32_t pagina);
    // Glides to the page and applies its item.
    void LerpToPage(std::int32_t pagina);

    std::int32_t paginaAtual() const { return paginaAtual_; }
    bool deslizando() const { return deslizando_; }
    // The pages the pager can reach: the container's children, up to the last item.
    std::int32_t ultimaPagina() const;

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;

private:
    struct Categoria;
    const Categoria* categoria() const;
    void Abrir();
    void Aplicar(std::int32_t pagina);
    void BotaoAnterior(bool mostrar);
    void BotaoProximo(std::int32_t pagina);
    void Desbloquear();

    bool horizontal() const;
    void Posicao(std::int32_t pagina, float& x, float& y) const;
    std::int32_t PaginaMaisProxima() const;
    void AcenderIcone(std::int32_t pagina);

    void OnBeginDrag();
    void OnEndDrag();

    engine::Ref<engine::DragScrollView> scroll_;
    std::int32_t paginaAtual_ = 0;
    bool deslizando_ = false;
    float alvoX_ = 0, alvoY_ = 0;
    float inicioX_ = 0, inicioY_ = 0;
    double inicioArraste_ = 0;
    std::int32_t iconeAceso_ = -1;
};

}  // namespace game
