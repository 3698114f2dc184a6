#pragma once
// The primary advertising SDK as the game sees it: start-up, the consent service,
// the two mediation adapters' consent, a top banner and four full-screen formats
// loaded by unit id. Every callback arrives on the main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen };

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained, Refused };

// An error text, or none when the step went well.
using AdError = std::optional<std::string>;

// One loaded full-screen ad. Its events are set by whoever holds it.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual AdFormat format() const = 0;
    virtual bool canShow() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;

    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void(const std::string& error)> onFailedToShow;
    // The user earned the reward (rewarded formats only).
    std::function<void()> onReward;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
};

class AdsPrimary {
public:
    using Done = std::function<void(AdError)>;
    using Loaded = std::function<void(std::shared_ptr<FullScreenAd>, AdError)>;

    virtual ~AdsPrimary() = default;

    virtual void initialize(std::function<void()> done) = 0;
    virtual bool initialized() const = 0;
    virtual void setEventsOnMainThread(bool on) = 0;

    // The first adapter takes a has-consent flag, the second the opted-in status with
    // its message versions.
    virtual void setFirstAdapterConsent(bool hasConsent) = 0;
    virtual void setSecondAdapterConsent(bool optedIn, const std::string& consentMessageVersion,
                                         bool gdprApplies, const std::string& gdprMessageVersion) = 0;

    virtual void requestConsentUpdate(bool underAgeOfConsent, Done done) = 0;
    virtual bool canRequestAds() const = 0;
    virtual ConsentStatus consentStatus() const = 0;
    // Shows the form when the service requires one; done when it is dismissed.
    virtual void loadAndShowConsentFormIfRequired(Done done) = 0;
    virtual void showPrivacyOptionsForm(Done done) = 0;
    virtual void resetConsent() = 0;

    // A standard 320 x 50 banner at the top; its events are only logged by the game.
    virtual void loadBanner(const std::string& unitId, int width, int height) = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void destroyBanner() = 0;
    virtual bool bannerLoaded() const = 0;
    virtual bool bannerVisible() const = 0;

    virtual void load(AdFormat format, const std::string& unitId, Loaded done) = 0;
};

const char* FormatName(AdFormat format);
const char* ConsentStatusName(ConsentStatus status);

}  // namespace platform
