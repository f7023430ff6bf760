#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    /// Recipe files larger than this are refused unread.
    static constexpr std::uintmax_t MaxRecipeBytes = 1 << 20;

    explicit Synth(int sampleRate = Pcm::DefaultSampleRate) : sampleRate_(sampleRate) {}

    Pcm Render(const SoundRecipe& recipe) const;
    /// Parses and renders; none (and `error` set) when the recipe is refused.
    std::optional<Pcm> Render(std::string_view recipeJson, std::string& error) const;
    /// Reads, parses and renders one recipe file; none (and `error` set, naming the file)
    /// when it cannot be read or is refused.
    std::optional<Pcm> RenderFile(const std::filesystem::path& file, std::string& error) const;
    struct RenderedFile {
        std::optional<Pcm> pcm;
        std::string error;  // when there is no pcm
    };
    /// RenderFile for every file, spread over the machine's cores; result i belongs to
    /// file i.
    std::vector<RenderedFile> RenderFiles(const std::vector<std::filesystem::path>& files) const;

    int sampleRate() const { return sampleRate_; }

private:
    int sampleRate_;
};

}  // namespace engine
