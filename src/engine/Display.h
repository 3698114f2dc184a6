#pragma once
// The device's screen as the engine drives it: its size, the render resolution,
// the quality level and the target frame rate. Set by the game, read by tests.

namespace engine {

class Display {
public:
    struct Resolution {
        int width = 0;
        int height = 0;
        bool fullScreen = true;
        friend bool operator==(const Resolution&, const Resolution&) = default;
    };

    Display(int screenWidth, int screenHeight) : screen_{screenWidth, screenHeight, true}, resolution_(screen_) {}

    // The screen's current size: the render resolution once one is set.
    int width() const { return resolution_.width; }
    int height() const { return resolution_.height; }
    const Resolution& resolution() const { return resolution_; }
    void setResolution(int width, int height, bool fullScreen) { resolution_ = {width, height, fullScreen}; }

    int qualityLevel() const { return quality_; }
    void setQualityLevel(int level) { quality_ = level; }

    // -1: the platform's default.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    Resolution screen_;
    Resolution resolution_;
    int quality_ = 3;
    int targetFrameRate_ = -1;
};

}  // namespace engine
