/*
 * Builds the shared dialog skeleton and a scrolling list out of UiKit pieces. Make nests an
 * always-active root, a window that hides, and inside it the dimmer followed by the box, so the
 * box is drawn over the dimmer. Callers put their content in the returned box and show or hide the
 * window. MakeScrollList is independent of Make and can put its masked view under any parent.
 */
#include "frame/kit/DialogFrame.h"

#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

DialogFrame DialogFrame::Make(engine::GameObject& parent, const UiKit& kit, std::string name, std::string title,
                              engine::Vec2 size) {
    const UiTheme& theme = kit.theme();
    engine::GameObject& root = kit.MakeRect(parent, std::move(name), {0, 0});
    // Fill replaces the zero size passed to MakeRect with stretched anchors, so the root follows
    // the parent's size.
    UiKit::Fill(root);
    engine::GameObject& window = kit.MakeRect(root, "Window", {0, 0});
    UiKit::Fill(window);
    auto& dim = kit.MakeFill(window, "Dim", theme.Color("shadow"), {0, 0});
    UiKit::Fill(dim.gameObject());
    auto& box = kit.MakePanel(window, "Panel", theme.Color("panel"), size);
    UiKit::Place(box.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    auto& titleBand = kit.MakePanel(box.gameObject(), "TitleBand", theme.Color("header"), {size.x, TitleHeight});
    UiKit::Place(titleBand.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {size.x, TitleHeight});
    auto& label = kit.MakeLabel(titleBand.gameObject(), "Title", std::move(title), theme.Size("textTitle"),
                                theme.Color("accent"), {size.x - 300, TitleHeight}, engine::HAlign::Center, true, true);
    // The centred title leaves 150 units free at each end; the close button takes 20 to 120 of the
    // left one, so 30 stay clear between them.
    UiKit::Place(label.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size.x - 300, TitleHeight});
    const engine::Vec2 closeSize{100, 100};
    auto& close = kit.MakeButton(titleBand.gameObject(), "Close", "", theme.Color("buttonRed"), closeSize, "close");
    UiKit::Place(close.gameObject(), {0, 0.5f}, {0, 0.5f}, {20, 0}, closeSize);
    window.SetActive(false);
    return {root, window, box.gameObject(), close};
}

engine::RecyclingList& MakeScrollList(engine::GameObject& parent, const UiKit& kit, std::string name,
                                      engine::Vec2 size, float top, float rowHeight, float spacing) {
    engine::GameObject& view = kit.MakeRect(parent, std::move(name), size);
    UiKit::Place(view, {0.5f, 1}, {0.5f, 1}, {0, -top}, size);
    view.AddComponent<engine::RectMask>();
    engine::GameObject& content = view.CreateChild("Content");
    auto& contentRect = engine::RectTransform::Of(content);
    // Stretched across the view and pinned to its top edge; with the pivot at the top as well,
    // added height extends downward and the first row stays in place.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 0});
    view.AddComponent<engine::ScrollRect>().content = &contentRect;
    auto& list = view.AddComponent<engine::RecyclingList>();
    list.cellSize = {0, rowHeight};
    list.spacing = {0, spacing};
    return list;
}
