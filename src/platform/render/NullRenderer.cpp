/*
 * Answers the renderer calls from bookkeeping alone: a map from texture handle to size, a
 * letterboxed viewport and running counters. Texture calls read or change the map, and drawing
 * calls only add to the counters. The counters grow over the renderer's whole life, so a per-frame
 * figure is the difference of two readings.
 */
#include "platform/render/NullRenderer.h"

#include "platform/core/Log.h"

namespace engine {

NullRenderer::NullRenderer(PixelSize output, float aspect) : aspect_(aspect) { SetOutputSize(output); }

void NullRenderer::SetOutputSize(PixelSize output) {
    output_ = output;
    viewport_ = LetterboxViewport(output, aspect_);
}

// Handles count up from 1 and are not reused after DestroyTexture, which keeps 0 free to mean
// failure.
TextureId NullRenderer::Add(PixelSize size) {
    const TextureId id = nextId_++;
    textures_[id] = size;
    return id;
}

TextureId NullRenderer::CreateTexture(int width, int height, TextureFormat) {
    if (width <= 0 || height <= 0) {
        Log::Error("NullRenderer: bad texture size");
        return 0;
    }
    return Add({width, height});
}

bool NullRenderer::UpdateTexture(TextureId texture, IntRect rect, std::span<const uint8_t>) {
    auto it = textures_.find(texture);
    return it != textures_.end() && rect.x >= 0 && rect.y >= 0 && rect.x + rect.w <= it->second.width &&
           rect.y + rect.h <= it->second.height;
}

TextureId NullRenderer::LoadTexture(const std::string& pngPath) {
    // The header is enough: sprites need the size, nobody needs the pixels.
    const auto size = Image::ReadPngSize(pngPath);
    return size ? Add(*size) : 0;
}

void NullRenderer::DestroyTexture(TextureId texture) { textures_.erase(texture); }

PixelSize NullRenderer::TextureSize(TextureId texture) const {
    auto it = textures_.find(texture);
    return it == textures_.end() ? PixelSize{} : it->second;
}

// Without pixels there is nothing to whiten, so a known texture serves as its own silhouette.
TextureId NullRenderer::SilhouetteOf(TextureId texture) { return textures_.count(texture) ? texture : 0; }

void NullRenderer::BeginFrame(Color) { ++stats_.frames; }

void NullRenderer::DrawGeometry(TextureId, std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                                BlendMode) {
    ++stats_.drawCalls;
    stats_.vertices += int64_t(vertices.size());
    stats_.triangles += int64_t(indices.size() / 3);
}

Vec2 NullRenderer::WindowToScreen(Vec2 p) const {
    // With a 1920 x 1080 output and viewport {656, 0, 608, 1080}, the pointer (700, 100) becomes
    // (44, 980).
    return {p.x - float(viewport_.x), float(viewport_.y + viewport_.h) - p.y};
}

}  // namespace engine
