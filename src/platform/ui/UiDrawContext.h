#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Affine2.h"
#include "platform/render/IRenderer.h"
#include "platform/render/SpriteMesh.h"

namespace engine {

/// Scratch buffers shared by every graphic drawn in a pass, so drawing allocates nothing
/// once they have grown.
struct UiDrawBuffers {
    SpriteMesh mesh;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

/// What a graphic needs to draw itself: where its local space lands in the viewport and
/// how much its groups fade it.
struct UiDrawContext {
    IRenderer& renderer;
    UiDrawBuffers& buffers;
    /// The object's local units to viewport pixels (origin top-left, y down).
    Affine2 toViewport;
    /// Viewport pixels per unit of the canvas (or the world), without the object's own
    /// scale: text is laid out at this size so it stays crisp.
    float unitsToPixels = 1;
    /// Product of the enclosing canvas groups' alpha.
    float alpha = 1;
    /// The graphic's rectangle in its local units, as the pass placed it (its
    /// RectTransform's rect(), without walking up the parents again).
    Rect rect{};
};

/// Appends the triangles of `mesh` mapped by `toViewport` and draws them in one call.
void DrawMesh(const UiDrawContext& context, const SpriteMesh& mesh, TextureId texture, Rgba8 colour,
              BlendMode blend = BlendMode::Normal);

}  // namespace engine
