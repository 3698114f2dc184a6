#pragma once
// A seeded generator, one per world: two phones in one process draw their own,
// repeatable sequences, and a test can reseed a phone to pin its draws.

#include <cstdint>

namespace engine {

class World;

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    // The world's generator, made on first use with a seed taken from the world's name.
    static Random& of(World& world);

    void seed(std::uint64_t seed) { state_ = seed; }
    std::uint64_t next();
    // Uniform in [min, max); min when the range is empty.
    int range(int min, int max);

private:
    std::uint64_t state_;
};

}  // namespace engine
