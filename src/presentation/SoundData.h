#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/Synth.h"
#include "presentation/SoundController.h"

namespace Korvel::Client::Sound {

/// The sound asset: how many sources each category has, and its categories with their
/// sounds, in id order.
struct SoundData {
    static constexpr int DefaultMaxPlay = 20;
    static constexpr int MaxMaxPlay = 64;

    int maxPlay = DefaultMaxPlay;  // sources per category
    std::vector<SoundController::SoundCategory> categories;

    /// Reads the asset file and renders every clip it names (a recipe file
    /// `soundsDir/<clip>.json`, each rendered once) into `backend`.
    ///
    /// The asset is refused, with the file, the place inside it and the reason in `error`,
    /// when it is not the expected JSON, when its categories or sounds are not those of the
    /// sound ids in id order, when a clip name is not a plain relative name (letters,
    /// digits, "_" and "/"-separated folders), or when a clip's recipe cannot be rendered.
    static std::optional<SoundData> Load(const std::filesystem::path& file, const std::filesystem::path& soundsDir,
                                         const engine::Synth& synth, engine::AudioBackend& backend, std::string& error);

    /// Load in two halves, so the rendering can run before there is an audio device: the
    /// asset read and every clip rendered (its sounds' clips are indices into `clips`),
    /// then the clips handed to `backend`.
    struct Rendered;
    static std::optional<Rendered> Render(const std::filesystem::path& file, const std::filesystem::path& soundsDir,
                                          const engine::Synth& synth, std::string& error);
    static std::optional<SoundData> Register(Rendered rendered, engine::AudioBackend& backend, std::string& error);
};

struct SoundData::Rendered {
    SoundData data;
    std::vector<engine::Pcm> clips;
    std::vector<std::string> names;  ///< each clip's name, for errors
    std::filesystem::path file;
};

}  // namespace Korvel::Client::Sound
