/*
 * Checks that a list of up to 1000 items gets by with a small pool of cells, bound again as items
 * come into view. The fixture builds a masked, scrollable view and gives the list two callbacks:
 * one creates and counts cells, the other records each item bound. A test sets the count, runs a
 * frame so that the list lays itself out, then scrolls by moving the content and compares the
 * recorded items, the cell positions or the triangles drawn.
 */
#include "platform/ui/RecyclingList.h"

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"

using engine::GameObject;
using engine::RecyclingList;
using engine::Vec2;

namespace {

// A 400 x 600 view with a list of two columns, rows 100 tall and 10 apart (110 a row).
class RecyclingListTest : public UiFixture {
protected:
    RecyclingListTest() {
        auto& view = Panel("View", {500, 600}, {400, 600});
        view.AddComponent<engine::RectMask>();
        auto& content = view.CreateChild("Content");
        contentRect = &engine::RectTransform::Of(content);
        // Spans the view's top edge and grows downwards: the width follows the view, and the list
        // sets the height.
        contentRect->SetAnchors({0, 1}, {1, 1});
        contentRect->SetPivot({0.5f, 1});
        contentRect->SetSizeDelta({0, 0});
        auto& scroll = view.AddComponent<engine::ScrollRect>();
        scroll.content = contentRect;
        list = &view.AddComponent<RecyclingList>();
        list->columns = 2;
        // A width of 0 lets the columns share the view: (400 - 10) / 2 = 195.
        list->cellSize = {0, 100};
        list->spacing = {10, 10};
        list->makeCell = [this](GameObject& parent) -> GameObject& {
            GameObject& cell = parent.CreateChild("Cell" + std::to_string(made++));
            cell.AddComponent<engine::UiImage>();
            return cell;
        };
        list->bindCell = [this](GameObject&, int item) { bound.push_back(item); };
    }
    // The item shown in a cell, read back from where the cell stands.
    static int ItemAt(GameObject& cell) {
        // Rows lie 110 apart downwards, hence the minus. Columns lie 195 + 10 = 205 apart, near
        // enough to 200 for the rounding: 205 / 200 + 0.5 gives column 1.
        const Vec2 at = engine::RectTransform::Of(cell).anchoredPosition();
        return int(-at.y / 110 + 0.5f) * 2 + int(at.x / 200 + 0.5f);
    }
    void ScrollTo(float y) {
        // A positive y lifts the content, so the view shows what lies y below its top.
        contentRect->SetAnchoredPosition({0, y});
        Frame();
    }

    engine::RectTransform* contentRect;
    RecyclingList* list;
    int made = 0;
    std::vector<int> bound;
};

TEST_F(RecyclingListTest, OnlyTheCellsInViewExistAndEachShowsItsItem) {
    list->SetCount(1000);
    Frame();
    // No gap follows the last row: 54990.
    EXPECT_FLOAT_EQ(contentRect->size().y, 500 * 110 - 10);
    EXPECT_EQ(list->cellCount(), 14u) << "six rows fit in 600, one more for the row cut in two";
    EXPECT_EQ(list->firstVisibleItem(), 0);
    EXPECT_EQ(list->lastVisibleItem(), 11);
    for (int item = 0; item <= 11; ++item) {
        GameObject* cell = list->CellOf(item);
        ASSERT_TRUE(cell) << item;
        EXPECT_TRUE(cell->activeSelf());
        EXPECT_EQ(ItemAt(*cell), item);
        EXPECT_FLOAT_EQ(engine::RectTransform::Of(*cell).size().x, 195) << "two columns share 400 less 10";
    }
    // Row 6 starts at 660, below the 600 in view; its two cells exist but show no item yet.
    EXPECT_FALSE(list->CellOf(12));
}

TEST_F(RecyclingListTest, ScrollingRebindsOnlyTheCellsThatComeIntoView) {
    list->SetCount(1000);
    Frame();
    bound.clear();
    ScrollTo(110);  // one row down
    EXPECT_EQ(list->firstVisibleItem(), 2);
    EXPECT_EQ(list->lastVisibleItem(), 13);
    // The view now covers 110 to 710. Row 0 has left and row 6 has come in, while the ten items in
    // between keep their cells unbound.
    EXPECT_EQ(bound, (std::vector<int>{12, 13}));
    bound.clear();
    ScrollTo(110 * 300 + 80);  // far down, into row 300: seven rows show in part
    EXPECT_EQ(list->firstVisibleItem(), 600);
    EXPECT_EQ(list->lastVisibleItem(), 613);
    // None of the earlier items is still in view, so the whole pool is bound again.
    EXPECT_EQ(bound.size(), 14u);
    for (int item = 600; item <= 613; ++item) EXPECT_EQ(ItemAt(*list->CellOf(item)), item) << item;
    EXPECT_EQ(made, 14) << "no cell is made while scrolling";
    bound.clear();
    // Further than the content needs (54990 - 600 = 54390), but the last row is in view either
    // way.
    ScrollTo(110 * 499);  // the end: the last row holds items 998 and 999
    EXPECT_EQ(list->lastVisibleItem(), 999);
    EXPECT_TRUE(list->CellOf(999));
}

TEST_F(RecyclingListTest, FewerItemsHideTheSpareCellsAndRefreshBindsAgain) {
    list->SetCount(1000);
    Frame();
    list->SetCount(3);
    Frame();
    EXPECT_EQ(list->lastVisibleItem(), 2);
    int active = 0;
    // Spare cells are switched off, not destroyed, so the content still has all the cells ever
    // made as children.
    for (int i = 0; i < made; ++i)
        if (contentRect->gameObject().child(size_t(i))->activeSelf()) ++active;
    EXPECT_EQ(active, 3);
    bound.clear();
    list->Refresh();
    // Checked without a frame: Refresh binds at once.
    EXPECT_EQ(bound, (std::vector<int>{0, 1, 2}));
    list->SetCount(0);
    Frame();
    EXPECT_FALSE(list->CellOf(0));
    // The height is 0 and not 0 * 110 - 10 = -10.
    EXPECT_FLOAT_EQ(contentRect->size().y, 0);
}

TEST_F(RecyclingListTest, GraphicsWhollyOutsideTheMaskAreNotDrawn) {
    list->SetCount(1000);
    Frame();
    engine::NullRenderer renderer;
    auto trianglesDrawn = [&] {
        // The renderer's count runs on across frames, so only the difference belongs to this one.
        const int64_t before = renderer.stats().triangles;
        renderer.BeginFrame(engine::Color::Black());
        ui.Draw(scene, renderer);
        renderer.EndFrame();
        return renderer.stats().triangles - before;
    };
    // The view's own image and the twelve cells in view (the 13th and 14th wait below it).
    const int64_t inView = trianglesDrawn();
    // The view covers 80 to 680: 20 of row 0 are still in it and 20 of row 6 already.
    ScrollTo(80);  // a seventh row now shows in part
    EXPECT_GT(trianglesDrawn(), inView);
    ScrollTo(0);
    EXPECT_EQ(trianglesDrawn(), inView);
    // A cell moved out of the view entirely is skipped, not drawn clipped.
    engine::RectTransform::Of(*list->CellOf(0)).SetAnchoredPosition({0, 5000});
    // Drawn without a frame in between, so the list gets no chance to put the cell back.
    EXPECT_LT(trianglesDrawn(), inView);
}

}  // namespace
