#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Text;
class UiImage;
}  // namespace engine
class UiKit;

/// A value bar of the building page: the current value's fill, the next level's fill
/// behind it and the figure with its green gain.
class ProgesBarFactory : public engine::Component {
public:
    engine::Ref<engine::UiImage> icon_img;
    engine::Ref<engine::Text> title_txt;
    engine::Ref<engine::UiImage> progesbarNow_img;
    engine::Ref<engine::UiImage> progesbarUpgraded_img;
    engine::Ref<engine::Text> value_txt;

    void SetData(const std::string& title, const std::string& icon);
    /// Fill now / max; with upgrade = -1 no gain, otherwise the upgraded fill and the gain.
    void Show(int now, int max, int upgrade);
    void Hide();

    /// A bar `width` wide under `parent`, named `name`.
    static ProgesBarFactory& Build(engine::GameObject& parent, const UiKit& kit, std::string name,
                                   float width);
};
