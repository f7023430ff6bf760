#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

/// A mixer as game code addresses it: groups that sources are routed to, and exposed
/// parameters by name, each a level in decibels. The master parameter is the backend's
/// overall level; each group's level is exposed under the group's name.
class AudioMixer {
public:
    explicit AudioMixer(AudioBackend& backend, std::string masterParameter = "Master");

    /// A new group whose level is exposed as `name`; its backend group id.
    int AddGroup(std::string name);
    /// The backend group id of a group of this mixer, or -1.
    int FindGroup(std::string_view name) const;

    /// False (and nothing changed) when no parameter has that name.
    bool SetFloat(std::string_view parameter, float decibels);
    std::optional<float> GetFloat(std::string_view parameter) const;

private:
    struct Group {
        std::string name;
        int id;
    };
    AudioBackend* backend_;
    std::string master_;
    std::vector<Group> groups_;
};

}  // namespace engine
