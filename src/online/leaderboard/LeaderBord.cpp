/*
 * Simulates a ranking around the player: the cup count selects a league, the position inside that
 * league gives a rank, and invented neighbours fill the list above and below. LateUpdate polls the
 * cup count and, on a change, has UpdateCup rebuild the list and restart the counting animation of
 * the menu's rank text. The league and name tables come from Content through Use; without leagues
 * the list stays empty and the rank keeps its value.
 */
#include "online/leaderboard/LeaderBord.h"

#include <algorithm>

#include "frame/SavePipeline.h"
#include "frame/kit/ScreenWiring.h"
#include "online/leaderboard/LeaderBordPanel.h"
#include "online/leaderboard/SubmitUserName_Panel.h"
#include "platform/content/ContentReader.h"
#include "platform/core/Scene.h"
#include "platform/store/SecureStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// Interpolates before advancing the timer, so the first step after a restart still gives
// StartValue. From 100 to 80 over 2 s, a timer of 0.5 gives 95; a duration of zero jumps straight
// to the target.
void LeaderBord::LerpFloat::Step(float deltaTime) {
    const float t = timeFilling > 0 ? std::clamp(timer / timeFilling, 0.f, 1.f) : 1.f;
    nowValue = StartValue + (target - StartValue) * t;
    timer += deltaTime;
}

std::optional<LeaderBord::Content> LeaderBord::Content::Load(engine::ContentReader& reader) {
    const std::optional<engine::ContentFile> file = reader.Open(AssetName);
    if (!file) return std::nullopt;
    // The reader may already hold errors, so only an increase during this load rejects the
    // content.
    const size_t errorsBefore = reader.errors().size();
    const engine::ContentNode root = file->root();
    Content content;
    root.Number("countShowUser", content.countShowUser, engine::Between(1, 100));
    root.Number("timeChangeRankMenu", content.timeChangeRankMenu, engine::AtLeast(0));
    // Starting at -1 lets the first league end at 0 cups.
    int previous = -1;
    root.Each("leages", [&](const engine::ContentNode& entry, size_t) {
        Leage leage;
        entry.Text("name", leage.name);
        entry.Number("maxCup", leage.maxCup, engine::AtLeast(0));
        entry.Number("countUser", leage.countUser, engine::AtLeast(1));
        if (leage.maxCup <= previous) entry.Member("maxCup").Fail("must rise from league to league");
        previous = leage.maxCup;
        content.leages.push_back(leage);
    });
    if (content.leages.empty()) root.Member("leages").Fail("needs at least one league");
    root.Get("fakeNames", content.fakeNames);
    if (content.fakeNames.empty()) root.Member("fakeNames").Fail("needs at least one nickname");
    if (reader.errors().size() != errorsBefore) return std::nullopt;
    return content;
}

// Replaces the tables only; the list and rank follow at the next MakeLeage.
void LeaderBord::Use(const Content& content) {
    countShowUser = content.countShowUser;
    timeChangeRankMenu = content.timeChangeRankMenu;
    leages = content.leages;
    fakeNames = content.fakeNames;
}

void LeaderBord::Awake() {
    if (auto* store = scene().Service<engine::SecureStore>()) username = store->GetString(NameKey);
    SavePipeline::Of(scene()).Add(*this, {.name = "ranking", .write = [this](const SaveTargets& t) {
        // An empty name is not written, so it cannot replace a stored one.
        if (t.secure && !username.empty()) t.secure->SetString(NameKey, username);
    }});
}

void LeaderBord::Start() {
    UpdateCup();
    SetOnlyClick(showLeaderBord_btn, [this] { ShowLB(); });
    // UpdateCup has just tinted the text against the initial shown value; the first count runs in
    // white instead.
    if (rankMenuShower_txt) rankMenuShower_txt->color = engine::Color::White();
}

void LeaderBord::UpdateCup() {
    cup = cupCount ? std::max(cupCount(), 0) : 0;
    MakeLeage();
    if (rankMenuShower_txt) {
        // A smaller rank is better: green means the shown number is about to fall, red that it
        // will rise.
        const float shown = rankShower.nowValue;
        rankMenuShower_txt->color = (shown == float(rank)  ? engine::Color::White()
                                     : shown > float(rank) ? engine::Color{0, 1, 0, 1}
                                                           : engine::Color{1, 0, 0, 1});
    }
    // Starting from the value on screen keeps an interrupted count from jumping.
    rankShower.StartValue = rankShower.nowValue;
    rankShower.timer = 0;
    rankShower.target = float(rank);
    rankShower.timeFilling = timeChangeRankMenu;
}

// Upper bounds are inclusive, and cups beyond the last league stay in it. An empty table would
// give -1, which MakeLeage rules out beforehand.
int LeaderBord::FindLeage() const {
    for (size_t i = 0; i < leages.size(); ++i)
        if (leages[i].maxCup >= cup) return int(i);
    return int(leages.size()) - 1;
}

// Takes names out of a pool that outlives one list and is refilled only when empty, which limits
// repeats among neighbours.
std::string LeaderBord::DrawName() {
    if (fakeName.empty()) fakeName = fakeNames;
    if (fakeName.empty()) return {};
    const int at = scene().random().Range(0, int(fakeName.size()));
    std::string name = std::move(fakeName[size_t(at)]);
    fakeName.erase(fakeName.begin() + at);
    return name;
}

void LeaderBord::MakeLeage() {
    users.clear();
    if (leages.empty()) return;
    indexLeage = FindLeage();
    const Leage& league = leages[size_t(indexLeage)];
    const int floor = indexLeage > 0 ? leages[size_t(indexLeage) - 1].maxCup : 0;
    const int x = std::max(cup - floor, 1);
    const int span = league.maxCup - floor;
    // For a league of 50 users from 100 to 200 cups, 150 cups give q = 25 and rank 25, while 101
    // cups give rank 50. The span is zero when the first league ends at 0 cups.
    const int q = span == 0 ? 0 : int((long long)league.countUser * x / span);
    rank = std::max(league.countUser - q, 1);

    // The player goes in first and each better neighbour builds on the entry before. After the
    // reversal the player is last, so the weaker ones can continue from users.back(). With rank 25
    // and three shown per side, the ranks read 22 to 28.
    users.push_back({username, cup, rank});
    engine::Random& random = scene().random();
    for (int i = 0;; ++i) {
        const int cups = std::min(users[size_t(i)].cup + random.Range(2, 20), league.maxCup);
        // Ranks below 1 (a player near the top of a league) show as 1.
        users.push_back({DrawName(), cups, std::max(rank - 1 - i, 1)});
        if (cup == league.maxCup || i + 1 >= std::max(countShowUser, 1)) break;
    }
    std::reverse(users.begin(), users.end());
    for (int i = 0; i < countShowUser; ++i) {
        const int cups = std::max(users.back().cup - random.Range(2, 20), 0);
        users.push_back({DrawName(), cups, rank + 1 + i});
    }
}

void LeaderBord::ShowLB() {
    // The name is asked for when the ranking is first opened, not at the first start,
    // where the first-time guidance alone speaks to a new player.
    if (username.empty() && userName_Panel) userName_Panel->Show();
    else if (panel) panel->Show();
}

// Rebuilding puts the new name into the player's entry, and also draws new neighbours. Storing it
// is left to the save step registered in Awake.
void LeaderBord::SetUserName(const std::string& name) {
    username = name;
    MakeLeage();
}

// The registered save step captures this object, so it must not outlive it.
void LeaderBord::OnDestroy() { SavePipeline::Of(scene()).Remove(*this); }

void LeaderBord::LateUpdate() {
    if (cupCount && cupCount() != cup) UpdateCup();
    rankShower.Step(scene().time().deltaTime);
    // The cast drops the fraction: counting from 25 down to 24 shows 24 as soon as the value
    // leaves 25.
    if (rankMenuShower_txt) rankMenuShower_txt->SetText(std::to_string(int(rankShower.nowValue)));
}
