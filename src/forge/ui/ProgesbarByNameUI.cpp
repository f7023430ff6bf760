/*
 * Draws a bar whose fill, name and figure are set together by one of three calls, each of which
 * also makes the bar visible again. Build creates the parts and stores references to them; the
 * show calls skip a part that has no reference. The calls differ in what the figure says: a value
 * over its maximum, a whole percent, or a text given by the caller.
 */
#include "forge/ui/ProgesbarByNameUI.h"

#include <algorithm>
#include <cmath>

#include "forge/ui/ForgeWidgets.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/NumberText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

void ProgesbarByNameUI::Show(const std::string& name, float value, float max) {
    gameObject().SetActive(true);
    // An empty name leaves the earlier one standing; Show_2, by contrast, writes whatever it is
    // given.
    if (name_txt && !name.empty()) name_txt->SetText(name);
    // A maximum of zero or less gives an empty bar instead of a division by zero.
    if (progesbar_img) progesbar_img->SetFillAmount(max > 0 ? value / max : 0);
    if (probility_txt) probility_txt->SetText(engine::NumberText(value) + "/" + engine::NumberText(max));
}

void ProgesbarByNameUI::Show_2(const std::string& nameShow, float value) {
    gameObject().SetActive(true);
    if (name_txt) name_txt->SetText(nameShow);
    if (progesbar_img) progesbar_img->SetFillAmount(value);
    // Whole percent of a share, written as every percent of the game is ("46%").
    const long percent = std::lround(std::clamp(value, 0.f, 1.f) * 100);
    if (probility_txt) probility_txt->SetText(forge_ui::PercentText(float(percent)));
}

void ProgesbarByNameUI::ShowText(const std::string& text, float value) {
    gameObject().SetActive(true);
    if (progesbar_img) progesbar_img->SetFillAmount(value);
    if (probility_txt) probility_txt->SetText(text);
}

void ProgesbarByNameUI::Hide() { gameObject().SetActive(false); }

// Reads the bar's own switch, so it can be true while a parent is hidden.
bool ProgesbarByNameUI::GetState() const { return gameObject().activeSelf(); }

ProgesbarByNameUI& ProgesbarByNameUI::Build(engine::GameObject& parent, const UiKit& kit, std::string name,
                                             engine::Vec2 size) {
    const UiTheme& theme = kit.theme();
    engine::GameObject& root = kit.MakeRect(parent, std::move(name), size);
    auto& bar = root.AddComponent<ProgesbarByNameUI>();
    // At a height of 100 the name gets 38 units and the track 62, which leaves a fill 50 high
    // inside its inset.
    const float nameHeight = size.y * 0.38f;
    const float barHeight = size.y - nameHeight;
    engine::Text& title = kit.MakeLabel(root, "Name", "", theme.Size("textSmall"), theme.Color("textDim"),
                                        {size.x, nameHeight}, engine::HAlign::Right, true);
    UiKit::Place(title.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {size.x, nameHeight});
    engine::UiImage& track = kit.MakePanel(root, "Track", theme.Color("backgroundDeep"), {size.x, barHeight}, "bar");
    UiKit::Place(track.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {size.x, barHeight});
    const float inset = 6;
    engine::UiImage& fill = kit.MakeIcon(track.gameObject(), "Fill", "white", {size.x - 2 * inset, barHeight - 2 * inset});
    // The square picture must stretch over the long track, and the Filled type below is what lets
    // SetFillAmount cut it.
    fill.preserveAspect = false;
    fill.color = theme.Color("accent");
    fill.type = engine::UiImage::Type::Filled;
    engine::Text& figure = kit.MakeLabel(track.gameObject(), "Text", "", theme.Size("textSmall"), theme.Color("text"),
                                         {size.x, barHeight}, engine::HAlign::Center, true, true);
    UiKit::Fill(figure.gameObject());
    bar.progesbar_img = &fill;
    bar.name_txt = &title;
    bar.probility_txt = &figure;
    return bar;
}
