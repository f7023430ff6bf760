#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/SynthRecipe.h"

namespace engine {

/// How one layer is sounded: at a note (or at its own frequency) for a note-on length.
struct LayerCue {
    float noteFreq = 0;    // 0: the layer's own `freq`
    float onSeconds = 0;   // used when the layer sets no `duration`
    uint32_t noiseSeed = 1;
};

/// Seconds from the layer's start until its release has died away.
float LayerSeconds(const Layer& layer, const LayerCue& cue);

/// Renders the layer alone (mono, gain applied, pan not) into `out`, resized to its length.
/// The envelope ends at exactly zero, so the layer never ends on a step.
void RenderLayer(const Layer& layer, const LayerCue& cue, int sampleRate, std::vector<float>& out);

}  // namespace engine
