/*
 * Sends scores to the backend and shows the online ranking of the league that a score belongs to.
 * ShowLeaderBord picks the league on the device from the authored ranges, then a routine asks the
 * backend for that league's players and draws them. Sending and fetching both run as routines, so
 * the calls return before any reply, and both replace the shared dataLeader when a good reply
 * arrives. The list's bind callback reads dataLeader directly, so the data must be in place before
 * the list is refreshed.
 */
#include "online/server/LeaderBord.h"

#include "core/SpecialData.h"
#include "frame/kit/DialogFrame.h"
#include "frame/kit/UiKit.h"
#include "online/server/GameCenter.h"
#include "online/server/Request.h"
#include "platform/content/ContentReader.h"
#include "platform/core/GameObject.h"
#include "platform/json/JsonParse.h"
#include "platform/ui/Button.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Korvel::system::Server {

// Gives the key used both in the request body and in the query. A value outside the five slots
// falls back to the first key, so the array is not read past its end.
const char* ScoreTypeName(ScoreType type) {
    static const char* names[] = {"score_1", "score_2", "score_3", "score_4", "score_5"};
    const int i = int(type);
    return i >= 0 && i < 5 ? names[i] : "score_1";
}

// As with the login reply, true means just that the text was a JSON object. Rows are appended, so
// each reply is read into a fresh object; reading twice into one would keep the old rows in front
// of the new.
bool LeaderBord::RootLeaderBord::Read(const std::string& text) {
    auto parsed = engine::ParseJson(text, {1u << 20, 32});
    if (!parsed || !parsed.value->is_object()) return false;
    const engine::Json& j = *parsed.value;
    engine::ReadField(j, "status", status);
    engine::ReadField(j, "message", message);
    const engine::Json* d = engine::FindMember(j, "data");
    // A reply without data still counts as read, so its status and message can be examined.
    if (!d || !d->is_object()) return true;
    engine::ReadField(*d, "updated_at", data.updated_at);
    engine::ReadField(*d, "userRank", data.userRank);
    if (const engine::Json* list = engine::FindMember(*d, "league"); list && list->is_array())
        for (const engine::Json& entry : *list) {
            // An entry that is not an object gets no row. Later entries then move up, and since
            // the list numbers rows by position, their shown rank follows.
            if (!entry.is_object()) continue;
            LeagueLeaderBord row;
            engine::ReadField(entry, "score_1", row.score_1);
            if (const engine::Json* u = engine::FindMember(entry, "user"); u && u->is_object()) {
                engine::ReadField(*u, "id", row.user.id);
                engine::ReadField(*u, "username", row.user.username);
                engine::ReadField(*u, "data", row.user.data);
            }
            data.league.push_back(std::move(row));
        }
    return true;
}

// Loads all the leagues or none: a single new error in the file gives an empty optional, so
// callers do not get a list with a league missing. The authored order matters, because both league
// searches walk the list from its start.
std::optional<std::vector<LeaderBord::Leage>> LeaderBord::LoadLeages(engine::ContentReader& reader) {
    const std::optional<engine::ContentFile> file = reader.Open("OnlineLeagues");
    if (!file) return std::nullopt;
    const size_t errorsBefore = reader.errors().size();
    std::vector<Leage> leages;
    file->root().Each("leages", [&](const engine::ContentNode& entry, size_t) {
        Leage leage;
        entry.Text("name", leage.name);
        entry.Text("icon", leage.icon, engine::Need::Optional);
        std::vector<int> range;
        // The size is tested before the elements, so a short list is reported without being
        // indexed. [0, 500] passes, while [500, 500] and [500, 0] are refused because the lower
        // bound must be below the upper.
        if (entry.Get("score", range) && (range.size() != 2 || range[0] >= range[1]))
            entry.Member("score").Fail("must be [lowest, above the highest] with lowest below it");
        if (range.size() == 2) leage.score = {range[0], range[1]};
        entry.Number("multyplie", leage.multyplie, engine::AtLeast(1), engine::Need::Optional);
        leages.push_back(std::move(leage));
    });
    if (reader.errors().size() != errorsBefore) return std::nullopt;
    return leages;
}

// The first league whose test accepts the score wins, so order decides if ranges overlap. The
// pointer refers to an element of leages and is valid until that vector changes; null means no
// league takes the score.
const LeaderBord::Leage* LeaderBord::FindLeage(int _score) const {
    for (const Leage& l : leages)
        if (l.Chek(_score)) return &l;
    return nullptr;
}

// Matches by name rather than by address, so a copy of a league, such as the one kept for the
// current board, works as the argument. With equal names the first one is used. Null is returned
// for the last league and for a name not in the list.
const LeaderBord::Leage* LeaderBord::FindNextLeage(const Leage& current) const {
    for (size_t i = 0; i < leages.size(); ++i)
        if (leages[i].name == current.name) return i + 1 < leages.size() ? &leages[i + 1] : nullptr;
    return nullptr;
}

void LeaderBord::SendScore(int _value, ScoreType _type) {
    engine::Log::Info("Score : " + std::to_string(_value));
    StartRoutine(Submit(_value, _type));
}

engine::Routine LeaderBord::Submit(int value, ScoreType type) {
    engine::Json body = engine::Json::object();
    body["game_id"] = Korvel::SpecialData::GameID;
    // The body carries all five slots, with zero in those not being sent. A value of 300 for
    // score_2 gives score_2 as 300 and the other four as 0.
    for (int slot = 0; slot < 5; ++slot) body[ScoreTypeName(ScoreType(slot))] = slot == int(type) ? value : 0;
    Korvel::Tool::Request::Put put(GameCenter::Http(scene()));
    co_await put.Send(GameCenter::State(scene()).url_Main + "games/score", body.dump(), GameCenter::key(scene()));
    RootLeaderBord root;
    // A failed or unreadable reply keeps the earlier data. A good one replaces it without
    // redrawing, so an open list takes on the new rows when its cells are next bound or the board
    // is drawn again.
    if (root.Read(put.result) && root.Successful()) dataLeader = std::move(root.data);
}

// Starts loading the board but does not open its window; the caller has to activate
// leaderBord_Panel, as the test method below does. A score that no league holds sends no request
// and leaves the earlier rows in place.
void LeaderBord::ShowLeaderBord(int _highScore, ScoreType _type) {
    const Leage* found = FindLeage(_highScore);
    if (!found) {
        // No league holds the score, so no league key can be asked for.
        engine::Log::Warning("LeaderBord: no league for the score " + std::to_string(_highScore));
        if (status_txt) status_txt->SetText("رده‌بندی این امتیاز هنوز باز نشده");
        return;
    }
    // The league and the score are stored before the routine starts, because Fetch builds its
    // query from the league's name and Draw shows the score when the reply comes.
    leage = *found;
    score = _highScore;
    StartRoutine(Fetch(_type));
}

// The loading cover goes up before the request is awaited and comes down after both outcomes, so
// the return to the normal view sits outside the branch. A failure keeps the rows of the last good
// reply and adds a message; the next attempt clears that message first.
engine::Routine LeaderBord::Fetch(ScoreType type) {
    if (loading_Panel) loading_Panel->SetActive(true);
    if (status_txt) status_txt->SetText("");
    const std::string url = GameCenter::State(scene()).url_Main + "games/leader-boards?game_id=" +
                            std::to_string(Korvel::SpecialData::GameID) + "&count=" + std::to_string(countplayer) +
                            "&order_by_key=" + ScoreTypeName(type) + "&league=" + leage->name;
    Korvel::Tool::Request::Get get(GameCenter::Http(scene()));
    co_await get.Send(url, GameCenter::key(scene()));
    RootLeaderBord root;
    if (root.Read(get.result) && root.Successful()) {
        // Must come before Draw, which takes the row count and the player's rank from this member.
        dataLeader = std::move(root.data);
        Draw();
    } else if (status_txt) {
        status_txt->SetText("اتصال به رده‌بندی آنلاین برقرار نشد");
    }
    if (loading_Panel) loading_Panel->SetActive(false);
}

void LeaderBord::Draw() {
    if (poolShower) {
        poolShower->SetCount(int(dataLeader.league.size()));
        poolShower->Refresh();
    }
    // The player's own row stays hidden from Build until the first good reply. It mixes two
    // sources: the score is the one given to ShowLeaderBord, while the rank comes from the
    // backend.
    if (userShower) {
        userShower->gameObject().SetActive(true);
        if (userShower->name_txt) userShower->name_txt->SetText("ME");
        if (userShower->score_txt) userShower->score_txt->SetText(std::to_string(score));
        if (userShower->rank_txt) userShower->rank_txt->SetText(std::to_string(dataLeader.userRank));
    }
}

void LeaderBord::ShowLeaderBordTest() {
    if (leaderBord_Panel) leaderBord_Panel->SetActive(true);
    ShowLeaderBord(500, ScoreType::score_1);
}

void LeaderBord::SendScoreTest() { SendScore(scene().random().Range(0, 500), ScoreType::score_1); }

namespace {

// Makes both the reused list rows and the player's fixed row, which differ in height and colour.
// At a width of 900 the name gets 480, from 250 to 730 counted from the left, which clears the
// score ending at 240 and the rank starting at 750.
LeaderBordShower& MakeRow(engine::GameObject& parent, const UiKit& kit, std::string name, engine::Vec2 size,
                          engine::Color back) {
    const UiTheme& theme = kit.theme();
    auto& panel = kit.MakePanel(parent, std::move(name), back, size);
    auto& row = panel.gameObject().AddComponent<LeaderBordShower>();
    const float text = theme.Size("textNormal");
    auto& rank = kit.MakeLabel(panel.gameObject(), "Rank", "", text, theme.Color("accent"), {140, size.y},
                               engine::HAlign::Center, true);
    UiKit::Place(rank.gameObject(), {1, 0.5f}, {1, 0.5f}, {-10, 0}, {140, size.y});
    auto& label = kit.MakeLabel(panel.gameObject(), "Name", "", text, theme.Color("text"), {size.x - 420, size.y},
                                engine::HAlign::Right);
    UiKit::Place(label.gameObject(), {1, 0.5f}, {1, 0.5f}, {-170, 0}, {size.x - 420, size.y});
    auto& value = kit.MakeLabel(panel.gameObject(), "Score", "", text, theme.Color("text"), {220, size.y},
                                engine::HAlign::Center, true);
    UiKit::Place(value.gameObject(), {0, 0.5f}, {0, 0.5f}, {20, 0}, {220, size.y});
    row.rank_txt = rank;
    row.name_txt = label;
    row.score_txt = value;
    return row;
}

}  // namespace

LeaderBord& LeaderBord::Build(engine::GameObject& parent, const UiKit& kit) {
    const UiTheme& theme = kit.theme();
    DialogFrame dialog = DialogFrame::Make(parent, kit, "OnlineLeaderBord", "رده‌بندی آنلاین", {960, 1500});
    engine::GameObject& box = dialog.box;
    const engine::Vec2 viewSize{900, 1040};
    engine::RecyclingList& list = MakeScrollList(box, kit, "List", viewSize, DialogFrame::TitleHeight + 20, 100, 10);
    auto& board = dialog.root.AddComponent<LeaderBord>();
    engine::GameObject& window = dialog.window;
    dialog.close.onClick.Add([&window] { window.SetActive(false); });
    // Cells are made after Build returns, so the size is captured by value. The kit is held by
    // reference and has to live as long as the list.
    list.makeCell = [&kit, viewSize](engine::GameObject& where) -> engine::GameObject& {
        return MakeRow(where, kit, "Row", {viewSize.x, 100}, kit.theme().Color("panelLight")).gameObject();
    };
    list.bindCell = [&board](engine::GameObject& cell, int item) {
        auto* row = cell.GetComponent<LeaderBordShower>();
        // The index is checked against the data held now, since a sent score's reply can replace
        // it with a shorter list after the count was set.
        if (!row || item < 0 || size_t(item) >= board.dataLeader.league.size()) return;
        const LeagueLeaderBord& entry = board.dataLeader.league[size_t(item)];
        if (row->score_txt) row->score_txt->SetText(std::to_string(entry.score_1));
        // The list index starts at 0 and the shown rank at 1, so the first entry of the reply is
        // rank 1.
        if (row->rank_txt) row->rank_txt->SetText(std::to_string(item + 1));
        // What a non-empty "data" should show is not settled: the name stands alone.
        if (row->name_txt) row->name_txt->SetText(entry.user.username);
    };
    LeaderBordShower& me = MakeRow(box, kit, "Me", {viewSize.x, 110}, theme.Color("buttonBlue"));
    UiKit::Place(me.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 170}, {viewSize.x, 110});
    auto& status = kit.MakeLabel(box, "Status", "", theme.Size("textNormal"), theme.Color("bad"),
                                 {viewSize.x, 80});
    UiKit::Place(status.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 60}, {viewSize.x, 80});
    auto& loading = kit.MakeFill(box, "Loading", theme.Color("shadow"), {0, 0});
    UiKit::Fill(loading.gameObject());
    kit.MakeLabel(loading.gameObject(), "Text", "در حال دریافت…", theme.Size("textTitle"), theme.Color("text"),
                  {800, 200}, engine::HAlign::Center, true, true);
    // Starts hidden so that opening the window without a request shows no loading cover; Fetch
    // switches it on and off.
    loading.gameObject().SetActive(false);

    board.leaderBord_Panel = window;
    board.loading_Panel = loading.gameObject();
    board.status_txt = status;
    board.userShower = me;
    me.gameObject().SetActive(false);  // until a board came
    board.poolShower = list;
    return board;
}

}  // namespace Korvel::system::Server
