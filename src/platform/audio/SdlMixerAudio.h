#pragma once
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

/// Sound through SDL2_mixer: one mixer channel per source, grouped per mixer group (a
/// Mix_GroupChannels tag); a source's gain is its channel volume. A pitch other than 1 plays
/// a resampled copy of the clip, made once per clip and pitch (to 1/100) and kept.
/// Only one may be open at a time (SDL_mixer has one device); a second Open is refused.
class SdlMixerAudio final : public AudioBackend {
public:
    /// Opens the audio device; nullptr (logged in one line) when there is none. On a
    /// machine with neither sound hardware nor a sound server (and no SDL_AUDIODRIVER
    /// asked for) it gives up at once instead of letting SDL try every driver.
    static std::unique_ptr<SdlMixerAudio> Open(int frequency = Pcm::DefaultSampleRate);
    ~SdlMixerAudio() override;

    ClipId AddClip(const Pcm& pcm) override;
    void Stop(int source) override;
    bool IsPlaying(int source) const override;

    size_t pitchedCopies() const { return pitched_.size(); }

protected:
    bool ValidClip(ClipId clip) const override;
    bool OnSourcesAdded(int first, int count, int group) override;
    void OnRouted(int source, int group) override;
    bool StartSource(int source, ClipId clip, float pitch, bool loop) override;
    void ApplyGain(int source, float gain) override;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    struct Pitched {
        std::vector<int16_t> samples;  // the chunk plays from this memory
        ChunkPtr chunk;
    };

    SdlMixerAudio(int channels, bool sixteenBit) : deviceChannels_(channels), sixteenBit_(sixteenBit) {}
    Mix_Chunk* ChunkFor(ClipId clip, float pitch);

    int deviceChannels_;
    bool sixteenBit_;
    std::vector<ChunkPtr> clips_;
    std::map<std::pair<ClipId, long>, Pitched> pitched_;
};

}  // namespace engine
