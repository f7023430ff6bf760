/*
 * Checks that layout groups place and size the children of a 600 x 800 container and that a size
 * fitter adapts the container to them. Each test adds a layout component, creates children, runs
 * Frame and compares their canvas rects. The container's bottom-left corner is the origin, so
 * expected heights are written as 800 less what lies above. Rects are only read, never refreshed,
 * by the helpers, so a Frame must come after each change.
 */
#include "UiFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "support/CaseName.h"

using engine::Rect;
using engine::Vec2;

namespace {

class LayoutTest : public UiFixture {
protected:
    // A 600 x 800 container with its bottom-left corner at the canvas origin.
    LayoutTest() : container(Box("List", {300, 400}, {600, 800})) {}
    // Children all start at the same place, so any spread seen later is the layout's work.
    engine::GameObject& Child(const std::string& name, Vec2 size) {
        return Box(name, {0, 0}, size, &container);
    }
    // Canvas rect of a child after one UI pass.
    Rect At(engine::GameObject& o) { return engine::RectTransform::Of(o).WorldRect(); }
    engine::GameObject& container;
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenInSiblingOrder) {
    auto& group = container.AddComponent<engine::VerticalLayoutGroup>();
    // The order is left, right, top, bottom, as the expected rects show: 10 from the left, 30 from
    // the top, and later 40 from the bottom.
    group.padding = {10, 20, 30, 40};
    group.spacing = 5;
    auto& a = Child("A", {100, 50});
    auto& b = Child("B", {200, 60});
    auto& c = Child("C", {300, 70});
    Frame();
    EXPECT_EQ(At(a), (Rect{10, 800 - 30 - 50, 100, 50}));
    EXPECT_EQ(At(b), (Rect{10, 800 - 30 - 50 - 5 - 60, 200, 60}));
    EXPECT_EQ(At(c), (Rect{10, 800 - 30 - 50 - 5 - 60 - 5 - 70, 300, 70}));

    // Both changes are made on a group that has already been laid out, so the next pass must take
    // up the new order and visibility.
    c.SetAsFirstSibling();
    b.SetActive(false);
    Frame();
    EXPECT_EQ(At(c), (Rect{10, 800 - 30 - 70, 300, 70})) << "moved first";
    EXPECT_EQ(At(a), (Rect{10, 800 - 30 - 70 - 5 - 50, 100, 50})) << "the hidden child takes no room";

    group.childControlWidth = true;
    group.childAlignment = engine::TextAnchor::LowerCenter;
    Frame();
    // The width is 600 - 10 - 20 = 570. The block rests on the bottom padding of 40, and A is
    // lowest because C now comes first.
    EXPECT_EQ(At(a), (Rect{10, 40, 570, 50})) << "stretched across, the block at the bottom";
    EXPECT_EQ(At(c), (Rect{10, 40 + 50 + 5, 570, 70}));
}

TEST_F(LayoutTest, HorizontalGroupRunsRightToLeftWhenReversed) {
    auto& group = container.AddComponent<engine::HorizontalLayoutGroup>();
    group.spacing = 10;
    group.childAlignment = engine::TextAnchor::UpperRight;
    group.reverseArrangement = true;
    auto& a = Child("A", {100, 50});
    auto& b = Child("B", {150, 50});
    Frame();
    // A ends at the container's right edge, 600 - 100 = 500; B follows to its left after the gap,
    // 500 - 10 - 150 = 340.
    EXPECT_EQ(At(a), (Rect{500, 750, 100, 50})) << "the first child at the right edge";
    EXPECT_EQ(At(b), (Rect{340, 750, 150, 50}));
}

// One start corner and fill direction with the cell each child should get. Rows count downwards,
// unlike canvas y.
struct GridCase {
    engine::GridLayoutGroup::Corner corner;
    engine::GridLayoutGroup::Axis axis;
    // Column and row (from the top-left) of the children in sibling order.
    std::vector<std::pair<int, int>> cells;
};

class GridLayoutTest : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayoutTest, FillsCellsFromTheStartCorner) {
    using G = engine::GridLayoutGroup;
    auto& grid = container.AddComponent<G>();
    grid.cellSize = {100, 100};
    grid.spacing = {10, 20};
    grid.constraint = G::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    grid.startCorner = GetParam().corner;
    grid.startAxis = GetParam().axis;
    std::vector<engine::GameObject*> children;
    // The children are 10 x 10 so that a rect of 100 x 100 can only come from the cell size.
    for (int i = 0; i < 5; ++i) children.push_back(&Child("C" + std::to_string(i), {10, 10}));
    Frame();
    for (size_t i = 0; i < children.size(); ++i) {
        const auto [col, row] = GetParam().cells[i];
        // Cells repeat every 100 + 10 across and 100 + 20 down: column 2, row 1 is at x 220 and y
        // 800 - 100 - 120 = 580. The block stays at the container's upper left whichever corner
        // filling starts from.
        EXPECT_EQ(At(*children[i]), (Rect{col * 110.f, 800 - 100 - row * 120.f, 100, 100})) << "child " << i;
    }
}

using G = engine::GridLayoutGroup;
std::string CornerName(const ::testing::TestParamInfo<GridCase>& info) {
    // The names are looked up by the enum's number, so both arrays must keep the order of the
    // enumerators.
    static const char* const corners[] = {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
    static const char* const axes[] = {"Horizontal", "Vertical"};
    return support::CaseName(info.index, std::string(corners[static_cast<int>(info.param.corner)]) + " " +
                                             axes[static_cast<int>(info.param.axis)]);
}

// Five children in three columns need two rows. Starting at the lower left therefore begins in row
// 1 and ends in row 0, and filling vertically puts two, two and one child in the columns.
INSTANTIATE_TEST_SUITE_P(
    Corners, GridLayoutTest,
    ::testing::Values(
        GridCase{G::Corner::UpperLeft, G::Axis::Horizontal, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        GridCase{G::Corner::UpperRight, G::Axis::Horizontal, {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}}},
        GridCase{G::Corner::LowerLeft, G::Axis::Horizontal, {{0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}}},
        GridCase{G::Corner::UpperLeft, G::Axis::Vertical, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}}),
    CornerName);

TEST_F(LayoutTest, ContentSizeFitterGrowsWithTheList) {
    auto& group = container.AddComponent<engine::VerticalLayoutGroup>();
    group.padding = {0, 0, 10, 10};
    group.spacing = 10;
    auto& fitter = container.AddComponent<engine::ContentSizeFitter>();
    fitter.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) Child("Row" + std::to_string(i), {600, 100});
    Frame();
    // The fitted height, 450, replaces the 800 the container was made with.
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(container).size().y, 10 + 4 * 100 + 3 * 10 + 10);
    // A row added after a pass must be measured by the next one: 100 for the row and 10 for the
    // gap make 560.
    Child("Row4", {600, 100});
    Frame();
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(container).size().y, 10 + 5 * 100 + 4 * 10 + 10);
}

}  // namespace
