/*
 * Mirrors the atlas pages by index into textures of one renderer at a time. Sync compares versions
 * and creates, replaces or uploads only what differs.
 */
#include "platform/ui/GlyphTextures.h"

namespace engine {

GlyphTextures::~GlyphTextures() {
    Release();
}

void GlyphTextures::Release() {
    if (renderer_)
        for (const PageTexture& p : pages_)
            if (p.texture) renderer_->DestroyTexture(p.texture);
    pages_.clear();
    renderer_ = nullptr;
}

void GlyphTextures::Sync(IRenderer& renderer, const GlyphAtlas& atlas) {
    if (renderer_ != &renderer) {
        // Release destroys through the stored pointer, so it must run before that pointer is
        // replaced.
        Release();
        renderer_ = &renderer;
    }
    const auto& pages = atlas.Pages();
    if (pages_.size() < pages.size()) pages_.resize(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        const GlyphAtlas::Page& page = pages[i];
        PageTexture& t = pages_[i];
        // A new entry has version 0, which a page might also have, so the texture is tested as
        // well.
        if (t.texture && t.version == page.version) continue;
        const PixelSize size{page.width, page.height};
        if (t.texture && !(t.size == size)) {
            renderer.DestroyTexture(t.texture);
            t.texture = 0;
        }
        if (!t.texture) {
            t.texture = renderer.CreateTexture(page.width, page.height, TextureFormat::A8);
            t.size = size;
        }
        if (t.texture && renderer.UpdateTexture(t.texture, {0, 0, page.width, page.height}, page.pixels)) {
            // The version is stored only after a successful upload, so a failed one is tried again
            // at the next Sync.
            t.version = page.version;
            ++uploads_;
        }
    }
}

}  // namespace engine
