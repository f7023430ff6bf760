/*
 * Draws an equipment tile from a copy of an item, or as an empty slot when there is none. Build
 * makes all the pictures once, and SetData later switches them on or off and recolours them. A tap
 * goes from the button to ShowDetail, which hands the stored item to the owner's callback.
 * RegisterPrefab offers the same tile to a pool.
 */
#include "forge/ui/ItemShowUI.h"

#include "forge/catalogue/ItemPart.h"
#include "forge/ui/ForgeWidgets.h"
#include "frame/kit/UiKit.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

// Compares stage, part, level, index and the number of abilities; the abilities themselves are not
// compared.
bool SameItem(const ItemCategoryData::Item& a, const ItemCategoryData::Item& b) {
    return a.stage == b.stage && a.part == b.part && a.lvl == b.lvl && a.indexItem == b.indexItem &&
           a.abilities.size() == b.abilities.size();
}

}  // namespace

void ItemShowUI::SetData(const Item* value) {
    gameObject().SetActive(true);
    // Both flags must be read before the stored item is replaced, as they describe the tile before
    // this call.
    const bool changed = value && (!item || !SameItem(*item, *value));
    const bool wasShown = item.has_value();
    item = value ? std::optional<Item>(*value) : std::nullopt;
    const UiKit* kit = scene().Service<UiKit>();
    // Without a kit the look stays as it was, but the new item is already stored and a tap will
    // use it.
    if (!kit) return;
    const UiTheme& theme = kit->theme();

    if (value) {
        const engine::Color era = theme.EraColor(static_cast<int>(value->stage));
        if (title_txt) title_txt->SetText(" سطح " + std::to_string(value->lvl));
        if (icon_img) {
            icon_img->gameObject().SetActive(true);
            // An item with no catalogue entry falls back to the silhouette of its own part.
            icon_img->SetSprite(kit->SpriteNamed(value->item ? value->item->icon : forge_ui::SlotSprite(value->part)));
        }
        if (back_img) back_img->color = era;
        if (glow_img) {
            glow_img->gameObject().SetActive(true);
            glow_img->color = {era.r, era.g, era.b, 0.55f};
        }
        for (size_t i = 0; i < ability_img.size(); ++i) {
            if (!ability_img[i]) continue;
            // Icons past the item's abilities are hidden, so a reused tile keeps none from its
            // last item: with one ability, icon 0 shows and 1 and 2 do not. Abilities beyond the
            // third have no icon.
            const bool has = i < value->abilities.size();
            ability_img[i]->gameObject().SetActive(has);
            if (has) ability_img[i]->SetSprite(kit->SpriteNamed(forge_ui::AbilitySprite(value->abilities[i].ability)));
        }
    } else {
        if (title_txt) title_txt->SetText("");
        if (icon_img) icon_img->gameObject().SetActive(false);
        if (back_img) back_img->color = theme.Color("panelLight");
        if (glow_img) glow_img->gameObject().SetActive(false);
        for (auto& image : ability_img)
            if (image) image->gameObject().SetActive(false);
    }
    if (badge) badge->SetActive(value != nullptr);
    if (slot_img) {
        slot_img->gameObject().SetActive(value == nullptr);
        // Set on each call because the part may be assigned after Build, which used the default
        // one.
        slot_img->SetSprite(kit->SpriteNamed(forge_ui::SlotSprite(part)));
    }
    // Pops when one item replaces another, such as level 4 by level 5. Filling an empty tile or
    // emptying a full one plays nothing.
    if (changed && wasShown && ani) ani->SetTrigger("Show");
}

void ItemShowUI::ShowDetail() {
    // An empty slot has nothing to show, and the callback may be unset.
    if (item && showDetail) showDetail(*item);
}

bool ItemShowUI::GetState() { return gameObject().activeSelf(); }

// The item is kept, so a hidden tile given a different item later counts as a replacement and
// pops.
void ItemShowUI::Hide() { gameObject().SetActive(false); }

ItemShowUI& ItemShowUI::Build(engine::GameObject& parent, const UiKit& kit, std::string name, float size) {
    const UiTheme& theme = kit.theme();
    engine::GameObject& root = kit.MakeRect(parent, std::move(name), {size, size});
    auto& tile = root.AddComponent<ItemShowUI>();

    // The glow reaches past the frame, so the era colour lights the board around it.
    engine::UiImage& glow = kit.MakeIcon(root, "Glow", "glow", {size * 1.35f, size * 1.35f});
    engine::UiImage& frame = kit.MakePanel(root, "Back", theme.Color("panelLight"), {size, size});
    UiKit::Fill(frame.gameObject());
    // The frame shows as a rim around the inner panel: at size 100 the rim is 7 and the inner
    // panel 86.
    const float rim = size * 0.07f;
    engine::UiImage& inner = kit.MakePanel(root, "Inner", theme.Color("panelBorder"), {size - 2 * rim, size - 2 * rim});
    // It covers most of the frame, so it must let taps through to the frame, the button's target
    // graphic.
    inner.raycastTarget = false;
    engine::UiImage& slot = kit.MakeIcon(root, "Slot", forge_ui::SlotSprite(tile.part), {size * 0.55f, size * 0.55f});
    slot.color = {1, 1, 1, 0.22f};
    // The picture above the level badge.
    engine::UiImage& icon = kit.MakeIcon(root, "Icon", forge_ui::SlotSprite(tile.part), {size * 0.6f, size * 0.6f});
    UiKit::Place(icon.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, size * 0.1f}, {size * 0.6f, size * 0.6f});

    // Abilities along the top, from the right where a right-to-left reader starts.
    const float small = size * 0.24f;
    for (int i = 0; i < AbilityIcons; ++i) {
        engine::UiImage& ability = kit.MakeIcon(root, "Ability" + std::to_string(i), "sparkles_picture", {small, small});
        // Each icon sits nine tenths of its width left of the one before, so they overlap
        // slightly. At size 100 the offsets are -7, -28.6 and -50.2.
        UiKit::Place(ability.gameObject(), {1, 1}, {1, 1}, {-rim - i * small * 0.9f, -rim * 0.6f}, {small, small});
        ability.gameObject().SetActive(false);
        tile.ability_img[size_t(i)] = &ability;
    }

    const engine::Vec2 badgeSize{size * 0.86f, theme.Size("textSmall") * 1.35f};
    engine::UiImage& badge = kit.MakePanel(root, "Badge", theme.Color("backgroundDeep"), badgeSize, "pill");
    badge.raycastTarget = false;
    UiKit::Place(badge.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, rim * 0.5f}, badgeSize);
    engine::Text& title = kit.MakeLabel(badge.gameObject(), "Title", "", theme.Size("textSmall"), theme.Color("text"),
                                        badgeSize, engine::HAlign::Center, true);
    UiKit::Fill(title.gameObject());

    auto& button = root.AddComponent<engine::Button>();
    button.SetTargetGraphic(&frame);
    button.colors.pressed = {0.8f, 0.8f, 0.8f, 1};
    // The Ref is tested at the tap, so a tile that is gone is not called.
    button.onClick.Add([self = engine::Ref<ItemShowUI>(&tile)] {
        if (self) self->ShowDetail();
    });

    tile.title_txt = &title;
    tile.back_img = &frame;
    tile.icon_img = &icon;
    tile.glow_img = &glow;
    tile.slot_img = &slot;
    tile.badge = &badge.gameObject();
    tile.button_btn = &button;
    tile.ani = &forge_ui::AddAnimator(root, "ButtonPop");
    // Starts with the look of an empty slot, the same pieces hidden as after SetData with null.
    glow.gameObject().SetActive(false);
    icon.gameObject().SetActive(false);
    badge.gameObject().SetActive(false);
    return tile;
}

void ItemShowUI::RegisterPrefab(engine::Scene& scene, const UiKit& kit, float size) {
    // The first size registered in a scene stays; the factory also keeps a pointer to the kit,
    // which must outlive its use.
    if (scene.HasPrefab(PrefabName)) return;
    const UiKit* k = &kit;
    scene.RegisterPrefab(PrefabName, [k, size](engine::Scene& s, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& holder = parent ? *parent : s.CreateObject("ItemShowUIs");
        return Build(holder, *k, PrefabName, size).gameObject();
    });
}
