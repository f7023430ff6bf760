#pragma once
#include <string>

#include "platform/audio/AudioBackend.h"

namespace engine {

/// One reusable source of a backend. The fields are read when Play starts it.
class AudioSource {
public:
    AudioSource(AudioBackend& backend, int id) : backend_(&backend), id_(id) {}

    std::string name;
    float volume = 1;
    float pitch = 1;
    ClipId clip = NoClip;
    bool loop = false;

    bool Play() { return backend_->Play(id_, clip, volume, pitch, loop); }
    void Stop() { backend_->Stop(id_); }
    bool IsPlaying() const { return backend_->IsPlaying(id_); }

    int id() const { return id_; }
    /// The mixer group it is routed to.
    int group() const { return backend_->SourceGroup(id_); }
    void SetGroup(int group) { backend_->RouteSource(id_, group); }

private:
    AudioBackend* backend_;
    int id_;
};

}  // namespace engine
