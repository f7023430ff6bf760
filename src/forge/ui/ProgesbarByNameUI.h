#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class UiKit;
namespace engine {
class GameObject;
class Text;
class UiImage;
}  // namespace engine

/// A named progress bar: a fill, a name above it and a figure on it.
class ProgesbarByNameUI : public engine::Component {
public:
    engine::Ref<engine::UiImage> progesbar_img;
    engine::Ref<engine::Text> name_txt;
    engine::Ref<engine::Text> probility_txt;

    /// Fill value / max and the text value "/" max; the name only when not empty.
    void Show(const std::string& name, float value, float max);
    /// Fill `value` (0 … 1) and the text of it in whole percent followed by " % ".
    void Show_2(const std::string& nameShow, float value);
    /// Any text on the bar (the remaining wait) with its fill.
    void ShowText(const std::string& text, float value);
    void Hide();
    bool GetState() const;

    /// A bar of `size` (the name takes the upper third) under `parent`.
    static ProgesbarByNameUI& Build(engine::GameObject& parent, const UiKit& kit, std::string name, engine::Vec2 size);
};
