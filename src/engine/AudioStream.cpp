/*
 * Advances playback through a clip and measures the spectrum of the samples just before the
 * current position. update() moves the position, and spectrum() gathers a window ending there,
 * transforms it and keeps the result for repeated reads at the same position, channel and size.
 */
#include "engine/AudioStream.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

namespace {

// In-place radix-2 transform without scaling; the size must be a power of two.
void Fft(std::vector<std::complex<float>>& a) {
    const std::size_t n = a.size();
    // Puts entries in bit-reversed order: with n = 8, index 1 swaps with 4 and 3 with 6. The i < j
    // test swaps a pair once, not back again.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const float angle = -2 * std::numbers::pi_v<float> / static_cast<float>(len);
        const std::complex<float> wlen(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<float> w(1);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= wlen;
            }
        }
    }
}

}  // namespace

void AudioStream::update() {
    if (!playing_ || !clip_) return;
    position_ += world().clock().deltaTime();
    if (position_ >= clip_->duration()) {
        position_ = clip_->duration();
        playing_ = false;
    }
}

void AudioStream::spectrum(std::span<float> out, int channel) const {
    std::fill(out.begin(), out.end(), 0.0f);
    const std::size_t bins = out.size();
    // A power of two shares no bits with its predecessor: 8 & 7 is 0, but 6 & 5 is 4 and leaves
    // silence.
    if (!playing_ || !clip_ || bins == 0 || (bins & (bins - 1)) != 0 || channel < 0 || channel >= clip_->channels)
        return;
    if (cachedAt_ == position_ && cachedChannel_ == channel && cache_.size() == bins) {
        std::copy(cache_.begin(), cache_.end(), out.begin());
        return;
    }
    // Real samples give a mirrored spectrum, so only half the results are useful: 512 bins need
    // 1024 samples.
    const std::size_t n = bins * 2;
    std::vector<std::complex<float>> janela(n);
    const double inicio = position_ - static_cast<double>(n) / kOutputSampleRate;
    const std::size_t frames = clip_->frames();
    const auto canais = static_cast<std::size_t>(clip_->channels);
    for (std::size_t i = 0; i < n; ++i) {
        // The clip read at the output rate, its nearest earlier frame.
        const double t = inicio + static_cast<double>(i) / kOutputSampleRate;
        // Times before the clip's start stay zero; a negative time must not reach the unsigned
        // cast below.
        if (t < 0) continue;
        const auto frame = static_cast<std::size_t>(t * clip_->sampleRate);
        if (frame >= frames) continue;
        janela[i] = clip_->samples[frame * canais + static_cast<std::size_t>(channel)];
    }
    Fft(janela);
    // Dividing by half the window makes a sine centred on a bin read as its own amplitude.
    for (std::size_t k = 0; k < bins; ++k) out[k] = std::abs(janela[k]) / static_cast<float>(bins);
    cache_.assign(out.begin(), out.end());
    cachedAt_ = position_;
    cachedChannel_ = channel;
}

void ReadSpectrum(const Component& source, std::span<float> out, int channel) {
    if (const auto* stream = source.gameObject().getComponent<AudioStream>())
        stream->spectrum(out, channel);
    else
        std::fill(out.begin(), out.end(), 0.0f);
}

}  // namespace engine
