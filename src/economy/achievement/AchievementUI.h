#pragma once
#include "core/ObjectPool.h"
#include "economy/achievement/AchievementItemUi.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class UiKit;
namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Korvel::system::Achievement {

class Achievement;

/// The achievement panel: one row per achievement, from a pool, drawn whenever it opens
/// (the component sits on the panel, so activating the panel shows it).
class AchievementUI : public engine::Component {
public:
    engine::Ref<Achievement> achievement;
    bool init = false;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Button> close_btn;
    Tool::ObjectPool::ObjectPool<AchievementItemUi> poolUi;
    int countAchievement = 0;
    /// Raised whenever the panel closes.
    engine::Event<> hidden;

    void Show();
    void Hide();

    void OnEnable() override;

    /// Builds the panel (closed) under `canvas`, `rows` rows high.
    static AchievementUI& Build(engine::GameObject& canvas, const UiKit& kit, int rows);

private:
    void FirstStart();
};

}  // namespace Korvel::system::Achievement
