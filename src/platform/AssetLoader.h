#pragma once
// Asynchronous loads of textures and meshes by reference. Completions arrive on
// the main thread in a later frame, in request order; a handle holds the asset
// until it is released, exactly once.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/World.h"

namespace platform {

enum class AssetKind { Texture, Mesh };
enum class LoadStatus { None, Succeeded, Failed };

struct AssetReference {
    std::string reference;
    AssetKind kind = AssetKind::Texture;
};

class AssetHandle {
public:
    AssetHandle() = default;

    bool isValid() const;
    LoadStatus status() const;
    const std::string& reference() const;
    engine::TexturePtr texture() const;
    engine::MeshPtr mesh() const;

    // A second release, or the release of a handle that never held an asset, is an
    // error the loader logs and counts; it is never silently ignored.
    void release();

    struct State;

private:
    friend class AssetLoader;
    explicit AssetHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

class AssetLoader {
public:
    using Completion = std::function<void(AssetHandle)>;

    AssetLoader(engine::World& world, std::vector<AssetReference> catalogue);
    ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    void loadTexture(const std::string& reference, Completion onComplete);
    void loadMesh(const std::string& reference, Completion onComplete);

    // For tests: make a reference fail, or take longer than one frame.
    void failReference(const std::string& reference) { failing_[reference] = true; }
    void setLatencyFrames(const std::string& reference, int frames) { latency_[reference] = frames; }

    bool knows(const std::string& reference) const { return catalogue_.count(reference) > 0; }
    std::size_t pendingLoads() const { return pending_.size(); }
    std::int64_t liveHandles() const;
    std::int64_t releaseErrors() const;

    struct Counters {
        std::int64_t live = 0;
        std::int64_t releaseErrors = 0;
        engine::World* world = nullptr;
    };

private:
    struct Pending {
        std::string reference;
        AssetKind kind;
        std::int64_t dueFrame;
        Completion onComplete;
    };
    void load(const std::string& reference, AssetKind kind, Completion onComplete);
    void deliver();

    engine::World& world_;
    std::map<std::string, AssetKind> catalogue_;
    std::map<std::string, bool> failing_;
    std::map<std::string, int> latency_;
    std::vector<Pending> pending_;
    std::shared_ptr<Counters> counters_;
    engine::World::HookId hook_;
};

}  // namespace platform
