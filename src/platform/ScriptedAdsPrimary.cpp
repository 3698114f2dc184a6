/*
 * Plays the part of an ad SDK by answering from the script at once, inside the call, and recording
 * requests in a history that is also logged. A load hands its callback either an error or a
 * one-shot ad that carries its show outcome with it. Consent is a small state machine: an update
 * moves it out of Unknown, a form settles it as Obtained or Refused, and a reset returns it to
 * Unknown. The banner is separate state made of a loaded and a visible flag.
 */
#include "platform/ScriptedAdsPrimary.h"

#include <algorithm>

#include "engine/World.h"

namespace platform {

namespace {

bool Rewarding(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

// One loaded ad: it shows once, as scripted when it was loaded.
class ScriptedAd : public FullScreenAd, public std::enable_shared_from_this<ScriptedAd> {
public:
    ScriptedAd(ScriptedAdsPrimary& sdk, AdFormat format, ShowOutcome outcome)
        : sdk_(sdk), format_(format), outcome_(outcome) {}

    AdFormat format() const override { return format_; }
    bool canShow() const override { return !used_; }
    void destroy() override { used_ = true; }

    void show() override {
        // Handlers may drop the last reference to this ad.
        auto self = shared_from_this();
        // Covers a second show and a show after destroy(), since both set the same flag.
        if (used_) {
            Fail("ad already used");
            return;
        }
        // Set before any handler runs, so a handler that calls show() again gets the failure path
        // instead of a second showing. A scripted show failure uses the ad up too.
        used_ = true;
        if (outcome_ == ShowOutcome::ShowFailure) {
            sdk_.record(std::string("show failed ") + FormatName(format_));
            Fail("show failed");
            return;
        }
        sdk_.record(std::string("show ") + FormatName(format_));
        // Calling a local copy keeps the callable alive even if the handler replaces or clears the
        // ad's own field while running.
        if (auto h = onOpened) h();
        if (auto h = onImpression) h();
        // A skipped rewarded ad still opens and closes but earns nothing; the reward comes before
        // onClosed.
        if (outcome_ == ShowOutcome::Completed && Rewarding(format_)) {
            sdk_.record(std::string("reward ") + FormatName(format_));
            if (auto h = onReward) h();
        }
        if (auto h = onClosed) h();
    }

private:
    void Fail(const std::string& error) {
        if (auto h = onFailedToShow) h(error);
    }

    // Held by reference, so the SDK object must outlive the ads it hands out.
    ScriptedAdsPrimary& sdk_;
    AdFormat format_;
    ShowOutcome outcome_;
    bool used_ = false;
};

}  // namespace

void ScriptedAdsPrimary::record(std::string entry) {
    world_.log().info("[ads primary] " + entry);
    history_.push_back(std::move(entry));
}

std::size_t ScriptedAdsPrimary::count(const std::string& entry) const {
    return static_cast<std::size_t>(std::count(history_.begin(), history_.end(), entry));
}

void ScriptedAdsPrimary::initialize(std::function<void()> done) {
    initialized_ = true;
    record("initialize");
    if (done) done();
}

void ScriptedAdsPrimary::setFirstAdapterConsent(bool hasConsent) {
    firstAdapter_ = hasConsent;
    record(std::string("first adapter consent ") + (hasConsent ? "true" : "false"));
}

void ScriptedAdsPrimary::setSecondAdapterConsent(bool optedIn, const std::string& consentMessageVersion,
                                                 bool gdprApplies, const std::string& gdprMessageVersion) {
    secondAdapter_ = optedIn;
    record(std::string("second adapter ") + (optedIn ? "opted in" : "opted out") + " " + consentMessageVersion +
           (gdprApplies ? " gdpr " : " no gdpr ") + gdprMessageVersion);
}

void ScriptedAdsPrimary::requestConsentUpdate(bool, Done done) {
    record("consent update");
    // An error leaves the status as it was, so consent obtained earlier still allows ad requests.
    if (script.consentUpdateError) {
        done(script.consentUpdateError);
        return;
    }
    // Only an undecided status is settled here; a repeated update does not discard an answer
    // already given.
    if (status_ == ConsentStatus::Unknown)
        status_ = script.consent == ConsentAnswer::NotRequired ? ConsentStatus::NotRequired : ConsentStatus::Required;
    done(std::nullopt);
}

bool ScriptedAdsPrimary::canRequestAds() const {
    return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired;
}

void ScriptedAdsPrimary::loadAndShowConsentFormIfRequired(Done done) {
    // After a refusal the status is no longer Required, so this form does not come back until
    // resetConsent() and a new update.
    if (status_ == ConsentStatus::Required) {
        record("consent form shown");
        status_ = script.consent == ConsentAnswer::Given ? ConsentStatus::Obtained : ConsentStatus::Refused;
    }
    done(std::nullopt);
}

void ScriptedAdsPrimary::showPrivacyOptionsForm(Done done) {
    record("privacy options shown");
    // Unlike the required form, this one can change an answer already given, in either direction.
    if (status_ != ConsentStatus::NotRequired)
        status_ = script.consent == ConsentAnswer::Given ? ConsentStatus::Obtained : ConsentStatus::Refused;
    done(std::nullopt);
}

void ScriptedAdsPrimary::resetConsent() {
    record("consent reset");
    status_ = ConsentStatus::Unknown;
}

void ScriptedAdsPrimary::loadBanner(const std::string& unitId, int width, int height) {
    record("load banner " + unitId + " " + std::to_string(width) + "x" + std::to_string(height));
    // A load replaces the previous banner state: a fill is visible straight away, and no fill
    // drops a banner that was showing.
    bannerLoaded_ = script.bannerFills;
    bannerVisible_ = bannerLoaded_;
}

void ScriptedAdsPrimary::showBanner() {
    if (!bannerLoaded_) return;
    // Recorded only on a change, so repeated calls add one history entry.
    if (!bannerVisible_) record("show banner");
    bannerVisible_ = true;
}

void ScriptedAdsPrimary::hideBanner() {
    if (!bannerLoaded_) return;
    if (bannerVisible_) record("hide banner");
    bannerVisible_ = false;
}

void ScriptedAdsPrimary::destroyBanner() {
    bannerLoaded_ = bannerVisible_ = false;
}

void ScriptedAdsPrimary::load(AdFormat format, const std::string& unitId, Loaded done) {
    record(std::string("load ") + FormatName(format) + " " + unitId);
    auto outcome = script.load.find(format);
    // A format missing from the script fills, so an empty script gives ads that load and complete.
    const LoadOutcome resultado = outcome == script.load.end() ? LoadOutcome::Fill : outcome->second;
    if (resultado == LoadOutcome::NoFill) {
        done(nullptr, "no fill");
        return;
    }
    if (resultado == LoadOutcome::LoadFailure) {
        done(nullptr, "load failed");
        return;
    }
    auto show = script.show.find(format);
    // The show outcome is read now; changing script.show later affects only ads loaded afterwards.
    done(std::make_shared<ScriptedAd>(*this, format, show == script.show.end() ? ShowOutcome::Completed : show->second),
         std::nullopt);
}

}  // namespace platform
