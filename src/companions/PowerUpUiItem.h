#pragma once
#include <string>

#include "companions/PowerUpManager.h"
#include "core/ObjectPoolInterface.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace engine
class UiKit;

/// One power on the power screen (in the collection, in a slot, or in the detail panel):
/// level, copies towards the next level with the bar, icon on the power's colour, the
/// selected marker; a slot without a power shows only its label.
class PowerUpUiItem : public engine::Component, public Korvel::Tool::ObjectPool::ObjectPoolInterface {
public:
    static constexpr const char* PrefabName = "PowerUpUiItem";

    std::string _pw;  ///< the power shown (its name)
    engine::Ref<engine::Button> _click_btn;
    engine::Ref<engine::Text> lvl_txt, count_txt;
    engine::Ref<engine::UiImage> icon_img, back_img, backProgesBar_img, progesBar_img;
    engine::Ref<engine::GameObject> count_obj, sellected_obj, _canUpgrade;

    void Start() override;
    /// Visible once the power is owned (a level or a copy).
    void Show(PowerUpManager::PW& pw);
    void Show_2(const std::string& text);
    bool GetState() override;
    void Hide() override;

    static engine::GameObject& Build(engine::GameObject& parent, const UiKit& kit, engine::Vec2 size,
                                     const std::string& name = PrefabName);
};
