#pragma once
// Drives the primary ad SDK for the whole process: consent, the banner, the four
// full-screen formats, the fallback to the secondary SDK and the app-open ad on
// return to the app. Found in the scene, or else created hidden and kept across
// scene loads.

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "platform/AdsPrimary.h"

namespace game {

class PrimaryAds : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr int kBannerLargura = 320;
    static constexpr int kBannerAltura = 50;
    static constexpr const char* kVersaoMensagem = "1.0.0";

    std::string bannerID, InterestitialID, rewardedInterstitialID, rewardedID, openApp;
    bool mBannerAd = false;
    std::shared_ptr<platform::FullScreenAd> mInterestitialAd;
    std::shared_ptr<platform::FullScreenAd> mRewardedAd;
    std::shared_ptr<platform::FullScreenAd> mRewardedInterstitial;
    std::shared_ptr<platform::FullScreenAd> openAppAd;
    bool isShowingAd = false;
    bool podeMostrarOpenApp = false;
    bool saiuDoAds = false;

    static PrimaryAds* instance();
    // The controller if there is one; creates none.
    static PrimaryAds* existente();

    void InicializarAds();
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardedInterstitial();
    void RequestRewardBasedVideo();
    void RequestOpenApp();
    void ShowInterestitial();
    void ShowRewardedInterstitialAd();
    void ShowVideoRewarded();
    void ShowAdIfAvailable();
    void GatherConsent(platform::AdsPrimary::Done done);
    void ShowPrivacyOptionsForm(platform::AdsPrimary::Done done);
    void OpenPrivacyOptions();
    void ResetConsentInformation();
    void InitializePrimaryAds();
    void InitializePrimaryAdsConsent();

    // Ad requests wait for the consent form's answer.
    bool PodePedirAds() const;
    platform::AdsPrimary* sdk() const;

    void awake() override;
    void start() override;
    void onApplicationPause(bool paused) override;

private:
    using Slot = std::shared_ptr<platform::FullScreenAd> PrimaryAds::*;
    void Carregar(platform::AdFormat formato, const std::string& id, Slot slot, void (PrimaryAds::*renovar)(),
                  std::function<void(platform::FullScreenAd&)> extra = {});
    void Log(const std::string& linha) const;
    // The facade asked for the ads before consent allowed them.
    bool pedidoPendente_ = false;
};

// Fills the own car's tank: the rewarded interstitial's reward.
void EncherTanqueCarro();

}  // namespace game
