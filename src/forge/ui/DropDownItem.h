#pragma once
#include <string>

#include "core/ObjectPoolInterface.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class UiKit;
namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace engine

/// One entry of a drop-down list: its title, or a lock with the place that opens it.
class DropDownItem : public engine::Component, public Korvel::Tool::ObjectPool::ObjectPoolInterface {
public:
    static constexpr const char* PrefabName = "DropDownItem";

    engine::Ref<engine::Button> sellect_btn;
    engine::Ref<engine::Text> title_txt;
    engine::Ref<engine::GameObject> lock_obj;
    engine::Ref<engine::Text> lock_txt;

    /// Selectable (title shown, lock hidden) or locked (button off, `lockText` on the lock);
    /// a tap on a selectable entry runs `sellect`.
    void Show(const std::string& title, bool unlocked, const std::string& lockText, engine::Callback<> sellect);
    bool GetState() override;
    void Hide() override;

    /// Registers the entry's prefab, `width` x `height` units.
    static void RegisterPrefab(engine::Scene& scene, const UiKit& kit, float width, float height);
};
