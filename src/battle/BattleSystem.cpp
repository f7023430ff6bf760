/*
 * Steps the characters of a scene and finds which of them a projectile touches. Add and Remove
 * maintain a list that Step walks, with removed entries left as null until Compact closes the
 * gaps. Each step also marks the body grid as stale, and the next FindTouching rebuilds it through
 * Index, one grid per side. Grid entries are indices into the body list, so a destroyed character
 * is blanked there by Forget rather than erased.
 */
#include "battle/BattleSystem.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleLayers.h"
#include "battle/Characater.h"
#include "frame/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"

#include "platform/physics/BoxCollider2D.h"

namespace {

/// Grid cells about as big as a body, so a projectile meets only its neighbours.
constexpr float kCell = 1.f;

}  // namespace

BattleSystem& BattleSystem::Of(engine::Scene& scene) {
    struct Slot {
        BattleSystem system;
        bool hooked = false;
    };
    // One slot per scene; `hooked` keeps the step function from being added twice, which would
    // step every character twice per physics step.
    Slot& slot = scene.Statics<Slot>();
    if (!slot.hooked) {
        slot.hooked = true;
        BattleLayers::Apply(scene);
        BattleSystem* system = &slot.system;
        // The statics live as long as the scene, and so does its list of fixed-step systems.
        scene.AddFixedStepSystem([system] { system->Step(engine::Time::FixedDeltaTime, GameManager::playing()); });
    }
    return slot.system;
}

// The character remembers its slot, so Remove needs no search. It must not be added again while
// still listed, because only one slot is remembered.
void BattleSystem::Add(Characater& character) {
    character.stepSlot_ = characters_.size();
    character.stepping_ = true;
    characters_.push_back(&character);
    ++live_;
}

// A second call returns early, so `live_` drops once per character. Emptying the slot instead of
// erasing it keeps the other characters' slots right, even in the middle of Step's walk.
void BattleSystem::Remove(Characater& character) {
    if (!character.stepping_) return;
    character.stepping_ = false;
    characters_[character.stepSlot_] = nullptr;
    --live_;
    holes_ = true;  // compacted once per step, so a wave hiding many bodies stays linear
}

void BattleSystem::Step(float fixedStep, bool playing) {
    // Bodies are about to move, so the grid no longer matches them; the cost of a rebuild is paid
    // only if someone asks.
    indexed_ = false;
    if (holes_) Compact();
    // Born during the walk: stepped from the next step on.
    const size_t count = characters_.size();
    // Walks by index because Add may reallocate the vector during a step, which would break
    // iterators. A character removed by an earlier one reads as null and is skipped.
    for (size_t i = 0; i < count; ++i)
        if (Characater* c = characters_[i]) c->Step(fixedStep, playing);
    if (holes_) Compact();
}

// Closes the gaps in place and keeps the order: [A, null, C] becomes [A, C], and C's slot changes
// from 2 to 1. Writing slots back is what keeps Remove correct.
void BattleSystem::Compact() {
    holes_ = false;
    size_t out = 0;
    for (Characater* c : characters_) {
        if (!c) continue;
        c->stepSlot_ = out;
        characters_[out++] = c;
    }
    characters_.resize(out);
}

// Gives the inclusive range of cells a shape covers, clamped to the grid. With low.x 0, cell 1 and
// 4 columns, a shape from x 2.3 to 5.1 covers columns 2 to 3. A shape past the high edge falls in
// the last cell and is left to the overlap test.
bool BattleSystem::Grid::Cells(const engine::ColliderShape& shape, int& x0, int& y0, int& x1, int& y1) const {
    if (columns == 0) return false;
    const auto clampTo = [](float v, int count) { return std::clamp(static_cast<int>(std::floor(v)), 0, count - 1); };
    if (shape.max.x < low.x || shape.max.y < low.y) return false;
    x0 = clampTo((shape.min.x - low.x) / cell, columns);
    x1 = clampTo((shape.max.x - low.x) / cell, columns);
    y0 = clampTo((shape.min.y - low.y) / cell, rows);
    y1 = clampTo((shape.max.y - low.y) / cell, rows);
    return true;
}

void BattleSystem::Index() {
    indexed_ = true;
    engine::Vec2 low[2], high[2];
    for (int side = 0; side < 2; ++side) {
        bodies_[side].clear();
        // Reversed bounds, so the first body of a side replaces them whatever its position.
        low[side] = {1e30f, 1e30f};
        high[side] = {-1e30f, -1e30f};
    }
    for (Characater* c : characters_) {
        if (!c || c->isDead || !c->collider2D) continue;
        // Bodies do not turn: the box at the stepped position, scaled as the character is.
        const auto* box = dynamic_cast<const engine::BoxCollider2D*>(c->collider2D.get());
        if (!box) continue;
        const engine::Vec3 scale = c->transform().localScale;
        const engine::Vec2 at = c->steppedPosition() + engine::Vec2{box->offset.x * scale.x, box->offset.y * scale.y};
        // A mirrored character has a negative scale: the offset flips with it, but the size must
        // stay positive.
        const engine::ColliderShape shape =
            engine::ColliderShape::Box(at, {box->size.x * std::fabs(scale.x), box->size.y * std::fabs(scale.y)}, 0);
        // The sum is not finite if any bound is infinite or NaN; one such body would spoil the
        // bounds of its whole side.
        if (!std::isfinite(shape.min.x + shape.min.y + shape.max.x + shape.max.y)) continue;
        const int side = c->isEnemy ? 1 : 0;
        bodies_[side].push_back({c, shape});
        low[side] = {std::min(low[side].x, shape.min.x), std::min(low[side].y, shape.min.y)};
        high[side] = {std::max(high[side].x, shape.max.x), std::max(high[side].y, shape.max.y)};
    }
    // Bucketed by a counting pass, in list order within a cell, so the first found is the
    // same from run to run; cells grow when the bodies are spread thinly.
    for (int side = 0; side < 2; ++side) {
        Grid& g = grids_[side];
        const std::vector<Body>& bodies = bodies_[side];
        g.columns = g.rows = 0;
        if (bodies.empty()) continue;
        g.low = low[side];
        g.cell = kCell;
        // Limits the grid's memory by the number of bodies. Ten bodies allow 56 cells: spread over
        // 20 by 2 units they need 21 x 3 = 63 at cell size 1, so the cell doubles and 11 x 2 = 22
        // fit.
        const size_t maxCells = 4 * bodies.size() + 16;
        const auto along = [&](float extent) { return static_cast<size_t>(extent / g.cell) + 1; };
        while (along(high[side].x - g.low.x) * along(high[side].y - g.low.y) > maxCells) g.cell *= 2;
        g.columns = static_cast<int>(along(high[side].x - g.low.x));
        g.rows = static_cast<int>(along(high[side].y - g.low.y));
        // One entry more than there are cells. Counts go in one place to the right, so that the
        // running sum turns them into start offsets.
        g.start.assign(size_t(g.columns) * size_t(g.rows) + 1, 0);
        int x0, y0, x1, y1;
        for (const Body& b : bodies)
            if (g.Cells(b.shape, x0, y0, x1, y1))
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) ++g.start[size_t(y) * g.columns + x + 1];
        // For cells holding 2, 0 and 3 bodies, the entries 0, 2, 0, 3 become 0, 2, 2, 5; the last
        // is the total number of items.
        for (size_t c = 1; c < g.start.size(); ++c) g.start[c] += g.start[c - 1];
        g.items.resize(g.start.back());
        // A write position for each cell, kept apart so that `start` stays unchanged while items
        // are placed. A body covering several cells is listed in each of them.
        g.fill.assign(g.start.begin(), g.start.end() - 1);
        for (uint32_t i = 0; i < bodies.size(); ++i)
            if (g.Cells(bodies[i].shape, x0, y0, x1, y1))
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) g.items[g.fill[size_t(y) * g.columns + x]++] = i;
    }
}

// Returns the first match in cell order, which need not be the nearest body. An empty side has no
// columns, so Cells turns it down before any offset is read.
Characater* BattleSystem::FindTouching(bool enemy, const engine::ColliderShape& shape) {
    if (!indexed_) Index();
    const int side = enemy ? 1 : 0;
    const Grid& g = grids_[side];
    int x0, y0, x1, y1;
    if (!g.Cells(shape, x0, y0, x1, y1)) return nullptr;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const size_t c = size_t(y) * g.columns + x;
            for (uint32_t k = g.start[c]; k < g.start[c + 1]; ++k) {
                const Body& body = bodies_[side][g.items[k]];
                // The grid may be older than a death or removal, so the character's present state
                // is checked as well as its recorded shape.
                if (body.who && !body.who->isDead && body.who->stepping() && body.shape.Overlaps(shape))
                    return body.who;
            }
        }
    return nullptr;
}

// Only the pointer is cleared, since erasing a body would shift the indices held by the grid. The
// stepping list is not touched here; Remove handles that.
void BattleSystem::Forget(Characater& character) {
    for (auto& side : bodies_)
        for (Body& body : side)
            if (body.who == &character) body.who = nullptr;
}
