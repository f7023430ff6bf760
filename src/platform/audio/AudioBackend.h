#pragma once
#include <vector>

#include "platform/audio/Pcm.h"

namespace engine {

using ClipId = int;
inline constexpr ClipId NoClip = -1;

/// Levels are in decibels: 0 is full, -80 or below is silent, above 0 is held at full.
float DecibelsToGain(float decibels);

/// Where sounds are played: clips, sources (channels) made once and reused, and mixer
/// groups with levels. The base keeps the levels and routing and works out each source's
/// gain (its volume x its group's level x the master level); a backend applies it.
class AudioBackend {
public:
    AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;
    virtual ~AudioBackend() = default;

    /// Takes a clip's samples; NoClip (logged) when the backend cannot.
    virtual ClipId AddClip(const Pcm& pcm) = 0;

    /// A new mixer group at 0 dB.
    int AddGroup();
    void SetGroupLevel(int group, float decibels);
    float GroupLevel(int group) const;
    int groupCount() const { return static_cast<int>(groupLevels_.size()); }
    void SetMasterLevel(float decibels);
    float MasterLevel() const { return masterLevel_; }

    /// `count` new sources routed to `group`; their ids (empty, logged, on failure).
    std::vector<int> AddSources(int group, int count);
    void RouteSource(int source, int group);
    int SourceGroup(int source) const;
    int sourceCount() const { return static_cast<int>(sources_.size()); }

    static constexpr float MinPitch = 0.05f;
    static constexpr float MaxPitch = 8.f;

    /// Starts `clip` on the source from its beginning, replacing whatever it played. The
    /// pitch scales speed and length together and is held within [MinPitch, MaxPitch].
    /// False (logged) for an unknown source or clip, or a pitch that is not positive.
    bool Play(int source, ClipId clip, float volume, float pitch, bool loop);
    virtual void Stop(int source) = 0;
    virtual bool IsPlaying(int source) const = 0;
    /// Moves the backend's own clock on by a frame's real seconds. A backend with a device
    /// plays on the device's clock and ignores it.
    virtual void Advance(double /*seconds*/) {}
    /// The gain the source plays at now.
    float SourceGain(int source) const;

protected:
    bool ValidSource(int source) const { return source >= 0 && source < sourceCount(); }
    virtual bool ValidClip(ClipId clip) const = 0;
    /// Sources [first, first + count) are new and routed to `group`.
    virtual bool OnSourcesAdded(int first, int count, int group) = 0;
    virtual void OnRouted(int /*source*/, int /*group*/) {}
    virtual bool StartSource(int source, ClipId clip, float pitch, bool loop) = 0;
    virtual void ApplyGain(int source, float gain) = 0;

private:
    struct Source {
        int group = 0;
        float volume = 1;
    };
    void ApplyAllGains();

    std::vector<float> groupLevels_;
    std::vector<Source> sources_;
    float masterLevel_ = 0;
};

}  // namespace engine
