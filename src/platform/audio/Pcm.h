/*
 * Holds interleaved sound samples and derives their length in frames and seconds.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Interleaved signed 16-bit samples.
struct Pcm {
    static constexpr int DefaultSampleRate = 44100;

    int sampleRate = DefaultSampleRate;
    int channels = 1;
    std::vector<int16_t> samples;

    // 88200 stereo samples are 44100 frames; a channel count of zero gives 0 instead of dividing.
    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

}  // namespace engine
