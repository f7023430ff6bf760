#pragma once
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

/// A backend without a sound card. Sources play for their clip's length (divided by the
/// pitch) on a clock the caller moves on with Advance; looping sources play until stopped.
class NullAudio final : public AudioBackend {
public:
    struct SourceState {
        ClipId clip = NoClip;
        float pitch = 1;
        bool loop = false;
        bool playing = false;
        double remaining = 0;  // seconds until a one-shot ends
        int plays = 0;         // how often the source was started
    };

    ClipId AddClip(const Pcm& pcm) override;
    void Stop(int source) override;
    bool IsPlaying(int source) const override;

    /// One-shot sources whose clip has played out stop.
    void Advance(double seconds) override;
    /// What the source was last told (a default state for an unknown id).
    const SourceState& State(int source) const;
    double ClipSeconds(ClipId clip) const;

protected:
    bool ValidClip(ClipId clip) const override;
    bool OnSourcesAdded(int first, int count, int group) override;
    bool StartSource(int source, ClipId clip, float pitch, bool loop) override;
    void ApplyGain(int, float) override {}

private:
    std::vector<double> clipSeconds_;
    std::vector<SourceState> states_;
};

}  // namespace engine
