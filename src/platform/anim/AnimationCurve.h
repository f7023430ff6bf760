#pragma once
#include <vector>

namespace engine {

/// How a curve moves from one key to the next.
enum class Interpolation {
    Linear,  ///< straight line between keys
    Step,    ///< holds each key's value until the next key
    Ease,    ///< smooth start and stop between keys (smoothstep)
};

struct Keyframe {
    float time = 0;
    float value = 0;
};

/// One animated value over time. Keys are kept in increasing time order; before the
/// first key the curve holds the first value, after the last key the last value.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys, Interpolation interpolation)
        : keys_(std::move(keys)), interpolation_(interpolation) {}

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    Interpolation interpolation() const { return interpolation_; }

private:
    std::vector<Keyframe> keys_;
    Interpolation interpolation_ = Interpolation::Linear;
};

}  // namespace engine
