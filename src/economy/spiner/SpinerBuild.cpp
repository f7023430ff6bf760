/*
 * Builds the wheel's whole panel in code and wires its parts into one Spiner. The rows are laid
 * from the top of the dialog downwards, and the prizes are placed by angle inside a rotating rect,
 * whose slot rotations Spiner later reads to work out where to stop. The panel is returned closed
 * and not yet initialised; Init must be called before use, as SpinerBtn does in its Start.
 */
#include <cmath>

#include "economy/spiner/Spiner.h"
#include "economy/timer/TimerLoop.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Korvel::system::Spiner {

Spiner& Spiner::Build(engine::GameObject& canvas, const UiKit& kit, std::vector<package> prizes, int period) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float spacing = theme.Size("spacing");
    const float buttonHeight = theme.Size("buttonHeight");
    const float width = theme.Size("dialogWidth");
    const float inner = width - 2 * pad;
    const float wheelSize = inner - 2 * pad;
    // The sum mirrors the rows below: title, wheel with a double gap under it, two buttons each
    // with a gap, and padding at both ends. A new row must be added here and to the steps of `y`.
    const float height =
        pad + buttonHeight + spacing + wheelSize + 2 * spacing + 2 * (buttonHeight + spacing) + pad;

    engine::GameObject& holder = kit.MakeRect(canvas, "SpinerPanel", {0, 0});
    UiKit::Fill(holder);
    // Its name is part of the saved keys of the state and the timer.
    engine::UiImage& dimmer = kit.MakeFill(holder, "Spiner", theme.Color("shadow"), {0, 0});
    UiKit::Fill(dimmer.gameObject());
    engine::GameObject& root = dimmer.gameObject();
    engine::UiImage& dialog = kit.MakePanel(root, "Dialog", theme.Color("panel"), {width, height});
    UiKit::Place(dialog.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, height});
    engine::GameObject& body = dialog.gameObject();
    // `y` is the top edge of the next row, measured from the top of the dialog and negative
    // downwards; each row lowers it by its own height and gap.
    float y = -pad;

    engine::Text& title = kit.MakeLabel(body, "Title", "", theme.Size("textTitle"), theme.Color("accent"),
                                        {inner, buttonHeight}, engine::HAlign::Center, true, true);
    UiKit::Place(title.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, y}, {inner, buttonHeight});
    y -= buttonHeight + spacing;

    engine::GameObject& frame = kit.MakeRect(body, "Wheel", {wheelSize, wheelSize});
    UiKit::Place(frame, {0.5f, 1}, {0.5f, 1}, {0, y}, {wheelSize, wheelSize});
    engine::UiImage& rim = kit.MakeIcon(frame, "Rim", "circle", {wheelSize, wheelSize});
    rim.color = theme.Color("panelBorder");
    // Only what hangs under this rect turns with the wheel. The rim, hub and pointer are children
    // of `frame` and stay still.
    engine::GameObject& roter = kit.MakeRect(frame, "Roter", {wheelSize, wheelSize});
    UiKit::Place(roter, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                 {wheelSize - 2 * spacing, wheelSize - 2 * spacing});

    // Sits on the full-screen dimmer, so that switching its object off on Hide takes the dimmer
    // and the dialog away together.
    Spiner& wheel = root.AddComponent<Spiner>();
    wheel.packages = std::move(prizes);
    wheel.roter = &roter;
    const size_t count = wheel.packages.size();
    // Eight prizes give 45 degrees each; the test avoids dividing by zero when there are none.
    const float step = count ? 360.f / float(count) : 360.f;
    const char* colours[] = {"button", "buttonBlue", "buttonGreen", "buttonRed"};
    // Half the size given to the rotating rect above; the two must stay equal. The rim shows
    // around it as a ring `spacing` wide.
    const float radius = (wheelSize - 2 * spacing) / 2;
    const float icon = theme.Size("iconMedium");
    // One slot per prize in the same order, since Spiner pairs `showers[i]` with `packages[i]` by
    // index.
    for (size_t i = 0; i < count; ++i) {
        const float angle = step * float(i);
        engine::UiImage& sector =
            kit.MakeIcon(roter, "Sector" + std::to_string(i), "circle", {2 * radius, 2 * radius});
        UiKit::Fill(sector.gameObject());
        sector.color = theme.Color(colours[i % 4]);
        sector.type = engine::UiImage::Type::Filled;
        // Centred on the prize's direction (up, turned by `angle`), growing clockwise.
        sector.fill = {engine::FillMethod::Radial360, 1.f / float(count), false, 90 + angle + step / 2, true};
        engine::GameObject& slot = kit.MakeRect(roter, "Prize" + std::to_string(i), {2 * radius, 2 * radius});
        UiKit::Fill(slot);
        // Carries the icon and amount around the circle, as both are placed straight up from the
        // slot's centre. PlaceSectors negates this same angle to find the stop, so sector and slot
        // must use one value.
        slot.transform().localRotation = angle;
        auto& item = slot.AddComponent<ItemSpiner>();
        engine::UiImage& picture = kit.MakeIcon(slot, "Icon", "Coin", {icon, icon});
        // Icons lie further out than amounts: at a radius of 100 they sit 68 and 44 from the
        // centre.
        UiKit::Place(picture.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, radius * 0.68f}, {icon, icon});
        item.icon_img = &picture;
        const engine::Vec2 textSize{radius * 0.6f, theme.Size("textNormal") * 1.4f};
        engine::Text& amount =
            kit.MakeLabel(slot, "Amount", "", theme.Size("textNormal"), theme.Color("text"), textSize,
                          engine::HAlign::Center, true, true);
        UiKit::Place(amount.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, radius * 0.44f}, textSize);
        item.txt_shower = &amount;
        wheel.showers.push_back(&item);
    }
    const float hub = radius * 0.35f;
    engine::UiImage& centre = kit.MakeIcon(frame, "Hub", "circle", {hub, hub});
    centre.color = theme.Color("panel");
    engine::UiImage& wheelIcon = kit.MakeIcon(frame, "HubIcon", "wheel", {hub * 0.7f, hub * 0.7f});
    wheelIcon.raycastTarget = false;
    // The pointer over the top of the wheel, swinging at each tick.
    const float arrow = theme.Size("iconMedium");
    engine::GameObject& pivot = kit.MakeRect(frame, "Pointer", {arrow, arrow});
    // LateUpdate sets the rotation of this rect, and the arrow image inside swings with it.
    UiKit::Place(pivot, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {arrow, arrow});
    engine::UiImage& pointer = kit.MakeIcon(pivot, "Arrow", "arrow_down", {arrow, arrow});
    pointer.color = theme.Color("accent");
    wheel.pointer = &pivot;
    // The doubled gap under the wheel is the one counted in `height`.
    y -= wheelSize + 2 * spacing;

    const engine::Vec2 buttonSize{inner, buttonHeight};
    engine::Button& spin =
        kit.MakeButton(body, "Spin", "آماده", theme.Color("buttonGreen"), buttonSize, "wheel");
    UiKit::Place(spin.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, y}, buttonSize);
    wheel.spin_btn = &spin;
    // The caption is looked up by its child's name; if there is none, the reference stays unset
    // and SetInformation skips the text.
    if (engine::GameObject* text = spin.gameObject().Find("Text"))
        wheel.spinBtn_txt = text->GetComponent<engine::Text>();
    y -= buttonHeight + spacing;
    engine::Button& close =
        kit.MakeButton(body, "Close", "بازگشت", theme.Color("buttonBlue"), buttonSize, "close");
    UiKit::Place(close.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, y}, buttonSize);
    wheel.hide_btn = &close;
    wheel.title_txt = &title;

    // Shares the wheel's object, so it is switched off along with it; SpinerBtn steps the count
    // while the wheel is closed.
    auto& loop = root.AddComponent<Korvel::Tool::Timer::TimerLoop>();
    loop.SetInformation(period);
    wheel.timer = &loop;
    // Matches the initial `show` of false; Spiner::Show switches the object on.
    root.SetActive(false);
    return wheel;
}

}  // namespace Korvel::system::Spiner
