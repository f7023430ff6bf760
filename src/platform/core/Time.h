#pragma once
#include <cstdint>

namespace engine {

// Frame and game-clock values, advanced by the scene's frame loop.
struct Time {
    static constexpr float FixedDeltaTime = 0.02f;  // one physics step
    static constexpr float MaximumDeltaTime = 1.f / 3.f;

    double time = 0;            // scaled game clock: seconds since start
    float deltaTime = 0;        // scaled duration of this frame (the fixed step inside FixedUpdate)
    float timeScale = 1;
    double unscaledTime = 0;    // real seconds since start, as the frame loop saw them
    float unscaledDeltaTime = 0;
    double fixedTime = 0;       // game clock at the current or last physics step
    int64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

}  // namespace engine
