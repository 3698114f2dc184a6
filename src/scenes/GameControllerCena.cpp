/*
 * Builds a tree of scene objects under one root and stores references to them in the controller's
 * fields, so the controller can show, hide and read its HUD without searching for it. Taps and
 * slider moves travel the other way: each listener is wrapped by Chamar and calls a method on the
 * controller or on a component beside it. Construtor carries the shared state, namely the world,
 * the controller and the car function panel. Its steps depend on each other: the panel comes
 * before the car's HUD, which fills it in, and the music link comes after the cameras, where the
 * music object is made.
 */
#include "scenes/GameControllerCena.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/CameraRig.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "game/Car/Buzina.h"
#include "game/Car/Carro.h"
#include "game/Car/MixerControllerSOM.h"
#include "game/Car/RodasController.h"
#include "game/Car/SuspensaoAr.h"
#include "game/Character/MirtaPlayerCamera.h"
#include "game/Character/MirtaSpringArm.h"
#include "game/Character/PersonagemController.h"
#include "game/Game/FuncaoCarroUI.h"
#include "game/Game/FuncaoCarroUIHelper.h"
#include "game/Game/GameController.h"
#include "game/Online/NomeCimaPlayer.h"
#include "scenes/ObjetosCena.h"
#include "vehicle/VehicleCamera.h"

namespace scenes {

using engine::GameObject;
using game::GameController;

namespace {

// Scene values the controller starts from.
constexpr float kFarClipCena = 1000;
// The camera slider opens at 60, the middle of 30 to 90, so it has equal travel both ways.
constexpr float kFovMin = 30, kFovMax = 90, kFov = 60;
// The on-foot camera's arm starts at the character's shoulders.
constexpr float kAlturaBraco = 1.5f;
constexpr const char* kSomBuzina = "sons/buzina";
// What each character's emote box offers.
constexpr int kEmotes = 4, kEmotesAndando = 2, kDancas = 3;
// Down to the workshop's lowest, so that a stored distance is never clamped on the way in.
constexpr float kSuspensaoMin = 0.05f, kSuspensaoMax = 0.6f, kSuspensao = 0.4f;

// Lives only while the tree is being built. Listeners must therefore never capture it or its
// members by reference; they hold the controller through Chamar, or small values copied into the
// lambda. The pointer funcoes is null until painelFuncoes runs, and both carro and musica
// dereference it unchecked.
struct Construtor {
    engine::World& mundo;
    engine::Ref<GameController> gc;
    // What the car function panel adjusts, gathered while the car's HUD is built.
    game::FuncaoCarroUI* funcoes = nullptr;

    // Every object of the screen below the root comes through here. The active state is set at
    // creation, so a panel that should start hidden is already inactive before any component or
    // child is added to it.
    GameObject& filho(const std::string& nome, GameObject& pai, bool ativo = true) {
        GameObject& o = mundo.scenes().create(nome, &pai);
        o.setActive(ativo);
        return o;
    }

    // A button that others bind, or none yet.
    engine::Button& botao(const std::string& nome, GameObject& pai, bool ativo = true) {
        // The image goes on the same object as the button. Callers that need to show or hide the
        // control keep the object, and callers that need its state keep the button.
        GameObject& o = filho(nome, pai, ativo);
        o.addComponent<engine::Image>();
        return o.addComponent<engine::Button>();
    }

    // A button whose tap runs `handler` on the controller, while it is there.
    engine::Button& botao(const std::string& nome, GameObject& pai, const std::string& handler,
                          std::function<void(GameController&)> acao, bool ativo = true) {
        engine::Button& b = botao(nome, pai, ativo);
        // The handler text is only a label and nothing checks it against the action, so renaming a
        // controller method means changing both. The action is moved in because it is not used
        // again here.
        b.onClick.push_back(Chamar<GameController>(*gc, handler, std::move(acao)));
        return b;
    }

    // A slider whose moves run `handler` (named for the device's handler trace) on the controller.
    engine::Slider& slider(const std::string& nome, GameObject& pai, float min, float max, float valor,
                           const char* handler = nullptr, std::function<void(GameController&, float)> acao = {},
                           bool ativo = true) {
        // The range is set before the value, so the value is judged against its own limits: the
        // suspension sliders start at 0.4 inside 0.05 to 0.6. The listener comes last, which means
        // that setting the starting value cannot call the controller while its HUD is still half
        // built.
        auto& s = filho(nome, pai, ativo).addComponent<engine::Slider>();
        s.minValue = min;
        s.maxValue = max;
        s.setValue(valor);
        // A slider without an action gets no listener, which is why the handler name may be null
        // only when the action is empty too.
        if (acao)
            s.onValueChanged.push_back(Chamar<GameController, float>(*gc, handler, std::move(acao)));
        return s;
    }

    // Fills both the controller's fields and those of the function panel, so painelFuncoes must
    // have run. Controls created on the canvas vanish together when the canvas is hidden; anything
    // that has to outlast the driving HUD belongs under the root instead.
    void carro(GameObject& raiz) {
        GameController& g = *gc;
        GameObject& canvas = filho("CanvasCarro", raiz);
        g.canvasCarro = canvas;
        g.velocidadeCarro = filho("VelocidadeCarro", canvas);
        g.marchaCarro = filho("MarchaCarro", canvas);
        g.auxCarro.infoCarro = filho("InfoCarro", canvas);
        g.botaoSairCarro = botao("BotaoSairCarro", canvas, "SairCarro", [](GameController& c) { c.SairCarro(); }).gameObject();

        g.bntsCarro.bntLona = botao("BntLona", canvas, "AbrirLona", [](GameController& c) { c.AbrirLona(); });
        g.bntsCarro.bntTetoSolar = botao("BntTetoSolar", canvas, "AbrirTetoSolar", [](GameController& c) { c.AbrirTetoSolar(); });
        g.bntsCarro.bntCapota = botao("BntCapota", canvas, "AbrirCapota", [](GameController& c) { c.AbrirCapota(); });
        g.bntsCarro.bntAerofolio = botao("BntAerofolio", canvas, "AbrirAerofolio", [](GameController& c) { c.AbrirAerofolio(); });

        g.slidesCarro.bntPortaMala = botao("BntPortaMala", canvas, "AbrirPortaMala", [](GameController& c) { c.AbrirPortaMala(); });
        botao("BntSlidePortaMala", canvas, "MostrarEscondeSlidePortaMala", [](GameController& c) { c.MostrarEscondeSlidePortaMala(); });
        // Starts hidden and gets no listener here, unlike the camera and suspension sliders; the
        // controller holds the slider itself and can read its value from there.
        g.slidesCarro.slideAbrirPortaMala = slider("SlideAbrirPortaMala", canvas, 0, 1, 0, nullptr, {}, false);

        botao("BntSlideFovCam", canvas, "MostrarEscondeSlideFovCamera", [](GameController& c) { c.MostrarEscondeSlideFovCamera(); });
        GameObject& fov = filho("SlideFovCam", canvas, false);
        // The controller keeps the enclosing object, not the slider, so switching that one object
        // shows or hides the slider inside it.
        g.slidesCarro.slideFovCam = fov;
        slider("SliderFovCam", fov, kFovMin, kFovMax, kFov, "RegularDistanciaCamera",
               [](GameController& c, float v) { c.RegularDistanciaCamera(v); });

        // The reference is kept because a second listener is added to this button further down,
        // once the sliders it refreshes exist.
        engine::Button& abrirSuspensao = botao("BntSlideSuspensao", canvas, "MostrarEscondeSlideSuspensaoCarro", [](GameController& c) {
            c.MostrarEscondeSlideSuspensaoCarro();
        });
        GameObject& suspensao = filho("SlidesSuspensao", canvas, false);
        g.slidesCarro.slidesSuspensao = suspensao;
        // One audio source serves two owners: the air suspension component plays through it, and
        // the function panel receives the same source along with the two sliders.
        auto& somSuspensao = filho("SomSuspensaoAr", suspensao).addComponent<engine::AudioSource>();
        auto& suspensaoAr = suspensao.addComponent<game::SuspensaoAr>();
        suspensaoAr.audiSource = somSuspensao;
        auto& frente = slider("SliderSuspensaoFrente", suspensao, kSuspensaoMin, kSuspensaoMax, kSuspensao, "SetFrontSuspension",
                              [](GameController& c, float v) { c.SetFrontSuspension(v); });
        auto& tras = slider("SliderSuspensaoTras", suspensao, kSuspensaoMin, kSuspensaoMax, kSuspensao, "SetRearSuspension",
                            [](GameController& c, float v) { c.SetRearSuspension(v); });
        // Each slider now has two listeners, added in this order: the controller's, which sets the
        // height, and then this one for the sound. Both receive the same slider value.
        for (engine::Slider* s : {&frente, &tras})
            s->onValueChanged.push_back(Chamar<game::SuspensaoAr, float>(
                suspensaoAr, "TocarSomSuspensao", [](game::SuspensaoAr& ar, float v) { ar.TocarSomSuspensao(v); }));
        // The order of the three values matters, as they fill the panel's fields by position:
        // sound, front slider, rear slider. Swapping the sliders would still compile, because they
        // have the same type.
        funcoes->suspencao = {somSuspensao, frente, tras};
        // Runs after the toggle above, so the sliders are on screen when they take their values.
        abrirSuspensao.onClick.push_back(
            Chamar<game::FuncaoCarroUI>(*funcoes, "AtualizarSlideSuspensao", [](auto& f) { f.AtualizarSlideSuspensao(); }));

        // Pointers to the controller's own fields, so that the loop below can fill them by index.
        // This array and the name suffixes must keep the same order, since the index also gives
        // the number sent to the controller.
        game::SliderHud* vidros[] = {&g.slideVidroCarro.VidroSliderFL, &g.slideVidroCarro.VidroSliderFR,
                                     &g.slideVidroCarro.VidroSliderRL, &g.slideVidroCarro.VidroSliderRR};
        const char* nomes[] = {"FL", "FR", "RL", "RR"};
        GameObject* portas[4] = {};
        // The index counts from 0 but the controller counts windows and doors from 1. For i = 2
        // the suffix is RL: the loop makes VidroSliderRL and BntVidroRL, whose tap calls
        // RegularVidrosCarro(3), and BntPortaRL, whose tap calls AbrirPortasCarro(3). The index is
        // captured by value because the taps come long after the loop has ended.
        for (int i = 0; i < 4; ++i) {
            *vidros[i] = slider(std::string("VidroSlider") + nomes[i], canvas, 0, 1, 0);
            // A window's button goes with its slider: a car without that window shows neither.
            botao(std::string("BntVidro") + nomes[i], (*vidros[i])->gameObject(), "RegularVidrosCarro",
                  [i](GameController& c) { c.RegularVidrosCarro(i + 1); });
            portas[i] = &botao(std::string("BntPorta") + nomes[i], canvas, "AbrirPortasCarro",
                               [i](GameController& c) { c.AbrirPortasCarro(i + 1); })
                             .gameObject();
        }
        // The panel gets only the rear pair, doors 3 and 4, at indices 2 and 3. Handing over the
        // slider's object takes the window's button along, as the button is its child.
        funcoes->porta3 = *portas[2];
        funcoes->porta4 = *portas[3];
        funcoes->vidro3 = g.slideVidroCarro.VidroSliderRL->gameObject();
        funcoes->vidro4 = g.slideVidroCarro.VidroSliderRR->gameObject();

        funcoes->bntLigarNeon = botao("BntNeon", canvas, "LigarDesligarNeonCarro", [](GameController& c) { c.LigarDesligarNeonCarro(); });
        funcoes->bntLigarLed = botao("BntLedSom", canvas, "LigarDesligarLedSomCarro", [](GameController& c) { c.LigarDesligarLedSomCarro(); });
        funcoes->bntLigarRGB = botao("BntRGBLedSom", canvas, "LigarDesligarRGBLedSom", [](GameController& c) { c.LigarDesligarRGBLedSom(); });
        funcoes->bntSirene = botao("BntGiroFlex", canvas, "GiroFlex", [](GameController& c) { c.GiroFlex(); }).gameObject();
        botao("BntLimpador", canvas, "LigarLimpadorVidro", [](GameController& c) { c.LigarLimpadorVidro(); });
        botao("BntCapo", canvas, "AbrirCapoCarro", [](GameController& c) { c.AbrirCapoCarro(); });
        botao("BntRecarregarCarro", canvas, "MudarRodaCArro1", [](GameController& c) { c.MudarRodaCArro1(); });
        botao("BntSujarCarro", canvas, "SujarCarro", [](GameController& c) { c.SujarCarro(); });
        botao("BntPortaoCasa", canvas, "AbrirPortaoCasa", [](GameController& c) { c.AbrirPortaoCasa(); });
        botao("BntProximaRoda", canvas, "MudarRodaCarro", [](GameController& c) {
            const game::Carro* carro = game::Carro::Instance();
            const game::RodasController* catalogo = game::RodasController::Instance();
            // Car and catalogue are looked up at each tap, not when the button is built, so the
            // tap does nothing while either is absent. The empty check also protects the remainder
            // below from a division by zero.
            if (!carro || !catalogo || catalogo->meshSkinsRodas.rodas.empty()) return;
            const auto qtd = static_cast<std::int32_t>(catalogo->meshSkinsRodas.rodas.size());
            // Steps to the next wheel and wraps at the end: with 5 wheels, selection 3 gives 4,
            // and selection 4 gives (4 + 1) % 5 = 0. The count is made signed first so that the
            // sum is not turned into unsigned arithmetic.
            c.MudarRodaCarro((carro->rodas.rodaSelecionada + 1) % qtd);
        });
        // The horn sounds as the finger goes down on it, once a press.
        engine::Button& bntBuzina = botao("BntBuzina", canvas);
        // The source is added before the horn component, so it is already on the object when
        // Buzina arrives.
        bntBuzina.gameObject().addComponent<engine::AudioSource>();
        auto& buzina = bntBuzina.gameObject().addComponent<game::Buzina>();
        buzina.SomBuzina = kSomBuzina;
        bntBuzina.onPointerDown.push_back(Chamar<game::Buzina>(buzina, "Buzina", [](game::Buzina& b) { b.Pressionar(); }));
        // The car's music sources: 1 the file list, 2 the radio, 3 the single file.
        for (int som = 1; som <= 3; ++som)
            botao("BntSom" + std::to_string(som), canvas, "SetSomCarro", [som](GameController& c) { c.SetSomCarro(som); });

        g.gasolinaUI = filho("GasolinaUI", canvas).addComponent<engine::Image>();
        // Hidden at first with both refuelling buttons inside, so showing this one object offers
        // the two choices together.
        GameObject& painel = filho("PainelGasolinaADS", canvas, false);
        g.painelGasolinaADS = painel;
        botao("BntAbastecerPorAds", painel, "AbastecerPorAds", [](GameController& c) { c.AbastecerPorAds(); });
        // The label and the method differ here: a handler trace shows
        // MostrarInstersticialPremiado, while the call made is AbastecerAdsIntersticialAD.
        botao("BntAbastecerPorIntersticial", painel, "MostrarInstersticialPremiado",
              [](GameController& c) { c.AbastecerAdsIntersticialAD(); });
        // The car shows it at the pumps, with its driver at the wheel; the map's pump panel is what it opens.
        g.postoEntrar = botao("PostoEntrar", canvas, false).gameObject();

        // These lines copy references out of the controller's fields, so they must stay below the
        // code that creates the buttons. The boot field takes the button itself, while the other
        // four take the object that carries it.
        funcoes->bntAbrirPortaMala = g.slidesCarro.bntPortaMala;
        funcoes->bntTetoSolar = g.bntsCarro.bntTetoSolar->gameObject();
        funcoes->bntLona = g.bntsCarro.bntLona->gameObject();
        funcoes->bntCapota = g.bntsCarro.bntCapota->gameObject();
        funcoes->bntAerofolio = g.bntsCarro.bntAerofolio->gameObject();
    }

    // The panel sits outside the car's HUD, which is hidden while the character walks up to the car.
    void painelFuncoes(GameObject& raiz) {
        GameObject& o = filho("FuncaoCarroUI", raiz);
        // The component's address is kept for carro and musica, which add the references that do
        // not exist yet at this point.
        funcoes = &o.addComponent<game::FuncaoCarroUI>();
        auto& ajudante = o.addComponent<game::FuncaoCarroUIHelper>();
        // Looked up once, during the build. The mixer must already be in the world by then;
        // otherwise AndroidMusic and Radio are left unset here. The array counts from 0, so
        // sources 2 and 3 of the HUD's music buttons are its entries 1 and 2.
        if (game::MixerControllerSOM* mixer = game::MixerControllerSOM::Instance()) {
            // The phone's own files play through the single-file source.
            if (mixer->musicaAudioSources[2]) ajudante.AndroidMusic = mixer->musicaAudioSources[2]->gameObject();
            if (mixer->musicaAudioSources[1]) ajudante.Radio = mixer->musicaAudioSources[1]->gameObject();
        }
    }

    // Has to run after cameras, which creates the music object. Any earlier, and both components
    // would copy a reference that is still empty.
    void musica() {
        funcoes->bntMusic = gc->musica;
        if (auto* ajudante = funcoes->gameObject().getComponent<game::FuncaoCarroUIHelper>())
            ajudante->bntMusica = gc->musica;
    }

    // Needs only the controller, not the function panel. The panel for removing a player is
    // attached to the root, so hiding the walking HUD does not hide it.
    void personagem(GameObject& raiz) {
        GameController& g = *gc;
        GameObject& canvas = filho("CanvasPlayer", raiz);
        game::PlayerComponentes& p = g.playerComponentes;
        p.canvasPlayer = canvas;
        p.gamePadPlayer = filho("GamePadPlayer", canvas);
        p.bntOculos = botao("BntOculos", canvas, "BotarTirarOculos", [](GameController& c) { c.BotarTirarOculos(); });
        p.DanceButton = botao("DanceButton", canvas, "PlayerDanceOnOF", [](GameController& c) { c.PlayerDanceOnOF(); }).gameObject();
        p.joystickPlayer = filho("JoystickPlayer", canvas);
        // No action is attached here, as this is the overload for buttons that are bound
        // elsewhere.
        p.bntJump = botao("BntJump", canvas).gameObject();
        botao("BntCamera", canvas, "PlayerMudarCamera", [](GameController& c) { c.PlayerMudarCamera(); });
        // Kept by reference because the emote boxes made below add a second listener to it.
        engine::Button& abrirEmotes = botao("BntEmote", canvas, "AbrirCaixaEmote", [](GameController& c) { c.AbrirCaixaEmote(); });
        // A passenger keeps the walking HUD: its leave button is there, not on the driving HUD.
        g.botaoSairCarona =
            botao("BotaoSairCarona", canvas, "SairCarroCarona", [](GameController& c) { c.SairCarroCarona(); }, false).gameObject();
        // The seat triggers show these while the character stands at a door.
        g.auxCarro.bntEntrarCarro = botao("BntEntrarCarro", canvas, "EntrarCarro", [](GameController& c) { c.EntrarCarro(); }, false);
        g.auxCarro.bntEntrarCarroCarona =
            botao("BntEntrarCarroCarona", canvas, "EntrarCarroCarona", [](GameController& c) { c.EntrarCarroCarona(); }, false);
        g.serCarona = botao("SerCarona", canvas, "SerCarona", [](GameController& c) { c.SerCarona(); }, false).gameObject();
        // The truck's driver uses the ramp on foot: shown only while standing at its control.
        GameObject& reboque = filho("BntUsarReboque", canvas, false);
        // Two nested objects: the outer one starts hidden and is what gets switched, and the inner
        // one is the button. The inner one starts active, so showing the outer object is enough.
        g.auxCaminhao.bntUsarReboque = reboque;
        g.auxCaminhao.buttonUsarReboque =
            botao("ButtonUsarReboque", reboque, "UsarReboqueCaminhao", [](GameController& c) { c.UsarReboqueCaminhao(); });
        g.sairCarona = botao("SairCarona", canvas, "DeixarDeSerCarona", [](GameController& c) { c.DeixarDeSerCarona(); }, false).gameObject();
        g.canvasLocaisMapa = filho("CanvasLocaisMapa", canvas);
        g.playerOn = filho("PlayerOn", canvas).addComponent<engine::Text>();
        g.bntEntrarOficina = filho("BntEntrarOficina", canvas, false);
        g.bntEntrarPosto = filho("BntEntrarPosto", canvas, false);
        g.bntEntrarOficinaCarretinha = filho("BntEntrarOficinaCarretinha", canvas, false);

        // Member pointers let one loop fill seven separately named fields. Both arrays must list
        // the characters in the same order, because index i joins a box to its exclusive button;
        // adding a character means extending both arrays and the loop's bound of 7.
        game::ObjetoHud game::EmotesPlayer::*caixas[] = {
            &game::EmotesPlayer::emoteLeo,    &game::EmotesPlayer::emoteLeticia, &game::EmotesPlayer::emoteEnzo,
            &game::EmotesPlayer::emotePatricia, &game::EmotesPlayer::emoteWilson, &game::EmotesPlayer::emoteSarah,
            &game::EmotesPlayer::emoteCleiton};
        game::BotaoHud game::EmotesPlayer::*exclusivos[] = {
            &game::EmotesPlayer::emoteExLeo,      &game::EmotesPlayer::emoteExLeticia,
            &game::EmotesPlayer::emoteExEnzo,     &game::EmotesPlayer::emoteExPatricia,
            &game::EmotesPlayer::emoteExWilson,   &game::EmotesPlayer::emoteExSarah,
            &game::EmotesPlayer::emoteExCleiton};
        // Shared ownership keeps the pairs alive after this method returns, since the listener
        // added below holds a copy of the pointer. The list is still empty when created and is
        // filled by the loop.
        auto pares = std::make_shared<std::vector<std::pair<engine::Ref<engine::Button>, engine::Ref<engine::Button>>>>();
        for (int i = 0; i < 7; ++i) {
            GameObject& caixa = filho("CaixaEmote" + std::to_string(i), canvas, false);
            g.emotesPlayer.*caixas[i] = caixa;
            caixaEmote(caixa);
            engine::Button& exclusivo = botao("BntEmoteExclusivo", caixa, "MudarEmotesExclusivo",
                                              [](GameController& c) { c.MudarEmotesExclusivo(1); });
            g.emotesPlayer.*exclusivos[i] = exclusivo;
            // The controller has no field filled for this button, unlike the standing exclusive
            // one, so the pair recorded below is the link through which its usable state gets
            // updated.
            engine::Button& andando = botao("BntEmoteExclusivoAndando", caixa, "MudarEmotesExclusivoPodeAndar",
                                            [](GameController& c) { c.MudarEmotesExclusivoPodeAndar(1); });
            pares->emplace_back(exclusivo, andando);
        }
        // The walking exclusive emote is as exclusive as the other: usable with the same skin.
        abrirEmotes.onClick.push_back([pares] {
            // Runs after the tap's first listener, AbrirCaixaEmote, and so copies the state that
            // call has left on the standing button. Both references are tested because a button
            // may be gone by the time of the tap.
            for (auto& [exclusivo, andando] : *pares)
                if (exclusivo && andando) andando->interactable = exclusivo->interactable;
        });

        GameObject& painel = filho("PainelRemovePlayer", raiz, false);
        g.painelRemovePlayer = painel;
        g.nomePlayer = filho("NomePlayer", painel).addComponent<engine::Text>();
        botao("BntRemoverPlayer", painel, "RemoverPlayer", [](GameController& c) { c.RemoverPlayer(); });
        botao("BntFecharPainel", painel, "FecharPainel", [](GameController& c) { c.FecharPainel(); });
    }

    // A character's emotes: standing ones, ones to walk in, and the dances the room sees.
    void caixaEmote(GameObject& caixa) {
        // Emotes are numbered from 1, not 0, and the controller takes the number as a float: the
        // four buttons send 1.0 to 4.0. Each group below starts again at 1, as it calls a
        // different method.
        for (int e = 1; e <= kEmotes; ++e)
            botao("BntEmote" + std::to_string(e), caixa, "MudarEmotes", [e](GameController& c) { c.MudarEmotes(float(e)); });
        for (int e = 1; e <= kEmotesAndando; ++e)
            botao("BntEmoteAndando" + std::to_string(e), caixa, "MudarEmotesPodeAndar",
                  [e](GameController& c) { c.MudarEmotesPodeAndar(float(e)); });
        botao("BntVoltarDanca", caixa, "VoltarBntDanca", [](GameController& c) { c.VoltarBntDanca(); });
        auto& danca = filho("ToggleDanca", caixa).addComponent<engine::Toggle>();
        // Chamar is tied to the controller, but the work goes to the character, which is looked up
        // when the toggle changes. A character created after the HUD is therefore still reached,
        // and with none present the change is ignored.
        danca.onValueChanged.push_back(Chamar<GameController, bool>(*gc, "PersonagemController.PlayerDanceOnOF", [](GameController&, bool v) {
            if (game::PersonagemController* p = game::PersonagemController::instance()) p->PlayerDanceOnOF(v);
        }));
        // Dances also go straight to the current character and leave the controller argument
        // unused.
        for (int d = 1; d <= kDancas; ++d)
            botao("BntDanca" + std::to_string(d), caixa, "PlayerMudarDanca", [d](GameController&) {
                if (game::PersonagemController* p = game::PersonagemController::instance()) p->PlayerMudarDanca(float(d));
            });
    }

    // The on-foot rig: yaw on the rig, pitch on the pivot, and the arm that keeps
    // the camera at its socket clear of walls.
    void camerasAPe(GameObject& holder) {
        // The chain is rig, pivot, arm, socket, lens, each a child of the one before. A turn of
        // the rig or pivot carries everything below it, and a move of the socket brings the lens
        // along. The arm is raised 1.5 above the pivot, so pitch swings it around the pivot's
        // origin and not around its own.
        GameObject& rig = filho("RigPlayerCamera", holder);
        auto& camera = rig.addComponent<game::MirtaCharacter::PlayerCamera>();
        camera.Rig = rig;
        GameObject& pivot = filho("Pivot", rig);
        camera.Pivot = pivot;
        GameObject& braco = filho("SpringArm", pivot);
        braco.transform().setLocalPosition({0, kAlturaBraco, 0});
        auto& arm = braco.addComponent<game::MirtaCharacter::SpringArm>();
        GameObject& socket = filho("CollisionSocket", braco);
        arm.CollisionSocket = socket;
        auto& lente = filho("CameraPlayer", socket).addComponent<engine::Camera>();
        lente.farClipPlane = kFarClipCena;
        arm.Camera = lente;
    }

    // Creates the car camera, the three character views and the on-foot rig, all with the same far
    // clip distance so that switching views does not change how far the world is drawn.
    void cameras(GameObject& raiz) {
        GameController& g = *gc;
        GameObject& holder = filho("CameraCarro", raiz);
        g.cameraCarro = holder;
        // The holder carries the driving camera's behaviour and its child CamCarro carries the
        // lens. The controller keeps both, along with the holder object for switching the whole
        // set.
        g.camVeiculo = holder.addComponent<vehicle::VehicleCamera>();
        GameObject& lente = filho("CamCarro", holder);
        lente.setTag(game::NomeCimaPlayer::kTagCameraPrincipal);
        auto& camCarro = lente.addComponent<engine::Camera>();
        camCarro.farClipPlane = kFarClipCena;
        g.camCarro = camCarro;

        game::PlayerComponentes& p = g.playerComponentes;
        GameObject& cameras = filho("CameraPersonagem", raiz);
        p.cameraPersonagem = cameras;
        GameObject& visao1 = filho("VisaoCam01", cameras);
        GameObject& visao2 = filho("VisaoCam02", cameras, false);
        GameObject& visao3 = filho("VisaoCam03", cameras, false);
        // The three views share the car lens's tag, so a search by tag can find whichever camera
        // is in use. Only the first view starts active.
        for (GameObject* visao : {&visao1, &visao2, &visao3}) visao->setTag(game::NomeCimaPlayer::kTagCameraPrincipal);
        p.VisaoCam01 = visao1;
        p.VisaoCam02 = visao2;
        p.VisaoCam03 = visao3;
        g.playerCamVisao1 = visao1.addComponent<engine::OrbitCamera>();
        g.playerCamVisao2 = visao2.addComponent<engine::OrbitCamera>();
        g.playerCamVisao3 = visao3.addComponent<engine::FollowCamera>();
        camerasAPe(cameras);
        // The fields hold two different camera types, two orbiting and one following, and a braced
        // list needs a single type, hence the casts to their common base.
        for (engine::CameraRig* rig : {static_cast<engine::CameraRig*>(g.playerCamVisao1.get()),
                                       static_cast<engine::CameraRig*>(g.playerCamVisao2.get()),
                                       static_cast<engine::CameraRig*>(g.playerCamVisao3.get())})
            rig->farClipPlane = kFarClipCena;

        p.audioListner = filho("AudioListner", raiz);
        // A child of the root, so hiding either HUD leaves it active. The function panel and its
        // helper receive it in musica.
        g.musica = filho("Musica", raiz);
        g.animatorPortao = filho("PortaoCasa", raiz).addComponent<engine::Animator>();
    }
};

}  // namespace

// The build callback must have run before the return, as the pointer dereferenced there is set
// inside it. The caller gets a reference to a component that belongs to the scene and must not
// delete it.
GameController& CriarGameController(engine::World& mundo) {
    // Lookups such as MixerControllerSOM::Instance() name no world, so the scope is opened before
    // any of them can run and lasts for the whole build.
    engine::World::Scope scope(mundo);
    GameController* criado = nullptr;
    mundo.scenes().build("GameController", [&](GameObject& raiz) {
        criado = &raiz.addComponent<GameController>();
        // Sets only the world and the controller; funcoes keeps its null default until
        // painelFuncoes, the first step that builds part of the HUD.
        Construtor construtor{mundo, criado};
        construtor.gc->loadingFake = construtor.filho("LoadingFake", raiz, false);
        construtor.gc->fade = construtor.filho("Fade", raiz, false);
        construtor.painelFuncoes(raiz);
        construtor.carro(raiz);
        construtor.personagem(raiz);
        construtor.cameras(raiz);
        construtor.musica();
    });
    return *criado;
}

}  // namespace scenes
