#pragma once
// Drives the secondary ad SDK for the whole process: the fallback interstitial and
// rewarded video. Found in the scene, or else created hidden and kept across loads.

#include <string>

#include "engine/Component.h"
#include "platform/AdsSecondary.h"

namespace game {

class SecondaryAds : public engine::Component, public platform::AdsSecondaryListener {
public:
    enum class BannerPosition { TopCenter };

    std::string _androidGameId, _iOSGameId;
    std::string _androidAdUnitIdIntersticial, _iOsAdUnitIdIntersticial;
    std::string _androidAdUnitIdRewarded, _iOsAdUnitIdRewarded;
    std::string _androidAdUnitIdBanner, _iOsAdUnitIdBanner;
    std::string _gameId, _adIntersticialId, _adRewardedId, _adBannerId;
    BannerPosition _bannerPosition = BannerPosition::TopCenter;

    static SecondaryAds* instance();

    void InitializeAds();
    void LoadAdIntersticial();
    void ShowAdIntersticial();
    void LoadAdRewarded();
    void ShowAdRewarded();
    // The primary SDK's consent answer: nothing is loaded or shown before it allows ads.
    void Consentimento(bool permitido);

    void awake() override;
    void start() override;

    void OnInitializationComplete() override;
    void OnInitializationFailed(const std::string& error) override;
    void OnAdLoaded(const std::string& unitId) override;
    void OnAdFailedToLoad(const std::string& unitId, const std::string& error) override;
    void OnShowFailure(const std::string& unitId, const std::string& error) override;
    void OnShowStart(const std::string& unitId) override;
    void OnShowClick(const std::string& unitId) override;
    void OnShowComplete(const std::string& unitId, platform::ShowCompletion completion) override;

private:
    platform::AdsSecondary* sdk() const;
    bool PodePedir() const;
    void Log(const std::string& linha) const;
    bool carregados_ = false;
};

}  // namespace game
