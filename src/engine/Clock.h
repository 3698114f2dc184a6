#pragma once
// Simulated time: a frame is 1/60 s and a physics step 1/50 s unless set.

#include <cstdint>

namespace engine {

class Clock {
public:
    // Times this close are one instant: steps are floats, so their sums drift a
    // little from the exact times.
    static constexpr double kSameInstant = 1e-6;

    std::int64_t frameCount() const { return frameCount_; }
    // Game time in seconds, scaled; 0 during the first frame.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double timeSinceLevelLoad() const { return time_ - levelLoadTime_; }
    float deltaTime() const { return frameStep_ * timeScale_; }
    float unscaledDeltaTime() const { return frameStep_; }
    float fixedDeltaTime() const { return physicsStep_; }
    float timeScale() const { return timeScale_; }

    void setFrameStep(float seconds) { frameStep_ = seconds; }
    void setFixedDeltaTime(float seconds) { physicsStep_ = seconds; }
    void setTimeScale(float scale) { timeScale_ = scale; }
    void markLevelLoaded() { levelLoadTime_ = time_; }

    // Engine internals.
    void beginFrame() {
        if (frameCount_ > 0) {
            time_ += deltaTime();
            unscaledTime_ += frameStep_;
        }
        ++frameCount_;
    }
    bool physicsStepDue() const { return physicsTime_ <= time_ + kSameInstant; }
    void advancePhysics() { physicsTime_ += physicsStep_; }

private:
    std::int64_t frameCount_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double levelLoadTime_ = 0;
    double physicsTime_ = 0;
    float frameStep_ = 1.0f / 60.0f;
    float physicsStep_ = 1.0f / 50.0f;
    float timeScale_ = 1;
};

}  // namespace engine
