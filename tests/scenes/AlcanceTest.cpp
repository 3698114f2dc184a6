// What the screen reaches: from each scene's first screens (the menu; the map on
// foot, at the own car's door, at another's passenger door, at the pumps, at the
// wheel with an empty tank), a crawler taps everything shown, breadth first, on
// fresh phones, and every handler the screens bind must run for some path of taps.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/AnimationEvents.h"
#include "game/Game/GameController.h"
#include "support/Rastreador.h"
#include "support/SalaOnline.h"
#include "support/TelefoneConteudo.h"

namespace {

using garagem_test::Bancada;
using garagem_test::Rastro;
using garagem_test::SalaOnline;
using garagem_test::TelefoneConteudo;

// A phone at the main menu, with a room service to reach the lobby on.
class MenuBancada : public Bancada {
public:
    engine::World& novo() override {
        if (sala_.tamanho() > 0) sala_.descartar(0);
        return sala_.aoMenu({"Rastreio", 0, 1, "azul"}).mundo();
    }
    void frames(int n) override { sala_.frames(n); }

private:
    SalaOnline sala_;
};

// A phone that joins a room with one other and is put where the screens begin.
class MapaBancada : public Bancada {
public:
    using Preparar = std::function<void(SalaOnline&, TelefoneConteudo&)>;
    explicit MapaBancada(Preparar preparar) : preparar_(std::move(preparar)) {}

    engine::World& novo() override {
        if (sala_.tamanho() > 1) sala_.descartar(1);
        TelefoneConteudo& t = sala_.entrar({"Rastreio", 0, 1, "azul"});
        if (preparar_) preparar_(sala_, t);
        return t.mundo();
    }
    void frames(int n) override { sala_.frames(n); }

private:
    SalaOnline sala_{1};
    Preparar preparar_;
};

void NaPorta(SalaOnline& sala, TelefoneConteudo& t) {
    {
        engine::World::Scope scope(t.mundo());
        game::Carro& carro = *sala.carroProprio(t);
        sala.personagemProprio(t)->transform().setPosition(carro.player.posPlayerMotoristaFora->transform().position());
    }
    sala.frames(10);
}

void AoVolante(SalaOnline& sala, TelefoneConteudo& t) {
    NaPorta(sala, t);
    game::GameController* gc = nullptr;
    {
        engine::World::Scope scope(t.mundo());
        gc = game::GameController::instance();
        gc->auxCarro.bntEntrarCarro->click();
    }
    const auto evento = [&](const char* nome) {
        {
            engine::World::Scope scope(t.mundo());
            engine::fireAnimationEvent(sala.personagemProprio(t)->gameObject(), nome);
        }
        sala.frames(2);
    };
    evento("AbrirPortaL");
    evento("SETENTER");
    for (int f = 0; f < 600 && gc->entrando; ++f) sala.frames(1);
    evento("Entrar");
    evento("FecharPortaL");
    sala.frames(10);
}

void SemGasolina(SalaOnline& sala, TelefoneConteudo& t) {
    AoVolante(sala, t);
    {
        engine::World::Scope scope(t.mundo());
        sala.carroProprio(t)->carro.controladorVeiculo->fuelInput = 0;
    }
    // What the gauge's periodic refresh would show, without waiting the seconds it takes.
    {
        engine::World::Scope scope(t.mundo());
        game::GameController::instance()->AtualizarGasolinaCarroUI();
    }
    sala.frames(2);
}

// Beside the other player's car, at its front passenger door as this phone shows it.
void NaPortaDoOutro(SalaOnline& sala, TelefoneConteudo& t) {
    {
        engine::World::Scope scope(t.mundo());
        const game::Carro* proprio = sala.carroProprio(t);
        for (game::Carro* c : sala.carros(t))
            if (c != proprio && c->netView && c->netView->networked())
                sala.personagemProprio(t)->transform().setPosition(
                    c->player.posPlayerCaronaFora1->transform().position());
    }
    sala.frames(10);
}

// At the wheel, the car standing at the pumps.
void NoPosto(SalaOnline& sala, TelefoneConteudo& t) {
    AoVolante(sala, t);
    {
        engine::World::Scope scope(t.mundo());
        engine::GameObject* posto = sala.objetoDoMapa(t, "ZonaPosto");
        sala.carroProprio(t)->transform().setPosition(posto->transform().position());
    }
    sala.frames(5);
}

struct Tela {
    const char* nome;
    std::function<std::unique_ptr<Bancada>()> bancada;
    std::size_t profundidade;
    // The handlers these screens bind, each of which some path of taps must run.
    std::vector<std::string> handlers;
};

// Each screen's handlers are those it is the first of these to reach.
std::vector<Tela> Telas() {
    return {
        {"menu", [] { return std::make_unique<MenuBancada>(); }, 4,
         {"AbrirCanalVideos", "AbrirFecharPortaFrente", "AbrirFecharPortaTras", "AbrirGrupoFas", "AbrirPainelOpcoes",
          "AbrirPerfilFotos", "AbrirPortaMala", "AbrirPortasCarro", "AbrirServidorChat", "AbrirTYLink",
          "AplicarPreset", "ArrumarCarro", "AtivarModificadoresSom", "CategoriaCarro", "CorNome", "EntrarLobby",
          "EntrarLojaRoupa", "EntrarOficina", "EscolherCategoria", "FecharPainelOpcoes", "FiltrarSala",
          "IdentificarApp", "InstalarBandeiraFl", "InstalarBandeiraFr", "InstalarEngate", "InstalarLedSom",
          "InstalarNeon", "InstalarTurbo", "Jogar", "LimparCacheJogo", "MostrarCarroOriginal", "MostrarQtdPlayer",
          "MostrarSkin", "MudarMetalicCorCarro", "MudarMetalicRoda", "MudarRoda", "MudarSmoothnes",
          "MudarSmoothnesCorCarro", "Next", "NextScreen", "OnCreateRoomButtonClicked", "OnLoginButtonClicked",
          "OpenPrivacyOptions", "PaginaInicial", "PosicaoRodaCarroFrente", "PosicaoRodaCarroTras", "Prev",
          "PreviousScreen", "RefreshePesquisaSala", "RegularDistanciaCamera", "Sair", "SairLobby", "SairLojaRoupa",
          "SairOficina", "SelecionarControles", "SelecionarEstiloSkin", "SelecionarPlayer",
          "SelecionarRoupaPersonagem", "SelecionarVeiculo", "SetAcelerador", "SetAltoFalanteRealista",
          "SetCambioManual", "SetDiaNoite", "SetDirecao", "SetFrontCambers", "SetFrontSuspension", "SetLanguage",
          "SetMaxPlayer", "SetMusicMenu", "SetQtdSalaMostrar", "SetQualidade", "SetRearCambers", "SetRearSuspension",
          "SetResolucao", "SetRetrovisoresRealista", "SetShowFPS", "SetTracao", "SetVolumeEfeitoSonoros",
          "SetVolumeRoncoCarro", "ShowHideBanner", "SpawnCarro", "TalaRodaCarro", "TamanhoAroCarro",
          "TestarRoncoMoto", "TocarSomSuspensao", "UsarSkin", "VerificBotoes"}},
        {"map on foot", [] { return std::make_unique<MapaBancada>(nullptr); }, 4,
         {"AbrirCaixaEmote", "AbrirMapa", "AbrirPainel", "AtivarChat", "BotarTirarOculos", "Chuva",
          "DeletarMensagens", "DesativarChat", "EsconderMostrarUI", "EsconderMostrarUIPlayer", "FecharMapa",
          "InicializarGame", "LimparGPS", "MudarFiltro", "OnClickSend", "OnEnterSend", "OpenLyricsUrl",
          "OpenSpotifyUrl", "Pause", "Play", "PlayerDanceOnOF", "PlayerMudarCamera", "SairDaSala", "SelectFile",
          "SetDestino", "SetFilepath", "SetSomCarro", "Stop"}},
        {"map at the car's door", [] { return std::make_unique<MapaBancada>(NaPorta); }, 3,
         {"AbrirCapoCarro", "AbrirPortaoCasa", "AtualizarSlideSuspensao", "DeixarDeSerCarona", "EntrarCarro",
          "LigarLimpadorVidro", "MostrarEscondeSlideFovCamera", "MostrarEscondeSlidePortaMala",
          "MostrarEscondeSlideSuspensaoCarro", "MudarRodaCArro1", "RegularVidrosCarro", "SairCarro", "SerCarona",
          "SujarCarro"}},
        {"map at another's passenger door", [] { return std::make_unique<MapaBancada>(NaPortaDoOutro); }, 2,
         {"EntrarCarroCarona"}},
        {"map at the pumps", [] { return std::make_unique<MapaBancada>(NoPosto); }, 3,
         {"EntrarSairPostoCombustivel", "Botoes", "Comprar", "Corrigir", "Sair", "Abastecer"}},
        {"map with an empty tank", [] { return std::make_unique<MapaBancada>(SemGasolina); }, 1,
         {"AbastecerPorAds", "MostrarInstersticialPremiado"}},
    };
}

TEST(AlcanceTest, EveryHandlerTheScreensBindIsReachedByTapping) {
    for (const Tela& tela : Telas()) {
        SCOPED_TRACE(tela.nome);
        auto bancada = tela.bancada();
        const Rastro rastro = garagem_test::Rastrear(*bancada, {tela.profundidade, 4000, 10});
        EXPECT_TRUE(rastro.perdidos.empty()) << rastro.perdidos.size() << " paths went another way on a fresh phone";
        for (const std::string& h : tela.handlers)
            EXPECT_TRUE(rastro.handlers.count(h)) << h << " is bound but no tap reaches it";
    }
}

}  // namespace
