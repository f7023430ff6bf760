#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"

namespace engine {

/// The animation content of the game: clips and controllers by name, read from JSON files
/// (assets/anim/*.json). Each file is an object with two optional members:
///
///     {
///       "clips": {
///         "Fade": {
///           "length": 1.0,                     seconds, above 0
///           "loop": false,                     optional, default false
///           "curves": [                        optional
///             { "path": "Black",               optional: child path below the animator's
///                                              object ("A/B"); absent or "" is the object itself
///               "property": "alpha",           position.x, position.y, scale.x, scale.y,
///                                              rotation (degrees), color.r, color.g, color.b,
///                                              color.a, alpha
///               "interpolation": "ease",       optional: linear (default), step or ease
///               "keys": [[0, 0], [0.5, 1]] }   [time, value]; times increase, within [0, length]
///           ],
///           "events": [                        optional
///             { "time": 0.5, "name": "ChangeScene" } ]   time within [0, length]
///         }
///       },
///       "controllers": {
///         "Fade": {
///           "parameters": [                    optional
///             { "name": "Black", "type": "trigger" },
///             { "name": "Show", "type": "bool", "default": false } ],
///           "states": [                        at least one
///             { "name": "Idle" },              no clip: animates nothing
///             { "name": "Fade", "clip": "Fade", "speed": 1 } ],   speed optional, 0 or more
///           "defaultState": "Idle",            optional: the first state
///           "transitions": [                   optional; "Any" as "from" means any state
///             { "from": "Any", "to": "Fade", "conditions": [{ "trigger": "Black" }] },
///             { "from": "Idle", "to": "Fade", "conditions": [{ "bool": "Show", "equals": true }] },
///             { "from": "Fade", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ]
///         }
///       }
///     }
///
/// A transition needs a condition or an exit time (exitTime in lengths of the clip, default
/// 1; canTransitionToSelf, default false, lets an "Any" transition restart its own target).
/// Names are unique across the library; a controller may use the clips of any file of the
/// same load. A load either adds everything it read or, on the first fault, nothing, with
/// `error` naming the file, the place inside it and the reason.
class AnimationLibrary {
public:
    /// Adds the clips and controllers of one parsed file; `source` names it in errors.
    bool Load(const nlohmann::json& content, const std::string& source, std::string& error);
    bool LoadFile(const std::filesystem::path& file, std::string& error);
    /// Every *.json file of the folder, as one load.
    bool LoadDirectory(const std::filesystem::path& folder, std::string& error);

    /// nullptr when there is none of that name.
    std::shared_ptr<const AnimationClip> Clip(std::string_view name) const;
    std::shared_ptr<const AnimatorController> Controller(std::string_view name) const;
    std::vector<std::string> ControllerNames() const;

private:
    using Document = std::pair<std::string, const nlohmann::json*>;  // source, content
    bool Add(const std::vector<Document>& documents, std::string& error);

    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

}  // namespace engine
