#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace engine
namespace Korvel::system::Currency {
class ItemSubShowerShop;
}
class DoungenData;
class UiKit;

/// The level browser of one dungeon: its picture and name, the browsed level, the keys
/// held, both rewards of the browsed level, browsing up to the frontier, entering the
/// browsed level and claiming the level below the frontier again.
class DoungenDetailUI : public engine::Component {
public:
    DoungenData* _data = nullptr;
    engine::Ref<engine::GameObject> _root;
    engine::Ref<engine::UiImage> _img;
    engine::Ref<engine::Text> _nameEvent_txt;
    engine::Ref<engine::Text> _diffculity_txt;
    engine::Ref<engine::Text> _countKey_txt;
    engine::Ref<engine::Button> _enter_btn;
    engine::Ref<engine::Button> _lastReward_btn;
    engine::Ref<engine::Button> _next_btn;
    engine::Ref<engine::Button> _previus_btn;
    engine::Ref<engine::Button> _close_btn;
    engine::Ref<engine::Animator> _keyAni;
    engine::Ref<Korvel::system::Currency::ItemSubShowerShop> _reward_01;
    engine::Ref<Korvel::system::Currency::ItemSubShowerShop> _reward_02;
    engine::Ref<engine::Text> _rewardTxt;
    int _indexStage = 0, _indexLvl = 0;

    void Show(DoungenData& data);
    void Hide();
    void Refresh();
    void Next();
    void Previus();
    void Enter();
    void ClaimLast();

    /// The panel over the dimmed screen, hidden.
    static DoungenDetailUI& Build(engine::GameObject& canvas, const UiKit& kit);

private:
    void Shake();
};
