#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class PowerUpUiItem;
class UiKit;

/// The detail panel of one power: name, description, bonus line and the power's tile,
/// with upgrade, equip (or cancel, when selected) and close. Every change runs the action
/// its opener gave (the power screen's redraw and the selection's save).
class PowerUpDetailPanel : public engine::Component {
public:
    static constexpr const char* NotEnoughText = "آیتم کافی نداری";

    std::string _pw;
    engine::Ref<engine::GameObject> _root;
    engine::Ref<engine::Text> _name_txt, _description_txt, _passive_txt;
    engine::Ref<engine::Button> _upgrade_btn, _equip_btn, _cancelEquip_btn, _close_btn;
    engine::Ref<PowerUpUiItem> _item;
    std::function<void()> _updatdeAction;

    engine::Button* equip_btn() const { return _equip_btn.get(); }
    void Start() override;
    /// Nothing for no power.
    template <class PW>
    void Show(PW* pw, std::function<void()> action) {
        if (!pw) return;
        _updatdeAction = std::move(action);
        ShowNamed(pw->_name);
    }
    void Redraw();
    void Hide();
    void Upgrade();
    void Equip();
    void Cancel();

    static PowerUpDetailPanel& Build(engine::GameObject& parent, const UiKit& kit);

private:
    void ShowNamed(const std::string& name);
    void RunAction();
};
