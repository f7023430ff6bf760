/*
 * Shows a long list through a small pool of cells, with Sync doing the work for every entry point.
 * SetCount and Refresh bind all visible cells again, while LateUpdate binds only those that take a
 * new item. Sync sizes the content, derives the visible range from the view's corners, lets cells
 * already in range keep their item and hands the others to items without one. Cells left over are
 * hidden and kept for later.
 */
#include "platform/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/ui/ExactComponent.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace engine {

void RecyclingList::SetCount(int count) {
    count_ = std::max(0, count);
    Sync(true);
}

void RecyclingList::Refresh() { Sync(true); }

void RecyclingList::LateUpdate() { Sync(false); }

GameObject* RecyclingList::CellOf(int item) const {
    // Idle cells carry item -1, so a negative index must not match them.
    for (const Cell& c : cells_)
        if (c.item == item && item >= 0) return c.object.get();
    return nullptr;
}

ScrollRect* RecyclingList::Scroll() const { return gameObject().GetComponent<ScrollRect>(); }

Vec2 RecyclingList::CellExtent(const RectTransform& content) const {
    const int cols = std::max(1, columns);
    // Content 320 wide with three columns and a spacing of 10 gives (320 - 20) / 3 = 100 per cell.
    const float width = cellSize.x > 0 ? cellSize.x : (content.size().x - spacing.x * float(cols - 1)) / float(cols);
    return {std::max(0.f, width), std::max(1.f, cellSize.y)};
}

void RecyclingList::EnsureCells(size_t wanted, GameObject& content) {
    while (cells_.size() < wanted) {
        GameObject& made = makeCell(content);
        RectTransform& r = RectTransform::Of(made);
        // Anchor and pivot both at the top-left let Place use plain multiples of the cell size as
        // positions.
        r.SetAnchors({0, 1});
        r.SetPivot({0, 1});
        made.SetActive(false);
        cells_.push_back({Ref<GameObject>(&made), -1});
    }
}

void RecyclingList::Place(Cell& cell, int item, Vec2 extent) {
    const int cols = std::max(1, columns);
    // With three columns, item 7 lands in row 2, column 1. The y below is negated because rows go
    // down while y points up.
    const int row = item / cols, column = item % cols;
    RectTransform& r = RectTransform::Of(*cell.object);
    r.SetSizeDelta(extent);
    r.SetAnchoredPosition({float(column) * (extent.x + spacing.x), -float(row) * (extent.y + spacing.y)});
}

void RecyclingList::Sync(bool rebindAll) {
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->content.get() : nullptr;
    RectTransform* view = scroll ? (scroll->viewport.get() ? scroll->viewport.get() : ExactComponent<RectTransform>(gameObject()))
                                 : nullptr;
    // A count set before the callbacks exist is only stored; a later LateUpdate fills the list
    // once everything is in place.
    if (!content || !view || !makeCell || !bindCell) return;
    std::erase_if(cells_, [](const Cell& c) { return !c.object.get(); });  // destroyed from outside

    const int cols = std::max(1, columns);
    // Rounds up, so 10 items in three columns take 4 rows. No gap follows the last row, hence the
    // spacing taken off the height.
    const int rows = (count_ + cols - 1) / cols;
    const Vec2 extent = CellExtent(*content);
    const float stride = extent.y + spacing.y;
    const float height = rows > 0 ? float(rows) * stride - spacing.y : 0;
    if (content->size().y != height) content->SetSize(1, height);

    // The view's rectangle in the content's space gives the rows in view.
    const Rect viewRect = view->rect();
    const Rect contentRect = content->rect();
    const float top = contentRect.y + contentRect.height;
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    for (const Vec2& corner : view->WorldCorners()) {
        const float y = content->WorldToLocal(corner).y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    // One row more than fits, because a scrolled view can cut a row at both ends: a height of 300
    // with a stride of 100 can show parts of 4 rows.
    const int rowsInView = int(std::ceil(viewRect.height / stride)) + 1;
    EnsureCells(size_t(std::min(count_, rowsInView * cols)), content->gameObject());
    if (rows == 0 || !std::isfinite(low + high)) {
        // The range 0 to -1 is empty for the loops below, so all cells are released.
        first_ = 0, last_ = -1;
    } else {
        // Measured down from the content's top: with a stride of 100, a view from 250 to 550
        // covers rows 2 to 5. Clamping keeps the range valid when the content is pulled past an
        // end.
        const int firstRow = std::clamp(int(std::floor((top - high) / stride)), 0, rows - 1);
        const int lastRow = std::clamp(int(std::floor((top - low) / stride)), firstRow, rows - 1);
        // Never more rows than there are cells for.
        const int shownRows = std::min(lastRow - firstRow + 1, int(cells_.size()) / cols);
        first_ = firstRow * cols;
        last_ = std::min(count_, (firstRow + shownRows) * cols) - 1;
    }

    const bool moved = !(extent == placedExtent_);
    placedExtent_ = extent;
    std::vector<bool> shown(size_t(std::max(0, last_ - first_ + 1)), false);
    // Points into cells_, which must not grow or shrink until the loops below are done.
    std::vector<Cell*> free;
    for (Cell& c : cells_) {
        if (c.item >= first_ && c.item <= last_ && !rebindAll) {
            shown[size_t(c.item - first_)] = true;
            if (moved) Place(c, c.item, extent);
            continue;
        }
        free.push_back(&c);
    }
    size_t next = 0;
    for (int item = first_; item <= last_; ++item) {
        if (shown[size_t(item - first_)] || next == free.size()) continue;
        Cell& c = *free[next++];
        c.item = item;
        Place(c, item, extent);
        c.object->SetActive(true);
        bindCell(*c.object, item);
    }
    for (; next < free.size(); ++next) {
        free[next]->item = -1;
        // Idle cells come through here every frame; the check spares them a repeated SetActive.
        if (free[next]->object->activeSelf()) free[next]->object->SetActive(false);
    }
}

}  // namespace engine
