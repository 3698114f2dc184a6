#pragma once
// Samples that a sound source is playing, and the spectrum of what it plays now:
// the last 2 x bins samples at the output rate (channel as asked, rectangular
// window), bin k holding the magnitude at k x (output rate / 2) / bins Hz.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/Component.h"

namespace engine {

struct AudioClipData {
    int sampleRate = 0;
    int channels = 0;
    // Interleaved, -1 to 1.
    std::vector<float> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double duration() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0; }
};

// The device's mixing rate.
inline constexpr int kOutputSampleRate = 48000;

class AudioStream : public Component {
public:
    void setClip(std::shared_ptr<const AudioClipData> clip) { clip_ = std::move(clip); position_ = 0; }
    const std::shared_ptr<const AudioClipData>& clip() const { return clip_; }

    // Seconds into the clip.
    double position() const { return position_; }
    void setPosition(double seconds) { position_ = seconds; }
    bool playing() const { return playing_; }
    void setPlaying(bool on) { playing_ = on; }

    // Fills `out` (a power of two in size); silence when nothing plays.
    void spectrum(std::span<float> out, int channel) const;

    void update() override;

private:
    std::shared_ptr<const AudioClipData> clip_;
    double position_ = 0;
    bool playing_ = false;
    // One transform per position and size: every band of a scan reads the same frame.
    mutable std::vector<float> cache_;
    mutable double cachedAt_ = -1;
    mutable int cachedChannel_ = -1;
};

// The spectrum of what a source plays: that of its stream, or silence.
void ReadSpectrum(const Component& source, std::span<float> out, int channel);

}  // namespace engine
