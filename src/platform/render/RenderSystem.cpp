/*
 * Draws the sprites of a scene as one camera sees them. Collect walks the hierarchy from the
 * roots, working out world matrices and recording an item with a sort key path for each visible
 * sprite. The items are then sorted once and drawn for each shown part of the viewport, leaving
 * out those that miss it. The item list, the keys and the group path are members rebuilt by each
 * draw that has a camera, so items must not be used after the scene changes.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {
namespace {

// The rightmost map applies first: scale, then rotate, then move. With scale 2, rotation 90 and
// position (5, 0), the point (1, 0) goes to (2, 0), (0, 2) and finally (5, 2).
Affine2 LocalMatrix(const Transform& t) {
    return Affine2::Translation(t.localPosition.xy()) * Affine2::Rotation(t.localRotation) *
           Affine2::Scale({t.localScale.x, t.localScale.y});
}

Rect LocalRectOf(const SpriteRenderer& r) {
    return r.sprite.LocalRect(r.drawMode == SpriteDrawMode::Sliced ? r.size : r.sprite.UnitSize());
}

SpriteStyle StyleOf(const SpriteRenderer& r) {
    SpriteStyle style;
    style.color = r.color;
    style.flipX = r.flipX;
    style.flipY = r.flipY;
    style.flash = r.flashAmount;
    if (r.clipAngle > 0) {
        style.fill.method = FillMethod::Radial360;
        // The clip angle is the part taken away: 90 leaves 0.75 of the circle, and 360 or more
        // leaves nothing.
        style.fill.amount = 1 - std::min(r.clipAngle, 360.f) / 360.f;
    }
    // Turns picture pixels into world units, 0.01 at 100 pixels per unit. Collect admits only
    // sprites with a positive pixelsPerUnit, so this does not divide by zero.
    if (r.drawMode == SpriteDrawMode::Sliced) style.sliceScale = 1 / r.sprite.pixelsPerUnit;
    return style;
}

// Whether any part of the rectangle, mapped to viewport pixels, can fall inside `area`.
bool Overlaps(const Affine2& toPixels, Rect local, IntRect area) {
    // Tests the upright box around the mapped corners. A rotated sprite may pass although only its
    // box meets the area, which costs a draw call but loses nothing visible.
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (Vec2 corner :
         {Vec2{local.x, local.y}, Vec2{local.x + local.width, local.y}, Vec2{local.x, local.y + local.height},
          Vec2{local.x + local.width, local.y + local.height}}) {
        const Vec2 p = toPixels.Apply(corner);
        // The first corner seeds the box; starting from the zeros would stretch it to the
        // viewport's origin.
        minX = first ? p.x : std::min(minX, p.x);
        maxX = first ? p.x : std::max(maxX, p.x);
        minY = first ? p.y : std::min(minY, p.y);
        maxY = first ? p.y : std::max(maxY, p.y);
        first = false;
    }
    // The comparisons are strict, so a box that only touches an edge is culled.
    return maxX > float(area.x) && maxY > float(area.y) && minX < float(area.x + area.w) &&
           minY < float(area.y + area.h);
}

}  // namespace

void RenderSystem::Draw(Scene& scene, IRenderer& renderer) {
    const IntRect viewport = renderer.Viewport();
    // Drawing coordinates start at the viewport's own corner, so its offset inside the output is
    // dropped.
    const IntRect whole{0, 0, viewport.w, viewport.h};
    Draw(scene, renderer, {&whole, 1});
}

void RenderSystem::Draw(Scene& scene, IRenderer& renderer, std::span<const IntRect> shown) {
    if (Camera* camera = Camera::main(scene)) {
        Draw(scene, renderer, *camera, shown);
        return;
    }
    stats_ = {};
    // Logged once per stretch without a camera; the next draw that has one resets the flag.
    if (!reportedNoCamera_) Log::Warning("RenderSystem: the scene has no active camera; nothing drawn");
    reportedNoCamera_ = true;
}

void RenderSystem::Draw(Scene& scene, IRenderer& renderer, Camera& camera) {
    const IntRect viewport = renderer.Viewport();
    const IntRect whole{0, 0, viewport.w, viewport.h};
    Draw(scene, renderer, camera, {&whole, 1});
}

void RenderSystem::Draw(Scene& scene, IRenderer& renderer, Camera& camera, std::span<const IntRect> shown) {
    reportedNoCamera_ = false;
    stats_ = {};
    const IntRect viewport = renderer.Viewport();
    const PixelSize pixels{viewport.w, viewport.h};
    const IntRect whole{0, 0, viewport.w, viewport.h};
    // Must precede WorldToRendererPixels below, which may depend on the size given here.
    camera.SetPixelSize(pixels);

    // Items hold raw renderer pointers and indices into keys_, so both lists are emptied together
    // and refilled from the scene as it is now.
    items_.clear();
    keys_.clear();
    groupPath_.clear();
    hierarchyIndex_ = 0;
    for (const auto& root : scene.roots()) Collect(*root, Affine2{});
    // Two sprite renderers on one object can have equal keys; the stable sort keeps them in
    // component order.
    std::stable_sort(items_.begin(), items_.end(),
                     [this](const Item& a, const Item& b) { return Before(a, b); });

    const Affine2 worldToPixels = camera.WorldToRendererPixels();
    // Each part shown is drawn on its own under a clip: the pixels outside it are not filled.
    for (const IntRect& part : shown) {
        const bool clipped = !(part == whole);
        if (clipped) renderer.SetClipRect(part);
        for (const Item& item : items_) {
            const SpriteRenderer& r = *item.renderer;
            const Rect local = LocalRectOf(r);
            const Affine2 toPixels = worldToPixels * item.world;
            // Culling is repeated for each part, so with two parts one sprite can count twice in
            // the stats.
            if (!Overlaps(toPixels, local, part)) {
                ++stats_.culled;
                continue;
            }
            drawer_.Draw(renderer, r.sprite, local, toPixels, StyleOf(r));
            ++stats_.drawn;
        }
        if (clipped) renderer.ClearClip();
    }
}

// Visits an object before its children and skips the whole subtree of an inactive one or one
// awaiting destruction.
void RenderSystem::Collect(const GameObject& object, const Affine2& parentWorld) {
    if (!object.activeInHierarchy() || object.destroyRequested()) return;
    // Numbers the visited objects in walk order, which tells apart the keys of different objects
    // with the same layer and order.
    const uint32_t hierarchy = hierarchyIndex_++;
    const Affine2 world = parentWorld * LocalMatrix(object.transform());

    const size_t outerDepth = groupPath_.size();
    // Searched before the renderers, so the group also covers sprites on its own object, wherever
    // it stands among the components.
    for (const auto& component : object.components())
        if (auto* group = dynamic_cast<const SortingGroup*>(component.get());
            group && group->isActiveAndEnabled()) {
            groupPath_.push_back({group->sortingLayer, group->sortingOrder, hierarchy});
            break;  // one group per object
        }
    for (const auto& component : object.components()) {
        auto* r = dynamic_cast<const SpriteRenderer*>(component.get());
        // A sprite without a size in the world (no picture, no pixels per unit) has nothing to show.
        if (!r || !r->isActiveAndEnabled() || !r->sprite.valid() || !(r->sprite.pixelsPerUnit > 0)) continue;
        // The key range is kept as indices because keys_ may reallocate as it grows; its end is
        // filled in once the path is stored.
        Item item{r, world, uint32_t(keys_.size()), 0};
        keys_.insert(keys_.end(), groupPath_.begin(), groupPath_.end());
        keys_.push_back({r->sortingLayer, r->sortingOrder, hierarchy});
        item.keyEnd = uint32_t(keys_.size());
        items_.push_back(item);
    }
    for (const auto& child : object.children()) Collect(*child, world);
    // Drops this object's group, if it had one, so that its siblings are not sorted inside it.
    groupPath_.resize(outerDepth);
}

// Compares the paths from the outermost group inwards. A sprite in a group meets outside sprites
// with the group's key, so its own order counts only among the group's members.
bool RenderSystem::Before(const Item& a, const Item& b) const {
    return std::lexicographical_compare(keys_.begin() + a.keyBegin, keys_.begin() + a.keyEnd,
                                        keys_.begin() + b.keyBegin, keys_.begin() + b.keyEnd);
}

}  // namespace engine
