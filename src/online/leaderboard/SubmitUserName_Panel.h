#pragma once
#include <string>

#include "frame/UIBase.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

class LeaderBord;
class UiKit;

/// The name entry: a name of 2 to 16 letters, digits, '_', '.' or '-', Persian or Latin.
class SubmitUserName_Panel : public UIBase {
public:
    static constexpr int MaxLength = 16;
    engine::Ref<engine::Text> error_txt;
    engine::Ref<engine::InputField> userName_If;
    engine::Ref<engine::Button> submit_btn;
    engine::Ref<LeaderBord> lb;

    void Show() override;
    void Submit();
    /// Why `name` cannot be a display name (the text to show), or empty when it can.
    static std::string Refusal(const std::string& name);

    static SubmitUserName_Panel& Build(engine::GameObject& parent, const UiKit& kit, LeaderBord& board);
};
