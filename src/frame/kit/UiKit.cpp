/*
 * Builds the game's widgets from code, taking colours and sizes from the theme, shapes from the
 * sprite atlas and text faces from the font set. Simple pieces (rectangles, panels, icons, labels)
 * each become a new child of the given parent, and buttons and toggles are assembled from them.
 * Widgets come back without a chosen position; the caller then sets one with Place, or stretches
 * the widget with Fill. Labels and icons ignore raycasts, so taps on them reach the control
 * behind.
 */
#include "frame/kit/UiKit.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

GameObject& Child(GameObject& parent, std::string name, Vec2 size) {
    GameObject& object = parent.CreateChild(std::move(name));
    engine::RectTransform::Of(object).SetSizeDelta(size);
    return object;
}

// Scales the colour channels only; alpha is kept, so a darkened track is no more transparent than
// before.
Color Darker(Color c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

// A toggle shows its graphic by enabling it, which leaves the graphic's children drawn;
// this invisible graphic shows or hides a whole object instead (the "on" face with its knob).
class ShowsObject final : public engine::Graphic {
public:
    engine::Ref<GameObject> target;
    void Awake() override { raycastTarget = false; }
    void OnEnable() override { Show(true); }
    void OnDisable() override { Show(false); }
    void Draw(const engine::UiDrawContext&) override {}

private:
    void Show(bool shown) {
        // The target is assigned after the component is added, so OnEnable may run while it is
        // still empty.
        if (target) target->SetActive(shown);
    }
};

}  // namespace

// The atlas is read again for every sprite asked for, so it must outlive the use of the kit.
UiKit::UiKit(UiTheme theme, const engine::SpriteAtlas* atlas, Fonts fonts)
    : theme_(std::move(theme)), atlas_(atlas), fonts_(fonts) {}

engine::Sprite UiKit::SpriteNamed(const std::string& name) const {
    // Without an atlas widgets are still built, with a default sprite.
    if (!atlas_) return {};
    return atlas_->Get(name);
}

// The returned object is what a LockMark switches on and off. With an icon size of 50 the lock's
// centre is 10 units right of and 10 below the control's top left corner, so 15 units stick out on
// each of those two sides.
GameObject& UiKit::MakePadlock(GameObject& control) const {
    const float size = theme_.Size("iconSmall");
    engine::UiImage& lock = MakeIcon(control, "Lock", "lock", {size, size});
    lock.raycastTarget = false;
    // A badge on the corner, half outside, so it keeps clear of the control's label.
    Place(lock.gameObject(), {0, 1}, {0.5f, 0.5f}, {size / 5, -size / 5}, {size, size});
    return lock.gameObject();
}

GameObject& UiKit::MakeRect(GameObject& parent, std::string name, Vec2 size) const {
    return Child(parent, std::move(name), size);
}

engine::UiImage& UiKit::MakePanel(GameObject& parent, std::string name, Color color, Vec2 size,
                                  const std::string& shape) const {
    auto& image = Child(parent, std::move(name), size).AddComponent<engine::UiImage>();
    image.SetSprite(SpriteNamed(shape));
    // Slicing stretches the middle of the shape and keeps its corners undistorted, so one sprite
    // serves panels of different sizes.
    image.type = engine::UiImage::Type::Sliced;
    image.color = color;
    return image;
}

// Sets no sprite, so the area is plain colour, and leaves raycasts at the component's default,
// unlike MakeIcon and MakeLabel.
engine::UiImage& UiKit::MakeFill(GameObject& parent, std::string name, Color color, Vec2 size) const {
    auto& image = Child(parent, std::move(name), size).AddComponent<engine::UiImage>();
    image.color = color;
    return image;
}

engine::Text& UiKit::MakeLabel(GameObject& parent, std::string name, std::string text, float fontSize, Color color,
                               Vec2 size, engine::HAlign align, bool bold, bool outlined) const {
    auto& label = Child(parent, std::move(name), size).AddComponent<engine::Text>();
    // Falls back to the regular face when the font set has no bold one.
    label.font = bold && fonts_.bold != engine::kNoFont ? fonts_.bold : fonts_.regular;
    label.fontSize = fontSize;
    label.color = color;
    label.hAlign = align;
    label.raycastTarget = false;
    if (outlined) label.style = engine::TextStyle::BlackOutlineShadow(int(fontSize));
    label.SetText(std::move(text));
    return label;
}

engine::UiImage& UiKit::MakeIcon(GameObject& parent, std::string name, const std::string& sprite, Vec2 size) const {
    auto& image = Child(parent, std::move(name), size).AddComponent<engine::UiImage>();
    image.SetSprite(SpriteNamed(sprite));
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

engine::Button& UiKit::MakeButton(GameObject& parent, std::string name, std::string label, Color color, Vec2 size,
                                  const std::string& icon, float fontSize) const {
    engine::UiImage& face = MakePanel(parent, std::move(name), color, size, "button");
    GameObject& object = face.gameObject();
    auto& button = object.AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    button.colors.pressed = {0.8f, 0.8f, 0.8f, 1};
    button.colors.disabled = {0.55f, 0.55f, 0.55f, 0.85f};

    // With a label the icon is 0.62 of the height. Alone it is also held to 0.7 of the width, so
    // it fits a narrow button: 100 by 100 gives 62, 60 wide by 100 high gives 42.
    const float iconSize = std::min(size.y * 0.62f, label.empty() ? size.x * 0.7f : size.y * 0.62f);
    if (!icon.empty()) {
        auto& image = MakeIcon(object, "Icon", icon, {iconSize, iconSize});
        // Alone the icon is centred; with a label it stands at the right, where a
        // right-to-left reader starts.
        if (!label.empty())
            Place(image.gameObject(), {1, 0.5f}, {1, 0.5f}, {-size.y * 0.2f, 0}, {iconSize, iconSize});
    }
    if (!label.empty()) {
        // On a 400 by 100 button with an icon the text is 400 - (62 + 50) = 288 wide and spans 20
        // to 308, while the icon spans 318 to 380. Without an icon it is 360 wide, leaving 20 at
        // each side. `label` is moved from in the next statement, so every test of it has to come
        // before that.
        const float textWidth = size.x - (icon.empty() ? size.y * 0.4f : iconSize + size.y * 0.5f);
        auto& text = MakeLabel(object, "Text", std::move(label), fontSize, theme_.Color("text"), {textWidth, size.y},
                               engine::HAlign::Center, true, true);
        if (!icon.empty()) Place(text.gameObject(), {0, 0.5f}, {0, 0.5f}, {size.y * 0.2f, 0}, {textWidth, size.y});
    }
    return button;
}

engine::Toggle& UiKit::MakeToggle(GameObject& parent, std::string name, Vec2 size) const {
    engine::UiImage& track = MakePanel(parent, std::move(name), Darker(theme_.Color("buttonDisabled"), 0.8f), size, "pill");
    GameObject& object = track.gameObject();
    auto& toggle = object.AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&track);
    // For a 160 by 80 toggle the knob is 64 with a margin of 8 all round: it spans 8 to 72 when
    // off and 88 to 152 when on.
    const float knob = size.y * 0.8f;
    engine::UiImage& knobOff = MakeIcon(object, "KnobOff", "circle", {knob, knob});
    Place(knobOff.gameObject(), {0, 0.5f}, {0, 0.5f}, {size.y * 0.1f, 0}, {knob, knob});
    // Shown only while on: the coloured track with the knob at the far end.
    engine::UiImage& on = MakePanel(object, "On", theme_.Color("buttonGreen"), size, "pill");
    // Leaves the track as the toggle's only raycast target, whichever face is showing.
    on.raycastTarget = false;
    engine::UiImage& knobOn = MakeIcon(on.gameObject(), "Knob", "circle", {knob, knob});
    Place(knobOn.gameObject(), {1, 0.5f}, {1, 0.5f}, {-size.y * 0.1f, 0}, {knob, knob});
    // This sits beside "On", not inside it: hiding "On" would otherwise take down the very
    // component that has to show it again.
    auto& shows = Child(object, "ShowsOn", {0, 0}).AddComponent<ShowsObject>();
    shows.target = &on.gameObject();
    on.gameObject().SetActive(false);  // off until the toggle enables `shows`
    toggle.SetGraphic(&shows);
    return toggle;
}

// Both anchors are one point, so `size` is the full size and `position` runs from that point to
// the pivot. Anchor and pivot {0, 1} with position {10, -10} put the top left corner 10 units
// inside the parent's.
engine::RectTransform& UiKit::Place(GameObject& object, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    auto& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// The four arguments are margins from the parent's edges. In a parent 200 wide, left 10 and right
// 30 give a size delta of -40 and a shift of -10, so the object spans 10 to 170.
engine::RectTransform& UiKit::Fill(GameObject& object, float left, float bottom, float right, float top) {
    auto& rect = engine::RectTransform::Of(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    // With stretched anchors the size delta shrinks the rectangle and the position
    // shifts its centre.
    rect.SetSizeDelta({-(left + right), -(bottom + top)});
    rect.SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
    return rect;
}
