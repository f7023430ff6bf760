/*
 * Takes a display name from the player, checks it, and hands it to the ranking board. Submit trims
 * the typed text and passes it to Refusal, whose empty result means the name is accepted. A
 * refused name leaves the dialog open with the reason under the field. An accepted one closes the
 * dialog, goes to the board and then opens the ranking. Show has to run before the submit button
 * does anything, as the click is wired there.
 */
#include "online/leaderboard/SubmitUserName_Panel.h"

#include "frame/kit/DialogFrame.h"
#include "frame/kit/ScreenWiring.h"
#include "frame/kit/UiKit.h"
#include "online/leaderboard/LeaderBord.h"
#include "platform/core/GameObject.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

// Judges one decoded code point, not a byte. A space is not in the set, so a name with a space
// between two words is refused, while spaces around the name are removed before this test.
bool AllowedInName(char32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    if (c == '_' || c == '.' || c == '-') return true;
    if (c == 0x200C) return true;                 // zero-width non-joiner, part of Persian spelling
    if (c >= 0x06F0 && c <= 0x06F9) return true;  // Persian digits
    // Persian and Arabic letters, without the punctuation and signs of that block.
    return (c >= 0x0621 && c <= 0x064A) || c == 0x067E || c == 0x0686 || c == 0x0698 || c == 0x06A9 ||
           c == 0x06AF || c == 0x06CC || c == 0x06C0;
}

// Strips the space character alone; tabs and other blanks stay and are refused later. For "  ab "
// the first kept index is 2 and the last 3, so two characters are taken. Text of nothing but
// spaces gives an empty string.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string SubmitUserName_Panel::Refusal(const std::string& name) {
    if (name.empty()) return "نمیتونه خالی باشه";
    int letters = 0;
    // The loop has no step of its own: DecodeUtf8 moves i past the bytes it has read.
    for (size_t i = 0; i < name.size();) {
        if (!AllowedInName(engine::DecodeUtf8(name, i))) return "فقط حرف، عدد و نشانه‌های _ . - مجاز است";
        ++letters;
    }
    // The length is counted in code points, so a three-letter Persian name counts as 3 though it
    // takes 6 bytes. A zero-width non-joiner counts as one too.
    if (letters < 2 || letters > MaxLength) return "نام باید بین ۲ تا ۱۶ حرف باشد";
    return {};
}

void SubmitUserName_Panel::Show() {
    UIBase::Show();
    SetOnlyClick(submit_btn, [this] { Submit(); });
    if (error_txt) error_txt->SetText("");
}

void SubmitUserName_Panel::Submit() {
    // Without an input field the name is empty and is refused like an empty entry.
    const std::string name = userName_If ? Trimmed(userName_If->text()) : std::string();
    if (std::string refusal = Refusal(name); !refusal.empty()) {
        if (error_txt) error_txt->SetText(std::move(refusal));
        return;
    }
    Hide();
    if (lb) {
        // The name must be set before the ranking opens, because the list finds and colours the
        // player's row by comparing names with the board's username.
        lb->SetUserName(name);
        lb->ShowLB();
    }
}

SubmitUserName_Panel& SubmitUserName_Panel::Build(engine::GameObject& parent, const UiKit& kit, LeaderBord& board) {
    const UiTheme& theme = kit.theme();
    DialogFrame dialog = DialogFrame::Make(parent, kit, "SubmitUserName", "نام قهرمان", {900, 660});
    engine::GameObject& box = dialog.box;
    auto& hint = kit.MakeLabel(box, "Hint", "نامی برای رده‌بندی انتخاب کن", theme.Size("textNormal"),
                               theme.Color("textDim"), {820, 80});
    UiKit::Place(hint.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -160}, {820, 80});
    const engine::Vec2 fieldSize{780, 120};
    auto& back = kit.MakePanel(box, "Field", theme.Color("text"), fieldSize);
    UiKit::Place(back.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -260}, fieldSize);
    auto& field = back.gameObject().AddComponent<engine::InputField>();
    // The field uses the same constant as Refusal, so changing the maximum keeps both in step. The
    // text of the length message has its numbers written out and must be changed by hand.
    field.characterLimit = MaxLength;
    auto& typed = kit.MakeLabel(back.gameObject(), "Text", "", theme.Size("textNormal"), theme.Color("textDark"),
                                {fieldSize.x - 40, fieldSize.y}, engine::HAlign::Right);
    typed.wrap = false;
    field.SetTextComponent(&typed);
    auto& placeholder = kit.MakeLabel(back.gameObject(), "Placeholder", "مثلاً آرش", theme.Size("textNormal"),
                                      theme.Color("locked"), {fieldSize.x - 40, fieldSize.y}, engine::HAlign::Right);
    field.SetPlaceholder(&placeholder);
    auto& error = kit.MakeLabel(box, "Error", "", theme.Size("textNormal"), theme.Color("bad"), {820, 80});
    UiKit::Place(error.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -400}, {820, 80});
    const engine::Vec2 buttonSize{420, theme.Size("buttonHeight")};
    auto& submit = kit.MakeButton(box, "Submit", "ثبت نام", theme.Color("buttonGreen"), buttonSize);
    UiKit::Place(submit.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 40}, buttonSize);

    auto& panel = dialog.root.AddComponent<SubmitUserName_Panel>();
    panel.root = dialog.window;
    panel.close_btn = dialog.close;
    panel.error_txt = error;
    panel.userName_If = field;
    panel.submit_btn = submit;
    panel.lb = &board;
    return panel;
}
