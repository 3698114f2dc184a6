/*
 * Builds the workshop screen from the content: paged categories, colour panels, sliders, install
 * and remove pairs, toggles and the buttons that enter and leave it. ConstruirOficina creates the
 * shared objects and hands them to a Construtor, whose methods add one kind of widget each and
 * store it in the field of the workshop, picker or adjustment component that uses it. Content
 * names are turned into member pointers through tables, so an unknown name stops the build with an
 * exception. Colour panels have to be built before the sliders, which look up their panel and
 * picker by target.
 */
#include "scenes/OficinaCena.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AreaSlider.h"
#include "engine/AudioSource.h"
#include "engine/CameraRig.h"
#include "engine/DragScrollView.h"
#include "engine/EngineSound.h"
#include "engine/GameObject.h"
#include "engine/Scrollbar.h"
#include "engine/UI.h"
#include "game/Car/Carro.h"
#include "game/Car/IntensidadeCorVidros.h"
#include "game/Car/SuspensaoAr.h"
#include "game/Menu/MenuController.h"
#include "game/Workshop/AtualizarSlidesCarro.h"
#include "game/Workshop/ColorPicker.h"
#include "game/Workshop/Oficina.h"
#include "game/Workshop/ScrollSnapRect.h"
#include "game/Workshop/SwiperController.h"
#include "scenes/ConteudoJogo.h"
#include "scenes/ObjetosCena.h"

namespace scenes {

using engine::GameObject;
using game::ColorPicker;
using game::Oficina;
using game::ScrollSnapRect;
using Ref = engine::Ref<GameObject>;

namespace {

// The categories whose buttons sit in the sound-box paint group.
bool PinturaSom(const std::string& paginador) {
    // Decides two things for a category: how many pages it has, in Paginas, and which group its
    // button joins, in paginador.
    return paginador == "CorCaixa" || paginador == "CorCorneta" || paginador == "CorTwister" ||
           paginador == "AltoFalante";
}

// Trucks are left out. With cars offering 3 and 5 and a truck offering 9 the result is 5; with no
// cars it is 0, which gives a category without pages.
std::size_t MaiorDosCarros(const Catalogo& catalogo, std::size_t (*quantos)(const ModeloCarro&)) {
    std::size_t maior = 0;
    for (const ModeloCarro& m : catalogo.carros)
        if (!m.caminhao) maior = std::max(maior, quantos(m));
    return maior;
}

// One page per item: the most that any car of the catalogue offers in that category.
std::size_t Paginas(const std::string& paginador, const ConteudoJogo& conteudo) {
    const Catalogo& c = conteudo.catalogo;
    if (paginador == "rodas") return c.rodas.size();
    // The count comes from a default-made TamanhoRodas, so the pages follow the tyre sizes that
    // type declares and not the catalogue.
    if (paginador == "tamanhoRodas") return game::TamanhoRodas{}.tamPneu.size();
    if (paginador == "sons") return MaiorDosCarros(c, [](const ModeloCarro& m) { return m.posSons.size(); });
    if (paginador == "forroPortaFrente" || paginador == "forroPortaTras")
        return MaiorDosCarros(c, [](const ModeloCarro& m) {
            // A car without lining variants still counts as one page. Taking the maximum before
            // the cast also keeps a negative count from turning into a huge unsigned one.
            return static_cast<std::size_t>(std::max(1, m.qtdForrosVariantes));
        });
    // Must stay ahead of the PinturaSom test, which accepts this name too and would return the
    // sound-box texture count instead.
    if (paginador == "AltoFalante") return c.texturasAltoFalante.size();
    if (PinturaSom(paginador)) return c.texturasCaixaSom.size();
    if (paginador == "sonsRonco") return c.roncos.size();
    if (paginador == "interna")
        return MaiorDosCarros(c, [](const ModeloCarro& m) { return m.texturaCarroReference.size(); });
    if (paginador == "decalques")
        return MaiorDosCarros(c, [](const ModeloCarro& m) { return m.texturaDecalqueReference.size(); });
    // Reached by the flags category and by any name not matched above. An unknown name is not
    // caught here but in FlagPaginador, later in the same build.
    return static_cast<std::size_t>(conteudo.oficina.bandeiras);
}

bool ScrollSnapRect::*FlagPaginador(const std::string& paginador) {
    using S = ScrollSnapRect;
    static const std::map<std::string, bool S::*> flags = {
        {"rodas", &S::rodas},           {"tamanhoRodas", &S::tamanhoRodas},
        {"sons", &S::sons},             {"forroPortaFrente", &S::forroPortaFrente},
        {"forroPortaTras", &S::forroPortaTras}, {"CorCaixa", &S::CorCaixa},
        {"CorCorneta", &S::CorCorneta}, {"CorTwister", &S::CorTwister},
        {"AltoFalante", &S::AltoFalante}, {"sonsRonco", &S::sonsRonco},
        {"interna", &S::interna},       {"decalques", &S::decalques},
        {"bandeiras", &S::bandeiras}};
    // Throws std::out_of_range for a name missing from the table, so a new category needs a row
    // here as well as a page count in Paginas.
    return flags.at(paginador);
}

bool ColorPicker::*FlagAlvo(const std::string& alvo) {
    using C = ColorPicker;
    static const std::map<std::string, bool C::*> flags = {
        {"corCarro", &C::corCarro},         {"corRoda", &C::corRoda},
        {"corVidro", &C::corVidro},         {"corNeon", &C::corNeon},
        {"corLedSom", &C::corLedSom},       {"corFarolCarro", &C::corFarolCarro},
        {"corDecalque", &C::corDecalque},   {"corRodaCarretinha", &C::corRodaCarretinha},
        {"corLedSomCarretinha", &C::corLedSomCarretinha}};
    // An unknown target throws std::out_of_range, so a mistyped panel in the content ends the
    // build instead of giving a picker without a target.
    return flags.at(alvo);
}

using OperacaoSlider = void (Oficina::*)(float);

// Holds the operations that take the slider's value directly. AlfaVidro, RotacaoRonco and
// AbrirPortaMala are absent because Construtor::slider deals with them and returns before it
// consults this table.
const std::map<std::string, OperacaoSlider>& OperacoesSlider() {
    static const std::map<std::string, OperacaoSlider> operacoes = {
        {"TamanhoAroCarro", &Oficina::TamanhoAroCarro},
        {"TalaRodaCarro", &Oficina::TalaRodaCarro},
        {"PosicaoRodaCarroFrente", &Oficina::PosicaoRodaCarroFrente},
        {"PosicaoRodaCarroTras", &Oficina::PosicaoRodaCarroTras},
        {"SetFrontSuspension", &Oficina::SetFrontSuspension},
        {"SetRearSuspension", &Oficina::SetRearSuspension},
        {"SetFrontCambers", &Oficina::SetFrontCambers},
        {"SetRearCambers", &Oficina::SetRearCambers},
        {"MudarMetalicRoda", &Oficina::MudarMetalicRoda},
        {"MudarSmoothnes", &Oficina::MudarSmoothnes},
        {"MudarMetalicCorCarro", &Oficina::MudarMetalicCorCarro},
        {"MudarSmoothnesCorCarro", &Oficina::MudarSmoothnesCorCarro},
        {"RegularDistanciaCamera", &Oficina::RegularDistanciaCamera}};
    return operacoes;
}

// The panel whose picker fills a slider when it opens.
const char* AlvoDoSlider(const std::string& operacao) {
    // Rim and body sliders differ only by name: MudarSmoothnes belongs to the rim,
    // MudarSmoothnesCorCarro to the body. A null result means that the slider goes straight on the
    // workshop panel.
    if (operacao == "MudarMetalicCorCarro" || operacao == "MudarSmoothnesCorCarro") return "corCarro";
    if (operacao == "MudarMetalicRoda" || operacao == "MudarSmoothnes") return "corRoda";
    if (operacao == "AlfaVidro") return "corVidro";
    return nullptr;
}

// Limits go in before the value. The value is set while the slider has no listeners, so building
// it triggers no workshop operation; callers attach theirs to the returned slider.
engine::Slider& NovoSlider(GameObject& pai, const SliderOficina& s) {
    auto& slider = Filho(pai, "Slider" + s.nome).addComponent<engine::Slider>();
    slider.minValue = s.minimo;
    slider.maxValue = s.maximo;
    slider.setValue(s.inicial);
    return slider;
}

// Holds references to the objects of one build and lives only as long as ConstruirOficina runs.
// The callbacks it makes must therefore capture engine references or values, never this object or
// its members by reference.
struct Construtor {
    Oficina& oficina;
    game::AtualizarSlidesCarro& ajustes;
    game::SuspensaoAr& suspensaoAr;
    const ConteudoJogo& conteudo;
    GameObject& painel;
    GameObject& categorias;
    GameObject& pintarSom;
    GameObject& abas;
    // Category panels and paint panels: one of them shows at a time.
    std::shared_ptr<std::vector<Ref>> abertas;
    // Written by painelCor and read by slider, both keyed by the target's name. If two panels name
    // the same target, the later one replaces the earlier in both maps.
    std::map<std::string, GameObject*> painelDoAlvo;
    std::map<std::string, ColorPicker*> seletorDoAlvo;

    // Binds a button to the workshop; the handler name is the one reported to the trace when the
    // button runs.
    std::function<void()> naOficina(std::string handler, std::function<void(Oficina&)> acao) {
        return Chamar<Oficina>(oficina, std::move(handler), std::move(acao));
    }

    // The callback shares the list of tabs instead of copying it. A button made for the first tab
    // thus also closes tabs that were added after it, because the list is read at the press.
    std::function<void()> abrir(GameObject& aba) {
        return [alvo = Ref(aba), todas = abertas] {
            for (const Ref& a : *todas)
                if (a) a->setActive(false);
            if (alvo) alvo->setActive(true);
        };
    }

    void paginador(const CategoriaOficina& cat) {
        GameObject& aba = Filho(abas, "Categoria" + cat.nome, false);
        // Joining the list is what makes the tab close when another opens; a tab left out of it
        // would stay on screen under the next one.
        abertas->emplace_back(aba);
        GameObject& o = Filho(aba, "Paginador" + cat.nome);
        auto& vista = o.addComponent<engine::DragScrollView>();
        vista.horizontal = !cat.vertical;
        vista.vertical = cat.vertical;
        const auto largura = static_cast<float>(conteudo.oficina.larguraPagina);
        // One page width serves as the view's width, its height and the longest swipe, so the same
        // settings work for horizontal and vertical categories.
        vista.viewportWidth = vista.viewportHeight = vista.maxSwipeLength = largura;
        GameObject& paginas = Filho(o, "Paginas");
        vista.content = paginas;
        GameObject& icones = Filho(o, "Icones");
        const std::size_t n = Paginas(cat.paginador, conteudo);
        // Pages and icons are created in step, so icon i stands for page i. Sprites are named by
        // category and index: page 3 of a category named X uses oficina/X3.
        for (std::size_t i = 0; i < n; ++i) {
            const std::string nome = cat.nome + std::to_string(i);
            Filho(paginas, "Pagina" + std::to_string(i)).addComponent<engine::Image>().sprite =
                engine::makeSprite("oficina/" + nome);
            Filho(icones, "Icone" + std::to_string(i)).addComponent<engine::Image>();
        }
        // The view, pages and icons already exist when the pager joins the same object. Its flags
        // and references are set right after it is added.
        auto& pager = o.addComponent<ScrollSnapRect>();
        pager.carro = true;
        // Sets the single flag that tells this pager which category it serves.
        pager.*FlagPaginador(cat.paginador) = true;
        pager.pageSelectionIcons = icones;
        pager.selectedPage = engine::makeSprite("oficina/paginaSelecionada");
        pager.unselectedPage = engine::makeSprite("oficina/pagina");
        pager.bntFalsoCima = Filho(o, "FalsoCima");
        pager.bntFalsoBaixo = Filho(o, "FalsoBaixo");
        pager.prevButton = Botao(o, "BntAnterior", Chamar<ScrollSnapRect>(pager, "PreviousScreen", [](ScrollSnapRect& s) {
                                     s.PreviousScreen();
                                 }));
        pager.nextButton =
            Botao(o, "BntProximo", Chamar<ScrollSnapRect>(pager, "NextScreen", [](ScrollSnapRect& s) { s.NextScreen(); }));

        GameObject& grupo = PinturaSom(cat.paginador) ? pintarSom : categorias;
        engine::Button& botao = Botao(grupo, "BntCategoria" + cat.nome, abrir(aba));
        // Runs after the tab has been shown, since handlers are kept in the order they were added.
        botao.onClick.push_back(naOficina("VerificBotoes", [](Oficina& of) { of.VerificBotoes(); }));
        ligarBotao(cat.paginador, botao, aba);
    }

    // The buttons that the workshop makes available by car.
    void ligarBotao(const std::string& paginador, engine::Button& botao, GameObject& aba) {
        // Categories with no branch here, such as interna and bandeiras, keep a working button but
        // the workshop gets no reference to it.
        if (paginador == "rodas") {
            oficina.bntOficina.bntRoda = botao;
            listaRodas(aba);
        }
        // The workshop keeps this button in two fields; both must point at the same one.
        if (paginador == "sons") oficina.bntOficina.bntSom = oficina.bntSom = botao;
        if (paginador == "forroPortaFrente") oficina.bntOficina.bntForroPorta = botao;
        if (paginador == "forroPortaTras") oficina.bntForroPortasTras = botao;
        if (paginador == "sonsRonco") oficina.bntOficina.bntRonco = botao;
        // This field takes the button's object, while the neighbouring ones take the button
        // component.
        if (paginador == "decalques") oficina.bntDecalque = botao.gameObject();
        if (paginador == "CorCaixa") oficina.bntCorCaixa = botao;
        if (paginador == "CorCorneta") oficina.bntCorCorneta = botao;
        if (paginador == "CorTwister") oficina.bntCorTwister = botao;
        if (paginador == "AltoFalante") oficina.bntCorAltoFalante = botao;
    }

    // Child i is the button of wheel model i, its first child the highlight. The
    // list is a carousel: a drag along its bar or the arrows bring one wheel to the front.
    void listaRodas(GameObject& aba) {
        // Nothing but wheel buttons may be added under this object, since a child's position is
        // its wheel number. The bar, arrows and click blocker therefore go under the tab.
        GameObject& lista = Filho(aba, "ListaRodas");
        oficina.contetRodas = lista;
        auto& carrossel = lista.addComponent<game::SwiperController>();
        carrossel.scrollBar = Filho(aba, "BarraRodas").addComponent<engine::Scrollbar>();
        Botao(aba, "BntRodasAnterior", Chamar<game::SwiperController>(carrossel, "Prev", [](game::SwiperController& c) {
                  c.Prev();
              }));
        Botao(aba, "BntRodasProxima", Chamar<game::SwiperController>(carrossel, "Next", [](game::SwiperController& c) {
                  c.Next();
              }));
        // Starts inactive and is handed to the workshop, which can then lower it; the wheel
        // buttons raise it.
        GameObject& bloqueio = Filho(aba, "BlockClickRodas", false);
        oficina.blockClickRodas = bloqueio;
        for (std::size_t i = 0; i < conteudo.catalogo.rodas.size(); ++i) {
            const auto roda = static_cast<std::int32_t>(i);
            engine::Button& b = Botao(lista, "Roda" + std::to_string(i));
            Filho(b.gameObject(), "Selecao", false);
            // Comes before the handler that changes the wheel, so the blocker is already up while
            // MudarRoda runs.
            b.onClick.push_back([bloqueio = Ref(bloqueio)] {
                if (bloqueio) bloqueio->setActive(true);
            });
            b.onClick.push_back(naOficina("MudarRoda", [roda, botao = Ref(b.gameObject())](Oficina& of) {
                // The highlight moves first, using the pressed button's own object, and the wheel
                // is then changed by its index.
                if (botao) of.AtivarDesativarSelectRoda(*botao);
                of.MudarRoda(roda);
            }));
        }
    }

    // Builds one colour panel: its hidden tab, the widgets, the picker that uses them, the preset
    // buttons and the button that opens it.
    void painelCor(const PainelOficina& p) {
        GameObject& aba = Filho(abas, "Painel" + p.nome, false);
        abertas->emplace_back(aba);
        // Recorded so that slider can later place the sliders for this target inside the tab.
        painelDoAlvo[p.alvo] = &aba;
        GameObject& widgets = Filho(aba, "Seletor");
        // The widgets exist before the picker wakes, so it can listen to them.
        auto& sv = Filho(widgets, "CaixaSaturacaoValor").addComponent<engine::AreaSlider>();
        auto slider = [&](const char* nome) -> engine::Slider& {
            return Filho(widgets, nome).addComponent<engine::Slider>();
        };
        engine::Slider& matiz = slider("Matiz");
        engine::Slider& r = slider("Vermelho");
        engine::Slider& g = slider("Verde");
        engine::Slider& b = slider("Azul");
        engine::Slider& a = slider("Alfa");
        engine::InputField& hex = Campo(widgets, "Hex");
        auto& picker = aba.addComponent<ColorPicker>();
        // Three cases come out of these two lines: corRodaCarretinha sets carretinha,
        // corLedSomCarretinha sets neither flag, and the other targets set carro.
        picker.carretinha = p.alvo == "corRodaCarretinha";
        picker.carro = !picker.carretinha && p.alvo != "corLedSomCarretinha";
        picker.*FlagAlvo(p.alvo) = true;
        picker.caixaSaturacaoValor = sv;
        picker.sliderMatiz = matiz;
        picker.sliderVermelho = r;
        picker.sliderVerde = g;
        picker.sliderAzul = b;
        picker.sliderAlfa = a;
        picker.campoHex = hex;
        picker.presets = conteudo.oficina.presets;
        seletorDoAlvo[p.alvo] = &picker;
        // Each button passes its own index, so button i applies presets[i] and the list must keep
        // its order after the build.
        for (std::size_t i = 0; i < picker.presets.size(); ++i)
            Botao(widgets, "Preset" + std::to_string(i),
                  Chamar<ColorPicker>(picker, "AplicarPreset", [i](ColorPicker& c) { c.AplicarPreset(i); }));
        Botao(painel, "BntPainel" + p.nome, abrir(aba));
    }

    // Places one slider and binds it by operation. The three special operations return early; the
    // rest go through ajuste and then the operation table.
    void slider(const SliderOficina& s) {
        const char* alvo = AlvoDoSlider(s.operacao);
        // Without a target, or when its panel was not built, the lookup gives end() and the slider
        // falls back to the workshop panel.
        auto onde = alvo ? painelDoAlvo.find(alvo) : painelDoAlvo.end();
        GameObject& pai = onde != painelDoAlvo.end() ? *onde->second : painel;
        engine::Slider& slider = NovoSlider(pai, s);
        // The count test matters because operator[] would insert a null picker for a missing
        // target.
        ColorPicker* picker = alvo && seletorDoAlvo.count(alvo) ? seletorDoAlvo[alvo] : nullptr;
        if (s.operacao == "AlfaVidro") {
            // The slider is given to a component on its own object and to the glass picker, so no
            // value listener is added here.
            auto& intensidade = slider.gameObject().addComponent<game::IntensidadeCorVidros>();
            intensidade.slider = slider;
            if (picker) picker->alfaVidro = slider;
            return;
        }
        if (s.operacao == "RotacaoRonco") {
            slider.onValueChanged.push_back([](float value) {
                // The car and its engine note are looked up at each change, because either may be
                // replaced after the build. The value goes unscaled to those sources of the first
                // note whose kind is Slider; other kinds keep their revolutions.
                game::Carro* c = game::Carro::Instance();
                engine::GameObject* nota =
                    c && c->ronco.roncos && c->ronco.roncos->transform().childCount() > 0
                        ? &c->ronco.roncos->transform().child(0).gameObject()
                        : nullptr;
                if (!nota) return;
                for (auto* fonte : nota->getComponents<engine::RevolutionSource>())
                    if (fonte->kind() == engine::RevolutionSource::Kind::Slider) fonte->revolutions = value;
            });
            return;
        }
        if (s.operacao == "AbrirPortaMala") {
            // The workshop holds the slider itself, as AbrirPortaMala takes no argument; the
            // listener drops the value it receives.
            oficina.slideAbrirPortaMala = slider;
            slider.onValueChanged.push_back(
                Chamar<Oficina, float>(oficina, "AbrirPortaMala", [](Oficina& o, float) { o.AbrirPortaMala(); }));
            return;
        }
        // The picker keeps these sliders as well as the workshop's listener below, so its panel
        // can fill them when it opens.
        if (picker && (s.operacao == "MudarMetalicCorCarro" || s.operacao == "MudarMetalicRoda"))
            picker->metalico = slider;
        if (picker && (s.operacao == "MudarSmoothnesCorCarro" || s.operacao == "MudarSmoothnes"))
            picker->brilho = slider;
        // Ignores operations it does not know. The table lookup that follows does not: at() throws
        // for an operation missing from OperacoesSlider.
        ajuste(s.operacao, slider);
        slider.onValueChanged.push_back(Chamar<Oficina, float>(
            oficina, s.operacao, [operacao = OperacoesSlider().at(s.operacao)](Oficina& o, float v) { (o.*operacao)(v); }));
    }

    // The adjustment sliders take the stored values when the workshop opens; the
    // suspension ones hiss when they move.
    void ajuste(const std::string& operacao, engine::Slider& slider) {
        game::AtualizarSlidesCarro& a = ajustes;
        // Either slider switches the suspension group on, and each fills its own field. The sound
        // listener is attached here, ahead of the workshop's operation, so it runs first when the
        // slider moves.
        if (operacao == "SetFrontSuspension" || operacao == "SetRearSuspension") {
            a.suspencao_bool = true;
            (operacao == "SetFrontSuspension" ? a.suspencao.suspFrente : a.suspencao.suspTras) = slider;
            slider.onValueChanged.push_back(Chamar<game::SuspensaoAr, float>(
                suspensaoAr, "TocarSomSuspensao", [](game::SuspensaoAr& ar, float v) { ar.TocarSomSuspensao(v); }));
        }
        // Front and rear camber follow the same pattern as the suspension but add no sound.
        if (operacao == "SetFrontCambers" || operacao == "SetRearCambers") {
            a.cambagem_bool = true;
            (operacao == "SetFrontCambers" ? a.cambagem.cambagemFrente : a.cambagem.cambagemTras) = slider;
        }
        if (operacao == "TamanhoAroCarro") {
            a.tamanhoAroCarro_bool = true;
            a.tamanhoAroCarro.tamanhoAroCarro = slider;
        }
        // Rim width shares the posRoda flag with the two wheel positions although it is stored in
        // talaRoda, so any of the three turns that group on.
        if (operacao == "PosicaoRodaCarroFrente" || operacao == "PosicaoRodaCarroTras" || operacao == "TalaRodaCarro")
            a.posRoda = true;
        if (operacao == "PosicaoRodaCarroFrente") a.posRodaCarro.rodaFrente = slider;
        if (operacao == "PosicaoRodaCarroTras") a.posRodaCarro.rodaTras = slider;
        if (operacao == "TalaRodaCarro") a.talaRoda.talaRoda = slider;
    }

    // The install/remove pair of a part: exactly one of the two shows.
    void par(const std::string& nome, Ref Oficina::*instalar, Ref Oficina::*remover,
             void (Oficina::*operacao)(bool), const std::string& handler) {
        // Both buttons run the same operation, with true to install and false to remove. The
        // remove button starts hidden, which matches a car without the part. For "Neon" they are
        // BntInstalarNeon and BntRemoverNeon, both reported as InstalarNeon.
        oficina.*instalar = Botao(painel, "BntInstalar" + nome, naOficina(handler, [operacao](Oficina& o) {
                                      (o.*operacao)(true);
                                  })).gameObject();
        oficina.*remover = Botao(painel, "BntRemover" + nome, naOficina(handler, [operacao](Oficina& o) {
                                     (o.*operacao)(false);
                                 }),
                                 false)
                               .gameObject();
    }

    // Passes the toggle's new state straight to the operation, so switching on calls it with true
    // and switching off with false.
    void alternancia(const std::string& nome, void (Oficina::*operacao)(bool), std::string handler) {
        auto& t = Filho(painel, nome).addComponent<engine::Toggle>();
        t.onValueChanged.push_back(
            Chamar<Oficina, bool>(oficina, std::move(handler), [operacao](Oficina& o, bool on) { (o.*operacao)(on); }));
    }
};

}  // namespace

// Returns the workshop component, which sits on the root above the hidden panel and so stays on an
// active object while the workshop is closed. The menu's preview car and edit button should be set
// before the call, because both are read here.
Oficina& ConstruirOficina(GameObject& canvas, game::MenuController& menu, const ConteudoJogo& conteudo,
                          engine::AudioSource& musicaMenu) {
    GameObject& raiz = Filho(canvas, "Oficina");
    auto& oficina = raiz.addComponent<Oficina>();
    GameObject& painel = Filho(raiz, "PainelOficina", false);
    GameObject& camera = Filho(raiz, "CamCarro");
    auto& orbita = camera.addComponent<engine::OrbitCamera>();
    orbita.follow = menu.carroInicial;
    oficina.camCarro = orbita;
    oficina.musicMenu = musicaMenu;
    oficina.tipoTracao = Texto(painel, "TipoTracao");

    GameObject& categorias = Filho(painel, "Categorias");
    GameObject& pintarSom = Filho(painel, "PintarSom", false);
    GameObject& abas = Filho(painel, "Abas");
    auto& ajustes = painel.addComponent<game::AtualizarSlidesCarro>();
    auto& suspensaoAr = painel.addComponent<game::SuspensaoAr>();
    // The adjustment and suspension components share one audio source, so the suspension has a
    // single place to play from.
    suspensaoAr.audiSource = ajustes.suspencao.audioSourceSuspensaoAr =
        Filho(painel, "SomSuspensaoAr").addComponent<engine::AudioSource>();
    // Aggregate initialisation: the values follow the order in which Construtor declares its
    // fields, ending with the empty tab list and the two empty maps. Reordering the fields means
    // reordering this list.
    Construtor c{oficina,    ajustes, suspensaoAr, conteudo, painel, categorias,
                 pintarSom, abas,    std::make_shared<std::vector<Ref>>(), {}, {}};

    // Each press flips the group between shown and hidden. The handler added next runs after the
    // flip, so the workshop sees the group's new state.
    engine::Button& bntPintarSom = Botao(categorias, "BntPintarSom", [grupo = Ref(pintarSom)] {
        if (grupo) grupo->setActive(!grupo->activeSelf());
    });
    bntPintarSom.onClick.push_back(c.naOficina("AtivarModificadoresSom", [](Oficina& o) { o.AtivarModificadoresSom(); }));
    oficina.bntPintarSom = bntPintarSom;
    // Panels must precede sliders: slider finds its tab and picker in the maps that painelCor
    // fills. In the other order the colour sliders would land on the workshop panel with no
    // picker.
    for (const CategoriaOficina& cat : conteudo.oficina.categorias) c.paginador(cat);
    for (const PainelOficina& p : conteudo.oficina.paineis) c.painelCor(p);
    for (const SliderOficina& s : conteudo.oficina.sliders) c.slider(s);

    c.par("Neon", &Oficina::bntInstalarNeon, &Oficina::bntRemoverNeon, &Oficina::InstalarNeon, "InstalarNeon");
    c.par("Led", &Oficina::bntInstalarLed, &Oficina::bntRemoverLed, &Oficina::InstalarLedSom, "InstalarLedSom");
    c.par("Turbo", &Oficina::bntInstalarTurbo, &Oficina::bntRemoverTurbo, &Oficina::InstalarTurbo, "InstalarTurbo");
    // Relies on the Neon pair having just been made, as bntInstalarNeon is dereferenced without a
    // test.
    oficina.bntOficina.bntNeon = oficina.bntInstalarNeon->getComponent<engine::Button>();
    oficina.bntOficina.bntInstalarEngate =
        Botao(painel, "BntInstalarEngate", c.naOficina("InstalarEngate", [](Oficina& o) { o.InstalarEngate(); }));
    Botao(painel, "BntBandeiraFr", c.naOficina("InstalarBandeiraFr", [](Oficina& o) { o.InstalarBandeiraFr(); }));
    Botao(painel, "BntBandeiraFl", c.naOficina("InstalarBandeiraFl", [](Oficina& o) { o.InstalarBandeiraFl(); }));
    Botao(painel, "BntArrumarCarro", c.naOficina("ArrumarCarro", [](Oficina& o) { o.ArrumarCarro(); }));
    const char* tracoes[] = {"FWD", "RWD", "4X4"};
    // SetTracao counts from one: FWD sends 1, RWD sends 2 and 4X4 sends 3. The order of the names
    // is therefore part of the meaning.
    for (int i = 0; i < 3; ++i)
        Botao(painel, std::string("BntTracao") + tracoes[i], c.naOficina("SetTracao", [i](Oficina& o) { o.SetTracao(i + 1); }));
    c.alternancia("TogglePortasFrente", &Oficina::AbrirFecharPortaFrente, "AbrirFecharPortaFrente");
    c.alternancia("TogglePortasTras", &Oficina::AbrirFecharPortaTras, "AbrirFecharPortaTras");
    c.alternancia("TogglePortas", &Oficina::AbrirPortasCarro, "AbrirPortasCarro");
    c.alternancia("ToggleTestarRonco", &Oficina::TestarRoncoMoto, "TestarRoncoMoto");

    // The workshop leaves while its panel is still active, then the panel is hidden, and the
    // menu's handler added below runs last.
    engine::Button& voltar = Botao(painel, "BntVoltarOficina", c.naOficina("SairOficina", [p = Ref(painel)](Oficina& o) {
              o.SairOficina();
              if (p) p->setActive(false);
          }));
    // Back on the menu the preview shows its skin again, its engine note quiet.
    voltar.onClick.push_back(Chamar<game::MenuController>(menu, "MostrarSkinEscolhida", [](auto& m) { m.MostrarSkinEscolhida(); }));
    // Adds to the edit button's handlers without replacing those it already has. Without that
    // button the workshop is still built but gets no opener here.
    if (menu.bntEditarCarro)
        if (auto* editar = menu.bntEditarCarro->getComponent<engine::Button>())
            editar->onClick.push_back(c.naOficina(
                "EntrarOficina", [p = Ref(painel), a = engine::Ref<game::AtualizarSlidesCarro>(ajustes)](Oficina& o) {
                    // The order matters: the panel is shown, the workshop entered, its available
                    // buttons checked, and the sliders filled last, once entering has made the
                    // preview car the one they read.
                    if (p) p->setActive(true);
                    o.EntrarOficina();
                    o.VerificarBotoesDisponiveis();
                    // The preview car is the car singleton from here on: the sliders read its values.
                    if (a) a->AtualizarSlides();
                }));
    return oficina;
}

}  // namespace scenes
