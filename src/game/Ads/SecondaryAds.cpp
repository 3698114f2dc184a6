/*
 * Runs the secondary ad SDK and listens to its events. awake picks the ids for the platform and
 * initialises the SDK with this object as listener. Loading and showing pass through PodePedir,
 * which relies on the primary controller's consent state. The first loads come from start, or from
 * Consentimento when the answer arrives after start; carregados_ keeps the two from loading twice.
 */
#include "game/Ads/SecondaryAds.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Ads/ConfiguracaoAnuncios.h"
#include "game/Ads/Mediacao.h"
#include "game/Ads/PrimaryAds.h"

namespace game {

SecondaryAds* SecondaryAds::instance() {
    engine::World& world = engine::World::current();
    engine::Ref<SecondaryAds>& cached = world.singleton<SecondaryAds>();
    if (!cached) cached = world.scenes().findObjectOfType<SecondaryAds>();
    if (!cached) {
        engine::GameObject& objeto = world.scenes().create("SecondaryAds");
        world.scenes().keepAcrossLoads(objeto);
        cached = objeto.addComponent<SecondaryAds>();
    }
    return cached.get();
}

platform::AdsSecondary* SecondaryAds::sdk() const { return world().service<platform::AdsSecondary>(); }

bool SecondaryAds::PodePedir() const {
    // Reads the cached primary controller without searching for it or creating it. Until something
    // has called PrimaryAds::instance() or existente() successfully, requests are refused.
    const PrimaryAds* primario = world().singleton<PrimaryAds>().get();
    return sdk() && primario && primario->PodePedirAds();
}

void SecondaryAds::Log(const std::string& linha) const { world().log().info("SecondaryAds: " + linha); }

void SecondaryAds::awake() {
    const auto* config = world().service<ConfiguracaoAnuncios>();
    const bool ios = config && config->ios;
    if (config) {
        const auto& s = config->secundario;
        _androidGameId = s.jogoAndroid;
        _iOSGameId = s.jogoIOS;
        _androidAdUnitIdIntersticial = s.intersticialAndroid;
        _iOsAdUnitIdIntersticial = s.intersticialIOS;
        _androidAdUnitIdRewarded = s.premiadoAndroid;
        _iOsAdUnitIdRewarded = s.premiadoIOS;
        _androidAdUnitIdBanner = s.bannerAndroid;
        _iOsAdUnitIdBanner = s.bannerIOS;
    }
    _gameId = ios ? _iOSGameId : _androidGameId;
    // Must follow the choice of _gameId, which InitializeAds passes on. The unit ids can be set
    // afterwards because initialising does not use them.
    InitializeAds();
    _adIntersticialId = ios ? _iOsAdUnitIdIntersticial : _androidAdUnitIdIntersticial;
    _adRewardedId = _androidAdUnitIdRewarded;
    _adBannerId = _androidAdUnitIdBanner;
    _bannerPosition = BannerPosition::TopCenter;
}

void SecondaryAds::start() {
    if (!PodePedir()) return;
    // Set only after PodePedir has agreed, so a start that came too early can be repeated by
    // Consentimento.
    carregados_ = true;
    LoadAdIntersticial();
    LoadAdRewarded();
}

void SecondaryAds::Consentimento(bool permitido) {
    platform::AdsSecondary* s = sdk();
    if (!s) return;
    s->setConsent(permitido);
    // If consent comes before start, nothing is loaded here and the engine's own start call does
    // it. If start has already run and been refused, it is run again now. A second positive answer
    // finds carregados_ set and loads nothing more.
    if (permitido && started() && !carregados_) start();
}

void SecondaryAds::InitializeAds() {
    if (platform::AdsSecondary* s = sdk()) s->initialize(_gameId, false, this);
}

void SecondaryAds::LoadAdIntersticial() {
    if (PodePedir()) sdk()->load(_adIntersticialId);
}

void SecondaryAds::ShowAdIntersticial() {
    if (PodePedir()) sdk()->show(_adIntersticialId);
}

void SecondaryAds::LoadAdRewarded() {
    if (PodePedir()) sdk()->load(_adRewardedId);
}

void SecondaryAds::ShowAdRewarded() {
    if (PodePedir()) sdk()->show(_adRewardedId);
}

void SecondaryAds::OnInitializationComplete() { Log("initialization complete"); }

void SecondaryAds::OnInitializationFailed(const std::string& error) { Log("initialization failed: " + error); }

void SecondaryAds::OnAdLoaded(const std::string& unitId) { Log("loaded " + unitId); }

void SecondaryAds::OnAdFailedToLoad(const std::string& unitId, const std::string& error) {
    Log("failed to load " + unitId + ": " + error);
}

void SecondaryAds::OnShowFailure(const std::string& unitId, const std::string& error) {
    Log("failed to show " + unitId + ": " + error);
}

void SecondaryAds::OnShowStart(const std::string& unitId) { Log("show start " + unitId); }

void SecondaryAds::OnShowClick(const std::string& unitId) { Log("show click " + unitId); }

void SecondaryAds::OnShowComplete(const std::string& unitId, platform::ShowCompletion completion) {
    // The reward needs both the rewarded unit and a full viewing. An interstitial that ends, or a
    // video reported with another completion value, stops here.
    if (unitId != _adRewardedId || completion != platform::ShowCompletion::Completed) return;
    Log("rewarded video completed");
    if (Mediacao* m = Mediacao::instance()) m->PremiosVideo();
    // The finished video is used up, so the next one is requested straight away.
    LoadAdRewarded();
}

}  // namespace game
