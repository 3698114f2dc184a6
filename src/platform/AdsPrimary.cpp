/*
 * Maps ad formats and consent states to fixed lower-case texts; these are string literals, so
 * callers may keep the pointers and must not free them.
 */
#include "platform/AdsPrimary.h"

namespace platform {

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::RewardedInterstitial: return "rewarded interstitial";
        case AdFormat::AppOpen: return "app open";
    }
    // Reached only by a value outside the named ones.
    return "?";
}

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "unknown";
        case ConsentStatus::Required: return "required";
        case ConsentStatus::NotRequired: return "not required";
        case ConsentStatus::Obtained: return "obtained";
        case ConsentStatus::Refused: return "refused";
    }
    return "?";
}

}  // namespace platform
