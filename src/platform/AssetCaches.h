#pragma once
// The device's download caches: the engine's cache of downloaded content, and the
// asset loader's dependency caches and resource locations. Clearing is recorded.

#include <string>
#include <vector>

namespace platform {

class AssetCaches {
public:
    void clearDownloadCache() { ++downloadCacheClears_; }
    void clearDependencyCache(const std::string& reference) { dependencyCachesCleared_.push_back(reference); }
    void clearResourceLocations() { ++resourceLocationClears_; }

    int downloadCacheClears() const { return downloadCacheClears_; }
    const std::vector<std::string>& dependencyCachesCleared() const { return dependencyCachesCleared_; }
    int resourceLocationClears() const { return resourceLocationClears_; }

private:
    int downloadCacheClears_ = 0;
    std::vector<std::string> dependencyCachesCleared_;
    int resourceLocationClears_ = 0;
};

}  // namespace platform
