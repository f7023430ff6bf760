#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/Pcm.h"
#include "platform/audio/SynthRecipe.h"

namespace engine {

/// Renders sound recipes to 16-bit PCM. The same recipe always gives the same samples
/// (noise is seeded from the recipe).
///
/// A looping recipe is exactly `duration` long (a song: its bars); whatever rings past the
/// end (release tails, echoes) is mixed back into the start, so the loop has no seam.
class Synth {
public:
    explicit Synth(int sampleRate = Pcm::DefaultSampleRate) : sampleRate_(sampleRate) {}

    Pcm Render(const SoundRecipe& recipe) const;
    /// Parses and renders; none (and `error` set) when the recipe is refused.
    std::optional<Pcm> Render(std::string_view recipeJson, std::string& error) const;

private:
    int sampleRate_;
};

}  // namespace engine
