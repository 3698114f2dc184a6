/*
 * Turns the game's ad requests into calls on the primary controller, which comes back here when it
 * has to fall back on the secondary one. A full-screen request clears the primary's saiuDoAds,
 * asks for the ad and schedules the flag's return, which holds the app-open ad back meanwhile. The
 * rewarded video of either SDK pays out through PremiosVideo, while the rewarded interstitial
 * fills the tank directly.
 */
#include "game/Ads/Mediacao.h"

#include "engine/World.h"
#include "game/Ads/PrimaryAds.h"
#include "game/Ads/SecondaryAds.h"
#include "game/Game/GameController.h"
#include "platform/KeyValueStore.h"

namespace game {

Mediacao* Mediacao::instance() {
    engine::World& world = engine::World::current();
    engine::Ref<Mediacao>& cached = world.singleton<Mediacao>();
    if (!cached) cached = world.scenes().findObjectOfType<Mediacao>();
    return cached.get();
}

void Mediacao::start() {
    PrimaryAds::instance();
    SecondaryAds::instance();
    invoke("IniciarPrimario", kTempoIniciarPrimario, [this] { IniciarPrimario(); });
    // Before the first delayed IniciarPrimario no banner has been requested, so this does nothing
    // then. In a later scene it can bring back the banner that AnunciosAntesDaCena hid.
    MostrarBanner();
}

void Mediacao::IniciarPrimario() { PrimaryAds::instance()->InicializarAds(); }

void Mediacao::MostrarBanner() {
    PrimaryAds* primario = PrimaryAds::existente();
    if (primario && primario->mBannerAd && primario->sdk()) primario->sdk()->showBanner();
}

void Mediacao::EsconderBanner() {
    PrimaryAds* primario = PrimaryAds::existente();
    if (primario && primario->mBannerAd && primario->sdk()) primario->sdk()->hideBanner();
}

void Mediacao::SaiuDoAds(bool valor) { PrimaryAds::instance()->saiuDoAds = valor; }

void Mediacao::AgendarSaiuDoAds() {
    invoke("BotarVariavelTrue", kTempoSaiuDoAds, [this] { BotarVariavelTrue(); });
}

void Mediacao::BotarVariavelTrue() { SaiuDoAds(true); }

void Mediacao::MostrarInstersticial() {
    SaiuDoAds(false);
    PrimaryAds::instance()->ShowInterestitial();
    AgendarSaiuDoAds();
}

void Mediacao::MostrarRewarded() {
    SaiuDoAds(false);
    PrimaryAds::instance()->ShowVideoRewarded();
    AgendarSaiuDoAds();
}

void Mediacao::MostrarInstersticialPremiado() {
    SaiuDoAds(false);
    PrimaryAds::instance()->ShowRewardedInterstitialAd();
    AgendarSaiuDoAds();
}

void Mediacao::MostrarInstersticialSecundario() {
    SaiuDoAds(false);
    SecondaryAds* secundario = SecondaryAds::instance();
    secundario->ShowAdIntersticial();
    AgendarSaiuDoAds();
    // SecondaryAds reloads its rewarded unit by itself but not the interstitial, so the next
    // interstitial is requested here, after the show has used the current one.
    secundario->LoadAdIntersticial();
}

void Mediacao::MostrarRewardedSecundario() {
    SaiuDoAds(false);
    SecondaryAds::instance()->ShowAdRewarded();
    AgendarSaiuDoAds();
}

void Mediacao::MostrarInstersticialPremiadoSecundario() {
    SaiuDoAds(false);
    SecondaryAds::instance()->ShowAdIntersticial();
    AgendarSaiuDoAds();
    // The reward does not wait for the ad to end.
    EncherTanqueCarro();
}

void Mediacao::PremiosVideo() {
    const auto* store = world().service<platform::KeyValueStore>();
    // The stored text names the reward being watched for. A missing store, a missing entry or
    // another value grants nothing.
    if (!store || store->getText(kTipoAds).value_or("") != kTipoGasolina) return;
    if (GameController* jogo = GameController::instance()) jogo->AbastecerPorAdsDpsDoAds();
}

void AnunciosAntesDaCena(PrimaryAds& ads, bool editorMode) {
    ads.podeMostrarOpenApp = false;
    Mediacao* m = Mediacao::instance();
    if (!m) return;
    m->EsconderBanner();
    if (!editorMode) m->MostrarInstersticial();
}

}  // namespace game
