/*
 * Turns drags and arrow presses into page changes and hands the page number to whatever the
 * pager's flags select. Opening reads the last item and the item in use from the car and jumps
 * there with SetPage, which applies nothing; arrows and finished drags go through LerpToPage,
 * which sets a target, updates the arrows and applies the item at once. The content then glides to
 * the target over the following updates. Position and page number are kept apart: paginaAtual_
 * changes immediately, while the dots follow where the content really is.
 */
#include "game/Workshop/ScrollSnapRect.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "game/Workshop/Oficina.h"

namespace game {

namespace {

// Turns a size into a last index: 4 gives 3, and an empty list gives -1, which leaves the pager no
// reachable page.
std::int32_t Ultimo(std::size_t tamanho) { return static_cast<std::int32_t>(tamanho) - 1; }

void Interagivel(const engine::Ref<engine::Button>& botao, bool interagivel) {
    if (botao) botao->interactable = interagivel;
}

// Lets the table name a workshop operation by member pointer; without a workshop the page change
// applies nothing.
void NaOficina(void (Oficina::*operacao)(std::int32_t), std::int32_t p) {
    if (Oficina* oficina = Oficina::Instance()) (oficina->*operacao)(p);
}

void TexturaSom(const char* material, std::int32_t p) {
    if (Carro* c = Carro::Instance()) c->MudarTexturaSomCarro(p, material);
}

// Without the texture table the answer is -1, the same as for an empty one.
std::int32_t Texturas(const Carro& c) {
    const auto& t = c.scriptableObj.texturasCaixaSom;
    return t ? Ultimo(t->texturaReference.size()) : -1;
}

std::int32_t AltoFalantes(const Carro& c) {
    const auto& t = c.scriptableObj.texturasCaixaSom;
    return t ? Ultimo(t->altoFalanteReference.size()) : -1;
}

}  // namespace

// One row per car category: its flag, its last item, the item in use, what a page
// applies and whether paging waits for the asset that it loads.
struct ScrollSnapRect::Categoria {
    // A pointer to member, so that one shared row can be tested against the flags of whichever
    // pager asks.
    bool ScrollSnapRect::*flag;
    std::function<std::int32_t(const Carro&)> ultimoItem;
    std::function<std::int32_t(const Carro&)> selecionado;
    std::function<void(std::int32_t)> aplicar;
    bool trava;
};

const ScrollSnapRect::Categoria* ScrollSnapRect::categoria() const {
    using S = ScrollSnapRect;
    // Built once and shared by all pagers, so the rows capture nothing and take the car as an
    // argument. The order matters if several flags are set: the first match wins.
    static const Categoria kCategorias[] = {
        {&S::rodas, [](const Carro& c) { return c.rodas.qtdRodasCarro - 1; },
         [](const Carro& c) { return c.rodas.rodaSelecionada; },
         [](std::int32_t p) { NaOficina(&Oficina::MudarRoda, p); }, false},
        {&S::tamanhoRodas, [](const Carro& c) { return Ultimo(c.tamanhoRodas.tamPneu.size()); },
         [](const Carro& c) { return c.rodas.tamanhoPneu; },
         [](std::int32_t p) { NaOficina(&Oficina::TamanhoRodaCarro, p); }, false},
        {&S::sons, [](const Carro& c) { return c.sonsCarro.qtdSons; },
         [](const Carro& c) { return c.sonsCarro.somSelecionado; },
         [](std::int32_t p) { NaOficina(&Oficina::MudarSom, p); }, true},
        {&S::forroPortaFrente, [](const Carro& c) { return c.portas.qtdForros; },
         [](const Carro& c) { return c.portas.forroFrenteSelecionado; },
         [](std::int32_t p) { NaOficina(&Oficina::MudarForroPortaFrente, p); }, false},
        {&S::forroPortaTras, [](const Carro& c) { return c.portas.qtdForros; },
         [](const Carro& c) { return c.portas.forroTrasSelecionado; },
         [](std::int32_t p) { NaOficina(&Oficina::MudarForroPortaTras, p); }, false},
        {&S::CorCaixa, Texturas, [](const Carro& c) { return c.sonsCarro.numTexturaCorCaixa; },
         [](std::int32_t p) { TexturaSom("CorCaixa", p); }, true},
        {&S::CorCorneta, Texturas, [](const Carro& c) { return c.sonsCarro.numTexturaCorCorneta; },
         [](std::int32_t p) { TexturaSom("CorCorneta", p); }, true},
        {&S::CorTwister, Texturas, [](const Carro& c) { return c.sonsCarro.numTexturaCorTwister; },
         [](std::int32_t p) { TexturaSom("CorTwister", p); }, true},
        {&S::AltoFalante, AltoFalantes, [](const Carro& c) { return c.sonsCarro.numTexturaAltoFalante; },
         [](std::int32_t p) { TexturaSom("AltoFalante", p); }, true},
        {&S::sonsRonco, [](const Carro& c) { return c.ronco.qtdRoncos; },
         [](const Carro& c) { return c.ronco.roncoSelecionado; },
         [](std::int32_t p) { NaOficina(&Oficina::MudarRoncoCarro, p); }, true},
        {&S::interna, [](const Carro& c) { return Ultimo(c.texturaCarro.texturaCarroReference.size()); },
         [](const Carro& c) { return c.texturaCarro.numTexturaCarro; },
         [](std::int32_t p) { NaOficina(&Oficina::MudarInterna, p); }, true},
        {&S::decalques, [](const Carro& c) { return Ultimo(c.texturaCarro.texturaDecalqueReference.size()); },
         [](const Carro& c) { return c.texturaCarro.numDecalqueCarro; },
         [](std::int32_t p) { NaOficina(&Oficina::MudarDecalque, p); }, true},
        {&S::bandeiras, [](const Carro&) { return 3; }, [](const Carro& c) { return c.portas.numBandeira; },
         [](std::int32_t p) { NaOficina(&Oficina::MudarBandeiras, p); }, true},
    };
    // The category flags count only together with carro; other pagers get null and take their
    // length from the container.
    if (!carro) return nullptr;
    for (const Categoria& c : kCategorias)
        if (this->*c.flag) return &c;
    return nullptr;
}

// Opening ------------------------------------------------------------------------------

void ScrollSnapRect::awake() {
    scroll_ = gameObject().getComponent<engine::DragScrollView>();
    if (!scroll_) return;
    // The handlers hold a Ref and test it at each call, not a bare this, so a drag that ends after
    // the pager is gone does nothing.
    engine::Ref<ScrollSnapRect> self(this);
    scroll_->onBeginDrag.push_back([self] {
        if (ScrollSnapRect* s = self.get()) s->OnBeginDrag();
    });
    scroll_->onEndDrag.push_back([self] {
        if (ScrollSnapRect* s = self.get()) s->OnEndDrag();
    });
}

void ScrollSnapRect::onEnable() {
    // With attInfos initially false, the first enable only arms the flag and start does the
    // opening. Later enables open again, picking up an item that changed in the meantime.
    if (attInfos) Abrir();
    attInfos = true;
}

void ScrollSnapRect::start() {
    // startingPage only lights a dot; the page opened comes from itemSelecionado.
    AcenderIcone(startingPage);
    Abrir();
}

void ScrollSnapRect::Abrir() {
    const Categoria* cat = categoria();
    const Carro* c = Carro::Instance();
    if (cat && c) {
        qtdItens = cat->ultimoItem(*c);
        itemSelecionado = cat->selecionado(*c);
    } else {
        // Outside the car categories every child is a page, and itemSelecionado keeps the value it
        // already had.
        qtdItens = scroll_ && scroll_->content ? Ultimo(scroll_->content->transform().childCount()) : -1;
    }
    SetPage(itemSelecionado);
}

std::int32_t ScrollSnapRect::ultimaPagina() const {
    const std::int32_t paginas =
        scroll_ && scroll_->content ? static_cast<std::int32_t>(scroll_->content->transform().childCount()) : 0;
    // Pages past the category's last item hold nothing to apply.
    return std::min(paginas - 1, qtdItens);
}

// Going to a page -------------------------------------------------------------------------

void ScrollSnapRect::BotaoAnterior(bool mostrar) {
    if (bntFalsoCima) bntFalsoCima->setActive(mostrar);
    Interagivel(prevButton, mostrar);
}

void ScrollSnapRect::BotaoProximo(std::int32_t pagina) {
    // With qtdItens 6, page 5 still has a next page and page 6 does not.
    const bool haProxima = pagina < qtdItens;
    if (bntFalsoBaixo) bntFalsoBaixo->setActive(haProxima);
    Interagivel(nextButton, haProxima);
}

void ScrollSnapRect::SetPage(std::int32_t pagina) {
    const std::int32_t ultima = ultimaPagina();
    if (!scroll_ || ultima < 0) return;
    pagina = std::clamp(pagina, 0, ultima);
    paginaAtual_ = pagina;
    // Ends any glide in progress; otherwise the next update would pull the content back towards
    // the old target.
    deslizando_ = false;
    Posicao(pagina, scroll_->contentX, scroll_->contentY);
    BotaoAnterior(pagina >= 1);
    BotaoProximo(pagina);
}

void ScrollSnapRect::LerpToPage(std::int32_t pagina) {
    const std::int32_t ultima = ultimaPagina();
    if (!scroll_ || ultima < 0) return;
    // Makes stepping past either end harmless: from page 0, page -1 becomes 0 again, and that item
    // is applied once more.
    pagina = std::clamp(pagina, 0, ultima);
    Posicao(pagina, alvoX_, alvoY_);
    deslizando_ = true;
    paginaAtual_ = pagina;
    // A drag can settle several pages on, past page 1: the way back is open there too.
    BotaoAnterior(pagina >= 1);
    BotaoProximo(pagina);
    // Comes after the arrows are set, because it may lock them; the other way round the lock would
    // be undone at once.
    Aplicar(pagina);
}

void ScrollSnapRect::Aplicar(std::int32_t pagina) {
    if (carro) {
        if (const Categoria* cat = categoria()) {
            cat->aplicar(pagina);
            if (cat->trava) {
                Interagivel(prevButton, false);
                Interagivel(nextButton, false);
                // The unlock works out the arrows from the page current when it runs, not from the
                // page that set the lock.
                invoke("Desbloquear", tempo, [this] { Desbloquear(); });
            }
        }
    }
    // Independent of the car branch; both flags must be set for the page to change the character's
    // clothes.
    if (personagem && personagemMasculino)
        if (PersonagemController* p = PersonagemController::instance()) p->TrocarRoupaPersonagem(pagina);
}

void ScrollSnapRect::Desbloquear() {
    Interagivel(nextButton, paginaAtual_ < qtdItens);
    Interagivel(prevButton, paginaAtual_ != 0);
}

// Position, gliding and the page dots ----------------------------------------------------

bool ScrollSnapRect::horizontal() const { return !(scroll_ && scroll_->vertical && !scroll_->horizontal); }

void ScrollSnapRect::Posicao(std::int32_t pagina, float& x, float& y) const {
    // The content moves against the page number sideways and with it vertically. Page 2 lies at x
    // = -600 with a viewport 300 wide, or at y = 400 with one 200 high. Callers must have checked
    // scroll_ first.
    const float p = static_cast<float>(pagina);
    if (horizontal()) {
        x = -p * scroll_->viewportWidth;
        y = 0;
    } else {
        x = 0;
        y = p * scroll_->viewportHeight;
    }
}

std::int32_t ScrollSnapRect::PaginaMaisProxima() const {
    std::int32_t melhor = 0;
    float menor = 0;
    for (std::int32_t p = 0; p <= ultimaPagina(); ++p) {
        float x, y;
        Posicao(p, x, y);
        const float dx = x - scroll_->contentX, dy = y - scroll_->contentY;
        const float d = dx * dx + dy * dy;
        // Squared distances are enough for comparing. The strict test keeps the lower page on a
        // tie, and with no reachable page the result stays 0.
        if (p == 0 || d < menor) {
            menor = d;
            melhor = p;
        }
    }
    return melhor;
}

void ScrollSnapRect::AcenderIcone(std::int32_t pagina) {
    // Update asks every frame, so an unchanged page leaves here before any sprite is touched.
    if (!pageSelectionIcons || pagina == iconeAceso_) return;
    const std::size_t icones = pageSelectionIcons->transform().childCount();
    auto sprite = [&](std::int32_t i, const engine::SpritePtr& s) {
        // Covers the initial -1, when no dot is lit yet, and pages that have no dot.
        if (i < 0 || static_cast<std::size_t>(i) >= icones) return;
        if (auto* imagem = pageSelectionIcons->transform().child(static_cast<std::size_t>(i)).gameObject()
                               .getComponent<engine::Image>())
            imagem->sprite = s;
    };
    sprite(iconeAceso_, unselectedPage);
    sprite(pagina, selectedPage);
    iconeAceso_ = pagina;
}

void ScrollSnapRect::update() {
    if (!scroll_) return;
    if (deslizando_) {
        // The share of the remaining way covered this frame: rate 10 at 0.02 s gives 0.2. A 0.25 s
        // frame would give 2.5 and overshoot, so it is capped at 1.
        const float t = std::clamp(decelerationRate * world().clock().deltaTime(), 0.0f, 1.0f);
        scroll_->contentX += (alvoX_ - scroll_->contentX) * t;
        scroll_->contentY += (alvoY_ - scroll_->contentY) * t;
        const float dx = alvoX_ - scroll_->contentX, dy = alvoY_ - scroll_->contentY;
        // Each step covers only a share of what is left, so the glide might never land exactly.
        // Within half a unit (0.5 squared is 0.25) it is placed on the target and ended.
        if (dx * dx + dy * dy < 0.25f) {
            scroll_->contentX = alvoX_;
            scroll_->contentY = alvoY_;
            deslizando_ = false;
            scroll_->velocity = {};
        }
    }
    if (pageSelectionIcons) AcenderIcone(PaginaMaisProxima());
}

// Dragging ---------------------------------------------------------------------------------

void ScrollSnapRect::OnBeginDrag() {
    // The finger takes over from a running glide. scroll_ needs no test here, since the handler is
    // registered only once it was found.
    deslizando_ = false;
    inicioX_ = scroll_->contentX;
    inicioY_ = scroll_->contentY;
    inicioArraste_ = world().clock().time();
}

void ScrollSnapRect::OnEndDrag() {
    // Signed so that positive means forward in both directions: sideways, content going from 0 to
    // -150 gives 150; vertically, content going from 0 to 150 does too.
    const float d = horizontal() ? inicioX_ - scroll_->contentX : scroll_->contentY - inicioY_;
    const double duracao = world().clock().time() - inicioArraste_;
    const float distancia = std::abs(d);
    // A quick flick moves exactly one page from paginaAtual_, however near another page is. With
    // the defaults it must take under 0.3 s and cover more than 100 units, yet stay below the
    // view's maximum swipe length.
    if (duracao < fastSwipeThresholdTime && distancia > static_cast<float>(fastSwipeThresholdDistance) &&
        distancia < scroll_->maxSwipeLength) {
        if (d > 0)
            NextScreen();
        else
            PreviousScreen();
        return;
    }
    // A slow or very long drag settles on the nearest page, which can be the one it started from;
    // its item is then applied again.
    LerpToPage(PaginaMaisProxima());
}

}  // namespace game
