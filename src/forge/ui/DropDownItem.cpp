/*
 * Shows one list entry in either of two looks, a title that can be tapped or a lock with a text,
 * and builds the prefab such entries are made from. RegisterPrefab stores a factory in the scene
 * under PrefabName; Show then sets up an entry for each use, and Hide switches it off.
 */
#include "forge/ui/DropDownItem.h"

#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

void DropDownItem::Show(const std::string& title, bool unlocked, const std::string& lockText,
                        engine::Callback<> sellect) {
    gameObject().SetActive(true);
    if (title_txt) {
        title_txt->gameObject().SetActive(unlocked);
        title_txt->SetText(title);
    }
    if (lock_obj) lock_obj->SetActive(!unlocked);
    if (lock_txt) lock_txt->SetText(lockText);
    if (sellect_btn) {
        sellect_btn->SetInteractable(unlocked);
        // A reused entry still carries the callback of its last use; without the clearing, one tap
        // would run both. A locked entry is left with none.
        sellect_btn->onClick.Clear();
        if (unlocked) sellect_btn->onClick.Add(std::move(sellect));
    }
}

// The object's active flag is the whole state: Show turns it on, Hide turns it off.
bool DropDownItem::GetState() { return gameObject().activeSelf(); }

void DropDownItem::Hide() { gameObject().SetActive(false); }

void DropDownItem::RegisterPrefab(engine::Scene& scene, const UiKit& kit, float width, float height) {
    // The first registration in a scene fixes the entry size; later calls change nothing.
    if (scene.HasPrefab(PrefabName)) return;
    // The factory keeps this pointer, so the kit must live as long as the prefab can be used.
    const UiKit* k = &kit;
    scene.RegisterPrefab(PrefabName, [k, width, height](engine::Scene& s, engine::GameObject* parent) -> engine::GameObject& {
        const UiTheme& theme = k->theme();
        engine::GameObject& holder = parent ? *parent : s.CreateObject("DropDownItems");
        engine::Button& button = k->MakeButton(holder, PrefabName, "", theme.Color("panelLight"), {width, height});
        engine::GameObject& root = button.gameObject();
        engine::Text& title = k->MakeLabel(root, "Title", "", theme.Size("textNormal"), theme.Color("text"),
                                           {width, height}, engine::HAlign::Center, true, true);
        UiKit::Fill(title.gameObject());
        engine::GameObject& lock = k->MakeRect(root, "Lock", {width, height});
        UiKit::Fill(lock);
        const float icon = height * 0.6f;
        engine::UiImage& padlock = k->MakeIcon(lock, "Icon", "lock", {icon, icon});
        UiKit::Place(padlock.gameObject(), {1, 0.5f}, {1, 0.5f}, {-theme.Size("spacing"), 0}, {icon, icon});
        // Three gaps are left out: both edges and the one between text and padlock. At 200 x 50
        // with spacing 10 the icon is 30 and the text 140, so they span 10-150 and 160-190.
        const engine::Vec2 textSize{width - icon - 3 * theme.Size("spacing"), height};
        engine::Text& lockText = k->MakeLabel(lock, "Text", "", theme.Size("textSmall"), theme.Color("textDim"), textSize,
                                              engine::HAlign::Center, true);
        UiKit::Place(lockText.gameObject(), {0, 0.5f}, {0, 0.5f}, {theme.Size("spacing"), 0}, textSize);
        auto& item = root.AddComponent<DropDownItem>();
        item.sellect_btn = &button;
        item.title_txt = &title;
        item.lock_obj = &lock;
        item.lock_txt = &lockText;
        return root;
    });
}
