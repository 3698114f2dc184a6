#include "engine/Random.h"

#include <limits>
#include <memory>

#include "engine/World.h"

namespace engine {

namespace {

// FNV-1a: a stable seed for a name on every platform.
std::uint64_t seedOf(const std::string& name) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : name) hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

}  // namespace

Random& Random::of(World& world) {
    if (auto* random = world.service<Random>()) return *random;
    return world.provide(std::make_unique<Random>(seedOf(world.name())));
}

std::uint64_t Random::next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Draws in the uneven tail above the last whole span are redrawn, so every value is equally likely.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                                std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t draw = next();
    while (draw >= limit) draw = next();
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

}  // namespace engine
