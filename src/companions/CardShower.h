#pragma once
#include <functional>

#include "core/ObjectPoolInterface.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace engine
class CardData;
class UiKit;

/// One card on the card page or in the draw panel: icon, title, level, progress
/// (need "/" count) with its bar, the frame by rarity; "New" plays when it is shown new.
class CardShower : public engine::Component, public Korvel::Tool::ObjectPool::ObjectPoolInterface {
public:
    static constexpr const char* PrefabName = "CardShower";

    engine::Ref<engine::UiImage> frame_img, icon_img, bar_img, barBack_img;
    engine::Ref<engine::Text> title_txt, level_txt, progress_txt;
    engine::Ref<engine::GameObject> levelUp_obj, new_obj;
    engine::Ref<engine::Button> click_btn;
    engine::Ref<engine::Animator> ani;
    /// Tapping opens the card's detail popup (the page's items only).
    std::function<void(CardData&)> onClick;

    /// Shows `data` with `need` copies for its next level.
    void Show(CardData& data, float need, bool isNew);
    bool GetState() override;
    void Hide() override;

    static engine::GameObject& Build(engine::GameObject& parent, const UiKit& kit);

private:
    CardData* data_ = nullptr;
};

/// The frame colour of a rarity.
engine::Color RarityColor(const UiKit& kit, int rarity);
