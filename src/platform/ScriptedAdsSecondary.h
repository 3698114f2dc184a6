#pragma once
// A stand-in for the secondary advertising SDK: each unit fills or not and each
// show completes, is skipped or fails, as scripted; what was asked is recorded
// (and logged). Results reach the listener at once, on the caller's thread.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/AdsSecondary.h"
#include "platform/ScriptedAdsPrimary.h"

namespace platform {

class ScriptedAdsSecondary : public AdsSecondary {
public:
    struct Script {
        std::map<std::string, LoadOutcome> load;  // by unit; absent: Fill
        std::map<std::string, ShowOutcome> show;  // by unit; absent: Completed
        bool initializationFails = false;
    };
    Script script;

    explicit ScriptedAdsSecondary(engine::World& world) : world_(world) {}

    void initialize(const std::string& gameId, bool testMode, AdsSecondaryListener* listener) override;
    void setConsent(bool given) override;
    void load(const std::string& unitId) override;
    void show(const std::string& unitId) override;

    std::optional<bool> consent() const { return consent_; }
    const std::string& gameId() const { return gameId_; }
    bool loaded(const std::string& unitId) const { return loaded_.count(unitId) > 0; }
    const std::vector<std::string>& history() const { return history_; }
    std::size_t count(const std::string& entry) const;

private:
    void record(std::string entry);

    engine::World& world_;
    AdsSecondaryListener* listener_ = nullptr;
    std::string gameId_;
    std::optional<bool> consent_;
    std::set<std::string> loaded_;
    std::vector<std::string> history_;
};

}  // namespace platform
