/*
 * Takes the primary ad SDK from consent through initialisation and loading to showing. start asks
 * for consent, its callback initialises the SDK if ads are allowed, and InicializarAds requests
 * the ads or leaves a note that initialisation picks up. Carregar is the shared loader: it fills
 * one slot and wires the callbacks that refill it after the ad closes or fails to show. The
 * interstitial and rewarded Show methods use their slot, or else go through Mediacao to the
 * secondary SDK and request a new ad. Callbacks that use the controller hold a Ref and test it, as
 * they may arrive after it is gone.
 */
#include "game/Ads/PrimaryAds.h"

#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Ads/ConfiguracaoAnuncios.h"
#include "game/Ads/Mediacao.h"
#include "game/Ads/SecondaryAds.h"
#include "game/Car/Carro.h"
#include "game/Game/GameController.h"
#include "platform/Reachability.h"
#include "vehicle/VehicleController.h"

namespace game {

using platform::AdFormat;
using platform::FullScreenAd;

PrimaryAds* PrimaryAds::instance() {
    engine::World& world = engine::World::current();
    engine::Ref<PrimaryAds>& cached = world.singleton<PrimaryAds>();
    if (!cached) cached = world.scenes().findObjectOfType<PrimaryAds>();
    if (!cached) {
        engine::GameObject& objeto = world.scenes().create("PrimaryAds");
        // A controller created here is marked to survive scene loads; one found in a scene is used
        // as it stands.
        world.scenes().keepAcrossLoads(objeto);
        cached = objeto.addComponent<PrimaryAds>();
    }
    return cached.get();
}

PrimaryAds* PrimaryAds::existente() {
    engine::World& world = engine::World::current();
    engine::Ref<PrimaryAds>& cached = world.singleton<PrimaryAds>();
    // Same lookup as instance() without the creation step, so callers must handle null.
    if (!cached) cached = world.scenes().findObjectOfType<PrimaryAds>();
    return cached.get();
}

platform::AdsPrimary* PrimaryAds::sdk() const { return world().service<platform::AdsPrimary>(); }

bool PrimaryAds::PodePedirAds() const {
    platform::AdsPrimary* s = sdk();
    return s && s->canRequestAds();
}

void PrimaryAds::Log(const std::string& linha) const { world().log().info("PrimaryAds: " + linha); }

void PrimaryAds::awake() {
    if (auto* display = world().service<engine::Display>()) display->setTargetFrameRate(kTargetFrameRate);
    if (const auto* config = world().service<ConfiguracaoAnuncios>()) {
        bannerID = config->primario.banner;
        InterestitialID = config->primario.intersticial;
        rewardedInterstitialID = config->primario.intersticialPremiado;
        rewardedID = config->primario.premiado;
        openApp = config->primario.abrirApp;
    }
}

void PrimaryAds::start() {
    platform::AdsPrimary* s = sdk();
    // Without the SDK service consent is not asked for either, and later requests stop at
    // PodePedirAds.
    if (!s) return;
    // The adapters learn the user's answer once the consent form has given it.
    if (s->canRequestAds()) InitializePrimaryAds();
    InitializePrimaryAdsConsent();
    s->setEventsOnMainThread(true);
}

// Consent ---------------------------------------------------------------------------

void PrimaryAds::InitializePrimaryAdsConsent() {
    engine::Ref<PrimaryAds> self(*this);
    GatherConsent([self](platform::AdError erro) {
        if (!self) return;
        platform::AdsPrimary* s = self->sdk();
        if (erro)
            self->Log("consent error: " + *erro);
        else
            self->Log(std::string("consent status: ") + platform::ConsentStatusName(s->consentStatus()));
        // Asked after an error too: a failed update is logged, but canRequestAds alone decides
        // whether ads may go ahead.
        const bool consentiu = s->canRequestAds();
        const bool gdpr = s->consentStatus() != platform::ConsentStatus::NotRequired;
        s->setFirstAdapterConsent(consentiu);
        s->setSecondAdapterConsent(consentiu, kVersaoMensagem, gdpr, kVersaoMensagem);
        // instance() creates the secondary controller if needed, so it gets the answer even when
        // consent comes first.
        if (SecondaryAds* secundario = SecondaryAds::instance()) secundario->Consentimento(consentiu);
        if (consentiu) self->InitializePrimaryAds();
    });
}

void PrimaryAds::GatherConsent(platform::AdsPrimary::Done done) {
    platform::AdsPrimary* s = sdk();
    if (!s) return;
    // done runs once the outcome is known: at once with the error, at once without one if ads are
    // already allowed, or else when the consent form finishes. If there is no SDK it is not
    // called.
    s->requestConsentUpdate(false, [s, done](platform::AdError erro) {
        if (erro) {
            done(erro);
            return;
        }
        if (s->canRequestAds()) {
            done(std::nullopt);
            return;
        }
        s->loadAndShowConsentFormIfRequired(done);
    });
}

void PrimaryAds::ShowPrivacyOptionsForm(platform::AdsPrimary::Done done) {
    if (platform::AdsPrimary* s = sdk()) s->showPrivacyOptionsForm(std::move(done));
}

void PrimaryAds::OpenPrivacyOptions() {
    engine::Ref<PrimaryAds> self(*this);
    ShowPrivacyOptionsForm([self](platform::AdError erro) {
        if (self) self->Log(erro ? "privacy options error: " + *erro : std::string("privacy options shown"));
    });
}

void PrimaryAds::ResetConsentInformation() {
    if (platform::AdsPrimary* s = sdk()) s->resetConsent();
}

void PrimaryAds::InitializePrimaryAds() {
    platform::AdsPrimary* s = sdk();
    // start may call this before the consent update and again from its callback; once the SDK
    // reports itself initialised, the second call does nothing.
    if (!s || s->initialized()) return;
    engine::Ref<PrimaryAds> self(*this);
    s->initialize([self] {
        // A facade that asked before consent was given gets its ads now.
        if (self && self->pedidoPendente_) self->InicializarAds();
    });
}

// Requests --------------------------------------------------------------------------

void PrimaryAds::InicializarAds() {
    // Both conditions are needed: consent may be given while initialisation is still running. The
    // note left here makes the callback in InitializePrimaryAds call this method again, and it is
    // cleared once the requests go out.
    if (!PodePedirAds() || !sdk()->initialized()) {
        pedidoPendente_ = true;
        Log("ads wait for consent");
        return;
    }
    pedidoPendente_ = false;
    RequestBanner();
    RequestInterstitial();
    RequestRewardedInterstitial();
    RequestRewardBasedVideo();
    RequestOpenApp();
}

void PrimaryAds::RequestBanner() {
    if (!PodePedirAds()) return;
    platform::AdsPrimary* s = sdk();
    // A renewed request destroys the banner of the previous one first. mBannerAd records that a
    // request was made, and Mediacao tests it before showing or hiding the banner.
    if (mBannerAd) s->destroyBanner();
    s->loadBanner(bannerID, kBannerLargura, kBannerAltura);
    mBannerAd = true;
    Log(s->bannerLoaded() ? "banner loaded" : "banner failed to load");
}

// Loads one full-screen ad into the member that slot points to. renovar is the Request method for
// the same format, called when the ad closes or cannot be shown. A failed load is not repeated
// from here: the slot stays empty until a later request.
void PrimaryAds::Carregar(AdFormat formato, const std::string& id, Slot slot, void (PrimaryAds::*renovar)(),
                          std::function<void(FullScreenAd&)> extra) {
    if (!PodePedirAds()) return;
    // The old ad is destroyed before the load starts, so the slot is empty while the request is on
    // its way, and a Show call in that time takes the path for a missing ad.
    if (auto& antigo = this->*slot) {
        antigo->destroy();
        antigo.reset();
    }
    engine::Ref<PrimaryAds> self(*this);
    sdk()->load(formato, id, [self, formato, slot, renovar, extra](std::shared_ptr<FullScreenAd> ad, platform::AdError erro) {
        if (!self) return;
        const std::string nome = platform::FormatName(formato);
        if (!ad) {
            self->Log(nome + " failed to load: " + erro.value_or(""));
            return;
        }
        // The captured shared_ptr goes into the slot before the callbacks are set, and the ad
        // cannot be shown by this class until it is there.
        self.get()->*slot = ad;
        ad->onClosed = [self, renovar] {
            if (self) (self.get()->*renovar)();
        };
        ad->onFailedToShow = [self, renovar, nome](const std::string& e) {
            if (!self) return;
            self->Log(nome + " failed to show: " + e);
            (self.get()->*renovar)();
        };
        ad->onImpression = [self, nome] {
            if (self) self->Log(nome + " impression");
        };
        // Runs last so that a format can replace the handlers set above, as RequestOpenApp does
        // with onClosed and onFailedToShow.
        if (extra) extra(*ad);
    });
}

void PrimaryAds::RequestInterstitial() {
    Carregar(AdFormat::Interstitial, InterestitialID, &PrimaryAds::mInterestitialAd, &PrimaryAds::RequestInterstitial);
}

void PrimaryAds::RequestRewardedInterstitial() {
    Carregar(AdFormat::RewardedInterstitial, rewardedInterstitialID, &PrimaryAds::mRewardedInterstitial,
             &PrimaryAds::RequestRewardedInterstitial);
}

void PrimaryAds::RequestRewardBasedVideo() {
    Carregar(AdFormat::Rewarded, rewardedID, &PrimaryAds::mRewardedAd, &PrimaryAds::RequestRewardBasedVideo);
}

void PrimaryAds::RequestOpenApp() {
    engine::Ref<PrimaryAds> self(*this);
    Carregar(AdFormat::AppOpen, openApp, &PrimaryAds::openAppAd, &PrimaryAds::RequestOpenApp, [self](FullScreenAd& ad) {
        // isShowingAd is true from opening to closing; a failure to show leaves it untouched,
        // since it is raised on opening.
        ad.onOpened = [self] {
            if (self) self->isShowingAd = true;
        };
        ad.onClosed = [self] {
            if (!self) return;
            // Carregar leaves the slot alone when requests are not allowed, so it is emptied here
            // first; otherwise the spent ad could be picked by ShowAdIfAvailable again.
            if (self->openAppAd) self->openAppAd->destroy();
            self->openAppAd.reset();
            self->isShowingAd = false;
            self->RequestOpenApp();
        };
        ad.onFailedToShow = [self](const std::string& e) {
            if (!self) return;
            self->Log("app open failed to show: " + e);
            self->openAppAd.reset();
            self->RequestOpenApp();
        };
    });
}

// Showing ---------------------------------------------------------------------------

namespace {

bool Alcancavel() {
    const auto* rede = engine::World::current().service<platform::Reachability>();
    // A missing reachability service counts as offline, and offline neither the fallback nor a new
    // request is tried.
    return rede && rede->reachable();
}

}  // namespace

void PrimaryAds::ShowInterestitial() {
    if (mInterestitialAd && mInterestitialAd->canShow()) {
        // Showing an ad can pause the app; with the flag down, onApplicationPause does not put an
        // app-open ad on top when it resumes.
        saiuDoAds = false;
        mInterestitialAd->show();
    } else if (Alcancavel()) {
        // The secondary ad covers this request, and the new primary request is meant for the next
        // one.
        if (Mediacao* m = Mediacao::instance()) m->MostrarInstersticialSecundario();
        RequestInterstitial();
    }
}

void PrimaryAds::ShowVideoRewarded() {
    if (mRewardedAd && mRewardedAd->canShow()) {
        saiuDoAds = false;
        // Set just before show, so the handler is in place when the reward arrives. What is
        // granted depends on the reward type that PremiosVideo reads from the store.
        mRewardedAd->onReward = [] {
            if (Mediacao* m = Mediacao::instance()) m->PremiosVideo();
        };
        mRewardedAd->show();
    } else if (Alcancavel()) {
        if (Mediacao* m = Mediacao::instance()) m->MostrarRewardedSecundario();
        RequestRewardBasedVideo();
    }
}

void PrimaryAds::ShowRewardedInterstitialAd() {
    if (mRewardedInterstitial) {
        saiuDoAds = false;
        engine::Ref<PrimaryAds> self(*this);
        mRewardedInterstitial->onReward = [self] {
            EncherTanqueCarro();
            if (self) self->RequestRewardedInterstitial();
        };
        mRewardedInterstitial->show();
    } else if (Alcancavel()) {
        if (Mediacao* m = Mediacao::instance()) m->MostrarInstersticialPremiadoSecundario();
        RequestRewardedInterstitial();
    }
}

void PrimaryAds::ShowAdIfAvailable() {
    // With no ad loaded, this return to the app shows nothing, and the request prepares a later
    // one.
    if (openAppAd)
        openAppAd->show();
    else
        RequestOpenApp();
}

void PrimaryAds::onApplicationPause(bool paused) {
    // Three conditions must hold: the app is resuming, app-open ads are allowed, and the wait
    // after the last full-screen ad is over. AnunciosAntesDaCena clears the second, while
    // Mediacao's delayed call restores the third.
    if (!paused && podeMostrarOpenApp && saiuDoAds) ShowAdIfAvailable();
}

void EncherTanqueCarro() {
    Carro* carro = Carro::Instance();
    if (!carro) return;
    // Sets the level to the capacity instead of adding to it, so a repeated reward cannot
    // overfill. A tank at 12 of 50 goes to 50, and a second call leaves it at 50.
    if (auto* controlador = carro->carro.controladorVeiculo.get()) controlador->fuelTank = controlador->fuelTankCapacity;
    if (GameController* jogo = GameController::instance()) jogo->AtualizarGasolinaCarroUI();
}

}  // namespace game
