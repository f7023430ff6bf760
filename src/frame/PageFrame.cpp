/*
 * Builds an empty titled page from a row of the page table and shows or hides it as the game state
 * changes. Build puts the component on a holder object and stores the panel below it as root,
 * hidden at first. UpdateAction then switches that panel alone, and whatever sits under it
 * follows.
 */
#include "frame/PageFrame.h"

#include <string>

#include "frame/kit/ScreenWiring.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

// With Shop on show, Energy leaves it up because its row is an overlay, while Card hides it.
void PageFrame::UpdateAction(State state) {
    // An overlay opens over the page; every other page change decides.
    if (PageOf(state).overlay) return;
    if (root) root->SetActive(state == page);
}

PageFrame& PageFrame::Build(engine::GameObject& main, const UiKit& kit, const PageInfo& info) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    // The page area starts below the header; a page without the header reaches above it.
    const float top = info.panel == PagePanel::OverHeader ? pad - theme.Size("headerHeight") : pad;
    engine::GameObject& holder = kit.MakeRect(main, std::string(info.name) + "Page", {0, 0});
    UiKit::Fill(holder);
    auto& frame = holder.AddComponent<PageFrame>();
    frame.page = info.state;

    auto& panel = kit.MakePanel(holder, "Root", theme.Color("panel"), {0, 0});
    // For an OverHeader page with a pad of 20 and a header of 150, top is -130, so the panel
    // reaches 130 above the holder.
    UiKit::Fill(panel.gameObject(), pad, pad, pad, top);
    frame.root = &panel.gameObject();
    const float titleHeight = theme.Size("buttonHeight");
    auto& band = kit.MakePanel(panel.gameObject(), "TitleBand", theme.Color("panelLight"), {0, 0});
    UiKit::Fill(band.gameObject(), pad, 0, pad, pad);
    auto& bandRect = engine::RectTransform::Of(band.gameObject());
    bandRect.SetAnchors({0, 1}, {1, 1});
    bandRect.SetPivot({0.5f, 1});
    bandRect.SetSizeDelta({-2 * pad, titleHeight});
    bandRect.SetAnchoredPosition({0, -pad});
    engine::Text& label = kit.MakeLabel(band.gameObject(), "Title", "", theme.Size("textTitle"),
                                        theme.Color("text"), {0, 0}, engine::HAlign::Center, true, true);
    UiKit::Fill(label.gameObject());
    Localise(label, info.title);
    engine::GameObject& content = kit.MakeRect(panel.gameObject(), "Content", {0, 0});
    // Leaves room for the band and a pad on both sides of it: with a pad of 20 and a title height
    // of 100 the content starts 140 below the panel's top.
    UiKit::Fill(content, pad, pad, pad, titleHeight + 2 * pad);
    const float mark = 2 * theme.Size("iconLarge");
    engine::UiImage& placeholder = kit.MakeIcon(content, "Placeholder", info.icon, {mark, mark});
    placeholder.color.a = 0.12f;
    panel.gameObject().SetActive(false);
    return frame;
}
