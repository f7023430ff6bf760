#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>

#include "platform/render/Affine2.h"
#include "platform/render/IRenderer.h"
#include "platform/text/FontCache.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/GlyphRasterizer.h"
#include "platform/text/LayoutCache.h"
#include "platform/text/TextDrawer.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextMesh.h"
#include "platform/text/TextRequest.h"
#include "platform/text/TextShaper.h"

namespace engine {

struct TextEngineConfig {
    int atlasPageSize = 1024;
    /// Bounds the atlas memory (pageSize^2 bytes a page).
    int atlasMaxPages = 4;
    size_t cachedLayouts = 1024;
};

/// The text service the UI draws with: fonts, the glyph atlas, a cache of layouts, and the
/// drawing of laid-out text through an IRenderer.
///
///     auto mesh = text.Layout(request);        // cached: equal requests cost a lookup
///     text.Draw(renderer, *mesh, {x, y});      // box top-left in viewport pixels
///
/// When the atlas is full it is cleared (its generation moves on) together with every cached
/// layout, and the layout that needed the room is made again. A mesh from an older
/// generation is stale (IsCurrent): Draw skips it; lay it out again. Drawing by request
/// (Draw with a request) does that by itself.
///
/// The atlas pages live in textures of the renderer drawn with, made and updated while
/// drawing, only in the rows that changed. They go with the renderer (the engine may
/// outlive it), or earlier with ReleaseTextures, which a renderer that lives on needs
/// before the engine is dropped or another renderer is drawn with.
class TextEngine {
public:
    /// Null (logged) when FreeType or HarfBuzz cannot start.
    static std::unique_ptr<TextEngine> Create(const TextEngineConfig& config = {});

    /// Registers a font file; kNoFont (logged) when it cannot be read.
    FontId LoadFont(const std::filesystem::path& path);

    /// The laid-out text; an equal request returns the same mesh without any work.
    std::shared_ptr<const TextMesh> Layout(const TextRequest& request);
    bool IsCurrent(const TextMesh& mesh) const { return mesh.atlasGeneration == atlas_.Generation(); }

    /// Draws `mesh` with its box's top-left corner at `topLeft` (viewport pixels, y down),
    /// scaled by `scale` about that corner, its colours' alpha multiplied by `alpha`. At
    /// scale 1 the corner is moved to the nearest whole pixel so glyphs stay sharp. False
    /// (nothing drawn) for a stale mesh.
    bool Draw(IRenderer& renderer, const TextMesh& mesh, Vec2 topLeft, float scale = 1, float alpha = 1);
    /// Draws `mesh` through any map from its box pixels (y down) to viewport pixels (world
    /// labels, canvas scaling, rotation), its colours multiplied by `tint`. A map that
    /// neither scales nor rotates is moved to whole pixels. False for a stale mesh.
    bool DrawTransformed(IRenderer& renderer, const TextMesh& mesh, const Affine2& boxToScreen,
                         const TextTint& tint = {});
    /// Lays out (from the cache when it can) and draws; returns the mesh drawn.
    std::shared_ptr<const TextMesh> Draw(IRenderer& renderer, const TextRequest& request, Vec2 topLeft,
                                         float scale = 1, float alpha = 1);
    /// Frees the atlas textures of the renderer drawn with so far.
    void ReleaseTextures() { drawer_.ReleaseTextures(); }

    /// A font at a pixel size, for metrics; null for an unknown id.
    const Font* GetFont(FontId font, int pixelSize) { return fonts_->Get(font, pixelSize); }
    const GlyphAtlas& Atlas() const { return atlas_; }
    size_t CachedLayoutCount() const { return cache_.Size(); }
    void ClearLayoutCache() { cache_.Clear(); }
    /// How many layouts were built (shaped) so far: cache misses, and rebuilds after the
    /// atlas was cleared.
    size_t LayoutsBuilt() const { return layoutsBuilt_; }

private:
    TextEngine(const TextEngineConfig& config, std::unique_ptr<FontCache> fonts,
               std::unique_ptr<GlyphRasterizer> rasterizer, std::unique_ptr<TextShaper> shaper);

    std::unique_ptr<FontCache> fonts_;  // first in, last out: it owns the FreeType library
    GlyphAtlas atlas_;
    std::unique_ptr<GlyphRasterizer> rasterizer_;
    std::unique_ptr<TextShaper> shaper_;
    TextLayout layout_;
    LayoutCache cache_;
    TextDrawer drawer_;
    size_t layoutsBuilt_ = 0;
};

}  // namespace engine
