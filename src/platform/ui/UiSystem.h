#pragma once
#include <array>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Affine2.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiDrawContext.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class IRenderer;
class Input;
class InputField;
class Scene;
class WorldLabel;

/// The UI of one scene (set as a scene service): lays the canvases out, routes the primary
/// pointer to the widgets and draws them.
///
/// Update (once a frame, after the platform events are in `input`):
///   1. lays every root canvas out, fitted to the input's viewport: only the rectangles
///      whose inputs changed since the last pass and those that depend on them (content
///      fitters deepest first, then rectangles and layout groups from the top; see
///      RectTransform and LayoutTracker for what marks a rectangle);
///   2. while the pointer is pressed, lists what is drawn and hit, and routes the pointer: a press goes to
///   the topmost graphic under it that takes rays
///      (reverse draw order) and from there up to the first press, click and drag
///      handlers; moving past `dragThreshold` starts a drag on the drag handler (which
///      cancels a press held by another object); a release ends the press, clicks when it
///      is over the handler that took the press, and ends the drag;
///   3. gives the typed text to the focused input field (a press on a field focuses it, a
///      press anywhere else ends its editing).
/// Draw draws the world labels (through the scene's main camera), then every canvas in sorting order, each in
/// hierarchy order with the rectangle masks as clip rectangles. It neither begins nor ends the frame.
/// A graphic wholly hidden by an opaque one drawn after it is not drawn, and Uncovered()
/// tells the world's drawing which part of the viewport the UI leaves showing.
///
/// Holds no renderer textures: text goes through the scene's TextEngine, whose rule on
/// textures and renderer lifetime applies (TextEngine::ReleaseTextures before another
/// renderer is drawn with).
class UiSystem {
public:
    /// Pointer travel (viewport pixels) after which a press becomes a drag.
    float dragThreshold = 12;

    UiSystem();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void Update(Scene& scene, const Input& input);
    /// Lays out and prepares the frame's graphics (Draw does it when nothing called it since
    /// the last Draw) and finds what their opaque parts cover.
    void Prepare(Scene& scene, IRenderer& renderer);
    /// After Prepare: the parts of the viewport no opaque graphic covers (empty: all is
    /// covered), for RenderSystem::Draw.
    const std::vector<IntRect>& Uncovered() const { return uncovered_; }
    void Draw(Scene& scene, IRenderer& renderer);

    /// The topmost graphic taking rays at a screen point (engine screen coordinates), after
    /// laying the scene out for `viewport`; null over nothing.
    Graphic* Raycast(Scene& scene, Vec2 screenPoint, Vec2 viewport);

    /// The pointer's last press or hold was over a graphic that takes rays.
    bool pointerOverUi() const { return pointerOverUi_; }
    InputField* focused() const;
    /// An input field is being edited: the host should have the platform's text input on.
    bool WantsTextInput() const { return focused() != nullptr; }
    /// Focuses a field (null: none), ending the edit of the one focused before.
    void Focus(InputField* field);

    /// What the last layout pass did: an unchanged UI places and arranges nothing.
    struct LayoutStats {
        int placed = 0;    // rectangles placed
        int arranged = 0;  // layout groups that placed their children
        int fitted = 0;    // content fitters run
    };
    const LayoutStats& lastLayout() const { return layoutStats_; }

private:
    struct Item {
        Graphic* graphic;
        const Canvas* canvas;
        Affine2 toCanvas;
        Rect rect;
        float alpha;
        Rect clip;
        bool clipped;
        bool raycastable;
    };
    struct Branch {
        Affine2 toCanvas;
        float alpha = 1;
        Rect clip{};
        bool clipped = false;
        bool blocksRaycasts = true;
    };

    // What the layout and draw passes do with a component, by its dynamic type.
    enum Role : uint8_t {
        kCanvas = 1 << 0,
        kRectTransform = 1 << 1,
        kContentSizeFitter = 1 << 2,
        kCanvasGroup = 1 << 3,
        kRectMask = 1 << 4,
        kLayoutGroup = 1 << 5,  // a layout group that is neither of the two above
        kDrawnGraphic = 1 << 6,  // a graphic drawn on a canvas (not a world label)
    };
    uint8_t RolesOf(const Component& component);
    static uint8_t Classify(const Component& component);
    uint8_t RolesOn(const GameObject& object);

    void Collect(Scene& scene, Vec2 viewport);
    void Layout(Scene& scene, Vec2 viewport);
    void Fit(GameObject& object, bool all);
    void Place(GameObject& object, Rect parentRect, bool force, bool measured);
    void Gather(GameObject& object, const Canvas& canvas, Branch branch);
    const Item* Hit(Vec2 screenPoint) const;
    PointerEventData Event(Vec2 screenPoint, bool inside) const;
    bool Over(const Component& target, Vec2 screenPoint) const;
    void Press(Vec2 screenPoint);
    void Hold(Vec2 screenPoint);
    void Release(Vec2 screenPoint);
    void CollectWorldLabels(Scene& scene);
    void FindCovers(IntRect viewport);
    bool Covered(size_t item) const;

    struct WorldItem {
        WorldLabel* label;
        Affine2 toViewport;
        float unitsToPixels;
        Rect rect;
    };
    UiDrawContext ContextFor(IRenderer& renderer, const Item& item);
    UiDrawContext ContextFor(IRenderer& renderer, const WorldItem& item);

    // Roles by dynamic type, found once per type: the passes visit every component of every
    // UI object twice a frame, and a type test per component and role costs far more than a
    // lookup. A type never changes its roles, so neither table is ever invalidated. The
    // small direct-mapped one in front answers nearly every lookup without hashing.
    struct RoleSlot {
        const std::type_info* type = nullptr;
        uint8_t roles = 0;
    };
    std::array<RoleSlot, 128> recentRoles_{};
    std::unordered_map<const std::type_info*, uint8_t> roles_;
    std::vector<Item> items_;
    std::vector<WorldItem> worldLabels_;
    std::vector<Canvas*> canvases_;
    // Viewport pixels each opaque graphic hides, with its place in items_ (later ones cover earlier ones).
    std::vector<IntRect> covers_;
    std::vector<size_t> coverItems_;
    std::vector<IntRect> uncovered_;
    bool prepared_ = false;
    UiDrawBuffers buffers_;
    LayoutStats layoutStats_;
    class LayoutTracker* tracker_ = nullptr;  // the scene's, during a layout pass

    // The press in progress.
    bool pressing_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    Ref<Component> pressTarget_, clickTarget_, dragTarget_;
    Ref<Canvas> pressCanvas_;
    Vec2 pressScreen_, lastScreen_;
    bool pointerOverUi_ = false;
    Ref<InputField> focused_;
};

}  // namespace engine
