#pragma once
// Reads a RIFF/WAVE file: PCM of 8, 16, 24 or 32 bits, or 32-bit float, with its
// title and artist tags. The file comes from outside, so every size in it is checked
// against the bytes that are there; a bad file gives a reason, never a crash.

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "engine/AudioStream.h"

namespace platform {

struct WavTags {
    std::string title, artist, album, link;
};

struct WavResult {
    std::shared_ptr<const engine::AudioClipData> clip;
    WavTags tags;
    // Empty when the file was read.
    std::string error;
};

inline constexpr std::size_t kMaxWavBytes = 64u << 20;

WavResult ReadWav(std::span<const std::byte> bytes);
WavResult ReadWavFile(const std::string& path);

}  // namespace platform
