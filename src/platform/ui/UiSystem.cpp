/*
 * Lays out the canvases at a scene's roots, finds what lies under the pointer, routes presses and
 * text input, and draws the result. Layout fits sizes from the leaves up, then places rectangles
 * from the root down; Gather flattens the placed trees into items_ in drawing order, which Hit
 * reads backwards so that the topmost graphic wins. Update feeds Press, Hold and Release, whose
 * targets are chosen at the press and kept until the release. Prepare and Draw work on the same
 * list, and Draw prepares by itself when nobody did so before.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/IRenderer.h"
#include "platform/render/Uncovered.h"
#include "platform/text/TextEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/ExactComponent.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutTracker.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WorldLabel.h"

namespace engine {
namespace {

// Scale acts first, then rotation, then translation, so a parent's map times this one takes local
// points into the parent's space. Depth plays no part.
Affine2 LocalAffine(const Transform& t) {
    return Affine2::Translation(t.localPosition.xy()) * Affine2::Rotation(t.localRotation) *
           Affine2::Scale({t.localScale.x, t.localScale.y});
}

// Null when the map squashes everything onto a line (a zero scale): nothing can be hit.
bool Invert(const Affine2& m, Affine2& out) {
    // The factor by which the map changes areas. Scaling by 2 and 3 gives 6, and the inverse's x
    // scale is then 3 / 6 = 0.5.
    const float det = m.a * m.d - m.b * m.c;
    if (std::abs(det) < 1e-12f) return false;
    const float ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
    // The inverse's offset is the old one sent back through the inverted axes and negated: with a
    // scale of 2 and an offset of 10 it is -5.
    out = {ia, ib, ic, id, -(ia * m.tx + ic * m.ty), -(ib * m.tx + id * m.ty)};
    return true;
}

// All four corners are mapped because a rotation can make any of them the outermost.
Rect Bounds(const Affine2& m, Rect r) {
    return RectTransform::Bounds({m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}),
                                  m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height})});
}

Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not overlap give an empty size, never a negative one: 0..10 and 20..30
    // yield x 20, width 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Touching edges meet: a clip that ends where a rectangle starts may still show its outline.
bool Meets(Rect a, Rect b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

// A canvas rectangle (y up) to whole viewport pixels (y down), rounded outwards.
IntRect ToViewport(const Canvas& canvas, Rect r) {
    // The flip makes the upper edge the smaller y. At scale 2 in a viewport 100 high, y 10 with
    // height 20 becomes rows 40 to 80.
    const float s = canvas.scaleFactor(), h = canvas.viewport().y;
    const int x0 = int(std::floor(r.x * s)), x1 = int(std::ceil((r.x + r.width) * s));
    const int y0 = int(std::floor(h - (r.y + r.height) * s)), y1 = int(std::ceil(h - r.y * s));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Viewport pixels wholly inside a rectangle of viewport coordinates, less one pixel on each
// side: a picture's edge may be softened by filtering.
IntRect Inside(Rect r) {
    // From x 0.5 with width 10 this keeps pixels 2 to 8: the edges round inwards to 1 and 10, then
    // each gives up one more. Small rectangles end up empty.
    const int x0 = int(std::ceil(r.x)) + 1, x1 = int(std::floor(r.x + r.width)) - 1;
    const int y0 = int(std::ceil(r.y)) + 1, y1 = int(std::floor(r.y + r.height)) - 1;
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Shared edges count as inside, so a rectangle lies within itself.
bool Within(IntRect inner, IntRect outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The first component of type T at or above `object`.
template <class T>
Component* FindHandler(GameObject* object) {
    // The nearest object wins, and on one object the earliest component. Disabled handlers are
    // passed over, so the search goes on to the parents; a null object finds nothing.
    for (GameObject* o = object; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) return c.get();
    return nullptr;
}

// Tells Place that this height was measured from content and so depends on the width.
bool FitsHeight(const GameObject& object) {
    const auto* fitter = ExactComponent<ContentSizeFitter>(object);
    return fitter && fitter->enabled() && fitter->verticalFit == ContentSizeFitter::FitMode::PreferredSize;
}

// Targets outlive the frame of the press, so each is looked at again before it is called; one that
// has gone or been disabled meanwhile just gets no call.
template <class T>
T* Live(const Ref<Component>& ref) {
    Component* c = ref.get();
    return c && c->isActiveAndEnabled() ? dynamic_cast<T*>(c) : nullptr;
}

}  // namespace

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

// Hides a field that is no longer active while focused_ still refers to it. Update relies on that
// difference to notice the case and end the edit.
InputField* UiSystem::focused() const {
    InputField* f = focused_.get();
    return f && f->isActiveAndEnabled() ? f : nullptr;
}

// Focusing the current field again does nothing, so a press inside it does not restart the edit.
// focused_ changes before EndEdit runs, so code called from there already sees the new field.
void UiSystem::Focus(InputField* field) {
    InputField* current = focused_.get();
    if (current == field) return;
    focused_ = field;
    if (current) current->EndEdit();
    if (field) field->BeginEdit();
}

// Roles depend only on the dynamic type, so the casts in Classify run once per type. A small table
// indexed by the type's address answers repeated questions before the map is searched.
uint8_t UiSystem::RolesOf(const Component& component) {
    const std::type_info* type = &typeid(component);
    // The low address bits are dropped because alignment makes them nearly alike. Two types may
    // share a slot: the comparison below notices, and the later one takes it over.
    RoleSlot& slot = recentRoles_[(reinterpret_cast<uintptr_t>(type) >> 3) % recentRoles_.size()];
    if (slot.type == type) return slot.roles;
    // Asking whether the entry is new, not whether it is zero, also remembers the types that have
    // no role at all.
    auto [it, added] = roles_.try_emplace(type, uint8_t{0});
    if (added) it->second = Classify(component);
    slot = {type, it->second};
    return it->second;
}

uint8_t UiSystem::Classify(const Component& component) {
    const Component* c = &component;
    uint8_t roles = 0;
    if (dynamic_cast<const Canvas*>(c)) roles |= kCanvas;
    if (dynamic_cast<const RectTransform*>(c)) roles |= kRectTransform;
    if (dynamic_cast<const ContentSizeFitter*>(c)) roles |= kContentSizeFitter;
    // The walk takes the first of these that applies.
    if (dynamic_cast<const CanvasGroup*>(c))
        roles |= kCanvasGroup;
    else if (dynamic_cast<const RectMask*>(c))
        roles |= kRectMask;
    else if (dynamic_cast<const LayoutGroup*>(c))
        roles |= kLayoutGroup;
    // World labels have their own list and their own pass in Draw; with this role, one below a
    // canvas could be drawn twice.
    if (dynamic_cast<const Graphic*>(c) && !dynamic_cast<const WorldLabel*>(c)) roles |= kDrawnGraphic;
    return roles;
}

// Disabled components count too, so the result only says whether a closer look is worthwhile;
// callers still check for enabled ones.
uint8_t UiSystem::RolesOn(const GameObject& object) {
    uint8_t roles = 0;
    for (const auto& c : object.components()) roles |= RolesOf(*c);
    return roles;
}

// Layout has to come first: Gather copies the rectangles it placed. Canvases follow in sorting
// order, each from a default branch, so no fade or clip passes from one to the next.
void UiSystem::Collect(Scene& scene, Vec2 viewport) {
    Layout(scene, viewport);
    items_.clear();
    for (Canvas* canvas : canvases_) Gather(canvas->gameObject(), *canvas, Branch{});
}

void UiSystem::Layout(Scene& scene, Vec2 viewport) {
    layoutStats_ = {};
    canvases_.clear();
    tracker_ = &LayoutTracker::Of(scene);
    // Until the scene reports its changes, nothing it built can be trusted to be marked.
    const bool fresh = scene.hierarchyListener() != &RectTransform::OnHierarchyChanged;
    // Once installed, the listener makes later passes incremental; this first one visits
    // everything.
    if (fresh) scene.SetHierarchyListener(&RectTransform::OnHierarchyChanged);
    tracker_->MarkChangedSources();
    for (const auto& root : scene.roots())
        if (root->activeInHierarchy() && !root->destroyRequested())
            if (auto* c = ExactComponent<Canvas>(*root); c && c->isActiveAndEnabled()) canvases_.push_back(c);
    // Canvases of equal order keep the order of the roots, so which one lies on top does not
    // change from frame to frame.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* canvas : canvases_) {
        // Scale and size are read before SetViewport so that the old values can be compared with
        // the new.
        const float scale = canvas->scaleFactor();
        const Vec2 size = canvas->size();
        canvas->SetViewport(viewport);
        // A new scale changes every label's size in canvas units.
        bool all = fresh || scale != canvas->scaleFactor() || !(size == canvas->size());
        // A pass that changed the width of measured rectangles measures them again; a layout
        // that fights itself (a fitter and a group sizing one axis) is cut short here and
        // goes on in the next pass.
        for (int round = 0; round < 3; ++round) {
            // Fitting precedes placing because a parent's size may come from its content, while
            // the children's rectangles follow from the parent's.
            Fit(canvas->gameObject(), all);
            tracker_->SetPlacing(true);
            Place(canvas->gameObject(), canvas->CanvasRect(), all, false);
            tracker_->SetPlacing(false);
            // Only the first round may be forced; later ones follow the marks left for the
            // rectangles to be measured again.
            all = false;
            if (!tracker_->MarkRemeasured()) break;
        }
    }
    tracker_ = nullptr;
}

// Children are fitted before their parent, so a fitter that measures them sees their new sizes.
// The dirty marks stay set here, as Place still needs them.
void UiSystem::Fit(GameObject& object, bool all) {
    if (!object.activeInHierarchy() || object.destroyRequested()) return;
    auto* rt = ExactComponent<RectTransform>(object);
    // A clean rectangle ends the walk for its whole branch. This holds only while a change below
    // also sets childDirty_ on the rectangles above it.
    if (rt && !all && !rt->layoutDirty_ && !rt->childDirty_) return;
    for (size_t i = 0; i < object.children().size(); ++i) Fit(*object.children()[i], all);
    if ((all || !rt || rt->layoutDirty_) && (RolesOn(object) & kContentSizeFitter))
        if (auto* fitter = ExactComponent<ContentSizeFitter>(object); fitter && fitter->enabled()) {
            fitter->Fit();
            ++layoutStats_.fitted;
        }
}

// `force` says that the parent's rectangle changed, `measured` that the parent's layout group
// takes this object's height into account. The dirty marks decide where the walk goes when nothing
// is forced.
void UiSystem::Place(GameObject& object, Rect parentRect, bool force, bool measured) {
    if (!object.activeInHierarchy() || object.destroyRequested()) return;
    auto* rt = ExactComponent<RectTransform>(object);
    if (!rt) {
        // Nothing here records what changed below: look at every child.
        for (size_t i = 0; i < object.children().size(); ++i) Place(*object.children()[i], {}, force, false);
        return;
    }
    if (!force && !rt->layoutDirty_ && !rt->childDirty_) return;
    // When only something below is dirty, the stored rectangle still holds and just the children
    // are visited.
    Rect rect = rt->placed_;
    bool resized = false;
    LayoutGroup* layout = nullptr;
    if (force || rt->layoutDirty_) {
        rt->Apply(parentRect);
        rect = rt->ComputeRect(parentRect);
        // Compares local rectangles, so moving an object leaves its children alone, while widening
        // it from 100 to 120 forces them to be placed again.
        resized = !rt->placedOnce_ || !(rect == rt->placed_);
        const uint8_t roles = RolesOn(object);
        // A height measured at the old width may be wrong now: wrapped text grows or shrinks.
        if (rt->placedOnce_ && rect.width != rt->placed_.width && (measured || ((roles & kContentSizeFitter) && FitsHeight(object))))
            tracker_->Remeasure(*rt);
        rt->placed_ = rect;
        rt->placedOnce_ = true;
        rt->measuresChildren_ = false;
        ++layoutStats_.placed;
        if (roles & (kLayoutGroup | kContentSizeFitter))
            for (const auto& c : object.components()) {
                // A disabled group or fitter neither arranges nor marks this rectangle as
                // measuring its children.
                if (!c->enabled()) continue;
                const uint8_t role = RolesOf(*c);
                // The role was found by a dynamic_cast on this very type, so the static one is
                // enough here.
                if (role & kLayoutGroup) layout = static_cast<LayoutGroup*>(c.get());
                if (role & (kLayoutGroup | kContentSizeFitter)) rt->measuresChildren_ = true;
            }
    }
    // Arranging comes before the loop over the children so that what the group sets on them is
    // applied in this pass. A change that only concerns something further down leaves `layout`
    // null and arranges nothing.
    if (layout) {
        layout->Arrange(rect);
        ++layoutStats_.arranged;
    }
    for (size_t i = 0; i < object.children().size(); ++i)
        Place(*object.children()[i], rect, resized, layout && layout->MeasuresHeightOfChildren());
    // Cleared last, so marks that placing set on this rectangle itself go as well. A second
    // measurement is therefore asked for through tracker_, which sets its marks after the walk.
    rt->layoutDirty_ = rt->childDirty_ = false;
}

// Parents are listed before their children and so lie below them. `branch` is a copy: what an
// object adds to it reaches its own descendants but not its siblings.
void UiSystem::Gather(GameObject& object, const Canvas& canvas, Branch branch) {
    if (!object.activeInHierarchy() || object.destroyRequested()) return;
    const uint8_t roles = RolesOn(object);
    // Stays empty for an object without a RectTransform.
    Rect rect{};
    if (roles & kRectTransform)
        if (auto* rt = ExactComponent<RectTransform>(object)) rect = rt->placed_;
    branch.toCanvas = branch.toCanvas * LocalAffine(object.transform());
    if (roles & (kCanvasGroup | kRectMask | kDrawnGraphic)) {
        // Groups and masks are read in a loop of their own before any graphic is listed, so they
        // affect graphics on the same object whatever the order of its components.
        for (const auto& c : object.components()) {
            if (!c->enabled()) continue;
            Component* component = c.get();
            const uint8_t role = RolesOf(*component);
            if (role & kCanvasGroup) {
                const auto* group = static_cast<const CanvasGroup*>(component);
                // Nested groups multiply: 0.5 inside 0.5 leaves 0.25.
                branch.alpha *= Clamp01(group->alpha);
                // Once a group above lets the pointer through, no group below can block it again.
                branch.blocksRaycasts = branch.blocksRaycasts && group->blocksRaycasts;
            } else if (role & kRectMask) {
                // The clip is kept upright in canvas space, so a turned mask clips to its bounds.
                // Nested masks narrow it to their overlap.
                const Rect bounds = Bounds(branch.toCanvas, rect);
                branch.clip = branch.clipped ? Intersect(branch.clip, bounds) : bounds;
                branch.clipped = true;
            }
        }
        // Under a mask, an object wholly outside it shows nothing: its graphics are neither
        // prepared, drawn nor hit (cells of a long list scrolled away). Its children may
        // reach out of it, so they are still walked.
        const bool masked = branch.clipped && (roles & kDrawnGraphic) && !Meets(Bounds(branch.toCanvas, rect), branch.clip);
        for (const auto& c : object.components()) {
            if (masked) break;
            if (!(RolesOf(*c) & kDrawnGraphic) || !c->isActiveAndEnabled()) continue;
            auto* g = static_cast<Graphic*>(c.get());
            // Graphics that take no hits are listed too, as the same list is used for drawing.
            items_.push_back({g, &canvas, branch.toCanvas, rect, branch.alpha, branch.clip, branch.clipped,
                              branch.blocksRaycasts && g->raycastTarget});
        }
    }
    for (size_t i = 0; i < object.children().size(); ++i) Gather(*object.children()[i], canvas, branch);
}

// The result points into items_ and is good only until that list is rebuilt or cleared. Alpha is
// not looked at: a fully faded graphic is still hit unless its group or its own flag rules it out.
const UiSystem::Item* UiSystem::Hit(Vec2 screenPoint) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        // Checked again because a handler may have disabled the graphic since the list was
        // gathered.
        if (!it->raycastable || !it->graphic->isActiveAndEnabled()) continue;
        const Vec2 p = it->canvas->ScreenToCanvas(screenPoint);
        if (it->clipped && !it->clip.Contains(p)) continue;
        Affine2 inverse;
        if (!Invert(it->toCanvas, inverse)) continue;
        // The point is taken into local space, so a turned graphic is hit on its true shape and
        // not on its bounds.
        if (it->rect.Contains(inverse.Apply(p))) return &*it;
    }
    return nullptr;
}

// Rebuilds the layout and items_ on each call, but leaves the state of a running press alone.
Graphic* UiSystem::Raycast(Scene& scene, Vec2 screenPoint, Vec2 viewport) {
    Collect(scene, viewport);
    const Item* hit = Hit(screenPoint);
    return hit ? hit->graphic : nullptr;
}

// Distances are in units of the canvas that was pressed, or in pixels when none was: at scale 2, a
// move of 30 pixels gives a delta of 15.
PointerEventData UiSystem::Event(Vec2 screenPoint, bool inside) const {
    PointerEventData e;
    const Canvas* canvas = pressCanvas_.get();
    const float scale = canvas ? canvas->scaleFactor() : 1;
    e.canvas = canvas;
    e.screenPosition = screenPoint;
    e.position = screenPoint / scale;
    e.pressPosition = pressScreen_ / scale;
    e.delta = (screenPoint - lastScreen_) / scale;
    e.inside = inside;
    return e;
}

// Only the topmost hit counts, so something lying over the target hides it, while a child such as
// a button's caption still counts as the target.
bool UiSystem::Over(const Component& target, Vec2 screenPoint) const {
    const Item* hit = Hit(screenPoint);
    if (!hit) return false;
    GameObject& o = hit->graphic->gameObject();
    return &o == &target.gameObject() || o.IsChildOf(target.gameObject());
}

void UiSystem::Press(Vec2 screenPoint) {
    const Item* hit = Hit(screenPoint);
    pointerOverUi_ = hit != nullptr;
    pressing_ = true;
    dragging_ = false;
    eligibleForClick_ = true;
    pressScreen_ = lastScreen_ = screenPoint;
    GameObject* object = hit ? &hit->graphic->gameObject() : nullptr;
    pressCanvas_ = hit ? const_cast<Canvas*>(hit->canvas) : nullptr;
    // Each role is looked for separately, so one press can hold a button for the click and a list
    // around it for the drag.
    pressTarget_ = FindHandler<IPointerPressHandler>(object);
    clickTarget_ = FindHandler<IPointerClickHandler>(object);
    dragTarget_ = FindHandler<IDragHandler>(object);

    // Editing ends on any press that is not on the field being edited.
    InputField* field = object ? object->GetComponentInParent<InputField>() : nullptr;
    // Runs before the press is reported, so the old field has ended its edit by the time
    // OnPointerDown is called.
    Focus(field && field->isActiveAndEnabled() && field->IsInteractable() ? field : nullptr);

    const PointerEventData e = Event(screenPoint, true);
    if (auto* press = Live<IPointerPressHandler>(pressTarget_)) press->OnPointerDown(e);
    // Told at the press, before it is known whether the pointer will travel far enough for a drag.
    if (auto* drag = Live<IDragHandler>(dragTarget_)) drag->OnInitializePotentialDrag(e);
}

// Update also calls this in the frames of the press and the release, so a quick flick can still
// begin a drag.
void UiSystem::Hold(Vec2 screenPoint) {
    if (!dragging_) {
        // Measured in screen pixels from the press point, so the canvas scale does not alter the
        // threshold.
        const Vec2 travel = screenPoint - pressScreen_;
        if (auto* drag = Live<IDragHandler>(dragTarget_); drag && travel.Length() > dragThreshold) {
            dragging_ = true;
            drag->OnBeginDrag(Event(screenPoint, false));
            // The drag belongs to another object: the press no longer counts.
            if (pressTarget_.get() && &pressTarget_->gameObject() != &dragTarget_->gameObject()) {
                // The pressed object gets its release now, reported as outside.
                if (auto* press = Live<IPointerPressHandler>(pressTarget_))
                    press->OnPointerUp(Event(screenPoint, false));
                // Forgetting the target keeps Release from sending a second OnPointerUp, and the
                // flag below cancels the click. When one object takes both press and drag, neither
                // happens and it may still be clicked.
                pressTarget_ = nullptr;
                eligibleForClick_ = false;
            }
        }
    }
    // The call that begins a drag also sends its first OnDrag.
    if (dragging_)
        if (auto* drag = Live<IDragHandler>(dragTarget_)) drag->OnDrag(Event(screenPoint, false));
    if (auto* press = Live<IPointerPressHandler>(pressTarget_)) {
        const bool inside = Over(*pressTarget_, screenPoint);
        pointerOverUi_ = inside || Hit(screenPoint);
        press->OnPointerHold(Event(screenPoint, inside));
    }
    // Updated last, since the events above take their delta from the previous position.
    lastScreen_ = screenPoint;
}

void UiSystem::Release(Vec2 screenPoint) {
    const Item* hit = Hit(screenPoint);
    GameObject* object = hit ? &hit->graphic->gameObject() : nullptr;
    // A click needs the same handler under the pointer at both ends. Pressing one button and
    // releasing on another clicks neither; sliding off and back still clicks.
    Component* releaseClick = FindHandler<IPointerClickHandler>(object);
    const bool inside = pressTarget_.get() && Over(*pressTarget_, screenPoint);
    const PointerEventData e = Event(screenPoint, inside);
    if (auto* press = Live<IPointerPressHandler>(pressTarget_)) press->OnPointerUp(e);
    if (auto* click = Live<IPointerClickHandler>(clickTarget_);
        click && eligibleForClick_ && releaseClick == clickTarget_.get())
        click->OnPointerClick(e);
    // The order of calls is up, click, end of drag. The state is reset only after them, as Live
    // and Event still read it.
    if (dragging_)
        if (auto* drag = Live<IDragHandler>(dragTarget_)) drag->OnEndDrag(e);
    pressing_ = dragging_ = eligibleForClick_ = false;
    pressTarget_ = clickTarget_ = dragTarget_ = nullptr;
}

void UiSystem::Update(Scene& scene, const Input& input) {
    // Only a press and what follows it need to know what lies under the pointer.
    if (input.GetPointerDown() || pressing_) {
        Collect(scene, input.viewportSize());
    } else {
        Layout(scene, input.viewportSize());
        // With no list, nothing left from an earlier frame can be hit.
        items_.clear();
    }
    const Vec2 pointer = input.pointerPosition();
    if (input.GetPointerDown()) Press(pointer);
    // Press, hold and release run in this order within one call, so a tap that starts and ends in
    // a single frame passes through all three.
    if (pressing_ && (input.GetPointer() || input.GetPointerUp())) Hold(pointer);
    if (pressing_ && input.GetPointerUp()) Release(pointer);
    if (InputField* field = focused()) {
        // Comes after the pointer, so a field focused by this frame's press already receives this
        // frame's input. A true result ends the edit.
        if (field->ProcessInput(input)) Focus(nullptr);
    } else if (focused_.get()) {
        Focus(nullptr);  // the field was hidden or disabled while editing
    }
}

void UiSystem::CollectWorldLabels(Scene& scene) {
    worldLabels_.clear();
    const auto& labels = WorldLabel::LiveLabels(scene);
    const Camera* camera = labels.empty() ? nullptr : Camera::main(scene);
    if (!camera || camera->unitsPerPixel() <= 0) return;
    const Affine2 worldToViewport = camera->WorldToRendererPixels();
    // At 0.01 units per pixel this gives 100 pixels per unit; the check above keeps the divisor
    // positive.
    const float unitsToPixels = 1 / camera->unitsPerPixel();
    for (WorldLabel* label : labels) {
        Affine2 toWorld;
        // Each step up multiplies on the left, so the label's own transform acts first and the
        // root's last.
        for (const GameObject* o = &label->gameObject(); o; o = o->parent())
            toWorld = LocalAffine(o->transform()) * toWorld;
        worldLabels_.push_back({label, worldToViewport * toWorld, unitsToPixels, label->rectTransform().rect()});
    }
    std::stable_sort(worldLabels_.begin(), worldLabels_.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.label->sortingOrder < b.label->sortingOrder;
    });
}

UiDrawContext UiSystem::ContextFor(IRenderer& renderer, const Item& item) {
    return UiDrawContext{
        renderer,   buffers_, item.canvas->CanvasToViewport() * item.toCanvas, item.canvas->scaleFactor(),
        item.alpha, item.rect};
}

// The 1 is the alpha: no canvas group fades a world label.
UiDrawContext UiSystem::ContextFor(IRenderer& renderer, const WorldItem& item) {
    return UiDrawContext{renderer, buffers_, item.toViewport, item.unitsToPixels, 1, item.rect};
}

void UiSystem::Prepare(Scene& scene, IRenderer& renderer) {
    const IntRect viewport = renderer.Viewport();
    Collect(scene, {float(viewport.w), float(viewport.h)});
    CollectWorldLabels(scene);
    auto contextFor = [&](const Item& item) { return ContextFor(renderer, item); };
    auto worldContextFor = [&](const WorldItem& item) { return ContextFor(renderer, item); };
    auto prepare = [&] {
        for (const WorldItem& item : worldLabels_) item.label->Prepare(worldContextFor(item));
        for (const Item& item : items_) item.graphic->Prepare(contextFor(item));
    };
    TextEngine* text = scene.Service<TextEngine>();
    // Read before the first round so that a clearing of the atlas during it shows as a different
    // number.
    const uint32_t generation = text ? text->Atlas().Generation() : 0;
    prepare();
    // A layout that found the glyph atlas full cleared it; labels laid out before it in
    // this pass refer to the old pages and are laid out again.
    if (text && text->Atlas().Generation() != generation) prepare();
    FindCovers({0, 0, viewport.w, viewport.h});
    // Lets the next Draw reuse this work.
    prepared_ = true;
}

// covers_ and coverItems_ run in parallel, and the item indices rise from entry to entry; Covered
// depends on both.
void UiSystem::FindCovers(IntRect viewport) {
    covers_.clear();
    coverItems_.clear();
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        Rect part;
        if (!item.graphic->OpaquePart(item.rect, item.alpha, part)) continue;
        const Affine2 toViewport = item.canvas->CanvasToViewport() * item.toCanvas;
        if (toViewport.b != 0 || toViewport.c != 0) continue;  // turned: no upright rectangle
        Rect shown = Bounds(toViewport, part);
        if (item.clipped) shown = Intersect(shown, Bounds(item.canvas->CanvasToViewport(), item.clip));
        // Rounded inwards, so a cover claims no pixel that it fills only in part.
        const IntRect cover = Inside(shown);
        if (cover.w <= 0 || cover.h <= 0) continue;
        covers_.push_back(cover);
        coverItems_.push_back(i);
    }
    uncovered_ = engine::Uncovered(viewport, covers_);
}

bool UiSystem::Covered(size_t index) const {
    const Item& item = items_[index];
    // A graphic that may draw beyond its rectangle is drawn in any case, as its true extent is not
    // known here.
    if (!item.graphic->DrawsWithinRect()) return false;
    const Affine2 toViewport = item.canvas->CanvasToViewport() * item.toCanvas;
    const Rect bounds = Bounds(toViewport, item.rect);
    // Rounded outwards, the opposite of the covers, so doubtful edges lead to drawing and not to a
    // gap.
    const IntRect drawn{int(std::floor(bounds.x)), int(std::floor(bounds.y)),
                        int(std::ceil(bounds.x + bounds.width)) - int(std::floor(bounds.x)),
                        int(std::ceil(bounds.y + bounds.height)) - int(std::floor(bounds.y))};
    // Goes from the topmost cover down and stops at the item itself, since only later items lie
    // above it. One cover must hold the whole area; two that share it do not count.
    for (size_t k = covers_.size(); k-- > 0 && coverItems_[k] > index;)
        if (Within(drawn, covers_[k])) return true;
    return false;
}

void UiSystem::Draw(Scene& scene, IRenderer& renderer) {
    if (!prepared_) Prepare(scene, renderer);
    // One Prepare serves one Draw; the next frame gathers anew.
    prepared_ = false;
    auto contextFor = [&](const Item& item) { return ContextFor(renderer, item); };
    auto worldContextFor = [&](const WorldItem& item) { return ContextFor(renderer, item); };

    // World labels come first and therefore lie beneath all canvases.
    for (const WorldItem& item : worldLabels_) item.label->Draw(worldContextFor(item));
    bool clipOn = false;
    IntRect clip{};
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (Covered(i)) continue;
        if (item.clipped) {
            // The clip last set is remembered, so neighbours under one mask set it once.
            const IntRect r = ToViewport(*item.canvas, item.clip);
            if (!clipOn || !(r == clip)) renderer.SetClipRect(r);
            clip = r;
            clipOn = true;
        } else if (clipOn) {
            renderer.ClearClip();
            clipOn = false;
        }
        item.graphic->Draw(contextFor(item));
    }
    // Leaves no clip behind for whatever is drawn next.
    if (clipOn) renderer.ClearClip();
}

}  // namespace engine
