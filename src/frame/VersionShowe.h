#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class UiKit;

/// Shows the application's version on a flat label and a label in the world, each
/// optional, when first active.
class VersionShowe : public engine::Component {
public:
    engine::Ref<engine::Text> version_txt;
    engine::Ref<engine::Text> version3d_txt;

    /// The version of this build ("0.1.0").
    static std::string Version();

    void Start() override;

    /// A small dim centred label under `parent`, named "Version", for the caller to place.
    static VersionShowe& Build(engine::GameObject& parent, const UiKit& kit);
};
