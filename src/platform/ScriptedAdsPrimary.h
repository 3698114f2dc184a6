#pragma once
// A stand-in for the primary advertising SDK that no network stands behind: the
// runner and the tests script what each load, show and consent question answers,
// and it records (and logs) everything that was asked of it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AdsPrimary.h"

namespace engine {
class World;
}

namespace platform {

enum class LoadOutcome { Fill, NoFill, LoadFailure };
enum class ShowOutcome { Completed, Skipped, ShowFailure };
enum class ConsentAnswer { Given, Refused, NotRequired };

class ScriptedAdsPrimary : public AdsPrimary {
public:
    struct Script {
        std::map<AdFormat, LoadOutcome> load;  // absent: Fill
        std::map<AdFormat, ShowOutcome> show;  // absent: Completed
        bool bannerFills = true;
        ConsentAnswer consent = ConsentAnswer::Given;
        AdError consentUpdateError;
    };
    Script script;

    explicit ScriptedAdsPrimary(engine::World& world) : world_(world) {}

    void initialize(std::function<void()> done) override;
    bool initialized() const override { return initialized_; }
    void setEventsOnMainThread(bool on) override { mainThread_ = on; }
    bool eventsOnMainThread() const { return mainThread_; }

    void setFirstAdapterConsent(bool hasConsent) override;
    void setSecondAdapterConsent(bool optedIn, const std::string& consentMessageVersion, bool gdprApplies,
                                 const std::string& gdprMessageVersion) override;
    // What the adapters were told last, if anything.
    std::optional<bool> firstAdapterConsent() const { return firstAdapter_; }
    std::optional<bool> secondAdapterOptedIn() const { return secondAdapter_; }

    void requestConsentUpdate(bool underAgeOfConsent, Done done) override;
    bool canRequestAds() const override;
    ConsentStatus consentStatus() const override { return status_; }
    void loadAndShowConsentFormIfRequired(Done done) override;
    void showPrivacyOptionsForm(Done done) override;
    void resetConsent() override;

    void loadBanner(const std::string& unitId, int width, int height) override;
    void showBanner() override;
    void hideBanner() override;
    void destroyBanner() override;
    bool bannerLoaded() const override { return bannerLoaded_; }
    bool bannerVisible() const override { return bannerLoaded_ && bannerVisible_; }

    void load(AdFormat format, const std::string& unitId, Loaded done) override;

    // Everything asked, in order ("load interstitial <unit>", "show rewarded", ...).
    const std::vector<std::string>& history() const { return history_; }
    std::size_t count(const std::string& entry) const;
    void record(std::string entry);

private:
    engine::World& world_;
    bool initialized_ = false;
    bool mainThread_ = false;
    std::optional<bool> firstAdapter_, secondAdapter_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool bannerLoaded_ = false;
    bool bannerVisible_ = false;
    std::vector<std::string> history_;
};

}  // namespace platform
