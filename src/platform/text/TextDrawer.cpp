/*
 * Draws laid-out text as textured quads, keeping a GPU copy of each atlas page. Draw first brings
 * the textures up to date through SyncPages, then turns each quad into four tinted vertices and
 * submits them in runs that share a page. Texture ids are valid only for the renderer they came
 * from, so renderer_ remembers which one that was. The vertex and index buffers are members, so
 * their storage is reused between draws.
 */
#include "platform/text/TextDrawer.h"

#include <cmath>

#include "platform/core/Log.h"

namespace engine {

void TextDrawer::ReleaseTextures() {
    if (renderer_)
        for (const PageTexture& page : pages_)
            if (page.id) renderer_->DestroyTexture(page.id);
    pages_.clear();
    renderer_ = nullptr;
}

void TextDrawer::SyncPages(GlyphAtlas& atlas) {
    const auto& pages = atlas.Pages();
    for (size_t p = 0; p < pages.size(); ++p) {
        const GlyphAtlas::Page& source = pages[p];
        if (p == pages_.size()) pages_.push_back({});
        PageTexture& target = pages_[p];
        // Atlas versions start at 1 and a new PageTexture holds 0, so a page seen for the first
        // time is always uploaded.
        if (target.version == source.version) continue;
        if (!target.id || target.width != source.width || target.height != source.height) {
            if (target.id) renderer_->DestroyTexture(target.id);
            target.id = renderer_->CreateTexture(source.width, source.height, TextureFormat::A8);
            target.width = source.width;
            target.height = source.height;
            // The whole page is uploaded below, so its pending rows are dropped to avoid sending
            // them again.
            atlas.TakeDirtyRows(p);
            if (target.id)  // a new texture is blank: everything written so far goes up
                renderer_->UpdateTexture(target.id, {0, 0, source.width, source.height}, source.pixels);
        } else if (const GlyphAtlas::RowSpan rows = atlas.TakeDirtyRows(p); !rows.Empty()) {
            // Rows 3 to 5 of a 1024-wide page start at byte 3072 and take 2048 bytes.
            const auto from = static_cast<size_t>(rows.top) * static_cast<size_t>(source.width);
            const auto count =
                static_cast<size_t>(rows.bottom - rows.top) * static_cast<size_t>(source.width);
            renderer_->UpdateTexture(target.id, {0, rows.top, source.width, rows.bottom - rows.top},
                                     std::span<const uint8_t>(source.pixels).subspan(from, count));
        }
        // A texture that could not be made is not asked for again until the page changes.
        target.version = source.version;
    }
}

void TextDrawer::Draw(IRenderer& renderer, GlyphAtlas& atlas, const TextMesh& mesh, Affine2 boxToScreen,
                      const TextTint& tint) {
    // Returns before touching the textures, so changed pages wait for the next visible draw.
    if ((tint.fill.a <= 0 && tint.outline.a <= 0) || mesh.quads.empty()) return;
    if (renderer_ != &renderer) {
        if (renderer_)
            Log::Warning("TextDrawer: drawing with another renderer; the glyph pages are made again");
        pages_.clear();  // the old renderer's textures are its own to free
        renderer_ = &renderer;
    }
    SyncPages(atlas);
    constexpr float kEpsilon = 1e-4f;
    // Only a plain translation is snapped; rounding under scale or rotation would make moving text
    // jump.
    if (std::abs(boxToScreen.a - 1) < kEpsilon && std::abs(boxToScreen.d - 1) < kEpsilon &&
        std::abs(boxToScreen.b) < kEpsilon && std::abs(boxToScreen.c) < kEpsilon) {
        boxToScreen.tx = std::round(boxToScreen.tx);
        boxToScreen.ty = std::round(boxToScreen.ty);
    }

    const auto flush = [&](uint16_t page) {
        // The page is looked up only when quads are pending. If the first quad was skipped,
        // runPage may have no texture or lie out of range, but the buffers are then empty.
        if (!indices_.empty()) renderer.DrawGeometry(pages_[page].id, vertices_, indices_);
        vertices_.clear();
        indices_.clear();
    };
    uint16_t runPage = mesh.quads.front().page;
    for (const GlyphQuad& quad : mesh.quads) {
        // Skipped before the page comparison, so an undrawable quad does not split a run.
        if (quad.page >= pages_.size() || !pages_[quad.page].id) continue;
        if (quad.page != runPage) {
            flush(runPage);
            runPage = quad.page;
        }
        const PageTexture& page = pages_[quad.page];
        const Color& k = quad.layer == QuadLayer::Fill ? tint.fill : tint.outline;
        const Rgba8 colour =
            ToRgba8({quad.color.r * k.r, quad.color.g * k.g, quad.color.b * k.b, quad.color.a * k.a});
        // Atlas pixels become texture fractions: x 256 on a 1024-wide page is 0.25.
        const float u0 = quad.source.x / static_cast<float>(page.width);
        const float v0 = quad.source.y / static_cast<float>(page.height);
        const float u1 = (quad.source.x + quad.source.width) / static_cast<float>(page.width);
        const float v1 = (quad.source.y + quad.source.height) / static_cast<float>(page.height);
        const Rect& d = quad.dest;
        const auto first = static_cast<uint32_t>(vertices_.size());
        vertices_.push_back({boxToScreen.Apply({d.x, d.y}), colour, {u0, v0}});
        vertices_.push_back({boxToScreen.Apply({d.x + d.width, d.y}), colour, {u1, v0}});
        vertices_.push_back({boxToScreen.Apply({d.x + d.width, d.y + d.height}), colour, {u1, v1}});
        vertices_.push_back({boxToScreen.Apply({d.x, d.y + d.height}), colour, {u0, v1}});
        // Two triangles share the diagonal from corner 0 to corner 2; first offsets them past the
        // quads already in the run.
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(first + k);
    }
    // Sends the last run, which no page change has flushed.
    flush(runPage);
}

}  // namespace engine
