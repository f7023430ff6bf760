/*
 * Keeps playback as bookkeeping only. AddClip stores a clip's length and drops its samples,
 * StartSource turns that length into a countdown, and Advance runs the countdowns down until the
 * one-shots stop.
 */
#include "platform/audio/NullAudio.h"

namespace engine {

ClipId NullAudio::AddClip(const Pcm& pcm) {
    clipSeconds_.push_back(pcm.seconds());
    return static_cast<ClipId>(clipSeconds_.size()) - 1;
}

void NullAudio::Stop(int source) {
    if (ValidSource(source)) states_[static_cast<size_t>(source)].playing = false;
}

bool NullAudio::IsPlaying(int source) const { return ValidSource(source) && State(source).playing; }

void NullAudio::Advance(double seconds) {
    for (SourceState& s : states_) {
        if (!s.playing || s.loop) continue;
        s.remaining -= seconds;
        if (s.remaining <= 0) s.playing = false;
    }
}

const NullAudio::SourceState& NullAudio::State(int source) const {
    // Shared and static, so the reference returned for an unknown id stays valid after the call.
    static const SourceState none;
    return ValidSource(source) ? states_[static_cast<size_t>(source)] : none;
}

double NullAudio::ClipSeconds(ClipId clip) const {
    return ValidClip(clip) ? clipSeconds_[static_cast<size_t>(clip)] : 0.0;
}

bool NullAudio::ValidClip(ClipId clip) const {
    return clip >= 0 && clip < static_cast<ClipId>(clipSeconds_.size());
}

bool NullAudio::OnSourcesAdded(int first, int count, int) {
    states_.resize(static_cast<size_t>(first + count));
    return true;
}

bool NullAudio::StartSource(int source, ClipId clip, float pitch, bool loop) {
    SourceState& s = states_[static_cast<size_t>(source)];
    s.clip = clip;
    s.pitch = pitch;
    s.loop = loop;
    // A 2 second clip at pitch 2 counts down from 1 second.
    s.remaining = ClipSeconds(clip) / pitch;
    // An empty clip started as a one-shot counts as a play but is never playing.
    s.playing = s.remaining > 0 || loop;
    ++s.plays;
    return true;
}

}  // namespace engine
