#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class ProgesbarByNameUI;
class SummonLevels;
class UiKit;

/// The summon-level panel: the summons made towards the next summon level, and each
/// row's weight at a summon level the player browses, from 0 up to the current one.
/// Serves the special powers and the pets alike (`source`).
class PowerUpProbilityUi : public engine::Component {
public:
    SummonLevels* source = nullptr;
    int _lvl = 0;
    int _maxlvl = 0;
    engine::Ref<engine::GameObject> _root;
    engine::Ref<engine::Button> _open_btn, _close_btn, _next_btn, _previus_btn;
    engine::Ref<engine::Text> _title_txt, _lvl_txt;
    engine::Ref<ProgesbarByNameUI> _countProgesBar, _countProgesBar2;
    std::vector<engine::Ref<engine::Text>> _progesbars;
    std::vector<engine::Ref<engine::Text>> _rowNames;

    void Show(bool show);
    void updateValue();
    void next();
    void previus();
    void Hide();

    /// The panel (hidden) in `dialogs` and its open button (with the level text) placed
    /// by the caller; `rows` is the table's number of rows.
    static PowerUpProbilityUi& Build(engine::GameObject& dialogs, engine::GameObject& openParent,
                                     const UiKit& kit, const std::string& name, size_t rows);
};
