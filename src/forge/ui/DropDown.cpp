/*
 * Builds a selector button with a list above it and fills that list with pooled DropDownItem
 * entries. Build makes the objects and wires the taps; Show then sets the title and the entries. A
 * tap on an entry runs Sellect, which calls the stored action and closes the list. The list and
 * its full-screen tap catcher are switched on and off together.
 */
#include "forge/ui/DropDown.h"

#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

// Refills the list from scratch, leaving it open or closed as it was. The index is zero-based and
// affects just the title: 0 shows "1".
void DropDown::Show(int index, const std::vector<Vector2Int>& lvlNeeded, std::function<void(int)> sellect) {
    if (title_txt) title_txt->SetText(std::to_string(index + 1));
    sellecAction = std::move(sellect);
    pool.HideAll();
    engine::Ref<DropDown> self(this);
    for (size_t i = 0; i < lvlNeeded.size(); ++i) {
        // When the pool gives no entry, the filling stops and the remaining pairs are left out.
        DropDownItem* entry = pool.EmptyObject();
        if (!entry) break;
        const Vector2Int lock = lvlNeeded[i];
        const bool unlocked = !chekUnlock || chekUnlock(lock);
        // Captured by value, so each entry keeps its own zero-based index: the one titled "3"
        // reports 2.
        const int chosen = static_cast<int>(i);
        entry->Show(std::to_string(i + 1), unlocked, " دسترسی " + std::to_string(lock.y) + "-" + std::to_string(lock.x),
                    [self, chosen] {
                        if (self) self->Sellect(chosen);
                    });
        // Pooled entries need not come back in list order, so each is moved to the place of its
        // pair.
        entry->gameObject().SetSiblingIndex(static_cast<int>(i));
    }
}

// The title stays as it is here; the owner changes it with another Show.
void DropDown::Sellect(int index) {
    if (sellecAction) sellecAction(index);
    Close();
}

void DropDown::Open() {
    if (root) root->SetActive(true);
    if (close_btn) close_btn->gameObject().SetActive(true);
}

void DropDown::Close() {
    if (root) root->SetActive(false);
    if (close_btn) close_btn->gameObject().SetActive(false);
}

DropDown& DropDown::Build(engine::GameObject& parent, const UiKit& kit, std::string name, engine::Vec2 size,
                          int maxEntries) {
    const UiTheme& theme = kit.theme();
    const float spacing = theme.Size("spacing");
    engine::GameObject& holder = kit.MakeRect(parent, std::move(name), size);
    auto& dropDown = holder.AddComponent<DropDown>();

    engine::Button& open = kit.MakeButton(holder, "Open", "", theme.Color("buttonBlue"), size);
    UiKit::Fill(open.gameObject());
    engine::Text& title = kit.MakeLabel(open.gameObject(), "Title", "1", theme.Size("textTitle"), theme.Color("text"),
                                        {size.x * 0.6f, size.y}, engine::HAlign::Center, true, true);
    UiKit::Place(title.gameObject(), {1, 0.5f}, {1, 0.5f}, {-spacing, 0}, {size.x * 0.6f, size.y});
    // The caret that says "there is a list here".
    engine::UiImage& caret = kit.MakeIcon(open.gameObject(), "Caret", "down-arrow", {size.y * 0.55f, size.y * 0.55f});
    UiKit::Place(caret.gameObject(), {0, 0.5f}, {0, 0.5f}, {spacing, 0}, {size.y * 0.55f, size.y * 0.55f});

    // Open: a full-screen catcher closes the list on a tap beside it; the list stands above
    // the selector (phone panels keep their buttons at the bottom, so there is room above).
    engine::Button& close = kit.MakeButton(holder, "Close", "", {0, 0, 0, 0}, {4000, 4000});
    close.gameObject().SetActive(false);
    const float entryHeight = size.y;
    // One gap per entry plus one more, for the padding at both ends: 5 entries of 60 with spacing
    // 10 need 5 * 70 + 10 = 360.
    const float listHeight = maxEntries * (entryHeight + spacing) + spacing;
    engine::UiImage& list = kit.MakePanel(holder, "List", theme.Color("panelBorder"), {size.x, listHeight});
    // The list's bottom centre sits on the selector's top centre, half a gap higher.
    UiKit::Place(list.gameObject(), {0.5f, 1}, {0.5f, 0}, {0, spacing / 2}, {size.x, listHeight});
    auto& column = list.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    column.spacing = spacing;
    column.padding = {spacing, spacing, spacing, spacing};
    column.childAlignment = engine::TextAnchor::UpperCenter;
    list.gameObject().SetActive(false);

    // Entries are narrower than the list by the column's left and right padding.
    DropDownItem::RegisterPrefab(holder.scene(), kit, size.x - 2 * spacing, entryHeight);
    dropDown.pool.parent = &list.gameObject();
    dropDown.pool.template_ = DropDownItem::PrefabName;
    dropDown.pool.lengthItems = maxEntries;
    // Wired here, not when first active: the panel may open and be used in one frame.
    engine::Ref<DropDown> self(&dropDown);
    open.onClick.Add([self] {
        if (self) self->Open();
    });
    close.onClick.Add([self] {
        if (self) self->Close();
    });
    dropDown.open_btn = &open;
    dropDown.close_btn = &close;
    dropDown.title_txt = &title;
    dropDown.root = &list.gameObject();
    return dropDown;
}
