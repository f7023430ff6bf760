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

TextEngine::TextEngine(const TextEngineConfig& config, std::unique_ptr<FontCache> fonts,
                       std::unique_ptr<GlyphRasterizer> rasterizer, std::unique_ptr<TextShaper> shaper)
    : fonts_(std::move(fonts)),
      atlas_(config.atlasPageSize, config.atlasMaxPages),
      rasterizer_(std::move(rasterizer)),
      shaper_(std::move(shaper)),
      layout_(*fonts_, atlas_, *rasterizer_, *shaper_),
      cache_(config.cachedLayouts) {}

FontId TextEngine::LoadFont(const std::filesystem::path& path) { return fonts_->LoadFile(path); }

std::shared_ptr<const TextMesh> TextEngine::Layout(const TextRequest& request) {
    if (auto cached = cache_.Find(request)) return cached;
    auto mesh = std::make_shared<TextMesh>();
    if (!layout_.Build(request, *mesh)) {
        atlas_.Clear();
        cache_.Clear();
        if (!layout_.Build(request, *mesh))
            Log::Warning("TextEngine: text needs more glyphs than the atlas holds; some are not drawn");
    }
    cache_.Insert(request, mesh);
    return mesh;
}

}  // namespace engine
