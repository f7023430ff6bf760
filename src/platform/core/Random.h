#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The game's random source, injected and seeded so runs can be repeated.
// Integer draws exclude the upper bound; float draws include both bounds. Every draw is
// computed here from the engine's output (whose sequence the language fixes), not through
// the standard distributions, whose algorithms differ between standard libraries: a seed
// gives the same game with any of them.
class Random {
public:
    explicit Random(uint64_t seed = 0x5EED) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }

    // min <= result < max; returns min when max <= min.
    int Range(int min, int max) {
        if (max <= min) return min;
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        // Rejects the few lowest outputs that would make some results likelier than others.
        const uint64_t threshold = (0 - span) % span;
        uint64_t r = engine_();
        while (r < threshold) r = engine_();
        return static_cast<int>(min + static_cast<int64_t>(r % span));
    }
    // min <= result <= max.
    float Range(float min, float max) {
        if (max <= min) return min;
        const double u = static_cast<double>(engine_() >> 11) / static_cast<double>((uint64_t(1) << 53) - 1);
        return static_cast<float>(min + (static_cast<double>(max) - min) * u);
    }
    // 0 <= result <= 1.
    float Value() { return Range(0.f, 1.f); }
    uint64_t NextU64() { return engine_(); }

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
