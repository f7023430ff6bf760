/*
 * Offers the player a dialog that leads to the store's comment page, and remembers the answer
 * between runs. Awake reads three values from the plain store and registers a writer that puts
 * them back when the save pipeline runs. Show decides from those values whether an offer opens the
 * dialog, and RateUs ends the offers for good. The values change in memory first, so they last
 * beyond the session once the pipeline has saved.
 */
#include "online/rate/Rate.h"

#include "frame/SavePipeline.h"
#include "frame/kit/DialogFrame.h"
#include "frame/kit/ScreenWiring.h"
#include "frame/kit/UiKit.h"
#include "platform/content/ContentReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/device/IDevicePlatform.h"
#include "platform/store/PlainStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Korvel::Controller::Rate {
namespace {

constexpr const char* kNow = "nowRate";
constexpr const char* kRated = "Rate";
constexpr const char* kShowed = "ShowRate";

}  // namespace

std::optional<Rate::Content> Rate::Content::Load(engine::ContentReader& reader) {
    const std::optional<engine::ContentFile> file = reader.Open(AssetName);
    if (!file) return std::nullopt;
    // The reader's error list may already hold entries from other content, so success is judged by
    // whether it grew here, not by whether it is empty.
    const size_t errorsBefore = reader.errors().size();
    Content content;
    file->root().Number("countShow", content.countShow, engine::AtLeast(1));
    file->root().Get("oneShow", content.oneShow);
    if (reader.errors().size() != errorsBefore) return std::nullopt;
    return content;
}

void Rate::Awake() {
    if (auto* store = scene().Service<engine::PlainStore>()) {
        now_ = store->GetInt(kNow);
        rated_ = store->GetInt(kRated) == 1;
        showed_ = store->GetInt(kShowed) == 1;
    }
    // The writer captures this component, so OnDestroy has to remove it; otherwise a later save
    // would call into a destroyed object.
    SavePipeline::Of(scene()).Add(*this, {.name = "rate", .write = [this](const SaveTargets& t) {
        if (!t.plain) return;
        t.plain->SetInt(kNow, now_);
        t.plain->SetInt(kRated, rated_ ? 1 : 0);
        t.plain->SetInt(kShowed, showed_ ? 1 : 0);
    }});
}

void Rate::OnDestroy() { SavePipeline::Of(scene()).Remove(*this); }

// The two answer buttons are wired here, while the dialog's own close button is wired in Build.
// Closing and declining both just hide the window, so neither stops later offers in counting mode.
void Rate::Start() {
    SetOnlyClick(accept_btn, [this] { RateUs(); });
    SetOnlyClick(cancle_btn, [this] { Hide(); });
}

// Each call is one offer. In counting mode with countShow at 5, the first four calls raise the
// counter and open nothing; the fifth and those after it open the window. One-time mode leaves the
// counter alone and relies on the stored shown flag, so it stays quiet in later runs as well.
void Rate::Show() {
    if (rated_) return;
    if (oneShow) {
        if (showed_) return;
        if (root) root->SetActive(true);
        showed_ = true;
        return;
    }
    ++now_;
    if (now_ >= countShow && root) root->SetActive(true);
}

void Rate::RateUs() {
    auto* platform = scene().Service<engine::IDevicePlatform>();
    const std::string uri = "myket://comment?id=" + (platform ? platform->PackageName() : std::string());
    // The null test comes first, so a scene without a device platform logs the warning instead of
    // calling through a null pointer.
    if (!platform || !platform->StartViewIntent(uri)) engine::Log::Warning("bazaar or myket nasb nist!");
    // From here on Show returns at its first test, in both modes.
    rated_ = true;
    Hide();
}

void Rate::Hide() {
    if (root) root->SetActive(false);
}

Rate& Rate::Build(engine::GameObject& parent, const UiKit& kit, const Content& content) {
    const UiTheme& theme = kit.theme();
    const engine::Vec2 size{900, 820};
    DialogFrame dialog = DialogFrame::Make(parent, kit, "Rate", "از بازی لذت می‌بری؟", size);
    engine::GameObject& box = dialog.box;
    for (int i = 0; i < 5; ++i) {
        auto& star = kit.MakeIcon(box, "Star" + std::to_string(i + 1), "star", {120, 120});
        // Centres five stars on the box: offsets are -280, -140, 0, 140 and 280, which leaves 20
        // between icons 120 wide.
        UiKit::Place(star.gameObject(), {0.5f, 1}, {0.5f, 1}, {float(i - 2) * 140, -DialogFrame::TitleHeight - 40}, {120, 120});
    }
    auto& text = kit.MakeLabel(box, "Message", "با امتیاز و نظرت در مایکت به ما کمک کن بازی را بهتر کنیم.",
                               theme.Size("textNormal"), theme.Color("text"), {800, 200});
    UiKit::Place(text.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -DialogFrame::TitleHeight - 200}, {800, 200});
    const engine::Vec2 buttonSize{380, theme.Size("buttonHeight")};
    // Right to left: the accepting button stands on the right.
    auto& accept = kit.MakeButton(box, "Accept", "امتیاز می‌دهم", theme.Color("buttonGreen"), buttonSize, "star");
    UiKit::Place(accept.gameObject(), {1, 0}, {1, 0}, {-40, 40}, buttonSize);
    auto& cancel = kit.MakeButton(box, "Cancel", "بعداً", theme.Color("buttonRed"), buttonSize);
    UiKit::Place(cancel.gameObject(), {0, 0}, {0, 0}, {40, 40}, buttonSize);

    auto& rate = dialog.root.AddComponent<Rate>();
    rate.root = dialog.window;
    rate.accept_btn = accept;
    rate.cancle_btn = cancel;
    rate.countShow = content.countShow;
    rate.oneShow = content.oneShow;
    dialog.close.onClick.Add([&rate] { rate.Hide(); });
    return rate;
}

}  // namespace Korvel::Controller::Rate
