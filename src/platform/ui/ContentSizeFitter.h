#pragma once
#include <cstdint>

#include "platform/core/Component.h"

namespace engine {

/// Sizes its own rectangle to what its content needs: the layout group on the object, or
/// else the label on it. The UI pass fits deeper objects first.
class ContentSizeFitter final : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();

private:
    static uint64_t ModesKey(const Component& fitter);
    bool watched_ = false;
};

}  // namespace engine
