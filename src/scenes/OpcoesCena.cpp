/*
 * Builds the options screen, the ad objects and the in-game music panel in code: it creates named
 * children under a canvas, adds components and hands references to the controllers. Callbacks
 * wrapped by Chamar carry a press or drag from the widget to a controller, the audio player or the
 * mixer. The gameplay flag picks the variant: driving controls and music panel in the game, menu
 * music and IniciarAds otherwise. The music panel needs the MixerControllerSOM instance and its
 * third source beforehand, or it is left out.
 */
#include "scenes/OpcoesCena.h"

#include <string>

#include "engine/AudioFilters.h"
#include "engine/AudioMixer.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Ads/IniciarAds.h"
#include "game/Ads/Mediacao.h"
#include "game/Ads/PrimaryAds.h"
#include "game/Car/MixerControllerSOM.h"
#include "game/Game/GameController.h"
#include "game/Menu/FPSCounter.h"
#include "game/Menu/MenuController.h"
#include "game/Menu/OpceosController.h"
#include "game/Music/GUIPlaySingleFile.h"
#include "platform/AudioFilePlayer.h"
#include "scenes/ObjetosCena.h"

namespace scenes {

namespace {

using engine::GameObject;
using game::OpceosController;

// Range shared by both volume sliders, 100 units wide. Zero is not the low end: it lies 80 units
// above the minimum, four fifths of the way up.
constexpr float kVolumeMinimo = -80;
constexpr float kVolumeMaximo = 20;

// Two-state and four-state option rows: one button per value, its face the marked image.
engine::Image& Opcao(GameObject& painel, OpceosController& o, const std::string& nome, int valor,
                     void (OpceosController::*acao)(std::int32_t), const char* handler) {
    // The value ends the object's name and is captured for the press: BntQualidade with 2 gives
    // BntQualidade2, which calls SetQualidade(2). Changing a number therefore renames the object
    // too.
    engine::Button& b = Botao(painel, nome + std::to_string(valor), Chamar<OpceosController>(o, handler, [acao, valor](OpceosController& c) {
                                  (c.*acao)(valor);
                              }));
    return *b.image();
}

// The slider's new value is dropped on the way, since the controller's method takes no argument.
// The controller reaches the slider itself through the audioMixersGame field where the caller
// stores this result.
engine::Slider& Volume(GameObject& painel, const std::string& nome, OpceosController& o,
                       void (OpceosController::*acao)(), const char* handler) {
    auto& s = Filho(painel, nome).addComponent<engine::Slider>();
    s.minValue = kVolumeMinimo;
    s.maxValue = kVolumeMaximo;
    s.onValueChanged.push_back(
        Chamar<OpceosController, float>(o, handler, [acao](OpceosController& c, float) { (c.*acao)(); }));
    return s;
}

// The panel opens and closes; the controller stays to apply the stored choices.
GameObject& PainelOpcoes(GameObject& raiz, OpceosController& o) {
    // The panel starts inactive, and BntOpcoes hangs on the root beside it. As a child of the
    // panel, the open button would be hidden along with it.
    GameObject& painel = Filho(raiz, "PainelOpcoes", false);
    // The callbacks run after this function has returned, so they capture the Ref by value and
    // test it; with an empty Ref the press does nothing.
    const engine::Ref<GameObject> alvo(painel);
    Botao(raiz, "BntOpcoes", Chamar<OpceosController>(o, "AbrirPainelOpcoes", [alvo](OpceosController&) {
              if (alvo) alvo->setActive(true);
          }));
    Botao(painel, "BntFecharOpcoes", Chamar<OpceosController>(o, "FecharPainelOpcoes", [alvo](OpceosController&) {
              if (alvo) alvo->setActive(false);
          }));
    Botao(painel, "BntPrivacidade", Chamar<OpceosController>(o, "OpenPrivacyOptions", [](OpceosController&) {
              if (game::PrimaryAds* ads = game::PrimaryAds::instance()) ads->OpenPrivacyOptions();
          }));
    return painel;
}

// Opcao returns a button's image, which is stored under the choice it stands for, so the number
// passed and the field it lands in must agree. The controller sits on the root and stays active
// while the panel is closed.
OpceosController& ConstruirOpcoes(GameObject& canvas, bool gameplay) {
    GameObject& raiz = Filho(canvas, "OpceosController");
    auto& o = raiz.addComponent<OpceosController>();
    o.gameplay = gameplay;
    o.menu = !gameplay;
    o.bntNormal = engine::makeSprite("botoes/opcaoNormal");
    o.bntSelecionado = engine::makeSprite("botoes/opcaoSelecionada");
    GameObject& painel = PainelOpcoes(raiz, o);
    using C = OpceosController;
    o.qualidade.baixa = Opcao(painel, o, "BntQualidade", 0, &C::SetQualidade, "SetQualidade");
    o.qualidade.media = Opcao(painel, o, "BntQualidade", 1, &C::SetQualidade, "SetQualidade");
    o.qualidade.alta = Opcao(painel, o, "BntQualidade", 2, &C::SetQualidade, "SetQualidade");
    o.qualidade.ultra = Opcao(painel, o, "BntQualidade", 3, &C::SetQualidade, "SetQualidade");
    // The number is an index, not a height: pressing BntResolucao2 asks for 720.
    o.resolucao.resolucao360 = Opcao(painel, o, "BntResolucao", 0, &C::SetResolucao, "SetResolucao");
    o.resolucao.resolucao480 = Opcao(painel, o, "BntResolucao", 1, &C::SetResolucao, "SetResolucao");
    o.resolucao.resolucao720 = Opcao(painel, o, "BntResolucao", 2, &C::SetResolucao, "SetResolucao");
    o.resolucao.resolucao1080 = Opcao(painel, o, "BntResolucao", 3, &C::SetResolucao, "SetResolucao");
    for (int i = 0; i < 4; ++i) Opcao(painel, o, "BntControle", i, &C::SelecionarControles, "SelecionarControles");
    // Of the four layouts just Setas starts active, so they do not overlap before the controller
    // switches them.
    o.controles.setas = Filho(painel, "Setas");
    o.controles.volante = Filho(painel, "Volante", false);
    o.controles.acelerometro = Filho(painel, "Acelerometro", false);
    o.controles.joystick = Filho(painel, "Joystick", false);
    // In the two-state rows down to BntRetrovisor, 0 is the normal or off state and 1 the other,
    // except BntDirecao, where 0 is drift and 1 simulador.
    o.controles.aceleradorNormal = Opcao(painel, o, "BntAcelerador", 0, &C::SetAcelerador, "SetAcelerador");
    o.controles.aceleradorPrecisao = Opcao(painel, o, "BntAcelerador", 1, &C::SetAcelerador, "SetAcelerador");
    o.controles.cambioManualDesativado = Opcao(painel, o, "BntCambioManual", 0, &C::SetCambioManual, "SetCambioManual");
    o.controles.cambioManualAtivado = Opcao(painel, o, "BntCambioManual", 1, &C::SetCambioManual, "SetCambioManual");
    o.controles.drift = Opcao(painel, o, "BntDirecao", 0, &C::SetDirecao, "SetDirecao");
    o.controles.simulador = Opcao(painel, o, "BntDirecao", 1, &C::SetDirecao, "SetDirecao");
    o.interfaceOp.fpsDesativado = Opcao(painel, o, "BntFps", 0, &C::SetShowFPS, "SetShowFPS");
    o.interfaceOp.fpsAtivado = Opcao(painel, o, "BntFps", 1, &C::SetShowFPS, "SetShowFPS");
    o.opCarro.altoFalanteRealistaDesativado = Opcao(painel, o, "BntSomRealista", 0, &C::SetAltoFalanteRealista, "SetAltoFalanteRealista");
    o.opCarro.altoFalanteRealistaAtivado = Opcao(painel, o, "BntSomRealista", 1, &C::SetAltoFalanteRealista, "SetAltoFalanteRealista");
    o.opCarro.retrovisoresRealistasDesativado = Opcao(painel, o, "BntRetrovisor", 0, &C::SetRetrovisoresRealista, "SetRetrovisoresRealista");
    o.opCarro.retrovisoresRealistasAtivado = Opcao(painel, o, "BntRetrovisor", 1, &C::SetRetrovisoresRealista, "SetRetrovisoresRealista");
    // The mixers are children of the root, not of the panel, so closing the panel does not
    // deactivate them.
    o.audioMixersGame.volumeMotor = Filho(raiz, "MixerMotor").addComponent<engine::AudioMixer>();
    o.audioMixersGame.efeitosSonoros = Filho(raiz, "MixerEfeitos").addComponent<engine::AudioMixer>();
    o.audioMixersGame.slideVolumeRoncoCarro = Volume(painel, "SlideVolumeRonco", o, &C::SetVolumeRoncoCarro, "SetVolumeRoncoCarro");
    o.audioMixersGame.slideVolumeEfeitosSonoros = Volume(painel, "SlideVolumeEfeitos", o, &C::SetVolumeEfeitoSonoros, "SetVolumeEfeitoSonoros");
    Opcao(painel, o, "BntBanner", 0, &C::ShowHideBanner, "ShowHideBanner");
    Opcao(painel, o, "BntBanner", 1, &C::ShowHideBanner, "ShowHideBanner");
    // The branches fill different fields: the game leaves musicMenu unset, the menu leaves the HUD
    // references and fpsText unset, so their users must allow for that.
    if (gameplay) {
        GameObject& hud = Filho(raiz, "ControlesHud");
        // Starting visibility matches value 0 of the option rows: both shift buttons are hidden,
        // as with manual gears off, and the normal pedal shows instead of the precision one.
        o.controles.marchaUp = Filho(hud, "MarchaUp", false);
        o.controles.marchaDown = Filho(hud, "MarchaDown", false);
        o.controles.bntAceleradorNormal = Filho(hud, "BntAceleradorNormal");
        o.controles.bntAceleradorPrecisao = Filho(hud, "BntAceleradorPrecisao", false);
        o.interfaceOp.fpsText = Filho(hud, "FPSCounter").addComponent<game::FPSCounter>();
        o.interfaceOp.fpsText->fps = Texto(hud, "TextoFps");
    } else {
        o.musicMenu.audioSource = Filho(raiz, "MusicaMenu").addComponent<engine::AudioSource>();
        o.musicMenu.bntDesativado = Opcao(painel, o, "BntMusicMenu", 0, &C::SetMusicMenu, "SetMusicMenu");
        o.musicMenu.bntAtivado = Opcao(painel, o, "BntMusicMenu", 1, &C::SetMusicMenu, "SetMusicMenu");
    }
    return o;
}

// Builds the panel around a player component on the third music source's object. The mixer is not
// tested again further down: a null mixer gives a null source, so getting past the early return
// proves that both exist.
void ConstruirMusica(GameObject& canvas) {
    game::MixerControllerSOM* mixer = game::MixerControllerSOM::Instance();
    engine::AudioSource* fonte = mixer ? mixer->musicaAudioSources[2].get() : nullptr;
    if (!fonte) return;
    GameObject& saida = fonte->gameObject();
    // A player already on the source's object is reused, so building again does not add another.
    auto* player = saida.getComponent<platform::AudioFilePlayer>();
    if (!player) player = &saida.addComponent<platform::AudioFilePlayer>();

    GameObject& painel = Filho(canvas, "PainelMusica");
    auto& g = painel.addComponent<game::GUIPlaySingleFile>();
    g.Player = *player;
    using G = game::GUIPlaySingleFile;
    g.PlayButton = Botao(painel, "BntPlayMusica", Chamar<platform::AudioFilePlayer>(*player, "Play", [](auto& p) { p.play(); }));
    g.PauseButton = Botao(painel, "BntPauseMusica", Chamar<platform::AudioFilePlayer>(*player, "Pause", [](auto& p) { p.pause(); }));
    g.StopButton = Botao(painel, "BntStopMusica", Chamar<platform::AudioFilePlayer>(*player, "Stop", [](auto& p) { p.stop(); }));
    g.Button = Botao(painel, "BntEscolherMusica", Chamar<G>(g, "SelectFile", [](G& t) { t.SelectFile(); }));
    g.ButtonText = Texto(g.Button->gameObject(), "Texto", "Choose");
    g.MainImage = Filho(painel, "CapaMusica").addComponent<engine::Image>();
    g.Position = Filho(painel, "PosicaoMusica").addComponent<engine::Slider>();
    g.TagAreaDesc = Texto(painel, "TagAreaDesc");
    g.TagArea = Texto(painel, "TagArea");
    g.TurntableAreaDesc = Texto(painel, "TurntableAreaDesc");
    g.TurntableArea = Texto(painel, "TurntableArea");
    g.ErrorText = Texto(painel, "ErrorText");
    auto& caminho = Campo(painel, "CaminhoMusica");
    caminho.onEndEdit.push_back(
        Chamar<G, const std::string&>(g, "SetFilepath", [](G& t, const std::string& texto) { t.SetFilepath(texto); }));
    g.Path = caminho;
    // Coming back from a link shows the player, not an app-open ad.
    const auto semAnuncio = Chamar<G>(g, "MostrarOpenApp", [](G&) {
        if (game::GameController* jogo = game::GameController::instance()) jogo->MostrarOpenApp(0);
        else if (game::MenuController* menu = game::MenuController::Instance()) menu->MostrarOpenApp(false);
    });
    // Botao receives semAnuncio first and the link callback is appended after it, so in list order
    // the ad setting changes before the link opens.
    Botao(painel, "BntLinkMusica", semAnuncio).onClick.push_back(Chamar<G>(g, "OpenSpotifyUrl", [](G& t) { t.OpenSpotifyUrl(); }));
    Botao(painel, "BntLinkLetra", semAnuncio).onClick.push_back(Chamar<G>(g, "OpenLyricsUrl", [](G& t) { t.OpenLyricsUrl(); }));
    // The three music sources' volume and distortion, from where they stand.
    using M = game::MixerControllerSOM;
    auto& volume = Filho(painel, "SliderVolumeMusica").addComponent<engine::Slider>();
    // The slider takes the source's current volume before its listener is attached, so setting it
    // cannot call Volume. The distortion slider below keeps the same order.
    volume.setValue(fonte->volume);
    volume.onValueChanged.push_back(Chamar<M, float>(*mixer, "Volume", [](M& m, float v) { m.Volume(v); }));
    auto& grave = Filho(painel, "SliderGraveMusica").addComponent<engine::Slider>();
    // Without a filter the slider stays at its default position, but still gets its listener.
    if (const engine::DistortionFilter* filtro = mixer->audioDistortionFilters[2].get()) grave.setValue(filtro->distortionLevel);
    grave.onValueChanged.push_back(Chamar<M, float>(*mixer, "Grave", [](M& m, float v) { m.Grave(v); }));
    // The number is captured by value because the press comes after the loop has ended:
    // BntSomCarro3 passes 3.
    for (int som = 1; som <= 3; ++som)
        Botao(painel, "BntSomCarro" + std::to_string(som), Chamar<G>(g, "SetSomCarro", [som](G&) {
                  if (game::GameController* jogo = game::GameController::instance()) jogo->SetSomCarro(som);
              }));
}

}  // namespace

void ConstruirAnuncios(GameObject& canvas, bool gameplay) {
    GameObject& anuncios = Filho(canvas, "Mediacao");
    anuncios.addComponent<game::Mediacao>();
    if (!gameplay) anuncios.addComponent<game::IniciarAds>();
}

// The returned reference is to a component on a child of the canvas, so it must not be used after
// that object is destroyed.
OpceosController& ConstruirOpcoesEMusica(GameObject& canvas, bool gameplay) {
    OpceosController& o = ConstruirOpcoes(canvas, gameplay);
    if (gameplay) ConstruirMusica(canvas);
    return o;
}

}  // namespace scenes
