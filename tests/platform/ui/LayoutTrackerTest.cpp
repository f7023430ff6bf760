// The UI pass places again only what changed. Every input of a rectangle, changed after
// the UI has settled, moves it within the very next pass, to where a UI built with the
// change from the start puts it; and a pass over an unchanged UI places nothing.
#include "platform/ui/LayoutTracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/text/TextEngine.h"
#include "platform/text/TextFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "presentation/GameFonts.h"

namespace {

using engine::ContentSizeFitter;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

// A canvas with a panel holding a fitted list, a free box with an inner box, labels sized
// by fitters, a row of labels sized by their group and a wrapped paragraph; and a second,
// untouched branch.
struct World {
    // The scene keeps a service pointer into text, which this struct owns. Each World is complete
    // in itself, so a test can hold a settled one and a fresh one side by side and compare them.
    engine::Scene scene;
    engine::Input input;
    engine::UiSystem ui;
    std::unique_ptr<engine::TextEngine> text = engine::TextEngine::Create();
    engine::FontId font = engine::kNoFont;

    World() {
        // The viewport is set before the first pass; the "viewport" case later changes only its
        // height and expects boxes deep in the tree to move.
        input.SetViewportSize({1080, 1920});
        font = text->LoadFont(GameFonts::File(VazirmatnPackage(), FontWeight::Regular));
        scene.SetService<engine::TextEngine>(text.get());
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();

        auto& panel = Box(canvas, "Panel", {0, 1}, {0, 1}, {0, 1}, {800, 1200}, {40, -40});
        // Stretched across the panel's top edge, 800 - 20 = 780 wide. With the pivot on the top
        // edge, a change of the fitted height moves the lower edge and leaves the top where it is.
        auto& list = Box(panel, "List", {0, 1}, {1, 1}, {0.5f, 1}, {-20, 0}, {0, -10});
        auto& group = list.AddComponent<engine::VerticalLayoutGroup>();
        group.spacing = 5;
        group.padding = {5, 5, 5, 5};
        // The height comes from the rows through the group, so showing or adding a row changes the
        // list's own rectangle as well as those of the rows.
        list.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 4; ++i) Box(list, "Row" + std::to_string(i), {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 50}, {});
        // Hidden from the start, so that "shown child" has a row to switch on and the spacing case
        // counts three rows, not four.
        list.Find("Row3")->SetActive(false);
        // Hangs on the corner of a row the group moves. It keeps its place inside Row1, so it must
        // not be counted when only the spacing changes.
        Box(*list.Find("Row1"), "Badge", {1, 1}, {1, 1}, {0.5f, 0.5f}, {30, 30}, {});

        auto& free = Box(panel, "Free", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, -300});
        // Stretches with Free at 20 less each way: 180 x 80 in a box of 200 x 100. Any move or
        // resize of Free therefore shows in this rectangle too.
        Box(free, "Inner", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {});

        // The width follows the text and replaces the 100 given here, while the height stays 60.
        Label(Box(panel, "Label", {0, 0}, {0, 0}, {0, 0}, {100, 60}, {10, 10}), "سکه")
            .gameObject()
            .AddComponent<ContentSizeFitter>()
            .horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        // This fitter stays in its default modes, in which it fits nothing. The "fitter mode" case
        // switches it on, and "unmeasured text" relies on it being off.
        Label(Box(panel, "Plain", {0, 0}, {0, 0}, {0, 0}, {100, 60}, {10, 100}), "الماس")
            .gameObject()
            .AddComponent<ContentSizeFitter>();

        auto& tags = Box(panel, "Tags", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {600, 80}, {});
        auto& row = tags.AddComponent<engine::HorizontalLayoutGroup>();
        // The group takes the width of each tag from its text instead of the 50 set below. TagB
        // starts where TagA ends plus 10, so a longer text in TagA pushes TagB aside.
        row.childControlWidth = true;
        row.spacing = 10;
        Label(Box(tags, "TagA", {0, 0}, {0, 0}, {0.5f, 0.5f}, {50, 80}, {}), "تبر");
        Label(Box(tags, "TagB", {0, 0}, {0, 0}, {0.5f, 0.5f}, {50, 80}, {}), "کمان");

        // The width follows the panel, 800 - 40 = 760, and the height follows the number of lines.
        // A panel of 400 leaves 360, so the text wraps into more lines: the width has to be
        // settled before the height can be measured.
        auto& para = Label(Box(panel, "Para", {0, 0}, {1, 0}, {0.5f, 0}, {-40, 10}, {0, 200}),
                           "شمشیر آتشین و سپر یخی و کلاه‌خود جنگجو و چکمه‌های باد");
        para.wrap = true;
        para.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;

        // No change in LayoutCostTest reaches this branch. A pass that walked the whole tree would
        // count its group and boxes, and the exact counts would fail.
        auto& other = Box(canvas, "Other", {1, 0}, {1, 0}, {1, 0}, {300, 100}, {});
        other.AddComponent<engine::HorizontalLayoutGroup>();
        for (int i = 0; i < 3; ++i) Box(other, "C" + std::to_string(i), {0, 0}, {0, 0}, {0.5f, 0.5f}, {80, 80}, {});
    }

    // Sets all five inputs of a rectangle explicitly, so no case depends on RectTransform's
    // defaults. The "added child" case also calls it on a world that has settled.
    GameObject& Box(GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size,
                    Vec2 position) {
        GameObject& o = parent.CreateChild(name);
        auto& rt = RectTransform::Of(o);
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetPivot(pivot);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return o;
    }
    engine::Text& Label(GameObject& o, const std::string& words) {
        auto& t = o.AddComponent<engine::Text>();
        t.font = font;
        t.fontSize = 40;
        // On one line the preferred width is that of the whole text, which the fitter cases need.
        // Only the paragraph turns wrapping back on.
        t.wrap = false;
        t.SetText(words);
        return t;
    }

    // Two passes from the start; false without the font.
    bool Settle() {
        // The first pass places everything; the second has nothing left to do, and LayoutCostTest
        // reads its counts as the zero state.
        Frame();
        Frame();
        return font != engine::kNoFont;
    }
    void Frame() {
        // The UI sees the input of this frame before the scene steps, and the input is closed
        // last. One call is one pass, which is what "the next pass" means in the tests.
        ui.Update(scene, input);
        scene.Step(1.f / 60);
        input.EndFrame();
    }
    // Paths start below the canvas: "Panel/List" looks up "Canvas/Panel/List". Hidden objects have
    // to be found too, since the cases reach for Row3 and for children of a hidden panel.
    GameObject& At(const std::string& path) {
        GameObject* o = scene.FindObject("Canvas/" + path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
    RectTransform& RectOf(const std::string& path) { return RectTransform::Of(At(path)); }
    // World coordinates, so that a move of an ancestor shows even when the rectangle keeps its
    // place inside its parent.
    Rect Placed(const std::string& path) { return RectOf(path).WorldRect(); }
    template <class T>
    T& Get(const std::string& path) {
        return *At(path).GetComponent<T>();
    }
};

// The 0.01 allows for rounding, as the two worlds reach the same rectangle by different steps.
void ExpectSameRect(Rect a, Rect b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 0.01f) << what;
    EXPECT_NEAR(a.y, b.y, 0.01f) << what;
    EXPECT_NEAR(a.width, b.width, 0.01f) << what;
    EXPECT_NEAR(a.height, b.height, 0.01f) << what;
}

// GoogleTest accepts only letters, digits and underscores in parameter names, so "hidden child"
// becomes "hidden_child". Names must stay unique within a suite.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    return name;
}

struct InputCase {
    const char* name;
    const char* watched;  // the object whose rectangle the change moves
    // Runs on two different worlds, so it must find its objects through the World it is given and
    // never capture one.
    std::function<void(World&)> change;
};

class LayoutInputTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(LayoutInputTest, AChangeMovesTheRectangleInTheNextPassToWhereAFreshLayoutPutsIt) {
    const InputCase& c = GetParam();
    World settled;
    ASSERT_TRUE(settled.Settle()) << "run scripts/setup.sh";
    const Rect before = settled.Placed(c.watched);
    c.change(settled);
    // Exactly one pass: a change that needed a second one to arrive would differ from the fresh
    // world below.
    settled.Frame();
    const Rect after = settled.Placed(c.watched);

    World fresh;
    // Applied before the first pass, so this world never held the old layout and nothing stale can
    // remain in it.
    c.change(fresh);
    fresh.Frame();
    fresh.Frame();
    // Without this check a case whose change had no effect would pass, as both worlds would agree
    // on the old rectangle.
    EXPECT_FALSE(before == after) << c.name << ": the change moves " << c.watched;
    ExpectSameRect(after, fresh.Placed(c.watched), c.name);
    // A further pass must find no work; otherwise the first one left something, such as a row to
    // place after its list was refitted.
    settled.Frame();
    EXPECT_EQ(settled.ui.lastLayout().placed, 0) << c.name << ": settled in one pass";
}

const char* const kInner = "Panel/Free/Inner";

// The watched object is often not the one changed, so the change has to travel: from Panel or Free
// down to Inner, or from one row to its siblings. Row2 stands below Row0 and Row1, so taking
// either away lifts it by a row and a gap, 50 + 5.
INSTANTIATE_TEST_SUITE_P(
    EveryInput, LayoutInputTest,
    ::testing::Values(
        InputCase{"anchors", kInner, [](World& w) { w.RectOf("Panel/Free").SetAnchors({0, 0}, {1, 0.5f}); }},
        InputCase{"pivot", kInner, [](World& w) { w.RectOf("Panel/Free").SetPivot({0, 0}); }},
        InputCase{"size", kInner, [](World& w) { w.RectOf("Panel/Free").SetSizeDelta({300, 150}); }},
        InputCase{"position", kInner, [](World& w) { w.RectOf("Panel/Free").SetAnchoredPosition({50, -250}); }},
        InputCase{"parent size", kInner, [](World& w) { w.RectOf("Panel").SetSizeDelta({700, 1000}); }},
        InputCase{"viewport", kInner, [](World& w) { w.input.SetViewportSize({1080, 2400}); }},
        InputCase{"hidden child", "Panel/List/Row2", [](World& w) { w.At("Panel/List/Row0").SetActive(false); }},
        InputCase{"shown child", "Panel/List", [](World& w) { w.At("Panel/List/Row3").SetActive(true); }},
        InputCase{"added child", "Panel/List",
                  [](World& w) {
                      // The fourth shown row, as Row3 stays hidden: the list grows by 50 + 5 = 55.
                      w.Box(w.At("Panel/List"), "Row4", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 50}, {});
                  }},
        InputCase{"destroyed child", "Panel/List/Row2", [](World& w) { w.scene.Destroy(w.At("Panel/List/Row0")); }},
        InputCase{"reordered children", "Panel/List/Row0",
                  [](World& w) { w.At("Panel/List/Row2").SetAsFirstSibling(); }},
        InputCase{"child moved away", "Panel/List/Row2",
                  [](World& w) { w.At("Panel/List/Row1").SetParent(&w.At("Panel/Free")); }},
        InputCase{"group spacing", "Panel/List/Row2",
                  [](World& w) { w.Get<engine::VerticalLayoutGroup>("Panel/List").spacing = 20; }},
        InputCase{"group padding", "Panel/List/Row0",
                  [](World& w) { w.Get<engine::VerticalLayoutGroup>("Panel/List").padding.top = 30; }},
        InputCase{"group alignment", "Panel/List/Row0",
                  [](World& w) {
                      // The rows are 100 wide in a list of 780, so the alignment has room to move
                      // them.
                      w.Get<engine::VerticalLayoutGroup>("Panel/List").childAlignment = engine::TextAnchor::UpperRight;
                  }},
        InputCase{"group added", kInner, [](World& w) { w.At("Panel/Free").AddComponent<engine::VerticalLayoutGroup>(); }},
        InputCase{"fitted text", "Panel/Label",
                  [](World& w) { w.Get<engine::Text>("Panel/Label").SetText("سکه‌های طلایی فراوان"); }},
        InputCase{"fitted font size", "Panel/Label", [](World& w) { w.Get<engine::Text>("Panel/Label").fontSize = 60; }},
        InputCase{"fitter mode", "Panel/Plain",
                  [](World& w) {
                      w.Get<ContentSizeFitter>("Panel/Plain").horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
                  }},
        InputCase{"text a group measures", "Panel/Tags/TagB",
                  [](World& w) { w.Get<engine::Text>("Panel/Tags/TagA").SetText("تبر جنگی سنگین"); }},
        InputCase{"width of wrapped text", "Panel/Para", [](World& w) { w.RectOf("Panel").SetSizeDelta({400, 1200}); }}),
    CaseName<InputCase>);

// How much of the tree one change places again (rectangles, groups, fitters), with the
// untouched branch and the untouched rest of the panel left alone.
struct CostCase {
    const char* name;
    std::function<void(World&)> change;
    // Exact counts, not upper limits: a pass that places too little fails just like one that
    // places too much.
    int placed, arranged, fitted;
};

class LayoutCostTest : public ::testing::TestWithParam<CostCase> {};

TEST_P(LayoutCostTest, AChangePlacesOnlyWhatDependsOnIt) {
    const CostCase& c = GetParam();
    World w;
    ASSERT_TRUE(w.Settle()) << "run scripts/setup.sh";
    // Held by reference, because the checks after the change read it again; a copy would still
    // show the zeros of the settled pass.
    const auto& stats = w.ui.lastLayout();
    EXPECT_EQ(stats.placed, 0) << "an unchanged UI places nothing";
    EXPECT_EQ(stats.arranged, 0);
    EXPECT_EQ(stats.fitted, 0);
    c.change(w);
    w.Frame();
    EXPECT_EQ(stats.placed, c.placed) << c.name;
    EXPECT_EQ(stats.arranged, c.arranged) << c.name;
    EXPECT_EQ(stats.fitted, c.fitted) << c.name;
}

// In the spacing case the two gaps between three rows grow from 5 to 9, so the list gets 8 taller.
// That makes 1 list + 3 rows = 4 rectangles; hidden Row3 and the badge inside Row1 are not among
// them.
INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutCostTest,
    ::testing::Values(
        // The box alone: its inner box keeps its size and place inside it.
        CostCase{"moved box", [](World& w) { w.RectOf("Panel/Free").SetAnchoredPosition({0, -200}); }, 1, 0, 0},
        // The box and the inner box that stretches with it.
        CostCase{"resized box", [](World& w) { w.RectOf("Panel/Free").SetSizeDelta({300, 100}); }, 2, 0, 0},
        // The list (refitted and arranged) and its three shown rows, as its height changed.
        CostCase{"spacing", [](World& w) { w.Get<engine::VerticalLayoutGroup>("Panel/List").spacing = 9; }, 4, 1, 1},
        // The label refitted and placed; nothing around it measures it.
        CostCase{"label text", [](World& w) { w.Get<engine::Text>("Panel/Label").SetText("سکه‌های طلایی"); }, 1, 0,
                 1},
        // A label nobody measures changes no rectangle (its fitter fits nothing).
        CostCase{"unmeasured text", [](World& w) { w.Get<engine::Text>("Panel/Plain").SetText("الماس‌ها"); }, 0, 0, 0},
        // Setting a value to what it already is changes nothing.
        CostCase{"same values",
                 [](World& w) {
                     // These repeat the values World() builds with. Change them together, or this
                     // case becomes a real change and its zeros fail.
                     w.RectOf("Panel/Free").SetSizeDelta({200, 100});
                     w.RectOf("Panel").SetAnchoredPosition({40, -40});
                     w.Get<engine::VerticalLayoutGroup>("Panel/List").spacing = 5;
                 },
                 0, 0, 0}),
    CaseName<CostCase>);

TEST(LayoutTrackerTest, AMoveThroughTheTransformIsKeptWithoutALayout) {
    World w;
    w.Frame();
    auto& free = w.RectOf("Panel/Free");
    const Vec2 anchored = free.anchoredPosition();
    // Goes past the setters of RectTransform, as an animation or a script may do. The pass has to
    // notice the difference and take it into the anchored position, here from 0 to 25.
    free.transform().localPosition.x += 25;
    w.Frame();
    EXPECT_EQ(w.ui.lastLayout().placed, 0);
    EXPECT_FLOAT_EQ(free.anchoredPosition().x, anchored.x + 25) << "taken as a change of the anchored position";
    // Free is anchored to the panel's centre, which moves 50 to the left, so it must be placed
    // again. Computed from a stale anchored position, it would lose the 25.
    w.RectOf("Panel").SetSizeDelta({700, 1200});
    w.Frame();
    EXPECT_FLOAT_EQ(free.anchoredPosition().x, anchored.x + 25) << "kept when the parent re-lays it out";
}

TEST(LayoutTrackerTest, AChangeInAHiddenBranchIsPlacedWhenItShows) {
    World w;
    w.Frame();
    auto& panel = w.At("Panel");
    panel.SetActive(false);
    w.Frame();
    // Changed while no pass places it, so the change has to be remembered until the panel shows.
    w.RectOf("Panel/Free").SetSizeDelta({400, 300});
    w.Frame();
    EXPECT_EQ(w.ui.lastLayout().placed, 0) << "nothing hidden is placed";
    panel.SetActive(true);
    w.Frame();
    // One pass and no font check are enough here: the rectangles of Panel, Free and Inner do not
    // depend on any text.
    World fresh;
    fresh.RectOf("Panel/Free").SetSizeDelta({400, 300});
    fresh.Frame();
    ExpectSameRect(w.Placed(kInner), fresh.Placed(kInner), "placed as it shows");
}

}  // namespace
