#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace engine
class CardController;
class CardData;
class UiKit;

/// The card's detail popup: its picture and frame, title and rarity, level, value now and
/// next with the change, copies (count "/" need) with the bar, the overall total of its
/// ability, and the upgrade button (enabled only with enough copies).
class CardInfo : public engine::Component {
public:
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::UiImage> frame_img, icon_img, bar_img, hp_img, damage_img;
    engine::Ref<engine::Text> title_txt, rarity_txt, level_txt, now_txt, next_txt, change_txt, progress_txt,
        total_txt;
    engine::Ref<engine::Button> upgrade_btn, close_btn;
    engine::Ref<engine::Animator> effect;
    engine::Ref<CardController> controller;

    void Show(CardData& data);
    void Hide();
    void Upgrade();
    CardData* data() const { return data_; }

    /// The popup (hidden) on `parent`, a full-screen dialog layer.
    static CardInfo& Build(engine::GameObject& parent, const UiKit& kit);

private:
    CardData* data_ = nullptr;
};

/// `value` rounded to three decimals, halves to even, without trailing zeros.
std::string ThreeDecimals(double value);
