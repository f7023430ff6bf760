/*
 * Translates parameter names into backend group ids and passes levels on; it stores no level
 * itself, so reads come straight from the backend, which must outlive it.
 */
#include "platform/audio/AudioMixer.h"

namespace engine {

AudioMixer::AudioMixer(AudioBackend& backend, std::string masterParameter)
    : backend_(&backend), master_(std::move(masterParameter)) {}

int AudioMixer::AddGroup(std::string name) {
    const int id = backend_->AddGroup();
    // The id is the backend's and may differ from the position in groups_.
    groups_.push_back({std::move(name), id});
    return id;
}

int AudioMixer::FindGroup(std::string_view name) const {
    for (const Group& g : groups_)
        if (g.name == name) return g.id;
    return -1;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    // Checked first, so the master wins over a group of the same name.
    if (parameter == master_) {
        backend_->SetMasterLevel(decibels);
        return true;
    }
    const int group = FindGroup(parameter);
    if (group < 0) return false;
    backend_->SetGroupLevel(group, decibels);
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    if (parameter == master_) return backend_->MasterLevel();
    const int group = FindGroup(parameter);
    if (group < 0) return std::nullopt;
    return backend_->GroupLevel(group);
}

}  // namespace engine
