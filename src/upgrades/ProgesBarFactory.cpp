/*
 * Builds and drives one row with an icon, a title and a track that shows a value against a
 * maximum. Build lays out the widgets and stores references to them in the component; afterwards
 * SetData labels the row and Show sets the fills and the figure. SetData and Show skip a widget
 * whose reference is not set. Show also activates the whole object, so it undoes an earlier Hide.
 */
#include "upgrades/ProgesBarFactory.h"

#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

void ProgesBarFactory::SetData(const std::string& title, const std::string& icon) {
    if (title_txt) title_txt->SetText(title);
    if (icon_img)
        if (const UiKit* kit = scene().Service<UiKit>()) icon_img->sprite = kit->SpriteNamed(icon);
}

void ProgesBarFactory::Show(int now, int max, int upgrade) {
    // A maximum of 0 or less gives an empty fill instead of a division by zero. With now 30, max
    // 120 and upgrade 45 the fills are 0.25 and 0.375, and the figure is 30 followed by a green +
    // 15.
    const auto share = [max](int value) { return max > 0 ? float(value) / float(max) : 0.f; };
    if (progesbarNow_img) progesbarNow_img->SetFillAmount(share(now));
    if (upgrade == -1) {
        // A bar is shown again with new figures, so the upgraded fill of an earlier call has to be
        // cleared here.
        if (progesbarUpgraded_img) progesbarUpgraded_img->SetFillAmount(0);
        if (value_txt) value_txt->SetText(std::to_string(now));
    } else {
        if (progesbarUpgraded_img) progesbarUpgraded_img->SetFillAmount(share(upgrade));
        if (value_txt)
            value_txt->SetText(std::to_string(now) + "<color=green> + " + std::to_string(upgrade - now) +
                               "</color>");
    }
    gameObject().SetActive(true);
}

void ProgesBarFactory::Hide() {
    gameObject().SetActive(false);
}

ProgesBarFactory& ProgesBarFactory::Build(engine::GameObject& parent, const UiKit& kit, std::string name,
                                          float width) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float icon = theme.Size("iconMedium");
    const float height = icon + 2 * pad;
    engine::UiImage& panel =
        kit.MakePanel(parent, std::move(name), theme.Color("panelLight"), {width, height});
    engine::GameObject& object = panel.gameObject();
    auto& bar = object.AddComponent<ProgesBarFactory>();

    engine::UiImage& iconImage = kit.MakeIcon(object, "Icon", "Coin", {icon, icon});
    UiKit::Place(iconImage.gameObject(), {1, 0.5f}, {1, 0.5f}, {-pad, 0}, {icon, icon});
    bar.icon_img = &iconImage;
    // What the title and track share. With width 400, icon 40 and padding 10 this is 330: the
    // title takes 138.6 and the track 181.4 once the gap between them is taken off, which adds up
    // to 400 with the icon and the outer padding.
    const float inner = width - icon - 3 * pad;
    const float titleWidth = inner * 0.42f;
    engine::Text& title = kit.MakeLabel(object, "Title", "", theme.Size("textNormal"), theme.Color("text"),
                                        {titleWidth, height}, engine::HAlign::Right, true);
    UiKit::Place(title.gameObject(), {1, 0.5f}, {1, 0.5f}, {-2 * pad - icon, 0}, {titleWidth, height});
    bar.title_txt = &title;

    // The track at the left: the upgraded fill under the current one, the figure over both.
    const float trackWidth = inner - titleWidth - pad;
    const engine::Vec2 track{trackWidth, icon * 0.7f};
    engine::UiImage& back = kit.MakeFill(object, "Track", theme.Color("backgroundDeep"), track);
    UiKit::Place(back.gameObject(), {0, 0.5f}, {0, 0.5f}, {pad, 0}, track);
    // The order of this list matters: the current fill covers the start of the upgraded one, so
    // only the gain stays visible in the accent colour.
    for (auto [childName, colour, target] :
         {std::tuple{"Upgraded", theme.Color("accent"), &bar.progesbarUpgraded_img},
          std::tuple{"Now", theme.Color("good"), &bar.progesbarNow_img}}) {
        engine::UiImage& fill = kit.MakeFill(back.gameObject(), childName, colour, {0, 0});
        UiKit::Fill(fill.gameObject());
        fill.type = engine::UiImage::Type::Filled;
        fill.SetFillAmount(0);
        *target = &fill;
    }
    engine::Text& value = kit.MakeLabel(back.gameObject(), "Value", "", theme.Size("textNormal"),
                                        theme.Color("text"), track, engine::HAlign::Center, true, true);
    UiKit::Fill(value.gameObject());
    bar.value_txt = &value;
    return bar;
}
