#pragma once
// The frames-per-second display: it counts frames over half-second spans of real
// time and writes the rounded rate followed by " fps".

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/UI.h"

namespace game {

class FPSCounter : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;

    float frequency = 0.5f;
    engine::Ref<engine::Text> fps;
    std::int64_t lastFrameCount = 0;
    double lastTime = 0;
    double timeSpan = 0;
    std::int64_t frameCount = 0;
    int FramesPerSec = 0;

    void awake() override;
    void start() override;

private:
    engine::Sequence Medir();
};

}  // namespace game
