/*
 * Shows the ranking as a scrolling list and opens it at the player's own place. Build makes the
 * dialog and gives the recycling list two callbacks: one makes an empty row, the other fills it
 * from the board's users by index. Show sets the number of rows, refreshes the list and then
 * scrolls it. The board owns the entries and the rows hold no copy of them beyond their texts, so
 * a rebuilt board appears at the next refresh.
 */
#include "online/leaderboard/LeaderBordPanel.h"

#include <algorithm>

#include "frame/kit/DialogFrame.h"
#include "frame/kit/UiKit.h"
#include "online/leaderboard/LeaderBord.h"
#include "platform/ui/Button.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

void LeaderBordPanel::Show() {
    UIBase::Show();
    if (!lb || !Pool) return;
    Pool->SetCount(int(lb->users.size()));
    Pool->Refresh();
    // The player's own row in view: the list opens where they stand.
    const auto player = std::find_if(lb->users.begin(), lb->users.end(),
                                     [&](const LeaderBord::User& u) { return u.rank == lb->rank && u.name == lb->username; });
    // A single entry would make the divisor below zero, so the scroll position is left alone then.
    if (auto* scroll = Pool->gameObject().GetComponent<engine::ScrollRect>(); scroll && lb->users.size() > 1) {
        // Index 0 gives 0 and the last index gives 1. With 16 users and the player at index 4,
        // this is 4 / 15, about 0.27.
        const float at = float(player - lb->users.begin()) / float(lb->users.size() - 1);
        // The vertical position runs the other way from the index: the first entry gives 1, the
        // last 0, and the example above about 0.73.
        scroll->SetNormalizedPosition(1, 1 - at);
    }
}

namespace {

void BindRow(LeaderBordItem& row, const LeaderBord::User& user, const std::string& playerName) {
    if (row.rank_txt) row.rank_txt->SetText(std::to_string(user.rank));
    if (row.name_txt) row.name_txt->SetText(user.name);
    if (row.cup_txt) row.cup_txt->SetText(std::to_string(user.cup));
    // A bot that drew the player's own name is drawn like the player.
    if (row.back_img) row.back_img->color = user.name == playerName ? row.playerBack : row.otherBack;
}

LeaderBordItem& MakeRow(engine::GameObject& content, const UiKit& kit, engine::Vec2 size) {
    const UiTheme& theme = kit.theme();
    auto& back = kit.MakePanel(content, "Row", theme.Color("panelLight"), size);
    auto& row = back.gameObject().AddComponent<LeaderBordItem>();
    row.back_img = back;
    // Both colours stay on the row because the list reuses it: the same row may show the player
    // now and a bot after scrolling.
    row.otherBack = theme.Color("panelLight");
    row.playerBack = theme.Color("buttonBlue");
    const float text = theme.Size("textNormal");
    // Right to left: rank at the right edge, the name beside it, the cups at the left.
    auto& rank = kit.MakeLabel(back.gameObject(), "Rank", "", text, theme.Color("accent"), {140, size.y}, engine::HAlign::Center, true);
    UiKit::Place(rank.gameObject(), {1, 0.5f}, {1, 0.5f}, {-10, 0}, {140, size.y});
    // In a row 900 wide the name gets 420, from 310 to 730 counted from the left. The cup icon
    // ends at 280 and the rank begins at 750, so the columns do not overlap.
    auto& name = kit.MakeLabel(back.gameObject(), "Name", "", text, theme.Color("text"), {size.x - 480, size.y}, engine::HAlign::Right);
    UiKit::Place(name.gameObject(), {1, 0.5f}, {1, 0.5f}, {-170, 0}, {size.x - 480, size.y});
    kit.MakeIcon(back.gameObject(), "Cup", "trophy", {60, 60});
    UiKit::Place(*back.gameObject().Find("Cup"), {0, 0.5f}, {0, 0.5f}, {220, 0}, {60, 60});
    auto& cups = kit.MakeLabel(back.gameObject(), "Cups", "", text, theme.Color("text"), {190, size.y}, engine::HAlign::Center, true);
    UiKit::Place(cups.gameObject(), {0, 0.5f}, {0, 0.5f}, {20, 0}, {190, size.y});
    row.rank_txt = rank;
    row.name_txt = name;
    row.cup_txt = cups;
    return row;
}

}  // namespace

LeaderBordPanel& LeaderBordPanel::Build(engine::GameObject& parent, const UiKit& kit, LeaderBord& board) {
    DialogFrame dialog = DialogFrame::Make(parent, kit, "LeaderBordPanel", "رده‌بندی", {960, 1500});
    const engine::Vec2 viewSize{900, 1310};
    engine::RecyclingList& list = MakeScrollList(dialog.box, kit, "List", viewSize, DialogFrame::TitleHeight + 30, 110, 12);
    // This runs after Build has returned, so the size is captured by value, while the kit is
    // captured by reference and must outlive the list.
    list.makeCell = [&kit, viewSize](engine::GameObject& where) -> engine::GameObject& {
        return MakeRow(where, kit, {viewSize.x, 110}).gameObject();
    };
    list.bindCell = [&board](engine::GameObject& cell, int item) {
        // The list's count was set at the last Show and the board's users can change after that,
        // so an index past the end leaves the cell as it was.
        if (item < 0 || size_t(item) >= board.users.size()) return;
        if (auto* row = cell.GetComponent<LeaderBordItem>()) BindRow(*row, board.users[size_t(item)], board.username);
    };

    auto& panel = dialog.root.AddComponent<LeaderBordPanel>();
    panel.root = dialog.window;
    panel.close_btn = dialog.close;
    panel.lb = &board;
    panel.Pool = &list;
    return panel;
}
