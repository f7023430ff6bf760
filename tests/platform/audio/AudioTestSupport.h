#pragma once
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/Pcm.h"

namespace audio_test {

// The tests' main sets FORGE_SOURCE_DIR.
inline std::filesystem::path SourceDir() {
    const char* dir = std::getenv("FORGE_SOURCE_DIR");
    return dir ? dir : "";
}

inline std::filesystem::path SoundsDir() { return SourceDir() / "assets" / "sounds"; }

// Every recipe shipped with the game (effects and music), sorted.
inline std::vector<std::filesystem::path> ShippedRecipes() {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"sfx", "music"})
        for (const auto& e : std::filesystem::directory_iterator(SoundsDir() / folder))
            if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

// One channel of the samples as floats in [-1, 1].
inline std::vector<float> Channel(const engine::Pcm& pcm, int channel = 0) {
    std::vector<float> out(pcm.frames());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = pcm.samples[i * static_cast<size_t>(pcm.channels) + static_cast<size_t>(channel)] / 32768.f;
    return out;
}

inline float Peak(const std::vector<float>& x, size_t begin = 0, size_t end = SIZE_MAX) {
    float p = 0;
    for (size_t i = begin; i < std::min(end, x.size()); ++i) p = std::max(p, std::abs(x[i]));
    return p;
}

inline float Rms(const std::vector<float>& x, size_t begin, size_t end) {
    end = std::min(end, x.size());
    if (end <= begin) return 0;
    double sum = 0;
    for (size_t i = begin; i < end; ++i) sum += double(x[i]) * x[i];
    return static_cast<float>(std::sqrt(sum / double(end - begin)));
}

// Rising zero crossings per second over [begin, end): the frequency of a plain tone.
inline float ToneHz(const std::vector<float>& x, size_t begin, size_t end, int rate = engine::Pcm::DefaultSampleRate) {
    end = std::min(end, x.size());
    int crossings = 0;
    for (size_t i = begin + 1; i < end; ++i)
        if (x[i - 1] < 0 && x[i] >= 0) ++crossings;
    return static_cast<float>(crossings) * static_cast<float>(rate) / static_cast<float>(end - begin);
}

// The largest jump between neighbouring samples.
inline float MaxStep(const std::vector<float>& x) {
    float m = 0;
    for (size_t i = 1; i < x.size(); ++i) m = std::max(m, std::abs(x[i] - x[i - 1]));
    return m;
}

}  // namespace audio_test
