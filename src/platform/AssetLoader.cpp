/*
 * Queues load requests and completes them from a frame hook, where each one becomes a state shared
 * by all copies of its handle. The catalogue decides whether a load succeeds. The loader owns the
 * counters and the states only point to them weakly, so a handle may outlive its loader and still
 * be released.
 */
#include "platform/AssetLoader.h"

#include <algorithm>

namespace platform {

struct AssetHandle::State {
    std::string reference;
    LoadStatus status = LoadStatus::None;
    engine::TexturePtr texture;
    engine::MeshPtr mesh;
    bool released = false;
    std::weak_ptr<AssetLoader::Counters> counters;
};

namespace {
const std::string kNoReference;
}

// Validity sits in the shared state, so releasing one copy of a handle makes every copy invalid.
bool AssetHandle::isValid() const { return state_ && state_->status == LoadStatus::Succeeded && !state_->released; }

LoadStatus AssetHandle::status() const { return state_ ? state_->status : LoadStatus::None; }

const std::string& AssetHandle::reference() const { return state_ ? state_->reference : kNoReference; }

engine::TexturePtr AssetHandle::texture() const { return isValid() ? state_->texture : nullptr; }

engine::MeshPtr AssetHandle::mesh() const { return isValid() ? state_->mesh : nullptr; }

void AssetHandle::release() {
    if (isValid()) {
        state_->released = true;
        state_->texture.reset();
        state_->mesh.reset();
        if (auto counters = state_->counters.lock()) --counters->live;
        return;
    }
    // A failed load also lands here, since its handle was never valid; it is reported as never
    // loaded.
    std::shared_ptr<AssetLoader::Counters> counters = state_ ? state_->counters.lock() : nullptr;
    if (!counters) return;
    ++counters->releaseErrors;
    std::string what = state_->released ? "released twice" : "released but never loaded";
    if (counters->world) counters->world->log().error("asset handle " + what + ": " + state_->reference);
}

AssetLoader::AssetLoader(engine::World& world, std::vector<AssetReference> catalogue)
    : world_(world), counters_(std::make_shared<Counters>()) {
    counters_->world = &world;
    // When a reference is listed twice, the later kind wins.
    for (auto& entry : catalogue) catalogue_[entry.reference] = entry.kind;
    hook_ = world_.addFrameHook([this] { deliver(); });
}

AssetLoader::~AssetLoader() {
    // The hook captures `this`, so it has to go before the members that deliver() uses.
    world_.removeFrameHook(hook_);
    counters_->world = nullptr;
}

void AssetLoader::loadTexture(const std::string& reference, Completion onComplete) {
    load(reference, AssetKind::Texture, std::move(onComplete));
}

void AssetLoader::loadMesh(const std::string& reference, Completion onComplete) {
    load(reference, AssetKind::Mesh, std::move(onComplete));
}

void AssetLoader::load(const std::string& reference, AssetKind kind, Completion onComplete) {
    auto it = latency_.find(reference);
    // At least one frame, so a completion never runs inside the request itself. Asked in frame 10,
    // a latency of 3 falls due in frame 13, and 0 or no entry in frame 11.
    int frames = it == latency_.end() ? 1 : std::max(1, it->second);
    pending_.push_back({reference, kind, world_.clock().frameCount() + frames, std::move(onComplete)});
}

void AssetLoader::deliver() {
    // Due loads leave the queue before any completion runs, because a completion may request
    // another load and so change `pending_`.
    std::vector<Pending> due;
    std::erase_if(pending_, [&](Pending& p) {
        if (p.dueFrame > world_.clock().frameCount()) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (Pending& p : due) {
        auto state = std::make_shared<AssetHandle::State>();
        state->reference = p.reference;
        state->counters = counters_;
        auto known = catalogue_.find(p.reference);
        // A known reference asked for as the wrong kind fails just like an unknown one.
        bool ok = known != catalogue_.end() && known->second == p.kind && !failing_[p.reference];
        if (ok) {
            state->status = LoadStatus::Succeeded;
            if (p.kind == AssetKind::Texture)
                state->texture = std::make_shared<engine::Texture>(engine::Texture{p.reference});
            else
                state->mesh = std::make_shared<engine::Mesh>(engine::Mesh{p.reference});
            // Only successes count as live; release() takes the same one off again.
            ++counters_->live;
        } else {
            state->status = LoadStatus::Failed;
        }
        if (p.onComplete) p.onComplete(AssetHandle(state));
    }
}

std::int64_t AssetLoader::liveHandles() const { return counters_->live; }

std::int64_t AssetLoader::releaseErrors() const { return counters_->releaseErrors; }

}  // namespace platform
