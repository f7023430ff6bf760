#pragma once
#include <functional>
#include <vector>

#include "core/ObjectPool.h"
#include "core/Vector2Int.h"
#include "forge/ui/DropDownItem.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class UiKit;
namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

/// A drop-down selector: a button showing the chosen entry; pressed, a list of entries
/// opens above it, each selectable once its (stage, level) is reached. Starts closed.
class DropDown : public engine::Component {
public:
    Korvel::Tool::ObjectPool::ObjectPool<DropDownItem> pool;
    engine::Ref<engine::Button> open_btn;
    engine::Ref<engine::Button> close_btn;
    engine::Ref<engine::Text> title_txt;
    engine::Ref<engine::GameObject> root;
    std::function<void(int)> sellecAction;
    /// Whether a (stage, level) pair is reached; unset means every pair is.
    std::function<bool(Vector2Int)> chekUnlock;

    /// Title index + 1; one entry per pair of `lvlNeeded`; a chosen entry calls `sellect`.
    void Show(int index, const std::vector<Vector2Int>& lvlNeeded, std::function<void(int)> sellect);
    /// Runs the action with the index, then closes.
    void Sellect(int index);
    void Open();
    void Close();

    /// A selector of `size` under `parent`; its list opens above it with room for
    /// `maxEntries` entries.
    static DropDown& Build(engine::GameObject& parent, const UiKit& kit, std::string name, engine::Vec2 size,
                           int maxEntries);
};
