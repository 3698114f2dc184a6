/*
 * Answers loads and shows per unit from the script, calling the listener, when there is one,
 * before the call returns. A load that fills puts the unit in a set, and a show takes it out
 * again, so each showing needs its own load. History entries are written before the listener is
 * told.
 */
#include "platform/ScriptedAdsSecondary.h"

#include <algorithm>

#include "engine/World.h"

namespace platform {

void ScriptedAdsSecondary::record(std::string entry) {
    world_.log().info("[ads secondary] " + entry);
    history_.push_back(std::move(entry));
}

std::size_t ScriptedAdsSecondary::count(const std::string& entry) const {
    return static_cast<std::size_t>(std::count(history_.begin(), history_.end(), entry));
}

void ScriptedAdsSecondary::initialize(const std::string& gameId, bool testMode, AdsSecondaryListener* listener) {
    // Stored before the result is reported, so a listener that loads a unit from its completion
    // callback already receives that load's result.
    listener_ = listener;
    gameId_ = gameId;
    record("initialize " + gameId + (testMode ? " test" : ""));
    if (!listener_) return;
    if (script.initializationFails)
        listener_->OnInitializationFailed("initialization failed");
    else
        listener_->OnInitializationComplete();
}

void ScriptedAdsSecondary::setConsent(bool given) {
    consent_ = given;
    record(std::string("consent ") + (given ? "given" : "refused"));
}

void ScriptedAdsSecondary::load(const std::string& unitId) {
    record("load " + unitId);
    auto outcome = script.load.find(unitId);
    if (outcome != script.load.end() && outcome->second != LoadOutcome::Fill) {
        // A failed load also discards an ad the unit had ready from an earlier load.
        loaded_.erase(unitId);
        if (listener_) listener_->OnAdFailedToLoad(unitId, outcome->second == LoadOutcome::NoFill ? "no fill" : "load failed");
        return;
    }
    loaded_.insert(unitId);
    if (listener_) listener_->OnAdLoaded(unitId);
}

void ScriptedAdsSecondary::show(const std::string& unitId) {
    // The erase is both the check and the consumption: zero removed means nothing was loaded. The
    // ad is spent even when the script then makes the show fail.
    if (loaded_.erase(unitId) == 0) {
        record("show failed " + unitId);
        if (listener_) listener_->OnShowFailure(unitId, "not loaded");
        return;
    }
    auto outcome = script.show.find(unitId);
    const ShowOutcome resultado = outcome == script.show.end() ? ShowOutcome::Completed : outcome->second;
    if (resultado == ShowOutcome::ShowFailure) {
        record("show failed " + unitId);
        if (listener_) listener_->OnShowFailure(unitId, "show failed");
        return;
    }
    record("show " + unitId);
    // Without a listener the show is still consumed and recorded.
    if (!listener_) return;
    listener_->OnShowStart(unitId);
    listener_->OnShowComplete(unitId, resultado == ShowOutcome::Completed ? ShowCompletion::Completed
                                                                           : ShowCompletion::Skipped);
}

}  // namespace platform
