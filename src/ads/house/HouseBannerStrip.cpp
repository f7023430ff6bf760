/*
 * Shows a promotional strip at the bottom of the canvas and passes taps on it to whoever set
 * onClick. Build creates the strip with a button on it, and Awake wires that button to Clicked and
 * starts hidden. Show and Hide then just toggle the strip object, so its contents are built once
 * and reused.
 */
#include "ads/house/HouseBannerStrip.h"

#include "ads/house/HouseAdContent.h"
#include "frame/kit/ScreenWiring.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

void HouseBannerStrip::Awake() {
    SetOnlyClick(touch, engine::Callback<>::Bind(this, &HouseBannerStrip::Clicked));
    Hide();
}

void HouseBannerStrip::Show() {
    if (strip) strip->SetActive(true);
}

void HouseBannerStrip::Hide() {
    // Leaves onClick as it is; a caller that wants its handler released has to clear it, as
    // HouseZoneNetwork does when it destroys a banner.
    if (strip) strip->SetActive(false);
}

// Reads the strip's own active flag, so an inactive parent does not turn the answer to false.
bool HouseBannerStrip::Shown() const { return strip && strip->activeSelf(); }

void HouseBannerStrip::Clicked() {
    // Calling an empty std::function throws, so a tap with no handler set is dropped here.
    if (onClick) onClick();
}

HouseBannerStrip& HouseBannerStrip::Build(engine::GameObject& canvas, const UiKit& kit) {
    const UiTheme& theme = kit.theme();
    const engine::Vec2 size{320 * UnitsPerPoint, 50 * UnitsPerPoint};
    engine::GameObject& root = kit.MakeRect(canvas, "HouseBanner", {0, 0});
    UiKit::Fill(root);
    auto& strip = kit.MakeFill(root, "Strip", theme.Color("header"), size);
    UiKit::Place(strip.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 0}, size);
    engine::GameObject& s = strip.gameObject();
    // The button sits on the strip itself, so the whole strip is the tap target and the green
    // action panel is just decoration.
    auto& touch = s.AddComponent<engine::Button>();

    const float pad = theme.Size("spacing");
    const float icon = size.y - 2 * pad;
    // Right to left: the game's icon, its name and line, then the call to action.
    auto& iconImage = kit.MakeIcon(s, "Icon", HouseAdContent::IconSprite, {icon, icon});
    UiKit::Place(iconImage.gameObject(), {1, 0.5f}, {1, 0.5f}, {-pad, 0}, {icon, icon});
    const engine::Vec2 titleSize{300, size.y / 2};
    auto& title = kit.MakeLabel(s, "Title", HouseAdContent::Title, theme.Size("textNormal"), theme.Color("accent"),
                                titleSize, engine::HAlign::Right, true);
    // Clears the icon with one pad on either side of it. Title and line are both 75 high and share
    // this right edge, one in the upper half and one in the lower.
    UiKit::Place(title.gameObject(), {1, 1}, {1, 1}, {-icon - 2 * pad, -pad / 2}, titleSize);
    const engine::Vec2 lineSize{420, size.y / 2};
    auto& line = kit.MakeLabel(s, "Line", HouseAdContent::Short, theme.Size("textSmall"), theme.Color("text"),
                               lineSize, engine::HAlign::Right);
    UiKit::Place(line.gameObject(), {1, 0}, {1, 0}, {-icon - 2 * pad, pad / 2}, lineSize);
    const engine::Vec2 ctaSize{220, size.y - 3 * pad};
    auto& cta = kit.MakePanel(s, "Action", theme.Color("buttonGreen"), ctaSize, "button");
    // Starts right of the 70-wide tag and ends at 290 + 3 * pad. The line's left edge is at 960 -
    // 150 - 420 = 390 whatever the pad is, so a spacing above 33 would make the two overlap.
    UiKit::Place(cta.gameObject(), {0, 0.5f}, {0, 0.5f}, {3 * pad + 70, 0}, ctaSize);
    auto& ctaText = kit.MakeLabel(cta.gameObject(), "Text", HouseAdContent::Action, theme.Size("textNormal"),
                                  theme.Color("text"), ctaSize, engine::HAlign::Center, true, true);
    UiKit::Fill(ctaText.gameObject());
    auto& tag = kit.MakeLabel(s, "Tag", HouseAdContent::Tag, theme.Size("textSmall") * 0.8f, theme.Color("textDim"),
                              {70, 40}, engine::HAlign::Center);
    UiKit::Place(tag.gameObject(), {0, 1}, {0, 1}, {pad / 2, -pad / 4}, {70, 40});

    // Placed on the root, not on the strip, so that hiding the strip leaves this component active.
    auto& banner = root.AddComponent<HouseBannerStrip>();
    banner.strip = s;
    banner.touch = touch;
    return banner;
}
