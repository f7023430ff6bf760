#pragma once
#include <vector>

#include "platform/render/IRenderer.h"
#include "platform/text/GlyphAtlas.h"

namespace engine {

/// The glyph atlas's pages as renderer textures (A8), uploaded again only when a page's
/// version moved. Owns its textures; it must not outlive its renderer.
class GlyphTextures {
public:
    GlyphTextures() = default;
    ~GlyphTextures();
    GlyphTextures(const GlyphTextures&) = delete;
    GlyphTextures& operator=(const GlyphTextures&) = delete;

    /// Brings every page up to date on `renderer` (a new renderer drops the old textures).
    void Sync(IRenderer& renderer, const GlyphAtlas& atlas);
    /// The texture of a page after Sync; 0 when there is none.
    TextureId Page(size_t page) const { return page < pages_.size() ? pages_[page].texture : 0; }
    PixelSize PageSize(size_t page) const { return page < pages_.size() ? pages_[page].size : PixelSize{}; }
    /// Frees the textures now (before the renderer goes, when this cannot go first).
    void Release();
    /// Whole-page uploads so far (for tests and benchmarks).
    size_t uploads() const { return uploads_; }

private:
    struct PageTexture {
        TextureId texture = 0;
        uint32_t version = 0;
        PixelSize size;
    };
    IRenderer* renderer_ = nullptr;
    std::vector<PageTexture> pages_;
    size_t uploads_ = 0;
};

}  // namespace engine
