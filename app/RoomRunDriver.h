#pragma once
// One phone's player in the room run: drives the own car and presses HUD buttons.
// Every choice comes from the seed, so a run with the same seed plays the same.

#include <cstdint>
#include <random>

namespace game {
class Carro;
class GameController;
}  // namespace game

namespace app {

class Driver {
public:
    explicit Driver(std::uint32_t seed) : random_(seed) {}

    // One frame with the phone's world current: seated at the wheel, pedals and
    // steering change every second; one HUD button is pressed each second.
    void frame(game::Carro& car, game::GameController& hud, std::int64_t frame);
    // Play is over: off the pedals and onto the brake, so the car comes to a stand.
    static void park(game::Carro& car);

private:
    // 0 to n - 1; 0 when there is nothing to choose from.
    std::int32_t pick(std::int32_t n) { return n > 0 ? static_cast<std::int32_t>(random_() % static_cast<std::uint32_t>(n)) : 0; }
    float unit() { return static_cast<float>(random_() % 1001) / 1000.0f; }

    std::mt19937 random_;
};

}  // namespace app
