#pragma once
#include <functional>
#include <string>

#include "core/Vector2Int.h"
#include "economy/timer/Timer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/store/Obscured.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class DataTower;
class MainTower;

/// A building of the base: locked until the campaign reaches `_unlcok` (x the stage, y the
/// level, both from 1), then a tap runs `callClick` (the building's upgrade page). Its object
/// is named after its DataTower asset and stays active while the base page is hidden (so
/// producers keep counting); `button`, `name_txt` and the markers are its widgets on the map,
/// laid out by the map (the name under the building).
class BaseTower : public engine::Component {
public:
    engine::Ref<MainTower> main;
    Vector2Int _unlcok{1, 1};
    engine::ObscuredInt lvl = 0;  ///< authored, not used
    DataTower* data = nullptr;    ///< content outlives the scene
    engine::Event<> callClick;
    engine::Ref<engine::Button> button;  ///< the building on the map; a tap calls OnClick
    engine::Ref<engine::Text> name_txt;
    engine::Ref<engine::GameObject> lock_obj;  ///< the lock on the map, shown while locked

    void Awake() override;
    virtual void OnClick();
    virtual void ResetData();
    void Save();
    /// Where the building stands on the canvas (its bubble and flying icons start there).
    engine::Vec3 ScreenPosition() const;
    /// Whether the campaign has reached the unlock point.
    bool Unlocked() const;
    /// Shows the lock on the map while the building is locked.
    void Refresh();
};

/// The base's main building.
class MainTower : public BaseTower {};

/// A building that makes units of `data->item` every 3600 / value seconds, also while the
/// game is closed (its timer catches up), up to the level's capacity; a tap collects them.
class Producer : public BaseTower {
public:
    static constexpr const char* NowValuePrefix = "NowValue";

    engine::Ref<engine::GameObject> readyReward;  ///< shown while stock waits
    std::string iconReward;                       ///< sprite of the produced currency

    void Awake() override;
    void Start() override;
    void OnClick() override;
    /// Adds `count` units, capped at the level's capacity.
    void Make(int count);
    /// Restarts the timer with the current level's period (after a level-up).
    void Restart();
    int nowValue() const;
    void nowValue(int value);
    std::string NowValueKey() const;

private:
    engine::Ref<Korvel::Tool::Timer::Timer> timer_;
};

/// A building that sets the maximum of its currency to its level's capacity.
class Storage : public BaseTower {
public:
    void Awake() override;
    /// Sets the currency's maximum from the current level.
    void Apply() const;
};
