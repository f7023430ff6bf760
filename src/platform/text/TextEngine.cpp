/*
 * Ties font loading, shaping, rasterizing, layout caching and drawing together behind one object
 * that owns the parts. A request goes through Layout, which answers from the cache or has
 * TextLayout build a mesh and fill the atlas; the draw calls then hand mesh and atlas to the
 * drawer. Clearing the atlas without the cache would leave cached meshes that DrawTransformed
 * refuses.
 */
#include "platform/text/TextEngine.h"

#include "platform/core/Log.h"

namespace engine {

std::unique_ptr<TextEngine> TextEngine::Create(const TextEngineConfig& config) {
    auto fonts = FontCache::Create();
    if (!fonts) return nullptr;
    auto rasterizer = GlyphRasterizer::Create(fonts->Library());
    auto shaper = TextShaper::Create();
    if (!rasterizer || !shaper) return nullptr;
    return std::unique_ptr<TextEngine>(
        new TextEngine(config, std::move(fonts), std::move(rasterizer), std::move(shaper)));
}

// The layout keeps references to the fonts, atlas, rasterizer and shaper, so it must stay declared
// after them: members are initialized in declaration order.
TextEngine::TextEngine(const TextEngineConfig& config, std::unique_ptr<FontCache> fonts,
                       std::unique_ptr<GlyphRasterizer> rasterizer, std::unique_ptr<TextShaper> shaper)
    : fonts_(std::move(fonts)),
      atlas_(config.atlasPageSize, config.atlasMaxPages),
      rasterizer_(std::move(rasterizer)),
      shaper_(std::move(shaper)),
      layout_(*fonts_, atlas_, *rasterizer_, *shaper_),
      cache_(config.cachedLayouts) {}

FontId TextEngine::LoadFont(const std::filesystem::path& path) {
    return fonts_->LoadFile(path);
}

std::shared_ptr<const TextMesh> TextEngine::Layout(const TextRequest& request) {
    if (auto cached = cache_.Find(request)) return cached;
    auto mesh = std::make_shared<TextMesh>();
    ++layoutsBuilt_;
    if (!layout_.Build(request, *mesh)) {
        // Clearing comes before the second build so that the new mesh is stamped with the new
        // generation. Meshes that callers still hold turn stale here.
        atlas_.Clear();
        cache_.Clear();
        ++layoutsBuilt_;
        if (!layout_.Build(request, *mesh))
            Log::Warning("TextEngine: text needs more glyphs than the atlas holds; some are not drawn");
    }
    // A mesh that is still incomplete is cached too, so repeating its request does not clear the
    // atlas again.
    cache_.Insert(request, mesh);
    return mesh;
}

bool TextEngine::Draw(IRenderer& renderer, const TextMesh& mesh, Vec2 topLeft, float scale, float alpha) {
    return DrawTransformed(renderer, mesh, {scale, 0, 0, scale, topLeft.x, topLeft.y},
                           TextTint::Uniform({1, 1, 1, alpha}));
}

bool TextEngine::DrawTransformed(IRenderer& renderer, const TextMesh& mesh, const Affine2& boxToScreen,
                                 const TextTint& tint) {
    if (!IsCurrent(mesh)) return false;
    drawer_.Draw(renderer, atlas_, mesh, boxToScreen, tint);
    return true;
}

std::shared_ptr<const TextMesh> TextEngine::Draw(IRenderer& renderer, const TextRequest& request,
                                                 Vec2 topLeft, float scale, float alpha) {
    auto mesh = Layout(request);
    Draw(renderer, *mesh, topLeft, scale, alpha);
    return mesh;
}

}  // namespace engine
