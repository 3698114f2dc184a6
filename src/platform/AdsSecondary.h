#pragma once
// The secondary advertising SDK as the game sees it: one start with a game id and a
// listener, then units loaded and shown by id; results come back to the listener
// on the main thread.

#include <string>

namespace platform {

enum class ShowCompletion { Completed, Skipped };

class AdsSecondaryListener {
public:
    virtual ~AdsSecondaryListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(const std::string& error) = 0;
    virtual void OnAdLoaded(const std::string& unitId) = 0;
    virtual void OnAdFailedToLoad(const std::string& unitId, const std::string& error) = 0;
    virtual void OnShowFailure(const std::string& unitId, const std::string& error) = 0;
    virtual void OnShowStart(const std::string& unitId) = 0;
    virtual void OnShowClick(const std::string& unitId) = 0;
    virtual void OnShowComplete(const std::string& unitId, ShowCompletion completion) = 0;
};

class AdsSecondary {
public:
    virtual ~AdsSecondary() = default;
    virtual void initialize(const std::string& gameId, bool testMode, AdsSecondaryListener* listener) = 0;
    // Whether the user allows personalised ads; set once consent is known.
    virtual void setConsent(bool given) = 0;
    virtual void load(const std::string& unitId) = 0;
    virtual void show(const std::string& unitId) = 0;
};

}  // namespace platform
