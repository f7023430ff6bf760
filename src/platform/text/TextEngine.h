#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>

#include "platform/text/FontCache.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/GlyphRasterizer.h"
#include "platform/text/LayoutCache.h"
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

/// The text service the UI draws with: fonts, the glyph atlas and a cache of layouts. It
/// knows no renderer: the caller uploads the atlas pages whose version changed and draws
/// each mesh's quads.
///
/// When the atlas is full it is cleared (its generation moves on) together with every cached
/// layout, and the layout that needed the room is made again. A mesh from an older
/// generation is stale (IsCurrent): lay it out again before drawing it.
class TextEngine {
public:
    /// Null (logged) when FreeType or HarfBuzz cannot start.
    static std::unique_ptr<TextEngine> Create(const TextEngineConfig& config = {});

    /// Registers a font file; kNoFont (logged) when it cannot be read.
    FontId LoadFont(const std::filesystem::path& path);
    /// The laid-out text; an equal request returns the same mesh without any work.
    std::shared_ptr<const TextMesh> Layout(const TextRequest& request);
    bool IsCurrent(const TextMesh& mesh) const { return mesh.atlasGeneration == atlas_.Generation(); }

    /// A font at a pixel size, for metrics; null for an unknown id.
    const Font* GetFont(FontId font, int pixelSize) { return fonts_->Get(font, pixelSize); }
    const GlyphAtlas& Atlas() const { return atlas_; }
    size_t CachedLayoutCount() const { return cache_.Size(); }
    void ClearLayoutCache() { cache_.Clear(); }

private:
    TextEngine(const TextEngineConfig& config, std::unique_ptr<FontCache> fonts,
               std::unique_ptr<GlyphRasterizer> rasterizer, std::unique_ptr<TextShaper> shaper);

    std::unique_ptr<FontCache> fonts_;  // first in, last out: it owns the FreeType library
    GlyphAtlas atlas_;
    std::unique_ptr<GlyphRasterizer> rasterizer_;
    std::unique_ptr<TextShaper> shaper_;
    TextLayout layout_;
    LayoutCache cache_;
};

}  // namespace engine
