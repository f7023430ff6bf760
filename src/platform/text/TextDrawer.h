#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/Affine2.h"
#include "platform/render/IRenderer.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextMesh.h"

namespace engine {

/// Colours multiplied into a mesh's quads at draw time: `fill` for the glyph faces,
/// `outline` for the outline and the shadow. A label's colour or fade changes here without
/// a new layout.
struct TextTint {
    Color fill = Color::White();
    Color outline = Color::White();

    static TextTint Uniform(const Color& c) { return {c, c}; }
};

/// Draws text meshes through an IRenderer. The glyph atlas pages are mirrored into A8
/// textures, made on first use and updated only in the rows that changed since the last
/// draw; a mesh's quads go out as one DrawGeometry per run of quads on the same page.
///
/// Its textures belong to the renderer it draws with and go with it; the drawer never
/// touches a renderer outside Draw and ReleaseTextures, so either may be destroyed first.
/// ReleaseTextures frees them while the renderer lives on (for instance before it is
/// replaced by another one).
class TextDrawer {
public:
    TextDrawer() = default;
    TextDrawer(const TextDrawer&) = delete;
    TextDrawer& operator=(const TextDrawer&) = delete;

    /// Draws `mesh`, whose quads must refer to `atlas` as it is now. `boxToScreen` maps
    /// the mesh's box pixels (y down) to viewport pixels; when it neither scales nor
    /// rotates, the box corner is moved to the nearest whole pixel, as the glyph images
    /// are placed relative to a whole-pixel origin.
    void Draw(IRenderer& renderer, GlyphAtlas& atlas, const TextMesh& mesh, Affine2 boxToScreen,
              const TextTint& tint);
    void ReleaseTextures();
    size_t TextureCount() const { return pages_.size(); }

private:
    struct PageTexture {
        TextureId id = 0;  // 0: could not be made, its quads are skipped
        uint32_t version = 0;
        int width = 0, height = 0;
    };
    void SyncPages(GlyphAtlas& atlas);

    IRenderer* renderer_ = nullptr;
    std::vector<PageTexture> pages_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
