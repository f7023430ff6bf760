#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class GameObject;
class RectTransform;
class ScrollRect;

/// A long vertical list or grid in a ScrollRect of which only the cells in view exist: an
/// inventory of hundreds of items lays out and draws a screenful. Put it on the scroll
/// view's object; it sizes the content for `count` items (`columns` per row, rows of
/// `cellSize.y` with `spacing` between them, from the top), makes as many cells as can be
/// seen at once (plus one row), and as the content scrolls moves the cells that leave the
/// view to the items that enter it, re-binding each such cell once.
///
///     auto& list = scrollObject.AddComponent<RecyclingList>();
///     list.makeCell = [&](GameObject& content) -> GameObject& { return MakeItemCard(content); };
///     list.bindCell = [&](GameObject& cell, int item) { ShowItem(cell, inventory[item]); };
///     list.SetCount(inventory.size());
///
/// `makeCell` builds one cell under the content and returns it; `bindCell` shows an item
/// in it. Call Refresh after the items changed (every visible cell is bound again), and
/// SetCount when their number changed. Cells are anchored at the content's top-left and
/// sized by `cellSize` (a width of 0 shares the content's width among the columns).
class RecyclingList final : public Component {
public:
    Vec2 cellSize{0, 100};
    Vec2 spacing{0, 0};
    int columns = 1;
    std::function<GameObject&(GameObject& content)> makeCell;
    std::function<void(GameObject& cell, int item)> bindCell;

    void SetCount(int count);
    int count() const { return count_; }
    void Refresh();
    /// Rows of the first and last item in view (as laid out now), and the cells that exist.
    int firstVisibleItem() const { return first_; }
    int lastVisibleItem() const { return last_; }
    size_t cellCount() const { return cells_.size(); }
    /// The cell showing an item, or nullptr when that item is out of view.
    GameObject* CellOf(int item) const;

    void LateUpdate() override;

private:
    struct Cell {
        Ref<GameObject> object;
        int item = -1;
    };
    ScrollRect* Scroll() const;
    Vec2 CellExtent(const RectTransform& content) const;
    void Sync(bool rebindAll);
    void Place(Cell& cell, int item, Vec2 extent);
    void EnsureCells(size_t wanted, GameObject& content);

    int count_ = 0;
    int first_ = 0, last_ = -1;
    std::vector<Cell> cells_;
    Vec2 placedExtent_{-1, -1};  // the cell size the cells were last placed with
};

}  // namespace engine
