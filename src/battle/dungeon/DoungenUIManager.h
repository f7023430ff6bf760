#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace engine
class DoungenController;
class DoungenData;
class UiKit;

/// One row of the dungeon list: picture, name, the reward's and the key's icons, the key
/// balance over two, and the open button (the access bubble while the campaign has not
/// reached the dungeon's unlock point).
class DoungenUIItem : public engine::Component {
public:
    static constexpr const char* KeySuffix = "/2";

    DoungenData* _data = nullptr;
    engine::Ref<engine::UiImage> _img;
    engine::Ref<engine::Text> title_txt;
    engine::Ref<engine::UiImage> iconReward_img;
    engine::Ref<engine::Text> keyEnter_txt;
    engine::Ref<engine::UiImage> iconEnter_img;
    engine::Ref<engine::Button> open_btn;
    engine::Ref<engine::GameObject> lock_obj;  ///< shown while the dungeon is locked

    void Init(DoungenData& data, DoungenController& controller);
    void Hide();
};

/// The dungeon list.
class DoungenUIManager : public engine::Component {
public:
    static constexpr const char* Title = "دانجن‌ها";

    engine::Ref<engine::GameObject> _root;
    engine::Ref<engine::Button> _close_btn;
    /// One row per dungeon, in content order (the list is built for the content it shows).
    std::vector<engine::Ref<DoungenUIItem>> _itemPool;

    void Show(DoungenController& controller);
    void Hide();

    /// The list over the dimmed screen, hidden, with `rows` rows.
    static DoungenUIManager& Build(engine::GameObject& canvas, const UiKit& kit, size_t rows);
};
