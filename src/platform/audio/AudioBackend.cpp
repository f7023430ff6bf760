/*
 * Keeps group levels, the master level and each source's group and volume, and turns them into one
 * linear gain per source. A change of level recomputes the gain of every source, while routing or
 * playing touches just the one; the result goes to the derived backend through ApplyGain. Group
 * and source ids are indices into vectors that only grow, so an id stays valid once given out.
 */
#include "platform/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace engine {

float DecibelsToGain(float decibels) {
    if (!(decibels > -80.f)) return 0.f;  // NaN too
    // Amplitude, not power: -20 dB gives 10^(-20/20) = 0.1.
    return std::min(1.f, std::pow(10.f, decibels / 20.f));
}

int AudioBackend::AddGroup() {
    groupLevels_.push_back(0.f);
    return static_cast<int>(groupLevels_.size()) - 1;
}

void AudioBackend::SetGroupLevel(int group, float decibels) {
    if (group < 0 || group >= static_cast<int>(groupLevels_.size())) {
        Log::Warning("Audio: no mixer group " + std::to_string(group));
        return;
    }
    // Stored as given, even above 0 dB; the limit applies only when the gain is worked out, so
    // GroupLevel returns what was set.
    groupLevels_[static_cast<size_t>(group)] = decibels;
    ApplyAllGains();
}

float AudioBackend::GroupLevel(int group) const {
    if (group < 0 || group >= static_cast<int>(groupLevels_.size())) return -80.f;
    return groupLevels_[static_cast<size_t>(group)];
}

void AudioBackend::SetMasterLevel(float decibels) {
    masterLevel_ = decibels;
    ApplyAllGains();
}

std::vector<int> AudioBackend::AddSources(int group, int count) {
    if (group < 0 || group >= static_cast<int>(groupLevels_.size()) || count <= 0) {
        Log::Warning("Audio: cannot add " + std::to_string(count) + " sources to group " + std::to_string(group));
        return {};
    }
    const int first = sourceCount();
    // Asked before sources_ grows, so a refusal leaves the ids and the count as they were.
    if (!OnSourcesAdded(first, count, group)) return {};
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) {
        sources_.push_back({group, 1.f});
        ids.push_back(first + i);
        ApplyGain(first + i, SourceGain(first + i));
    }
    return ids;
}

void AudioBackend::RouteSource(int source, int group) {
    if (!ValidSource(source) || group < 0 || group >= static_cast<int>(groupLevels_.size())) {
        Log::Warning("Audio: cannot route source " + std::to_string(source) + " to group " + std::to_string(group));
        return;
    }
    // Set before the gain is worked out, since SourceGain reads the group from here.
    sources_[static_cast<size_t>(source)].group = group;
    OnRouted(source, group);
    ApplyGain(source, SourceGain(source));
}

int AudioBackend::SourceGroup(int source) const {
    return ValidSource(source) ? sources_[static_cast<size_t>(source)].group : -1;
}

bool AudioBackend::Play(int source, ClipId clip, float volume, float pitch, bool loop) {
    if (!ValidSource(source) || !ValidClip(clip)) {
        Log::Warning("Audio: cannot play clip " + std::to_string(clip) + " on source " + std::to_string(source));
        return false;
    }
    // Written as a negation so that NaN is refused too.
    if (!(pitch > 0.f)) {
        Log::Warning("Audio: pitch " + std::to_string(pitch) + " is not positive");
        return false;
    }
    // std::clamp would let NaN through, so a volume that is not finite becomes silence.
    sources_[static_cast<size_t>(source)].volume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
    // Applied before the start, so the clip does not begin at the gain of the previous one.
    ApplyGain(source, SourceGain(source));
    return StartSource(source, clip, std::clamp(pitch, MinPitch, MaxPitch), loop);
}

float AudioBackend::SourceGain(int source) const {
    if (!ValidSource(source)) return 0.f;
    const Source& s = sources_[static_cast<size_t>(source)];
    // Volume 0.5 in a group at -20 dB with the master at 0 dB gives 0.5 x 0.1 x 1 = 0.05.
    return s.volume * DecibelsToGain(GroupLevel(s.group)) * DecibelsToGain(masterLevel_);
}

void AudioBackend::ApplyAllGains() {
    for (int i = 0; i < sourceCount(); ++i) ApplyGain(i, SourceGain(i));
}

}  // namespace engine
