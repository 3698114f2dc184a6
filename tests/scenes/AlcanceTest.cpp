// What the screen reaches: from each scene's first screens (the menu; the map on
// foot, at the own car's door, at the wheel of cars with their extras, at another's
// passenger door and in its seat, at the pumps, with an empty tank, at the trailer's
// hitch and in its workshop, at the tow truck's ramp, as the room's master), a
// crawler taps everything shown, breadth first, on fresh phones, and every handler
// the screens bind must run for some path of taps.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/Game/GameController.h"
#include "support/PontosDePartida.h"
#include "support/Rastreador.h"
#include "support/SalaOnline.h"
#include "support/TelefoneConteudo.h"

namespace {

using garagem_test::AoVolante;
using garagem_test::Bancada;
using garagem_test::CarretinhaNaOficina;
using garagem_test::Escolha;
using garagem_test::NaPorta;
using garagem_test::NaPortaDoOutro;
using garagem_test::NaRampa;
using garagem_test::NoBancoDoCarona;
using garagem_test::NoEngate;
using garagem_test::NoPosto;
using garagem_test::Rastro;
using garagem_test::SalaOnline;
using garagem_test::SemGasolina;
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

using Preparar = std::function<void(SalaOnline&, TelefoneConteudo&)>;

// A phone that joins a room with one other and is put where the screens begin.
class MapaBancada : public Bancada {
public:
    explicit MapaBancada(Preparar preparar, Escolha escolha = {"Rastreio", 0, 1, "azul"})
        : preparar_(std::move(preparar)), escolha_(std::move(escolha)) {}

    engine::World& novo() override {
        if (sala_.tamanho() > 1) sala_.descartar(1);
        TelefoneConteudo& t = sala_.entrar(escolha_);
        if (preparar_) preparar_(sala_, t);
        return t.mundo();
    }
    void frames(int n) override { sala_.frames(n); }

private:
    SalaOnline sala_{1};
    Preparar preparar_;
    Escolha escolha_;
};

// A phone that makes the room, another joining it after: the master's screens.
class MestreBancada : public Bancada {
public:
    engine::World& novo() override {
        sala_ = std::make_unique<SalaOnline>();
        TelefoneConteudo& t = sala_->entrar({"Rastreio", 0, 1, "azul"});
        sala_->entrar({"Outro", 0, 0, "verde"});
        return t.mundo();
    }
    void frames(int n) override { sala_->frames(n); }

private:
    std::unique_ptr<SalaOnline> sala_;
};

// What a phone has stored of its car `id`, in skin 2: the skin itself, the neon and
// the sound box's LEDs fitted.
Escolha Equipado(int id) {
    const std::string carro = std::to_string(id);
    return {"Rastreio", id, 1, "azul", 1, 4,
            {{"skinCarro" + carro, 2}, {"Neoncarro" + carro + "_2", 1}, {"LedSomcarro" + carro + "_2", 1}}};
}

struct Tela {
    const char* nome;
    std::function<std::unique_ptr<Bancada>()> bancada;
    std::size_t profundidade;
    // The handlers these screens bind, each of which some path of taps must run.
    std::vector<std::string> handlers;
};

// Each screen's own handlers: each start is crawled on its own.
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
          "TestarRoncoMoto", "TocarSomSuspensao", "UsarSkin", "VerificBotoes", "MostrarOpenApp",
          "MostrarSkinEscolhida", "OnRefreshButtonClicked"}},
        {"map on foot", [] { return std::make_unique<MapaBancada>(nullptr); }, 4,
         {"AbrirCaixaEmote", "AbrirMapa", "AbrirPainel", "AtivarChat", "BotarTirarOculos", "Chuva",
          "DeletarMensagens", "DesativarChat", "EsconderMostrarUI", "EsconderMostrarUIPlayer", "FecharMapa",
          "InicializarGame", "LimparGPS", "MudarFiltro", "OnClickSend", "OnEnterSend", "OpenLyricsUrl",
          "OpenSpotifyUrl", "Pause", "Play", "PlayerDanceOnOF", "PlayerMudarCamera", "SairDaSala", "SelectFile",
          "SetDestino", "SetFilepath", "SetSomCarro", "Stop", "MudarEmotes", "MudarEmotesPodeAndar",
          "VoltarBntDanca", "PlayerMudarDanca",
          "PersonagemController.PlayerDanceOnOF", "OnPointerDown", "OnPointerUp", "EsconderBanner", "MostrarBanner",
          "MostrarOpenApp", "MapaNovoCenaPrincipal", "Volume", "Grave"}},
        {"map on foot in the skin with exclusive emotes",
         [] { return std::make_unique<MapaBancada>(nullptr, Escolha{"Rastreio", 0, 1, "azul", 1, 4, {{"SkinPersonagem_1", 2}}}); }, 2,
         {"MudarEmotesExclusivo", "MudarEmotesExclusivoPodeAndar"}},
        {"map at the car's door", [] { return std::make_unique<MapaBancada>(NaPorta); }, 3,
         {"AbrirCapoCarro", "AbrirPortaoCasa", "AtualizarSlideSuspensao", "DeixarDeSerCarona", "EntrarCarro",
          "LigarLimpadorVidro", "MostrarEscondeSlideFovCamera", "MostrarEscondeSlidePortaMala",
          "MostrarEscondeSlideSuspensaoCarro", "MudarRodaCArro1", "RegularVidrosCarro", "SairCarro", "SerCarona",
          "SujarCarro"}},
        {"map at another's passenger door", [] { return std::make_unique<MapaBancada>(NaPortaDoOutro); }, 2,
         {"EntrarCarroCarona"}},
        {"map in another's passenger seat", [] { return std::make_unique<MapaBancada>(NoBancoDoCarona); }, 1,
         {"SairCarroCarona"}},
        {"map at the wheel of a police pickup", [] { return std::make_unique<MapaBancada>(AoVolante, Equipado(2)); }, 1,
         {"GiroFlex", "LigarDesligarNeonCarro", "LigarDesligarLedSomCarro", "LigarDesligarRGBLedSom",
          "MudarRodaCarro", "Buzina"}},
        {"map at the wheel of a coupe", [] { return std::make_unique<MapaBancada>(AoVolante, Equipado(12)); }, 1,
         {"AbrirCapota", "AbrirAerofolio"}},
        {"map at the wheel of a car with a tarp and a sunroof", [] { return std::make_unique<MapaBancada>(AoVolante, Equipado(25)); }, 1,
         {"AbrirLona", "AbrirTetoSolar"}},
        {"map at the trailer's hitch", [] { return std::make_unique<MapaBancada>(NoEngate); }, 3,
         {"EngatarCarretinha", "DesengatarCarretinha", "VerificarCarretinha"}},
        {"map with the trailer and its sound box in its workshop",
         [] { return std::make_unique<MapaBancada>(CarretinhaNaOficina, Escolha{"Rastreio", 0, 1, "azul", 1, 4, {{"som_carretinha0", 1}}}); }, 3,
         {"MudarTexturaSomCarretinha", "TamanhoAroCarretinha", "MudarRoda", "MudarMetalicRoda", "MudarSmoothnes",
          "MudarSom", "InstalarLedSom", "SairOficina", "EntrarOficina"}},
        {"map at the tow truck's ramp",
         [] { return std::make_unique<MapaBancada>(NaRampa, Escolha{"Rastreio", 200, 1, "azul"}); }, 1,
         {"UsarReboqueCaminhao"}},
        {"map as the room's master", [] { return std::make_unique<MestreBancada>(); }, 2,
         {"AbrirPainel", "RemoverPlayer", "FecharPainel"}},
        {"map at the pumps", [] { return std::make_unique<MapaBancada>(NoPosto); }, 3,
         {"EntrarSairPostoCombustivel", "Botoes", "Comprar", "Corrigir", "Sair", "Abastecer"}},
        {"map with an empty tank", [] { return std::make_unique<MapaBancada>(SemGasolina); }, 1,
         {"AbastecerPorAds", "MostrarInstersticialPremiado"}},
    };
}

class AlcanceTest : public ::testing::TestWithParam<Tela> {};

TEST_P(AlcanceTest, EveryHandlerTheScreensBindIsReachedByTapping) {
    const Tela& tela = GetParam();
    auto bancada = tela.bancada();
    const Rastro rastro = garagem_test::Rastrear(*bancada, {tela.profundidade, 4000, 10});
    EXPECT_TRUE(rastro.perdidos.empty()) << rastro.perdidos.size() << " paths went another way on a fresh phone";
    for (const std::string& h : tela.handlers)
        EXPECT_TRUE(rastro.handlers.count(h)) << h << " is bound but no tap reaches it";
}

// "map at the car's door" runs as MapAtTheCarsDoor.
std::string NomeDoCaso(const ::testing::TestParamInfo<Tela>& info) {
    std::string nome;
    bool maiuscula = true;
    for (const char c : std::string(info.param.nome)) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            maiuscula = maiuscula || c == ' ';
            continue;
        }
        nome += maiuscula ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        maiuscula = false;
    }
    return nome;
}

INSTANTIATE_TEST_SUITE_P(Telas, AlcanceTest, ::testing::ValuesIn(Telas()), NomeDoCaso);

}  // namespace
