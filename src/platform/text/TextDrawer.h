#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/Affine2.h"
#include "platform/render/IRenderer.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextMesh.h"

namespace engine {

/// Draws text meshes through an IRenderer. The glyph atlas pages are mirrored into A8
/// textures, made on first use and updated only in the rows that changed since the last
/// draw; a mesh's quads go out as one DrawGeometry per run of quads on the same page.
///
/// Its textures belong to the renderer it draws with: it must not outlive that renderer
/// (ReleaseTextures frees them earlier, for instance before the renderer is replaced).
class TextDrawer {
public:
    TextDrawer() = default;
    ~TextDrawer();
    TextDrawer(const TextDrawer&) = delete;
    TextDrawer& operator=(const TextDrawer&) = delete;

    /// Draws `mesh`, whose quads must refer to `atlas` as it is now. `boxToScreen` maps
    /// the mesh's box pixels (y down) to viewport pixels; `tint` multiplies every colour.
    void Draw(IRenderer& renderer, GlyphAtlas& atlas, const TextMesh& mesh, const Affine2& boxToScreen,
              const Color& tint);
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
