// The ad facade over the two scripted SDKs: what the player is shown, when a reward
// is granted, the consent form's answer, and the app-open ad on return to the app.

#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "game/Ads/ConfiguracaoAnuncios.h"
#include "game/Ads/Mediacao.h"
#include "game/Ads/PrimaryAds.h"
#include "game/Ads/SecondaryAds.h"
#include "game/Game/GameController.h"
#include "platform/Reachability.h"
#include "platform/ScriptedAdsPrimary.h"
#include "platform/ScriptedAdsSecondary.h"
#include "support/Telefone.h"
#include "vehicle/VehicleController.h"

namespace {

using platform::AdFormat;
using platform::ConsentAnswer;
using platform::LoadOutcome;
using platform::ShowOutcome;

// The same constant is used as the configured unit and as the key into the secondary SDK's script
// and log, so a test scripts exactly the unit the facade will ask for.
constexpr const char* kIntersticialSecundario = "intersticial-android";
constexpr const char* kPremiadoSecundario = "premiado-android";

// Builds one configuration with a distinct id per unit, because the assertions match whole log
// lines such as "load interstitial intersticial-1". The primary ids are positional: banner,
// interstitial, rewarded interstitial, rewarded, app open.
game::ConfiguracaoAnuncios Configuracao() {
    game::ConfiguracaoAnuncios c;
    c.primario = {"banner-1", "intersticial-1", "intersticial-premiado-1", "premiado-1", "abrir-app-1"};
    c.secundario.jogoAndroid = "jogo-android";
    c.secundario.jogoIOS = "jogo-ios";
    c.secundario.intersticialAndroid = kIntersticialSecundario;
    c.secundario.intersticialIOS = "intersticial-ios";
    c.secundario.premiadoAndroid = kPremiadoSecundario;
    c.secundario.premiadoIOS = "premiado-ios";
    return c;
}

// A phone whose scene has a facade, a game controller with its empty-tank panel,
// and the own car whose tank the rewards fill.
class Anuncios {
public:
    // Installs the scripted services but creates no scene object, so a test can still change
    // scripts and reachability before abrirCena. The consent answer is stored in the script here
    // for the same reason.
    explicit Anuncios(ConsentAnswer consentimento = ConsentAnswer::Given) {
        engine::World& m = telefone.mundo();
        // The world takes ownership of the SDK and hands back a reference to the interface. The
        // cast recovers the scripted type, which is known because it was created in this same
        // statement, and the raw pointer lasts as long as the world does.
        primario = &static_cast<platform::ScriptedAdsPrimary&>(
            m.provide<platform::AdsPrimary>(std::make_unique<platform::ScriptedAdsPrimary>(m)));
        secundario = &static_cast<platform::ScriptedAdsSecondary&>(
            m.provide<platform::AdsSecondary>(std::make_unique<platform::ScriptedAdsSecondary>(m)));
        rede = &m.provide(std::make_unique<platform::Reachability>());
        m.provide(std::make_unique<game::ConfiguracaoAnuncios>(Configuracao()));
        primario->script.consent = consentimento;
    }

    // Builds the scene in dependency order: the car, then the controller with its panel attached,
    // then the facade, and finally lets time run. Scripts set after this call come too late for
    // the requests made during opening.
    void abrirCena() {
        engine::World::Scope scope(telefone.mundo());
        carro = &telefone.criarCarroMenu(3);
        engine::GameObject& objeto = telefone.mundo().scenes().create("GameController");
        jogo = &objeto.addComponent<game::GameController>();
        painel = &telefone.mundo().scenes().create("PainelGasolinaADS");
        jogo->painelGasolinaADS = *painel;
        mediacao = &telefone.mundo().scenes().create("Mediacao").addComponent<game::Mediacao>();
        // The tests count consent, initialization and load entries right after abrirCena returns,
        // so those steps need this time to finish first.
        telefone.segundos(2);
    }

    // Runs a block with the phone's world in scope, since the facade and the controller are called
    // straight from the test and not from a running frame.
    template <class F>
    void noMundo(F f) {
        engine::World::Scope scope(telefone.mundo());
        f();
    }

    // Valid only after abrirCena, because carro is null until then.
    vehicle::VehicleController& tanque() { return *carro->carro.controladorVeiculo; }

    // Owns the world that the raw pointers below point into. The two SDKs and the reachability are
    // set by the constructor, while the car, controller, panel and facade stay null until
    // abrirCena.
    garagem_test::Telefone telefone;
    platform::ScriptedAdsPrimary* primario = nullptr;
    platform::ScriptedAdsSecondary* secundario = nullptr;
    platform::Reachability* rede = nullptr;
    game::Carro* carro = nullptr;
    game::GameController* jogo = nullptr;
    engine::GameObject* painel = nullptr;
    game::Mediacao* mediacao = nullptr;
};

// The plain interstitial is asked of the facade directly; the other two go through the game
// controller, the path that leads to a fuel reward.
enum class Pedido { Intersticial, Video, IntersticialPremiado };
// Tells which SDK must have logged a show. Nada also covers an ad that was loaded but failed to
// show, as that leaves no "show" entry either.
enum class Visto { Nada, Primario, Secundario };

// One row of the table, filled by position: the two primary outcomes, the two secondary ones, the
// connection, then the expectations. The script of an SDK that is never asked to show has no
// effect on the result.
struct Caso {
    const char* nome;
    Pedido pedido;
    LoadOutcome carregaPrimario;
    ShowOutcome mostraPrimario;
    LoadOutcome carregaSecundario;
    ShowOutcome mostraSecundario;
    bool internet;
    Visto visto;
    // Compared only for the two rewarded requests, each with its own sign of a reward; in the
    // plain interstitial rows it is not read.
    bool premio;
};

AdFormat Formato(Pedido p) {
    switch (p) {
        case Pedido::Intersticial: return AdFormat::Interstitial;
        case Pedido::Video: return AdFormat::Rewarded;
        case Pedido::IntersticialPremiado: return AdFormat::RewardedInterstitial;
    }
    // Reached only by a value outside the enum, since the switch returns for the three named ones.
    return AdFormat::Interstitial;
}

class Resultado : public ::testing::TestWithParam<Caso> {};

// Follows one request from the scripted outcomes to the SDK logs and then to the reward. The
// scripts and the connection are set before the scene opens, because loading starts during
// opening.
TEST_P(Resultado, ShowsWhatTheSdksHaveAndRewardsAsTheFormatSays) {
    const Caso& c = GetParam();
    Anuncios a;
    const AdFormat formato = Formato(c.pedido);
    a.primario->script.load[formato] = c.carregaPrimario;
    a.primario->script.show[formato] = c.mostraPrimario;
    // The secondary SDK has just two units here, so the rewarded interstitial falls back to the
    // plain interstitial unit. Only the video uses the rewarded one.
    const std::string unidadeSecundaria = c.pedido == Pedido::Video ? kPremiadoSecundario : kIntersticialSecundario;
    a.secundario->script.load[unidadeSecundaria] = c.carregaSecundario;
    a.secundario->script.show[unidadeSecundaria] = c.mostraSecundario;
    a.rede->setReachable(c.internet);
    a.abrirCena();
    // Starts from a nearly empty tank so that a refill shows as fuelTank reaching
    // fuelTankCapacity.
    a.tanque().fuelTank = 3;
    // The panel must be visible beforehand, otherwise the check that the reward hides it would
    // pass without any reward.
    a.painel->setActive(true);

    a.noMundo([&] {
        switch (c.pedido) {
            case Pedido::Intersticial: a.mediacao->MostrarInstersticial(); break;
            case Pedido::Video: a.jogo->AbastecerPorAds(); break;
            case Pedido::IntersticialPremiado: a.jogo->AbastecerAdsIntersticialAD(); break;
        }
    });

    // The primary log names the format while the secondary log names the unit, so the two counts
    // below search for different text.
    const std::string nome = platform::FormatName(formato);
    // The counts are exact, so showing the same ad twice fails just as showing none does. With
    // Visto::Nada both must be zero.
    EXPECT_EQ(a.primario->count("show " + nome), c.visto == Visto::Primario ? 1u : 0u);
    EXPECT_EQ(a.secundario->count("show " + unidadeSecundaria), c.visto == Visto::Secundario ? 1u : 0u);
    if (c.pedido == Pedido::Video) {
        // The kind is stored when the video is asked for, not when it is earned: this holds in the
        // skipped, offline and failed rows too.
        EXPECT_EQ(a.telefone.store().getText("tipoAds"), std::optional<std::string>("gasolina"));
        EXPECT_EQ(!a.painel->activeSelf(), c.premio) << "the video's reward hides the empty-tank panel";
    }
    // This reward goes straight to the tank and does not depend on the stored kind, so the fuel
    // level is what gets compared.
    if (c.pedido == Pedido::IntersticialPremiado) {
        EXPECT_EQ(a.tanque().fuelTank == a.tanque().fuelTankCapacity, c.premio);
    }
}

constexpr auto Fill = LoadOutcome::Fill;
constexpr auto NoFill = LoadOutcome::NoFill;
constexpr auto Falha = LoadOutcome::LoadFailure;
constexpr auto Completo = ShowOutcome::Completed;
constexpr auto Pulado = ShowOutcome::Skipped;
constexpr auto FalhaMostrar = ShowOutcome::ShowFailure;

// In VideoFromSecondary the primary has no fill, so the secondary shows and rewards. In
// VideoFailsToShow the primary did fill, and its failed show does not fall over to the secondary
// although that one holds an ad. The offline rows give the primary no fill, so they pin that the
// secondary stays unused without a connection. The names must be unique and made of letters,
// digits or underscores, as GoogleTest builds the test names from them.
INSTANTIATE_TEST_SUITE_P(
    Sdks, Resultado,
    ::testing::Values(
        Caso{"VideoFromPrimary", Pedido::Video, Fill, Completo, Fill, Completo, true, Visto::Primario, true},
        Caso{"VideoSkippedGivesNothing", Pedido::Video, Fill, Pulado, Fill, Completo, true, Visto::Primario, false},
        Caso{"VideoFromSecondary", Pedido::Video, NoFill, Completo, Fill, Completo, true, Visto::Secundario, true},
        Caso{"SecondaryVideoSkipped", Pedido::Video, NoFill, Completo, Fill, Pulado, true, Visto::Secundario, false},
        Caso{"VideoBothEmpty", Pedido::Video, Falha, Completo, NoFill, Completo, true, Visto::Nada, false},
        Caso{"VideoOffline", Pedido::Video, NoFill, Completo, Fill, Completo, false, Visto::Nada, false},
        Caso{"VideoFailsToShow", Pedido::Video, Fill, FalhaMostrar, Fill, Completo, true, Visto::Nada, false},
        Caso{"SecondaryVideoFailsToShow", Pedido::Video, NoFill, Completo, Fill, FalhaMostrar, true, Visto::Nada,
             false},
        Caso{"RewardedInterstitialFromPrimary", Pedido::IntersticialPremiado, Fill, Completo, Fill, Completo, true,
             Visto::Primario, true},
        Caso{"RewardedInterstitialSkipped", Pedido::IntersticialPremiado, Fill, Pulado, Fill, Completo, true,
             Visto::Primario, false},
        // The secondary path fills the tank before the ad is over, even if it is closed at once.
        Caso{"RewardedInterstitialFromSecondary", Pedido::IntersticialPremiado, NoFill, Completo, Fill, Pulado, true,
             Visto::Secundario, true},
        Caso{"RewardedInterstitialOffline", Pedido::IntersticialPremiado, NoFill, Completo, Fill, Completo, false,
             Visto::Nada, false},
        Caso{"InterstitialFromPrimary", Pedido::Intersticial, Fill, Completo, Fill, Completo, true, Visto::Primario,
             false},
        Caso{"InterstitialFromSecondary", Pedido::Intersticial, NoFill, Completo, Fill, Completo, true,
             Visto::Secundario, false},
        Caso{"InterstitialBothEmpty", Pedido::Intersticial, NoFill, Completo, NoFill, Completo, true, Visto::Nada,
             false}),
    [](const auto& info) { return std::string(info.param.nome); });

// Expects two loads after one show: one from opening the scene and one that replaces the ad just
// used. The test lets no time pass between the show and the count, and the second show proves the
// replacement is usable.
TEST(Anuncio, AShownAdIsReplacedByANewRequest) {
    Anuncios a;
    a.abrirCena();
    a.noMundo([&] { a.mediacao->MostrarInstersticial(); });
    EXPECT_EQ(a.primario->count("load interstitial intersticial-1"), 2u);
    a.noMundo([&] { a.mediacao->MostrarInstersticial(); });
    EXPECT_EQ(a.primario->count("show interstitial"), 2u);
}

TEST(Anuncio, TheVideoRewardIsGrantedOnlyForTheStoredKind) {
    Anuncios a;
    a.abrirCena();
    a.painel->setActive(true);
    // Calling MostrarRewarded directly leaves the stored kind as it is, so the finished video
    // finds "outro" and the panel stays up.
    a.telefone.store().setText("tipoAds", "outro");
    a.noMundo([&] { a.mediacao->MostrarRewarded(); });
    EXPECT_TRUE(a.painel->activeSelf());
    // The kind is kept: every later video grants it again.
    a.noMundo([&] { a.jogo->AbastecerPorAds(); });
    // AbastecerPorAds stored "gasolina" before showing, so this time the same completed video
    // hides the panel.
    EXPECT_FALSE(a.painel->activeSelf());
    // Brings the panel back so that the next hide can only come from the next video.
    a.painel->setActive(true);
    a.noMundo([&] { a.mediacao->MostrarRewarded(); });
    EXPECT_FALSE(a.painel->activeSelf());
}

// Keeps two expectations apart: whether the form appears and whether ads may be requested.
// NotRequired needs both, as it shows no form and still allows requests.
struct CasoConsentimento {
    const char* nome;
    ConsentAnswer resposta;
    bool formulario;
    bool pedidos;
};

class Consentimento : public ::testing::TestWithParam<CasoConsentimento> {};

// Checks the answer in three places: what the adapters and the secondary SDK were told, which
// requests went out on opening, and what a later show does.
TEST_P(Consentimento, TheAnswerReachesTheAdaptersAndGovernsEveryRequest) {
    const CasoConsentimento& c = GetParam();
    Anuncios a(c.resposta);
    a.abrirCena();
    EXPECT_EQ(a.primario->count("consent form shown"), c.formulario ? 1u : 0u);
    // Comparing with a filled optional also catches an answer that was never passed on: a refusal
    // must arrive as false, not stay unset.
    EXPECT_EQ(a.primario->firstAdapterConsent(), std::optional<bool>(c.pedidos));
    EXPECT_EQ(a.primario->secondAdapterOptedIn(), std::optional<bool>(c.pedidos));
    EXPECT_EQ(a.secundario->consent(), std::optional<bool>(c.pedidos));
    EXPECT_EQ(a.primario->initialized(), c.pedidos);
    EXPECT_EQ(a.primario->count("load banner banner-1 320x50"), c.pedidos ? 1u : 0u);
    EXPECT_EQ(a.primario->count("load rewarded premiado-1"), c.pedidos ? 1u : 0u);
    EXPECT_EQ(a.secundario->count(std::string("load ") + kPremiadoSecundario), c.pedidos ? 1u : 0u);
    // Even a show with the internet up asks nothing of either SDK without consent.
    a.noMundo([&] { a.mediacao->MostrarRewarded(); });
    EXPECT_EQ(a.secundario->count(std::string("show ") + kPremiadoSecundario), 0u) << "the primary holds a video whenever consent allows one";
    EXPECT_EQ(a.primario->count("show rewarded"), c.pedidos ? 1u : 0u);
    if (!c.pedidos) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test that rules out a load of whatever format or unit.
        for (const std::string& linha : a.primario->history()) EXPECT_NE(linha.rfind("load", 0), 0u) << linha;
        for (const std::string& linha : a.secundario->history()) EXPECT_NE(linha.rfind("load", 0), 0u) << linha;
    }
}

INSTANTIATE_TEST_SUITE_P(Respostas, Consentimento,
                         ::testing::Values(CasoConsentimento{"Given", ConsentAnswer::Given, true, true},
                                           CasoConsentimento{"Refused", ConsentAnswer::Refused, true, false},
                                           CasoConsentimento{"NotRequired", ConsentAnswer::NotRequired, false, true}),
                         [](const auto& info) { return std::string(info.param.nome); });

// The scripted answer is the default Given, so the update error alone is what stops initialization
// and the banner request.
TEST(Anuncio, AConsentUpdateErrorRequestsNothing) {
    Anuncios a;
    a.primario->script.consentUpdateError = "offline";
    a.abrirCena();
    EXPECT_FALSE(a.primario->initialized());
    EXPECT_EQ(a.primario->count("load banner banner-1 320x50"), 0u);
    EXPECT_TRUE(a.telefone.log().contains("PrimaryAds: consent error: offline"));
}

TEST(Anuncio, TheBannerHidesAndShowsForTheFacadesCallers) {
    Anuncios a;
    a.abrirCena();
    // An assertion that ends the test, because a banner that was never visible would make the
    // hidden check below meaningless.
    ASSERT_TRUE(a.primario->bannerVisible());
    // Entering with 1 hides the banner and leaving with 0 brings it back, both through the
    // controller and not through the facade.
    a.noMundo([&] { a.jogo->EntrarSairPostoCombustivel(1); });
    EXPECT_FALSE(a.primario->bannerVisible());
    a.noMundo([&] { a.jogo->EntrarSairPostoCombustivel(0); });
    EXPECT_TRUE(a.primario->bannerVisible());
}

// The delay is counted from the interstitial, and temAbrirApp says whether an app-open ad could be
// loaded at all.
struct CasoVolta {
    const char* nome;
    double segundosDepoisDoIntersticial;
    bool temAbrirApp;
    bool mostra;
};

class VoltaAoApp : public ::testing::TestWithParam<CasoVolta> {};

TEST_P(VoltaAoApp, ShowsTheAppOpenAdOnlyWellAfterTheGamesOwnAds) {
    const CasoVolta& c = GetParam();
    Anuncios a;
    // Has to be scripted before the scene opens, since the first app-open request is made then.
    if (!c.temAbrirApp) a.primario->script.load[AdFormat::AppOpen] = LoadOutcome::NoFill;
    a.abrirCena();
    a.noMundo([&] {
        // The flag is set by hand so that the rows differ only in the time passed and in whether
        // an ad is held.
        game::PrimaryAds::instance()->podeMostrarOpenApp = true;
        a.mediacao->MostrarInstersticial();
    });
    // Taken after the interstitial and before the return, so the request made on opening is not
    // mistaken for a new one.
    const std::size_t pedidos = a.primario->count("load app open abrir-app-1");
    a.telefone.segundos(c.segundosDepoisDoIntersticial);
    // Leaving and coming back is a pause followed by its end; the ad is expected once both have
    // run.
    a.telefone.mundo().applicationPause(true);
    a.telefone.mundo().applicationPause(false);
    EXPECT_EQ(a.primario->count("show app open"), c.mostra ? 1u : 0u);
    const bool pediuDeNovo = a.primario->count("load app open abrir-app-1") > pedidos;
    // A new request depends on the delay and not on a show: 3 seconds gives none, while 6 seconds
    // gives one both after a shown ad and when nothing was held.
    EXPECT_EQ(pediuDeNovo, c.segundosDepoisDoIntersticial > 5) << "an allowed return with no ad held (or after one "
                                                                   "closed) asks for a new one";
}

INSTANTIATE_TEST_SUITE_P(Voltas, VoltaAoApp,
                         ::testing::Values(CasoVolta{"ThreeSecondsAfter", 3, true, false},
                                           CasoVolta{"SixSecondsAfter", 6, true, true},
                                           CasoVolta{"NothingHeld", 6, false, false}),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
